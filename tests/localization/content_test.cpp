// The shipped table against everything that asks it for a text: the code, the data tables and the
// scenes. A key missing in any language, or a hint too long for its label, fails here, not on a
// player's screen.
#include "engine/render/Font.h"
#include "engine/render/Text.h"
#include "engine/resources/JsonText.h"
#include "game/ui/LocalizedText.h"
#include "tests/localization/LocalizationTestSupport.h"

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Gathers the text keys that the game code, the data tables and the content JSON ask for, then
// checks the shipped table against them. The gathering functions add to one map from key to the
// place that asked; emplace keeps the first place found, and a repeated key does not raise the
// count. The tests run on a fixture that points the resource root at the shipped folder and clears
// the loaded table before and after, so no rows pass between these tests and those using fixture
// tables.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file that does not parse fails the test by name but still returns an empty value, so the walk
// goes on and the remaining files are checked in the same run.
wag::Json ReadJson(const fs::path& file) {
    std::string why;
    auto json = wag::JsonText::Parse(ReadFile(file), why);
    EXPECT_TRUE(json) << file << ": " << why;
    return json ? *json : wag::Json();
}

// Where each key was asked for, for the failure message.
using Keys = std::map<std::string, std::string>;

// Keys written as string literals in calls like Localizes::GetString("GET_IT") (not the store's).
void KeysInCode(Keys& keys) {
    // Group 1 is the qualifier, such as "Store::", and is empty for a bare call; group 2 is the
    // key. A key held in a variable does not match, which is why some are added by hand. The raw
    // string has its own delimiter because the pattern itself contains a bracket followed by a
    // quote.
    const std::regex call(R"re((\w+::)?GetString\(\s*"([^"]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(WAGWELL_SOURCE_DIR) / "game")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        // Kept in a named variable because the regex iterators point into it; iterating over a
        // temporary would leave them dangling.
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m)
            if ((*m)[1] != "Store::") keys.emplace((*m)[2], entry.path().filename().string());
    }
}

// The hint constants: each one's text is its own key.
std::vector<std::string> TutorialKeys() {
    // Reads the header as text, so a new constant is picked up without being listed here. It must
    // keep the form const char* TUT_x = "TUT_x" on one line to match.
    const std::string text = ReadFile(fs::path(WAGWELL_SOURCE_DIR) / "game/app/Const.h");
    const std::regex constant(R"re(const char\* (TUT_\w+) = "(\w+)")re");
    std::vector<std::string> keys;
    for (std::sregex_iterator m(text.begin(), text.end(), constant), end; m != end; ++m) {
        EXPECT_EQ((*m)[1], (*m)[2]) << "a hint constant holds its own name";
        keys.push_back((*m)[2]);
    }
    return keys;
}

// Every component list in a scene or template, overrides included.
void KeysInContent(const wag::Json& node, const std::string& file, Keys& keys) {
    // Arrays can hold objects at any depth, so each item is walked in turn. Plain values end the
    // recursion just below.
    if (node.is_array()) {
        for (const auto& item : node)
            KeysInContent(item, file, keys);
        return;
    }
    if (!node.is_object()) return;
    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
        std::string labelText;
        // A first pass finds the label's text, since the UiText may stand after the component that
        // translates it in the list.
        for (const auto& c : *components)
            if (c.value("type", "") == "UiText") labelText = c.value("m_Text", "");
        for (const auto& c : *components) {
            const std::string type = c.value("type", "");
            if (type == "LocalizedText" || type == "LocalizedTMproText")
                keys.emplace(c.value("id", ""), file + " (" + type + ")");
            // Follows the component's own rule: the label's text is the key, and localizeKey
            // counts only when the label is empty.
            if (type == "LocalizedTMproDirect")
                keys.emplace(labelText.empty() ? c.value("localizeKey", "") : labelText,
                             file + " (" + type + ")");
            if (c.contains("coverName")) keys.emplace(c.value("coverName", ""), file + " (coverName)");
        }
    }
    // Goes into every member, whatever its name, so component lists in children or overrides are
    // reached without knowing the layout of the file.
    for (const auto& [name, value] : node.items())
        KeysInContent(value, file, keys);
}

class ShippedTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved so TearDown can put it back. The table is reset after the root changes, because
        // rows already loaded from another folder would otherwise stay in use.
        m_previousRoot = wag::Resources::Root();
        wag::Resources::SetRoot(WAGWELL_RESOURCES_DIR);
        Localizes::ResetForTests();
    }
    void TearDown() override {
        Localizes::ResetForTests();
        wag::Resources::SetRoot(m_previousRoot);
    }
    fs::path m_previousRoot;
};

TEST_F(ShippedTableTest, EveryRequestedKeyHasATextInEveryLanguage) {
    wag::LogCapture log;
    // Loaded explicitly inside the capture, so that errors in the shipped rows are counted here,
    // before any lookup can add its own.
    Localizes::LoadData();
    EXPECT_EQ(log.ErrorCount(), 0u) << (log.Entries().empty() ? "" : log.Entries().front().text);

    Keys keys;
    for (const std::string& key : TutorialKeys())
        keys.emplace(key, "Const.h");
    // Checked before other keys join the map. It also catches a pattern that has stopped matching,
    // which would otherwise leave the hints untested; adding a hint means raising this number.
    EXPECT_EQ(keys.size(), 25u) << "TUT_1 ... TUT_18_2";
    // Asked for by code with names the design gives: the tip button, the claw covers' name.
    keys.emplace("GET_IT", "the tip button");
    keys.emplace("CLAW_COVERS", "the claw covers' hint");
    KeysInCode(keys);

    const fs::path data = fs::path(WAGWELL_RESOURCES_DIR) / "Data";
    // Holds the size before the tables are read and becomes the number of new keys afterwards.
    // Levels that share one play_text add it once, hence the 1 in the sum below.
    size_t fromTables = keys.size();
    for (const auto& tool : ReadJson(data / "Tools.json"))
        keys.emplace(tool.at("name").get<std::string>(), "Tools.json");
    for (const auto& level : ReadJson(data / "SpecialLevel.json"))
        for (const char* member : {"level_title", "asking_text", "play_text"})
            keys.emplace(level.at(member).get<std::string>(), std::string("SpecialLevel.json ") + member);
    fromTables = keys.size() - fromTables;
    EXPECT_GE(fromTables, 30u + 20u + 1u) << "tool names, titles and requests, the play button";

    size_t fromContent = keys.size();
    for (const auto& entry : fs::recursive_directory_iterator(WAGWELL_RESOURCES_DIR)) {
        // The tables in Data are read by member name above; the other JSON files are searched for
        // component lists.
        if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "Data") continue;
        KeysInContent(ReadJson(entry.path()), fs::relative(entry.path(), WAGWELL_RESOURCES_DIR).string(),
                      keys);
    }
    fromContent = keys.size() - fromContent;
    // A lower bound, so a walk that finds no components fails instead of passing with nothing
    // checked.
    EXPECT_GE(fromContent, 4u) << "the settings, loading, boot and level scenes carry localised labels";

    for (const auto& [key, where] : keys)
        for (const char* language : SupportedLanguage::ALL)
            EXPECT_FALSE(Localizes::GetString(key, language).empty())
                << "\"" << key << "\" (asked for by " << where << ") has no " << language << " text";
}

// A text written with {0} is filled in by code; a translation that drops or adds it shows wrong.
TEST_F(ShippedTableTest, EveryLanguageKeepsTheSamePlaceholders) {
    const std::regex placeholder(R"(\{\d\})");
    for (const LocalizedData& row : Localizes::datas()) {
        // A multiset counts repeats but ignores order: "{0} of {0}" needs two placeholders in each
        // translation, while "{1} {0}" matches "{0} {1}".
        std::multiset<std::string> english;
        for (std::sregex_iterator m(row.english.begin(), row.english.end(), placeholder), end; m != end; ++m)
            english.insert(m->str());
        for (int i = 1; i < 8; ++i) {
            const std::string& text = row.Text(i);
            std::multiset<std::string> found;
            for (std::sregex_iterator m(text.begin(), text.end(), placeholder), end; m != end; ++m)
                found.insert(m->str());
            EXPECT_EQ(found, english)
                << row.id << " in " << SupportedLanguage::ALL[size_t(i)] << ": " << text;
        }
    }
}

// Hints show in a 600-unit label at 28 units: one or two lines, in every language.
TEST_F(ShippedTableTest, EveryHintFitsTwoLinesOfItsLabel) {
    if (wag::Fonts::Path().empty()) GTEST_SKIP() << "font missing: run scripts/setup.sh";
    const wag::FontParams font{.size = 28};
    for (const std::string& key : TutorialKeys())
        for (const char* language : SupportedLanguage::ALL) {
            std::string hint = Localizes::GetString(key, language);
            // This hint is measured with its placeholder filled, since the name of the covers has
            // a different width from "{0}" and can change the line count.
            if (key == Const::TUT_5) {
                const std::string covers = Localizes::GetString("CLAW_COVERS", language);
                hint = std::regex_replace(hint, std::regex(R"(\{0\})"), covers);
            }
            const wag::TextLayout layout = wag::LayoutText(hint, font, 600, {wag::HAlign::Centre}, false);
            ASSERT_TRUE(layout.ok);
            EXPECT_LE(layout.lineCount, 2) << key << " in " << language << ": " << hint;
            // Without a lower bound, a layout of no lines would pass the check above.
            EXPECT_GE(layout.lineCount, 1) << key << " in " << language;
        }
}

} // namespace
