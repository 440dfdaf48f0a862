#pragma once
// Facts about the device the game adapts to: language, memory, screen, the date and the time zone.
// Each fact is, in order: what a test, a flag or a scenario set (DeviceOverrides, SetDate), else a
// pinned value while a deterministic engine runs, else the host's. So a headless run reads the same
// facts on every machine, and game code reaches the host's clock, locale and memory only through here.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace wag {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// A locale reduced to what language choice needs: "ja", "zh" + "TW", "pt" + "BR".
struct LocaleParts {
    std::string language; // lower case ISO 639 code, empty when unknown
    std::string region;   // upper case country or script code ("TW", "HANS"), may be empty
};

// Edges of the screen taken by a notch, a gesture bar or rounded corners, in pixels of a screen
// `height` pixels high; a smaller window showing the same phone gets them scaled to its size.
struct SafeInsets {
    float top = 0, bottom = 0, left = 0, right = 0;
    float height = 0;
    bool operator==(const SafeInsets&) const = default;
};

struct DeviceOverrides {
    std::optional<std::string> locale; // "ja", "zh_TW", "zh-Hans", ...
    std::optional<int> memoryMB;
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    std::optional<float> dpi;
    std::optional<ScreenRect> safeArea;
    std::optional<SafeInsets> safeInsets; // used when no safeArea is given
    std::optional<int> apiLevel;
    std::optional<int> utcOffsetMinutes; // a fixed zone instead of the host's rules
};

class Device {
public:
    using Moment = std::chrono::sys_seconds;

    static constexpr int DEFAULT_SCREEN_WIDTH = 1080;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 1920;
    static constexpr float DEFAULT_DPI = 160.0f;
    // What a deterministic engine reads when nothing was set: a mid-range phone in English, in UTC,
    // on the first morning of 2026. The screen is the engine's own (Screen service).
    static constexpr const char* PINNED_LOCALE = "en";
    static constexpr int PINNED_MEMORY_MB = 4096;
    static constexpr Moment PINNED_DATE{std::chrono::seconds(1'767'258'000)}; // 2026-01-01T09:00:00Z
    // The device clock stays within these years: the system clock counts nanoseconds and overflows
    // in 2262, and saved dates keep to the same range.
    static constexpr int FIRST_YEAR = 1970;
    static constexpr int LAST_YEAR = 2199;

    // "ja", "en", ...; "en" when the system names none.
    static std::string SystemLanguageCode();
    // English name of the system language: "Japanese", "Chinese", "Chinese (Simplified)", "Chinese
    // (Traditional)", ...; "Unknown" for a language not in the table.
    static std::string SystemLanguage();
    static LocaleParts SystemLocale();
    static int SystemMemoryMB();
    // An override, else the window's size, else the current engine's Screen, else the default.
    static int ScreenWidth();
    static int ScreenHeight();
    static float Dpi();
    // The part of the screen free of notches and rounded corners, in pixels, its x and y measured
    // from the screen's lower-left corner (y up, so y is the bottom inset); all of it on desktop.
    static ScreenRect SafeArea();
    // The Android API level; 0 on desktop.
    static int ApiLevel();

    // The wall clock. Once set (SetDate), it runs on the current engine's real time from that
    // moment, so a replay that feeds the same frame times reads the same dates. Unset, a
    // deterministic engine starts at PINNED_DATE; anything else reads the host clock.
    static Moment Now();
    static void SetDate(Moment now);
    // Moves the wall clock (a player changing the phone's date, days passing in a scenario).
    static void AdvanceClock(std::chrono::seconds by);
    // Minutes east of UTC at that moment: the override, 0 under a deterministic engine, else the
    // host zone's (summer time included).
    static int UtcOffsetMinutes(Moment at);
    static std::chrono::local_seconds ToLocal(Moment at);
    // The moment a local wall-clock time names; the host's zone rules decide gaps and repeats.
    static Moment FromLocal(std::chrono::local_seconds local);

    // The window reports its real size (and density when it knows it, else pass 0).
    static void SetWindowFacts(int width, int height, float dpi);
    static void SetOverrides(DeviceOverrides overrides);
    static const DeviceOverrides& Overrides();
    // Clears the overrides and the set date.
    static void ClearOverrides();

    // "ja_JP.UTF-8", "zh-Hant-TW", "de_DE@euro", "C" -> parts; "C" and "POSIX" read as English.
    static LocaleParts ParseLocale(std::string_view text);
    static std::string LanguageName(const LocaleParts& locale);
    // MemTotal of a /proc/meminfo text in MB, 0 when absent.
    static int ParseMemInfoMB(std::string_view text);
    // "2026-05-01T09:00:00" is the device's local time, "2026-05-01T09:00:00Z" UTC; none for
    // anything else (including 02/30 and years outside 1970..9999).
    static std::optional<Moment> ParseDate(std::string_view text);
    // "2026-05-01T09:00:00Z".
    static std::string DateText(Moment at);
    // "+02:00", "-05:30", "+0" and "-90" (minutes) -> minutes east of UTC, within a day.
    static std::optional<int> ParseUtcOffset(std::string_view text);
    static std::string UtcOffsetText(int minutes);
};

} // namespace wag
