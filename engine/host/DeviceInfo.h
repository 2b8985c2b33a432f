#pragma once
// Facts about the device the application runs on: system language, screen
// density, platform. On the desktop they come from the environment and can
// be set through the settings store (tests, players who want another language).

#include <string>
#include <string_view>

namespace engine::host {

enum class SystemLanguage {
    Unknown,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Spanish,
    Portuguese,
    Italian,
    Russian,
    Japanese,
    Korean,
    Arabic,
};

class DeviceInfo {
public:
    // Settings key that overrides the system locale ("zh_CN", "en-US"...).
    static constexpr const char* kLanguageKey = "host.language";
    // Settings key that overrides the screen density (dots per inch).
    static constexpr const char* kDpiKey = "host.dpi";

    // The system locale as the environment gives it ("en_US", "zh_CN"), or
    // the settings override; "en_US" when nothing says.
    static std::string SystemLocale();
    static SystemLanguage Language();
    // The language's English name ("English", "ChineseSimplified").
    static std::string LanguageName(SystemLanguage language);
    // Dots per inch of the screen.
    static float Dpi();
    // "Android" on a phone; "Linux" here.
    static std::string PlatformName();
    static bool IsAndroid() { return false; }
};

// Parses a locale text ("zh_CN.UTF-8", "zh-Hans", "en") into a language.
SystemLanguage LanguageFromLocale(std::string_view locale);

}  // namespace engine::host
