#pragma once
// Every text the player reads comes from one table, "Data/Localization.json": one row per key with
// the text in each of the eight languages. The table loads on first use (or at boot, through
// LoadData, so a broken file is reported at start) and is indexed by key, since labels look texts
// up whenever they are set.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The language names stored under Const::PREF_LANGUAGE and compared everywhere.
struct SupportedLanguage {
    static constexpr const char* English = "English";
    static constexpr const char* Japanese = "Japanese";
    static constexpr const char* Russian = "Russian";
    static constexpr const char* Chinese = "Chinese";
    static constexpr const char* French = "French";
    static constexpr const char* German = "German";
    static constexpr const char* Spanish = "Spanish";
    static constexpr const char* Korean = "Korean";

    // In the order of the table's members.
    static constexpr std::array<const char*, 8> ALL = {English, Japanese, Russian, Chinese,
                                                       French,  German,   Spanish, Korean};
    // The position of a name in ALL, or -1 for anything else.
    static int IndexOf(std::string_view language);
};

// One row of the table, with each backslash-n of the file already turned into a line break.
struct LocalizedData {
    std::string id;
    std::string english, japanese, russian, chinese, french, german, spanish, korean;

    // The row's text in ALL[index]; index must be 0..7.
    const std::string& Text(int index) const;
    std::string& Text(int index);
    // The table's member name for ALL[index] ("english", ...).
    static const char* MemberName(int index);
};

class Localizes {
public:
    static constexpr const char* DATA_PATH = "Data/Localization";

    // The rows in file order (loaded on first use).
    static const std::vector<LocalizedData>& datas();
    // Loads the table now if it is not loaded yet; a bad row is reported here.
    static void LoadData();

    // The text of `id` in the current language; "" for a key the table lacks (logged once per key).
    static std::string GetString(const std::string& id);
    // The text of `id` in `language`; "" for a language outside the eight.
    static std::string GetString(const std::string& id, const std::string& language);

    // The player's language; on the first run it is chosen from the device and stored at once.
    static std::string CurrentLanguage();
    // Stores the language and writes the store to disk.
    static void SetLanguage(const std::string& language);
    // Re-translates every localised label in every loaded scene (after a language change).
    static void RefreshAll();

    // Which language a device language (Device::SystemLanguage) starts the game in.
    static std::string LanguageForDevice(std::string_view systemLanguage);

    // Forgets the table, the reported keys and nothing else (the store keeps the language).
    static void ResetForTests();
};
