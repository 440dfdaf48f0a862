#include "engine/platform/Device.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace wag {
namespace {

struct DeviceState {
    DeviceOverrides overrides;
    int windowWidth = 0;
    int windowHeight = 0;
    float windowDpi = 0;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

std::optional<LocaleParts> LocaleFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    LocaleParts parts = Device::ParseLocale(value);
    if (parts.language.empty()) return std::nullopt;
    return parts;
}

LocaleParts LocaleFromSystem() {
    // SDL reads LANG and LANGUAGE on Linux but skips LC_ALL and LC_MESSAGES, which by POSIX win over
    // both: honour them first. Elsewhere (phones) SDL asks the OS and these are unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES"})
        if (auto parts = LocaleFromEnv(name)) return *parts;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        LocaleParts parts;
        if (locales[0].language) {
            parts = Device::ParseLocale(locales[0].language);
            if (locales[0].country) parts.region = Upper(locales[0].country);
        }
        SDL_free(locales);
        if (!parts.language.empty()) return parts;
    }
    if (auto parts = LocaleFromEnv("LANG")) return *parts;
    return {"en", ""};
}

} // namespace

LocaleParts Device::ParseLocale(std::string_view text) {
    // Drop the encoding and modifier: "de_DE.UTF-8@euro" -> "de_DE".
    text = text.substr(0, text.find_first_of(".@"));
    if (text == "C" || text == "POSIX") return {"en", ""};
    const size_t cut = text.find_first_of("_-");
    LocaleParts parts{Lower(text.substr(0, cut)), ""};
    if (cut != std::string_view::npos) {
        const std::string_view rest = text.substr(cut + 1);
        parts.region = Upper(rest.substr(0, rest.find_first_of("_-")));
    }
    const bool letters = !parts.language.empty() && parts.language.size() <= 3 &&
                         std::all_of(parts.language.begin(), parts.language.end(),
                                     [](unsigned char c) { return std::isalpha(c) != 0; });
    if (!letters) return {};
    return parts;
}

std::string Device::LanguageName(const LocaleParts& locale) {
    if (locale.language == "zh") {
        const std::string& r = locale.region;
        if (r == "HANS" || r == "CN" || r == "SG") return "Chinese (Simplified)";
        if (r == "HANT" || r == "TW" || r == "HK" || r == "MO") return "Chinese (Traditional)";
        return "Chinese";
    }
    static const std::pair<const char*, const char*> NAMES[] = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
        {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
        {"eu", "Basque"},     {"fi", "Finnish"},    {"fo", "Faroese"},    {"fr", "French"},
        {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},   {"hu", "Hungarian"},
        {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},    {"ja", "Japanese"},
        {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"ms", "Malay"},
        {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},
        {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
        {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},
        {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
    };
    for (const auto& [code, name] : NAMES)
        if (locale.language == code) return name;
    return "Unknown";
}

LocaleParts Device::SystemLocale() {
    const auto& o = State().overrides;
    if (o.locale) return ParseLocale(*o.locale);
    return LocaleFromSystem();
}

std::string Device::SystemLanguageCode() {
    std::string code = SystemLocale().language;
    return code.empty() ? "en" : code;
}

std::string Device::SystemLanguage() {
    return LanguageName(SystemLocale());
}

int Device::ParseMemInfoMB(std::string_view text) {
    const size_t at = text.find("MemTotal:");
    if (at == std::string_view::npos) return 0;
    std::istringstream in{std::string(text.substr(at + 9))};
    long long kb = 0;
    if (!(in >> kb) || kb <= 0) return 0;
    return int(kb / 1024);
}

int Device::SystemMemoryMB() {
    if (const auto& o = State().overrides; o.memoryMB) return *o.memoryMB;
    if (const int ram = SDL_GetSystemRAM(); ram > 0) return ram;
    std::ifstream in("/proc/meminfo");
    std::stringstream text;
    text << in.rdbuf();
    return ParseMemInfoMB(text.str());
}

int Device::ScreenWidth() {
    const auto& s = State();
    if (s.overrides.screenWidth) return *s.overrides.screenWidth;
    return s.windowWidth > 0 ? s.windowWidth : DEFAULT_SCREEN_WIDTH;
}

int Device::ScreenHeight() {
    const auto& s = State();
    if (s.overrides.screenHeight) return *s.overrides.screenHeight;
    return s.windowHeight > 0 ? s.windowHeight : DEFAULT_SCREEN_HEIGHT;
}

float Device::Dpi() {
    const auto& s = State();
    if (s.overrides.dpi) return *s.overrides.dpi;
    return s.windowDpi > 0 ? s.windowDpi : DEFAULT_DPI;
}

ScreenRect Device::SafeArea() {
    if (const auto& o = State().overrides; o.safeArea) return *o.safeArea;
    return {0, 0, float(ScreenWidth()), float(ScreenHeight())};
}

int Device::ApiLevel() {
    return State().overrides.apiLevel.value_or(0);
}

void Device::SetWindowFacts(int width, int height, float dpi) {
    auto& s = State();
    s.windowWidth = width;
    s.windowHeight = height;
    s.windowDpi = dpi;
}

void Device::SetOverrides(DeviceOverrides overrides) {
    State().overrides = std::move(overrides);
}

void Device::ClearOverrides() {
    State().overrides = {};
}

} // namespace wag
