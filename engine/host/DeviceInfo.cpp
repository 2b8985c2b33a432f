/*
 * Answers questions about language, screen density and platform, trying the settings store first
 * where a key exists and then the environment or a fixed default. A locale text runs from
 * SystemLocale through LanguageFromLocale, which reduces it to an enum value, and LanguageName
 * turns that value into text. Nothing is kept between calls here, so each answer is worked out
 * afresh.
 */
#include "engine/host/DeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/storage/Settings.h"

namespace engine::host {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

}  // namespace

std::string DeviceInfo::SystemLocale() {
    // An override is returned exactly as stored, without the cuts made below for environment
    // values.
    std::string value = storage::Settings::GetString(kLanguageKey);
    if (!value.empty()) return value;
    // The first variable with a usable value wins; an unset, empty or "C" one passes the question
    // to the next.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* env = std::getenv(name);
        if (!env || !*env) continue;
        std::string text = env;
        // LANGUAGE may list several, "zh_CN:en".
        text = text.substr(0, text.find(':'));
        // "zh_CN.UTF-8" becomes "zh_CN", and the next cut turns "de_DE@euro" into "de_DE". When
        // the mark is absent, find gives npos and substr keeps the whole text.
        text = text.substr(0, text.find('.'));
        text = text.substr(0, text.find('@'));
        // Tested after the cuts, so that "C.UTF-8" is recognised as "C" too.
        if (text.empty() || text == "C" || text == "POSIX") continue;
        return text;
    }
    return "en_US";
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    const std::string lower = Lower(locale);
    // "zh-Hans" and "zh_CN" both give "zh"; a text without a separator is kept whole.
    const std::string language = lower.substr(0, lower.find_first_of("-_"));
    if (language == "zh") {
        // Script and region are searched for in the whole text, and Traditional comes first, so
        // "zh-Hant-CN" is Traditional although it also contains "cn".
        if (lower.find("hant") != std::string::npos || lower.find("tw") != std::string::npos ||
            lower.find("hk") != std::string::npos) {
            return SystemLanguage::ChineseTraditional;
        }
        if (lower.find("hans") != std::string::npos || lower.find("cn") != std::string::npos) {
            return SystemLanguage::ChineseSimplified;
        }
        // Reached by a bare "zh" or a region not listed above, such as "zh_SG".
        return SystemLanguage::Chinese;
    }
    if (language == "en") return SystemLanguage::English;
    if (language == "fr") return SystemLanguage::French;
    if (language == "de") return SystemLanguage::German;
    if (language == "es") return SystemLanguage::Spanish;
    if (language == "pt") return SystemLanguage::Portuguese;
    if (language == "it") return SystemLanguage::Italian;
    if (language == "ru") return SystemLanguage::Russian;
    if (language == "ja") return SystemLanguage::Japanese;
    if (language == "ko") return SystemLanguage::Korean;
    if (language == "ar") return SystemLanguage::Arabic;
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceInfo::Language() { return LanguageFromLocale(SystemLocale()); }

std::string DeviceInfo::LanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English: return "English";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::French: return "French";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::Arabic: return "Arabic";
        // Leaves the switch for the shared return below, which also serves a value outside the
        // enumerators.
        case SystemLanguage::Unknown: break;
    }
    return "Unknown";
}

float DeviceInfo::Dpi() {
    const float dpi = storage::Settings::GetFloat(kDpiKey, 0.0f);
    // Zero, negative and NaN settings all fail this comparison and give 96.
    return dpi > 0.0f ? dpi : 96.0f;
}

std::string DeviceInfo::PlatformName() { return "Linux"; }

}  // namespace engine::host
