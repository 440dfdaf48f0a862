#pragma once
// Facts about the device the game adapts to. On desktop most come from the machine or a fixed phone-like
// default; tests pin any of them through DeviceOverrides.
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

struct DeviceOverrides {
    std::optional<std::string> locale; // "ja", "zh_TW", "zh-Hans", ...
    std::optional<int> memoryMB;
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    std::optional<float> dpi;
    std::optional<ScreenRect> safeArea;
    std::optional<int> apiLevel;
};

class Device {
public:
    static constexpr int DEFAULT_SCREEN_WIDTH = 1080;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 1920;
    static constexpr float DEFAULT_DPI = 160.0f;

    // "ja", "en", ...; "en" when the system names none.
    static std::string SystemLanguageCode();
    // English name of the system language: "Japanese", "Chinese", "Chinese (Simplified)", "Chinese
    // (Traditional)", ...; "Unknown" for a language not in the table.
    static std::string SystemLanguage();
    static LocaleParts SystemLocale();
    static int SystemMemoryMB();
    static int ScreenWidth();
    static int ScreenHeight();
    static float Dpi();
    // The part of the screen free of notches and rounded corners, in pixels; all of it on desktop.
    static ScreenRect SafeArea();
    // The Android API level; 0 on desktop.
    static int ApiLevel();

    // The window reports its real size (and density when it knows it, else pass 0).
    static void SetWindowFacts(int width, int height, float dpi);
    static void SetOverrides(DeviceOverrides overrides);
    static void ClearOverrides();

    // "ja_JP.UTF-8", "zh-Hant-TW", "de_DE@euro", "C" -> parts; "C" and "POSIX" read as English.
    static LocaleParts ParseLocale(std::string_view text);
    static std::string LanguageName(const LocaleParts& locale);
    // MemTotal of a /proc/meminfo text in MB, 0 when absent.
    static int ParseMemInfoMB(std::string_view text);
};

} // namespace wag
