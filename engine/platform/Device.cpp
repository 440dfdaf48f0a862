/*
 * Keeps the overrides, the set date and the window's facts in one process-wide DeviceState, which
 * the getters read afresh on each call, so a change shows at once. Language, memory, date and zone
 * ask Pinned() after what was set and before the host; screen size and density consult the window
 * and the engine's Screen instead. Moments are whole UTC seconds, and ToLocal and FromLocal cross
 * into the device's zone. Parsing a date without a Z therefore depends on the current overrides
 * and engine, while the other parsers work on their text alone.
 */
#include "engine/platform/Device.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>

namespace wag {
namespace {

// A set date, tied to the real time of the engine that was current when it was set.
struct ClockAnchor {
    Device::Moment moment;
    uint64_t engineId = 0; // 0: set with no engine running
    double realTime = 0;
};

struct DeviceState {
    DeviceOverrides overrides;
    std::optional<ClockAnchor> clock;
    int windowWidth = 0;
    int windowHeight = 0;
    float windowDpi = 0;
};

// Built on the first call, so it is ready even for code that runs during static initialization.
DeviceState& State() {
    static DeviceState state;
    return state;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because tolower is undefined for negative char values, which
    // non-ASCII bytes can be.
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

// Unset, empty and unparsable variables all give nullopt, so the caller simply moves on to its
// next source.
std::optional<LocaleParts> LocaleFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    LocaleParts parts = Device::ParseLocale(value);
    if (parts.language.empty()) return std::nullopt;
    return parts;
}

bool Pinned() {
    const Engine* e = Engine::CurrentOrNull();
    return e && e->Options().deterministic;
}

// The current engine's screen, when one runs.
Screen* EngineScreen() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->Service<Screen>() : nullptr;
}

// Real seconds the current engine has run since the anchor was set; a later engine counts from its
// own start.
double SecondsSince(const ClockAnchor& a) {
    const Engine* e = Engine::CurrentOrNull();
    // Without an engine no time passes: a set date stands still.
    if (!e) return 0;
    const double now = e->GetClock().realTime;
    // Set at 12.0 s and read at 15.5 s in the same engine gives 3.5; read at 2.0 s in another
    // engine gives 2.0, because the old start means nothing on its clock.
    return std::max(0.0, e->Id() == a.engineId ? now - a.realTime : now);
}

// Reads exactly `count` decimal digits, with no sign or blanks. On false, `out` may hold a partial
// value. Callers ask for four digits at most, so the int cannot overflow.
bool ReadNumber(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

LocaleParts LocaleFromSystem() {
    // SDL reads LANG and LANGUAGE on Linux but skips LC_ALL and LC_MESSAGES, which by POSIX win over
    // both: honour them first. Elsewhere (phones) SDL asks the OS and these are unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES"})
        if (auto parts = LocaleFromEnv(name)) return *parts;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        LocaleParts parts;
        // SDL lists locales in order of preference, so the first entry decides. Its strings belong
        // to the list and are copied into `parts` before the free.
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

// Keeps the language and the one part after it: "zh-Hant-TW" becomes "zh" + "HANT" and the "TW" is
// dropped. Text whose language is not one to three letters yields two empty strings, which callers
// take as unknown.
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

// Compares exact case, so it needs parts as ParseLocale makes them: lower case language, upper
// case region. Only Chinese looks at the region, where either a script or a country code picks the
// writing system.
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
    // An override that does not parse yields an empty language and does not fall back to the host.
    // SystemLanguageCode then answers "en" and SystemLanguage "Unknown".
    if (o.locale) return ParseLocale(*o.locale);
    if (Pinned()) return ParseLocale(PINNED_LOCALE);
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
    // Skips the nine characters of "MemTotal:"; the stream passes over the padding and stops at
    // the unit. "MemTotal: 4028416 kB" gives 3934.
    std::istringstream in{std::string(text.substr(at + 9))};
    long long kb = 0;
    if (!(in >> kb) || kb <= 0) return 0;
    return int(kb / 1024);
}

int Device::SystemMemoryMB() {
    if (const auto& o = State().overrides; o.memoryMB) return *o.memoryMB;
    if (Pinned()) return PINNED_MEMORY_MB;
    if (const int ram = SDL_GetSystemRAM(); ram > 0) return ram;
    // Reached only when SDL reports no size. If the file cannot be opened the text stays empty and
    // the result is 0.
    std::ifstream in("/proc/meminfo");
    std::stringstream text;
    text << in.rdbuf();
    return ParseMemInfoMB(text.str());
}

int Device::ScreenWidth() {
    const auto& s = State();
    if (s.overrides.screenWidth) return *s.overrides.screenWidth;
    // Zero means no window has reported its size yet.
    if (s.windowWidth > 0) return s.windowWidth;
    if (const Screen* screen = EngineScreen()) return screen->sizePx.x;
    return DEFAULT_SCREEN_WIDTH;
}

int Device::ScreenHeight() {
    const auto& s = State();
    if (s.overrides.screenHeight) return *s.overrides.screenHeight;
    if (s.windowHeight > 0) return s.windowHeight;
    if (const Screen* screen = EngineScreen()) return screen->sizePx.y;
    return DEFAULT_SCREEN_HEIGHT;
}

float Device::Dpi() {
    const auto& s = State();
    if (s.overrides.dpi) return *s.overrides.dpi;
    if (s.windowDpi > 0) return s.windowDpi;
    if (const Screen* screen = EngineScreen(); screen && screen->dpi > 0) return screen->dpi;
    return DEFAULT_DPI;
}

ScreenRect Device::SafeArea() {
    const auto& o = State().overrides;
    if (o.safeArea) return *o.safeArea;
    const float w = float(ScreenWidth()), h = float(ScreenHeight());
    // Insets without a reference height cannot be scaled (the division below needs it), so the
    // whole screen counts as safe.
    if (!o.safeInsets || o.safeInsets->height <= 0) return {0, 0, w, h};
    const SafeInsets& in = *o.safeInsets;
    // One factor serves both axes. Insets of top 96 and bottom 63 at height 2340, shown in a
    // 540x1170 window, give k = 0.5: y = 31.5 and height = 1170 - 79.5 = 1090.5. An explicit
    // safeArea is returned above without scaling.
    const float k = h / in.height;
    return {in.left * k, in.bottom * k, std::max(0.0f, w - (in.left + in.right) * k),
            std::max(0.0f, h - (in.top + in.bottom) * k)};
}

int Device::ApiLevel() {
    return State().overrides.apiLevel.value_or(0);
}

Device::Moment Device::Now() {
    const auto& s = State();
    if (s.clock || Pinned()) {
        // Pinned runs start at PINNED_DATE with their engine.
        const ClockAnchor pinned{PINNED_DATE};
        // The pinned anchor has a realTime of 0, so SecondsSince returns the engine's full running
        // time for it.
        const ClockAnchor& a = s.clock ? *s.clock : pinned;
        // A hair over, so sixty frames of 1/60 s make a whole second rather than just under one.
        const double elapsed = std::floor(SecondsSince(a) + 1e-6);
        return a.moment + std::chrono::seconds(static_cast<long long>(elapsed));
    }
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

void Device::SetDate(Moment now) {
    const Engine* e = Engine::CurrentOrNull();
    // Records the engine's present time with the date, so Now() starts counting from zero here.
    State().clock = ClockAnchor{now, e ? e->Id() : 0, e ? e->GetClock().realTime : 0};
}

void Device::AdvanceClock(std::chrono::seconds by) {
    auto& s = State();
    // An unset clock is first anchored at the present reading, which ends its use of the host
    // clock until ClearOverrides.
    if (!s.clock) SetDate(Now());
    using namespace std::chrono;
    const Moment first{sys_days(year(FIRST_YEAR) / January / 1)};
    const Moment last{sys_days(year(LAST_YEAR) / December / 31)};
    // Many bounded steps must not walk the clock out of range either.
    const seconds room = by.count() < 0 ? first - s.clock->moment : last - s.clock->moment;
    // Moves the anchor's date and leaves its engine time alone, so seconds already elapsed still
    // count on top. From 2199-12-30T00:00, a step of five days is cut to one.
    s.clock->moment += by.count() < 0 ? std::max(by, room) : std::min(by, room);
}

int Device::UtcOffsetMinutes(Moment at) {
    if (const auto& o = State().overrides; o.utcOffsetMinutes) return *o.utcOffsetMinutes;
    if (Pinned()) return 0;
    // The offset is looked up for `at` rather than for today, so a summer date and a winter date
    // can differ. tm_gmtoff is in seconds east of UTC.
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    return int(local.tm_gmtoff / 60);
}

std::chrono::local_seconds Device::ToLocal(Moment at) {
    return std::chrono::local_seconds(at.time_since_epoch() + std::chrono::minutes(UtcOffsetMinutes(at)));
}

Device::Moment Device::FromLocal(std::chrono::local_seconds local) {
    // With a fixed offset the moment passed to UtcOffsetMinutes does not matter: both of its early
    // returns ignore it, so an empty one will do.
    if (const auto& o = State().overrides; o.utcOffsetMinutes || Pinned())
        return Moment(local.time_since_epoch() - std::chrono::minutes(UtcOffsetMinutes({})));
    // The host's rules: mktime settles summer time the way the player's clock did.
    const auto day = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss time(local - day);
    std::tm fields{};
    // tm counts years from 1900 and months from 0: May 2026 is 126 and 4.
    fields.tm_year = int(date.year()) - 1900;
    fields.tm_mon = int(unsigned(date.month())) - 1;
    fields.tm_mday = int(unsigned(date.day()));
    fields.tm_hour = int(time.hours().count());
    fields.tm_min = int(time.minutes().count());
    fields.tm_sec = int(time.seconds().count());
    // A negative flag makes mktime work out whether summer time applies; 0 or 1 would assert an
    // answer.
    fields.tm_isdst = -1;
    return std::chrono::floor<std::chrono::seconds>(
        std::chrono::system_clock::from_time_t(std::mktime(&fields)));
}

std::optional<Device::Moment> Device::ParseDate(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss with an optional Z
    const bool utc = text.size() == 20 && text.back() == 'Z';
    // Must come before the separator checks, which index up to 16 without testing the length.
    if (text.size() != 19 && !utc) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!ReadNumber(text, 0, 4, year) || !ReadNumber(text, 5, 2, month) || !ReadNumber(text, 8, 2, day) ||
        !ReadNumber(text, 11, 2, hour) || !ReadNumber(text, 14, 2, minute) ||
        !ReadNumber(text, 17, 2, second))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day))};
    // ReadNumber checks digits only, so ranges are tested here; date.ok() knows month lengths and
    // leap years. A leap second (60) is refused.
    if (year < FIRST_YEAR || year > LAST_YEAR || !date.ok() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const auto clock = std::chrono::hours(hour) + std::chrono::minutes(minute) + std::chrono::seconds(second);
    const std::chrono::sys_days days(date);
    if (utc) return Moment(days.time_since_epoch() + clock);
    // With an offset of +120 minutes, "2026-05-01T09:00:00" becomes 07:00:00Z.
    return FromLocal(std::chrono::local_seconds(days.time_since_epoch() + clock));
}

std::string Device::DateText(Moment at) {
    // Flooring rather than truncating keeps the time of day non-negative for moments before 1970
    // too.
    const auto day = std::chrono::floor<std::chrono::days>(at);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss time(at - day);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

// Takes a sign, then either HH:MM or one to four digits of plain minutes. "-05:30" gives -330, but
// "+0530" has no colon and means 530 minutes.
std::optional<int> Device::ParseUtcOffset(std::string_view text) {
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const int sign = text[0] == '-' ? -1 : 1;
    const std::string_view rest = text.substr(1);
    int minutes = 0;
    if (rest.size() == 5 && rest[2] == ':') {
        int h, m;
        if (!ReadNumber(rest, 0, 2, h) || !ReadNumber(rest, 3, 2, m) || m > 59) return std::nullopt;
        minutes = h * 60 + m;
    } else if (rest.size() > 4 || !ReadNumber(rest, 0, rest.size(), minutes)) {
        return std::nullopt;
    }
    // A full day is still accepted: "+24:00" gives 1440, "+24:01" nothing.
    if (minutes > 24 * 60) return std::nullopt;
    return sign * minutes;
}

std::string Device::UtcOffsetText(int minutes) {
    char text[32];
    const int m = std::abs(minutes);
    // The sign is printed on its own because -30 / 60 is 0 and would lose it: -30 gives "-00:30".
    std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', m / 60, m % 60);
    return text;
}

void Device::SetWindowFacts(int width, int height, float dpi) {
    auto& s = State();
    s.windowWidth = width;
    s.windowHeight = height;
    s.windowDpi = dpi;
}

// Replaces the whole set. To change one fact, copy Overrides(), edit the copy and pass it back.
void Device::SetOverrides(DeviceOverrides overrides) {
    State().overrides = std::move(overrides);
}

// Refers to the live state, so a later SetOverrides or ClearOverrides changes what the caller sees
// through it.
const DeviceOverrides& Device::Overrides() {
    return State().overrides;
}

// The window's size and density stay, since they describe a real window and not a setting.
void Device::ClearOverrides() {
    State().overrides = {};
    State().clock.reset();
}

} // namespace wag
