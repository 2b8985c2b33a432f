/*
 * Resolves each configurable address or key on request. Where a setter exists its value wins, then
 * a non-empty environment variable, then a built-in default. Environment values are not cached, so
 * a change shows at the next call. Base addresses are brought to end in "/", because callers and
 * the defaults here append folder names directly.
 */
#include "src/core/settings/AppConfig.h"

#include <cstdlib>
#include <optional>

#include "engine/net/Url.h"
#include "engine/storage/Paths.h"

namespace tesselka {
namespace {

// An empty optional means "not set in code", which lets the getters go on to the environment.
struct Overrides {
    std::optional<std::string> contentHost;
    std::optional<std::string> adsSwitchFolder;
    std::optional<std::string> hueGardenHost;
    std::optional<std::string> hueGardenOverseasHost;
};

Overrides& State() {
    static Overrides overrides;
    return overrides;
}

std::optional<std::string> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as absent, so it cannot blank out a default.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::string DefaultContentHost() {
#ifdef TESSELKA_DEFAULT_CONTENT_DIR
    // A build can fix the sample content folder; otherwise it is looked up beside the built-in
    // files at run time.
    return WithTrailingSlash(engine::net::FileUrl(TESSELKA_DEFAULT_CONTENT_DIR));
#else
    return WithTrailingSlash(engine::net::FileUrl(engine::storage::Paths::BuiltinFolder() / "content"));
#endif
}

}  // namespace

std::string WithTrailingSlash(std::string url) {
    // "a" becomes "a/", "a/" stays as it is, and an empty address becomes "/".
    if (url.empty() || url.back() != '/') url += '/';
    return url;
}

std::string AppConfig::ContentHost() {
    // Stored values got their slash in the setter, so they are returned unchanged.
    if (State().contentHost) return *State().contentHost;
    if (auto env = FromEnvironment("TESSELKA_CONTENT_URL")) return WithTrailingSlash(*env);
    return DefaultContentHost();
}

void AppConfig::SetContentHost(std::string url) { State().contentHost = WithTrailingSlash(std::move(url)); }

std::string AppConfig::AdsSwitchFolder() {
    if (State().adsSwitchFolder) return *State().adsSwitchFolder;
    if (auto env = FromEnvironment("TESSELKA_ADS_SWITCH_URL")) return WithTrailingSlash(*env);
    // No remote switch on the desktop by default: a file address that does
    // not exist makes the read fail, which leaves the ads on.
    return DefaultContentHost() + "ADSText/Tesselka3D/";
}

void AppConfig::SetAdsSwitchFolder(std::string url) { State().adsSwitchFolder = WithTrailingSlash(std::move(url)); }

std::string AppConfig::TermsHost() {
    // Returned exactly as given: a slash at its end is not removed, so the variable must be set
    // without one.
    if (auto env = FromEnvironment("TESSELKA_TERMS_HOST")) return *env;
    // The sample content carries the terms and privacy pages.
    std::string host = DefaultContentHost();
    while (!host.empty() && host.back() == '/') host.pop_back();
    // The default loses the slash that DefaultContentHost added, since this address is promised
    // without one.
    return host;
}

std::string AppConfig::AnalyticsKey() {
    if (auto env = FromEnvironment("TESSELKA_ANALYTICS_KEY")) return *env;
    return "desktop-analytics-key";
}

std::string AppConfig::AnalyticsKeyOther() {
    if (auto env = FromEnvironment("TESSELKA_ANALYTICS_KEY_OTHER")) return *env;
    return "desktop-analytics-key-other";
}

std::string AppConfig::HueGardenContentHost() {
    if (State().hueGardenHost) return *State().hueGardenHost;
    if (auto env = FromEnvironment("TESSELKA_HUEGARDEN_URL")) return WithTrailingSlash(*env);
    return DefaultContentHost() + "huegarden/";
}

void AppConfig::SetHueGardenContentHost(std::string url) { State().hueGardenHost = WithTrailingSlash(std::move(url)); }

std::string AppConfig::HueGardenOverseasContentHost() {
    if (State().hueGardenOverseasHost) return *State().hueGardenOverseasHost;
    if (auto env = FromEnvironment("TESSELKA_HUEGARDEN_OVERSEAS_URL")) return WithTrailingSlash(*env);
    // Follows the default server's override: with that set to "H/", this gives "H/Quorvex/".
    return HueGardenContentHost() + "Quorvex/";
}

void AppConfig::SetHueGardenOverseasContentHost(std::string url) {
    State().hueGardenOverseasHost = WithTrailingSlash(std::move(url));
}

std::string AppConfig::PrivacyHost() {
    if (auto env = FromEnvironment("TESSELKA_PRIVACY_HOST")) return *env;
    return "https://privacy.huegarden.invalid";
}

// Clears only values set in code; environment variables still apply afterwards.
void AppConfig::Reset() { State() = Overrides{}; }

}  // namespace tesselka
