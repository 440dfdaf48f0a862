// The translation table: first-run language, lookups, and what a broken file reports.
#include "game/data/DataTables.h"
#include "tests/localization/LocalizationTestSupport.h"

namespace {

using loctest::Row;

// Follows the translation table from the first choice of language through lookups to the reports
// for broken files and rows. The language lives in the store and so outlives Restart, while the
// rows are loaded once and kept in static state. A test that replaces a table already loaded must
// therefore reset Localizes before loading again. Tests that count errors open their LogCapture
// before the load or lookup they measure, and clear it when they need to show that the next step
// adds none.
class LanguageTest : public loctest::ScratchTest {};

TEST_F(LanguageTest, FirstRunPicksFromTheDeviceStoresItAndKeepsIt) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The region plays no part for the mapped languages: "fr_CA" gives French just as "ja" gives
    // Japanese.
    const Case cases[] = {
        {"de_DE", "German"},
        {"ja", "Japanese"},
        {"ru_RU", "Russian"},
        {"fr_CA", "French"},
        {"es_MX", "Spanish"},
        {"ko_KR", "Korean"},
        {"zh", "Chinese"},
        {"en_GB", "English"},
        // Only the plain Chinese maps; the two scripts and anything else start in English.
        {"zh-Hans", "English"},
        {"zh_TW", "English"},
        {"pt_BR", "English"},
        {"it", "English"},
        {"C", "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // The deletion is saved before Restart reopens the file; otherwise the language stored by
        // the previous case would come back and no first run would take place.
        wag::Store::DeleteAll();
        wag::Store::Save();
        Restart();
        // Must come before the first CurrentLanguage call, because that call makes the choice and
        // stores it.
        SetDeviceLocale(c.locale);
        EXPECT_EQ(Localizes::CurrentLanguage(), c.language);
        // Chosen once: the device changing later, or a restart, does not change it.
        SetDeviceLocale("ko_KR");
        EXPECT_EQ(Localizes::CurrentLanguage(), c.language);
        Restart();
        // A second, different locale, so that no case can pass by chance: the Korean case learns
        // nothing from "ko_KR" above, nor the French one from "fr" here.
        SetDeviceLocale("fr");
        // Read before CurrentLanguage is called again, so the value must have come from the file
        // and not from a new choice.
        EXPECT_EQ(wag::Store::GetString(Const::PREF_LANGUAGE), c.language) << "written to disk at once";
        EXPECT_EQ(Localizes::CurrentLanguage(), c.language);
    }
}

TEST_F(LanguageTest, SetLanguageReachesTheDiskAndEveryLaterLookup) {
    WriteTable("[" + Row("PLAY") + "]");
    // No language has been set yet, so the lookup without a language argument makes the first-run
    // choice itself and gives German.
    SetDeviceLocale("de");
    EXPECT_EQ(Localizes::GetString("PLAY"), "PLAY German");
    Localizes::SetLanguage(SupportedLanguage::Korean);
    EXPECT_EQ(Localizes::GetString("PLAY"), "PLAY Korean");
    Restart(); // unsaved store changes would be lost here
    EXPECT_EQ(Localizes::CurrentLanguage(), "Korean");
    EXPECT_EQ(Localizes::GetString("PLAY"), "PLAY Korean");
}

class LookupTest : public loctest::ScratchTest {};

TEST_F(LookupTest, TextsByKeyAndLanguage) {
    // Rows as the file writes them: \\n is a backslash and an n in the text.
    WriteTable(R"([
        )" + Row("A") +
               R"(,
        {"id": "TWO_LINES", "english": "Pull gently,\\nthen let go!", "japanese": "a", "russian": "b",
         "chinese": "c", "french": "d", "german": "Erst ziehen,\\ndann\\nloslassen!", "spanish": "e",
         "korean": "f"},
        {"id": "TWICE", "english": "first", "japanese": "a", "russian": "b", "chinese": "c", "french": "d",
         "german": "erste", "spanish": "e", "korean": "f"},
        )" + Row("B") +
               R"(,
        {"id": "TWICE", "english": "second", "japanese": "a", "russian": "b", "chinese": "c", "french": "d",
         "german": "zweite", "spanish": "e", "korean": "f"},
        {"id": "NO_KOREAN", "english": "plain", "japanese": "a", "russian": "b", "chinese": "c", "french": "d",
         "german": "e", "spanish": "f"}
    ])");
    wag::LogCapture log;
    struct Case {
        const char* id;
        const char* language;
        const char* text;
    };
    // Three outcomes are kept apart. A known language the row lacks falls back to English, so
    // NO_KOREAN gives "plain". An unknown language name gives an empty text with no fallback, and
    // names are case-sensitive, so "english" is unknown. An unknown key is empty too. In TWO_LINES
    // the backslash and n must come out as a real line break, at both places in the German text.
    const Case cases[] = {
        {"A", "English", "A English"},
        {"A", "Japanese", "A Japanese"},
        {"A", "Russian", "A Russian"},
        {"A", "Chinese", "A Chinese"},
        {"A", "French", "A French"},
        {"A", "German", "A German"},
        {"A", "Spanish", "A Spanish"},
        {"A", "Korean", "A Korean"},
        {"B", "Korean", "B Korean"},
        {"TWO_LINES", "English", "Pull gently,\nthen let go!"},
        {"TWO_LINES", "German", "Erst ziehen,\ndann\nloslassen!"},
        {"TWICE", "English", "second"}, // the later row wins
        {"TWICE", "German", "zweite"},
        {"NO_KOREAN", "Korean", "plain"}, // a text the row lacks shows in English
        {"NO_KOREAN", "German", "e"},
        {"A", "Portuguese", ""}, // a language outside the eight
        {"A", "english", ""},
        {"A", "", ""},
        {"MISSING", "English", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Localizes::GetString(c.id, c.language), c.text) << c.id << " in " << c.language;
    // Both TWICE rows count: A, TWO_LINES, TWICE, B, TWICE and NO_KOREAN.
    EXPECT_EQ(Localizes::datas().size(), 6u) << "every row loads, in file order";
    // The first TWICE row keeps its own text. The later row wins in lookups but does not overwrite
    // or remove the earlier one.
    EXPECT_EQ(Localizes::datas()[2].english, "first");
}

TEST_F(LookupTest, AStoredLanguageOutsideTheEightShowsEmptyTexts) {
    WriteTable("[" + Row("A") + "]");
    // Written straight to the store, past SetLanguage. A stored value is used as it stands and is
    // not replaced by a choice from the device, so lookups behave as for any unknown language.
    wag::Store::SetString(Const::PREF_LANGUAGE, "Klingon");
    EXPECT_EQ(Localizes::GetString("A"), "");
    // Takes effect on the next lookup, with no restart and no reload of the table.
    Localizes::SetLanguage("French");
    EXPECT_EQ(Localizes::GetString("A"), "A French");
}

TEST_F(LookupTest, AMissingKeyIsEmptyAndReportedOncePerKey) {
    WriteTable("[" + Row("A") + "]");
    wag::LogCapture log;
    // Six failed lookups over two keys must give two errors. One key is asked for in the current
    // language and the other with a language named, so both forms of the call report; the key that
    // exists adds nothing.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Localizes::GetString("TUT_99"), "");
        EXPECT_EQ(Localizes::GetString("TUT_98", "German"), "");
        EXPECT_EQ(Localizes::GetString("A"), "A English");
    }
    ASSERT_EQ(log.ErrorCount(), 2u);
    EXPECT_TRUE(log.HasError("Data/Localization.json has no text for the key \"TUT_99\""));
    EXPECT_TRUE(log.HasError("\"TUT_98\""));
}

TEST_F(LookupTest, AMissingOrBrokenFileLeavesEveryTextEmpty) {
    // A null text stands for no file at all. The second case breaks off in the middle of the JSON,
    // and the third is valid JSON with an object where the array of rows belongs.
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "Data/Localization"},
        {"[{\"id\": \"A\",", "Data/Localization.json: not valid JSON"},
        {"{\"id\": \"A\"}", "Data/Localization.json: should hold an array"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(error);
        // Clears away what the previous case wrote. Removing a file that is not there just returns
        // false, so the first case needs no special handling.
        std::filesystem::remove(m_dir / "res" / "Data" / "Localization.json");
        if (text) WriteTable(text);
        // Makes LoadData read the file again; without it the outcome of the previous case would
        // stand and nothing would be reported.
        Localizes::ResetForTests();
        wag::LogCapture log;
        Localizes::LoadData();
        EXPECT_TRUE(log.HasError(error));
        EXPECT_EQ(Localizes::GetString("A", "English"), "");
        EXPECT_TRUE(Localizes::datas().empty());
    }
}

// Each bad row gives one error naming the file and the row's id; the row still loads.
TEST_F(LookupTest, BadRowsAreReportedByFileAndId) {
    struct Case {
        std::string row;
        std::vector<std::string> said; // each part of the one error
        const char* german;            // what the row then gives in German
    };
    // Row("TUT_4") with members given new JSON values; a value of none drops the member.
    auto edited = [](std::vector<std::pair<std::string, const char*>> changes) {
        std::vector<std::pair<std::string, std::string>> members = {{"id", "\"TUT_4\""}};
        for (int i = 0; i < 8; ++i)
            members.emplace_back(LocalizedData::MemberName(i),
                                 std::string("\"TUT_4 ") + SupportedLanguage::ALL[size_t(i)] + "\"");
        std::string row = "{";
        for (const auto& [name, value] : members) {
            std::string v = value;
            for (const auto& [changed, to] : changes)
                if (changed == name) v = to ? to : "";
            // An empty v means the member was dropped by a null pointer. An empty JSON text is the
            // two quote characters, so it is not empty here and is still written.
            if (v.empty()) continue;
            // The row starts as "{" with size 1, so the first member written gets no comma, even
            // when the id is the one dropped.
            row += (row.size() > 1 ? ", \"" : "\"") + name + "\": " + v;
        }
        return row + "}";
    };
    auto without = [&](const char* member) { return edited({{member, nullptr}}); };
    auto with = [&](const char* member, const char* value) { return edited({{member, value}}); };
    // Rows are numbered from 1 and the bad row follows a good one, hence "row 2". A missing or
    // null German text falls back to English, and with both empty the result is empty. When the id
    // repeats "OK", the later row answers with its own texts, so "OK" gives "TUT_4 German". Rows
    // without a usable id have a null German text, because there is nothing to look up.
    const Case cases[] = {
        {without("german"), {"row 2 \"TUT_4\"", "has no german text"}, "TUT_4 English"},
        {without("korean"), {"row 2 \"TUT_4\"", "has no korean text"}, "TUT_4 German"},
        {with("russian", "7"), {"row 2 \"TUT_4\"", "russian text that is not a string"}, "TUT_4 German"},
        {with("german", "null"), {"row 2 \"TUT_4\"", "german text that is not a string"}, "TUT_4 English"},
        {with("french", "\"\""), {"row 2 \"TUT_4\"", "has an empty french text"}, "TUT_4 German"},
        {R"({"id": "TUT_4", "english": "", "japanese": "a", "russian": "b", "chinese": "c", "french": "d",
             "german": "", "spanish": "e", "korean": "f"})",
         {"row 2 \"TUT_4\"", "has an empty english text; has an empty german text"},
         ""},
        {Row("OK"), {"row 2 \"OK\"", "repeats row 1 (this later row wins)"}, "OK German"},
        {edited({{"id", "\"OK\""}, {"english", nullptr}}),
         {"row 2 \"OK\"", "has no english text", "repeats row 1"},
         "TUT_4 German"},
        {with("id", "4"), {"row 2 ", "has an id that is not a string"}, nullptr},
        {without("id"), {"row 2 ", "has no id"}, nullptr},
        {with("id", "\"\""), {"row 2 ", "has an empty id"}, nullptr},
        {"\"TUT_4\"", {"row 2 is not an object"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        WriteTable("[" + Row("OK") + ",\n" + c.row + "]");
        Localizes::ResetForTests();
        wag::LogCapture log;
        Localizes::LoadData();
        // Must be an ASSERT, because the next line takes the first entry and there has to be one.
        // Several faults in one row are joined into a single message.
        ASSERT_EQ(log.ErrorCount(), 1u) << "one error for the row, whatever is wrong with it";
        const std::string& error = log.Entries().front().text;
        EXPECT_TRUE(error.starts_with("Data/Localization.json: ")) << error;
        for (const std::string& part : c.said)
            EXPECT_NE(error.find(part), std::string::npos) << error << "\n  should say: " << part;
        if (c.german) {
            // The quotes are part of the search, so it matches "OK" as a whole JSON string, which
            // is the id in the rows that repeat the first one.
            const std::string id = c.row.find("\"OK\"") != std::string::npos ? "OK" : "TUT_4";
            EXPECT_EQ(Localizes::GetString(id, "German"), c.german);
        }
        EXPECT_EQ(Localizes::GetString("OK", "Spanish").empty(), false) << "the good row still serves";
        log.Clear();
        // Loading again must not read the rows a second time, which would repeat the report
        // cleared just above.
        Localizes::LoadData();
        Localizes::GetString("OK", "English");
        EXPECT_EQ(log.ErrorCount(), 0u) << "a bad row is reported at load, not again at each lookup";
    }
}

// Boot checks the table with the data tables, so a broken row is reported when the game starts.
TEST_F(LookupTest, BootReportsABadRowAtStart) {
    // The second row has an id and no texts, so all eight are missing; the check below looks for
    // the start of the message, which names English first.
    WriteTable("[" + Row("PLAY") + ", {\"id\": \"TUT_1\"}]");
    wag::LogCapture log;
    DataTables::LoadAll();
    EXPECT_TRUE(log.HasError("Data/Localization.json: row 2 \"TUT_1\" has no english text"));
    // From here on the log shows just what the lookup adds. If the lookup loaded the table again,
    // the bad row would be reported a second time.
    log.Clear();
    EXPECT_EQ(Localizes::GetString("PLAY", "Spanish"), "PLAY Spanish");
    EXPECT_EQ(log.ErrorCount(), 0u) << "loaded once";
}

} // namespace
