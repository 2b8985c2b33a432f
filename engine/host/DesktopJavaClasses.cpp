/*
 * Answers locale and device-brand questions from the device locale and the settings. The default
 * locale's text is split into language and country once, when getDefault is called, and the object
 * handed out keeps that pair. The brand is looked up anew on each read, so a changed setting shows
 * at once.
 */
#include "engine/host/DesktopJavaClasses.h"

#include <cctype>

#include "engine/host/DeviceInfo.h"
#include "engine/storage/Settings.h"

namespace engine::host {

std::pair<std::string, std::string> SplitLocale(std::string_view locale) {
    // Encoding and modifier are cut off first, or they would end up in the country: "de_DE.UTF-8"
    // and "de_DE@euro" both become "de_DE".
    locale = locale.substr(0, locale.find_first_of(".@:"));
    const std::size_t cut = locale.find_first_of("_-");
    std::string language(locale.substr(0, cut));
    // Without a separator the country must be set empty by hand: npos + 1 wraps to 0, so "en"
    // would otherwise yield the country "EN".
    std::string country(cut == std::string_view::npos ? std::string_view{} : locale.substr(cut + 1));
    // "zh-Hans-CN": the country is the last part.
    if (const std::size_t last = country.find_last_of("_-"); last != std::string::npos) country = country.substr(last + 1);
    // The cast to unsigned char is needed because tolower and toupper are undefined for negative
    // char values.
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {language, country};
}

std::optional<Value> DesktopLocale::Call(std::string_view method, const Args& args) {
    if (!args.empty()) return std::nullopt;
    if (method == "getLanguage") return Value(m_language);
    if (method == "getCountry") return Value(m_country);
    // Joins the two as "zh_CN"; without a country there is no trailing underscore, just "en".
    if (method == "toString") return Value(m_country.empty() ? m_language : m_language + "_" + m_country);
    return std::nullopt;
}

std::optional<Value> DesktopLocaleClass::CallStatic(std::string_view method, const Args& args) {
    if (method != "getDefault" || !args.empty()) return std::nullopt;
    auto [language, country] = SplitLocale(DeviceInfo::SystemLocale());
    return Value(NativeHandle(std::make_shared<DesktopLocale>(std::move(language), std::move(country))));
}

// Takes a language, or a language and a country, and stores them as given, without the case change
// SplitLocale makes. Other counts or types give a null handle.
NativeHandle DesktopLocaleClass::New(const Args& args) {
    if (args.size() == 1 || args.size() == 2) {
        const std::string* language = args[0].TryGet<std::string>();
        const std::string* country = args.size() == 2 ? args[1].TryGet<std::string>() : nullptr;
        if (!language || (args.size() == 2 && !country)) return nullptr;
        return std::make_shared<DesktopLocale>(*language, country ? *country : std::string());
    }
    return nullptr;
}

std::optional<Value> DesktopBuildClass::GetStatic(std::string_view field) {
    if (field != "BRAND") return std::nullopt;
    std::string brand = storage::Settings::GetString(kBrandKey);
    // An empty setting counts as missing, so the brand is never an empty string.
    return Value(brand.empty() ? std::string("desktop") : brand);
}

}  // namespace engine::host
