/*
 * Turns a key into text in the player's language and passes a change of language on to the labels.
 * GetString gets the table through Loaded, which fills it from the JSON file on the first call,
 * then goes from key to row number to the member for the language. The table is one static object
 * shared by these functions until ResetForTests empties it. The language is not cached here but
 * read from the store, so after a change SetLanguage must come before RefreshAll, or the labels
 * are set in the old language again.
 */
#include "game/ui/Localizes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "engine/store/Store.h"
#include "game/app/Const.h"
#include "game/ui/LocalizedImage.h"
#include "game/ui/LocalizedTMproDirect.h"
#include "game/ui/LocalizedTMproText.h"
#include "game/ui/LocalizedText.h"

#include <unordered_map>
#include <unordered_set>

// Names must match exactly, case included: "French" gives 4, "french" gives -1.
int SupportedLanguage::IndexOf(std::string_view language) {
    for (size_t i = 0; i < ALL.size(); ++i)
        if (language == ALL[i]) return int(i);
    return -1;
}

namespace {

// One index picks from SupportedLanguage::ALL, from this array and from MEMBER_NAMES, so all three
// must keep the same order. Index 2, for example, is "Russian", &LocalizedData::russian and
// "russian". A new language needs an entry in each, at the same position.
constexpr std::array<std::string LocalizedData::*, 8> TEXT_MEMBERS = {
    &LocalizedData::english, &LocalizedData::japanese, &LocalizedData::russian, &LocalizedData::chinese,
    &LocalizedData::french,  &LocalizedData::german,   &LocalizedData::spanish, &LocalizedData::korean};
constexpr std::array<const char*, 8> MEMBER_NAMES = {"english", "japanese", "russian", "chinese",
                                                     "french",  "german",   "spanish", "korean"};

// The loaded flag says that a load was tried, not that it worked. The index holds row numbers
// rather than pointers, so it stays right when the vector moves its rows.
struct Table {
    bool loaded = false;
    std::vector<LocalizedData> rows;
    std::unordered_map<std::string, size_t> byId; // the last row of each key
    std::unordered_set<std::string> reportedMissing;
};

// A local static is built on the first call, so the table is ready even for a caller that runs
// during start-up.
Table& State() {
    static Table table;
    return table;
}

std::string Source() {
    return std::string(Localizes::DATA_PATH) + ".json";
}

// The file writes a line break as a backslash and an n; the labels want the real thing.
std::string WithLineBreaks(std::string text) {
    size_t at = 0;
    while ((at = text.find("\\n", at)) != std::string::npos) {
        text.replace(at, 2, "\n");
        // One step, past the single line break that took the place of the two characters.
        ++at;
    }
    return text;
}

// Fills the rows and their index. A missing file, bad JSON or a root that is not an array leaves
// the table empty; a fault inside one row costs at most that row, and reading goes on with the
// next.
void ReadRows(Table& table) {
    const std::string source = Source();
    auto text = wag::Resources::LoadText(Localizes::DATA_PATH);
    if (!text) return; // LoadText named the missing file
    auto root = wag::JsonText::ParseContent(*text, source);
    if (!root) return;
    if (!root->is_array()) {
        wag::Log::Error(source + ": should hold an array of rows; every text is empty");
        return;
    }
    table.rows.reserve(root->size());
    for (size_t i = 0; i < root->size(); ++i) {
        const wag::Json& row = (*root)[i];
        // Messages count rows from 1, so i = 0 is reported as "row 1".
        const std::string where = "row " + std::to_string(i + 1);
        if (!row.is_object()) {
            wag::Log::Error(source + ": " + where + " is not an object and is skipped");
            continue;
        }
        // Every fault of a row goes into one message; the row still loads with what it has.
        std::vector<std::string> faults;
        LocalizedData data;
        auto id = row.find("id");
        if (id == row.end())
            faults.push_back("has no id");
        else if (!id->is_string())
            faults.push_back("has an id that is not a string");
        else if (id->get_ref<const std::string&>().empty())
            faults.push_back("has an empty id");
        else
            data.id = id->get<std::string>();
        // A missing, empty or wrongly typed text leaves its member empty, which is what GetString
        // later tests before it falls back to English.
        for (size_t m = 0; m < MEMBER_NAMES.size(); ++m) {
            auto member = row.find(MEMBER_NAMES[m]);
            if (member == row.end())
                faults.push_back("has no " + std::string(MEMBER_NAMES[m]) + " text");
            else if (!member->is_string())
                faults.push_back("has a " + std::string(MEMBER_NAMES[m]) + " text that is not a string");
            else if (member->get_ref<const std::string&>().empty())
                faults.push_back("has an empty " + std::string(MEMBER_NAMES[m]) + " text");
            else
                data.*TEXT_MEMBERS[m] = WithLineBreaks(member->get<std::string>());
        }
        // Looked up before this row enters the index, so a hit is an earlier row. If the first and
        // third rows share a key, the message for the third says "repeats row 1", from the stored
        // index 0 plus 1.
        auto earlier = data.id.empty() ? table.byId.end() : table.byId.find(data.id);
        if (earlier != table.byId.end())
            faults.push_back("repeats row " + std::to_string(earlier->second + 1) + " (this later row wins)");
        if (!faults.empty()) {
            std::string message = source + ": " + where;
            if (!data.id.empty()) message += " \"" + data.id + "\"";
            for (size_t f = 0; f < faults.size(); ++f)
                message += (f == 0 ? " " : "; ") + faults[f];
            wag::Log::Error(message);
        }
        // The size before the push is the index the row is about to get, so this line must stay
        // ahead of the push_back. A repeated key is overwritten here, which makes the later row
        // win. A row without an id is kept in the list but cannot be found by key.
        if (!data.id.empty()) table.byId[data.id] = table.rows.size();
        table.rows.push_back(std::move(data));
    }
}

Table& Loaded() {
    Table& table = State();
    if (!table.loaded) {
        // Set before reading, so a file that fails is read and reported once rather than again on
        // each lookup.
        table.loaded = true;
        ReadRows(table);
    }
    return table;
}

// Components that are off are passed over; they fetch their text or picture in OnEnable when they
// come on.
template <class T> void RefreshEach(wag::Engine& engine, void (T::*refresh)()) {
    for (T* component : engine.FindObjectsOfType<T>())
        if (component->IsActiveAndEnabled()) (component->*refresh)();
}

} // namespace

// The index goes straight into the array with no range check, so the -1 of IndexOf must be caught
// first.
const std::string& LocalizedData::Text(int index) const {
    return this->*TEXT_MEMBERS[size_t(index)];
}

std::string& LocalizedData::Text(int index) {
    return this->*TEXT_MEMBERS[size_t(index)];
}

const char* LocalizedData::MemberName(int index) {
    return MEMBER_NAMES[size_t(index)];
}

const std::vector<LocalizedData>& Localizes::datas() {
    return Loaded().rows;
}

void Localizes::LoadData() {
    Loaded();
}

std::string Localizes::GetString(const std::string& id) {
    return GetString(id, CurrentLanguage());
}

std::string Localizes::GetString(const std::string& id, const std::string& language) {
    Table& table = Loaded();
    auto row = table.byId.find(id);
    if (row == table.byId.end()) {
        // insert gives true in second just for a key not seen before, so a label refreshed many
        // times logs its missing key once.
        if (table.reportedMissing.insert(id).second)
            wag::Log::Error(Source() + " has no text for the key \"" + id + "\"");
        return {};
    }
    const int index = SupportedLanguage::IndexOf(language);
    // This test comes after the key lookup, so a missing key is reported even when the language is
    // unknown too.
    if (index < 0) return {};
    const LocalizedData& data = table.rows[row->second];
    // A text the row lacks (reported at load) shows in English rather than as a blank label.
    const std::string& text = data.Text(index);
    // With no English text either, the result is an empty string.
    return text.empty() ? data.english : text;
}

// "German" gives "German"; a name outside the eight, such as "Italian", gives "English".
std::string Localizes::LanguageForDevice(std::string_view systemLanguage) {
    // Only the plain "Chinese" maps; the simplified and traditional variants fall to English.
    for (const char* language : SupportedLanguage::ALL)
        if (systemLanguage == language) return language;
    return SupportedLanguage::English;
}

std::string Localizes::CurrentLanguage() {
    std::string stored = wag::Store::GetString(Const::PREF_LANGUAGE);
    // A stored name is returned as it is. The device is asked just while nothing is stored, and
    // the answer is saved below, so a later change of the device language does not change the
    // game's.
    if (!stored.empty()) return stored;
    std::string chosen = LanguageForDevice(wag::Device::SystemLanguage());
    SetLanguage(chosen);
    return chosen;
}

void Localizes::SetLanguage(const std::string& language) {
    wag::Store::SetString(Const::PREF_LANGUAGE, language);
    wag::Store::Save();
}

void Localizes::RefreshAll() {
    wag::Engine* engine = wag::Engine::CurrentOrNull();
    // Without a running engine there are no scenes to search, so nothing is done.
    if (!engine) return;
    RefreshEach(*engine, &LocalizedText::Refresh);
    RefreshEach(*engine, &LocalizedTMproText::Refresh);
    RefreshEach(*engine, &LocalizedTMproDirect::UpdateText);
    RefreshEach(*engine, &LocalizedImage::Refresh);
}

void Localizes::ResetForTests() {
    // A fresh table has loaded set to false, so the next lookup reads the file again.
    State() = Table{};
}
