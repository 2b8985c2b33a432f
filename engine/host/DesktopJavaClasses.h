#pragma once
// Desktop stand-ins for two Java classes of the phone that the HueGarden
// game asks by name:
//
//   "java.util.Locale":  static getDefault () -> Locale object;
//                        object getLanguage () -> string ("en"),
//                               getCountry () -> string ("US", "" when none).
//     The default locale is the device's (DeviceInfo::SystemLocale: the
//     settings override, then the environment), "zh_CN" or "zh-CN" alike.
//   "android.os.Build":  static field BRAND (string), the settings key
//     "host.brand" or "desktop".

#include <string>
#include <string_view>
#include <utility>

#include "engine/host/NativeClass.h"
#include "engine/host/NativeObject.h"

namespace engine::host {

// Language and country of a locale text: "zh_CN.UTF-8" -> ("zh", "CN"),
// "en" -> ("en", ""). The language is lower case, the country upper case,
// as Java reports them.
std::pair<std::string, std::string> SplitLocale(std::string_view locale);

class DesktopLocale : public NativeObject {
public:
    DesktopLocale(std::string language, std::string country)
        : m_language(std::move(language)), m_country(std::move(country)) {}
    std::string ClassName() const override { return "java.util.Locale"; }
    std::optional<Value> Call(std::string_view method, const Args& args) override;
    std::optional<Value> Get(std::string_view) override { return std::nullopt; }

private:
    std::string m_language;
    std::string m_country;
};

class DesktopLocaleClass : public NativeClass {
public:
    std::string Name() const override { return "java.util.Locale"; }
    std::optional<Value> CallStatic(std::string_view method, const Args& args) override;
    std::optional<Value> GetStatic(std::string_view) override { return std::nullopt; }
    NativeHandle New(const Args& args) override;
};

class DesktopBuildClass : public NativeClass {
public:
    static constexpr const char* kBrandKey = "host.brand";
    std::string Name() const override { return "android.os.Build"; }
    std::optional<Value> CallStatic(std::string_view, const Args&) override { return std::nullopt; }
    std::optional<Value> GetStatic(std::string_view field) override;
    NativeHandle New(const Args&) override { return nullptr; }
};

}  // namespace engine::host
