#pragma once
// Values of the build that an operator may change: content and ads-switch
// hosts, the terms page host, analytics keys. Each has a default, can be
// overridden from the environment and from the command line.

#include <string>

namespace tesselka {

class AppConfig {
public:
    // Base address of the Tesselka content server, ending in "/".
    // Default: a file:// address of the generated sample content.
    // Environment: TESSELKA_CONTENT_URL; command line: --content-url URL.
    static std::string ContentHost();
    static void SetContentHost(std::string url);

    // Folder address of the remote ads switch, ending in "ADSText/Tesselka3D/".
    // Environment: TESSELKA_ADS_SWITCH_URL.
    static std::string AdsSwitchFolder();
    static void SetAdsSwitchFolder(std::string url);

    // Host of the terms and privacy pages (no trailing "/"). Default: the
    // generated sample content. Environment: TESSELKA_TERMS_HOST.
    static std::string TermsHost();

    // Analytics application keys of the two editions.
    // Environment: TESSELKA_ANALYTICS_KEY, TESSELKA_ANALYTICS_KEY_OTHER.
    static std::string AnalyticsKey();
    static std::string AnalyticsKeyOther();

    // Base address of the HueGarden game's default content server, ending
    // in "/". Default: the "huegarden/" folder of the generated sample
    // content. Environment: TESSELKA_HUEGARDEN_URL; command line:
    // --huegarden-url URL.
    static std::string HueGardenContentHost();
    static void SetHueGardenContentHost(std::string url);
    // The overseas content server, ending in "/". Default: the default
    // server's "Quorvex/" folder. Environment: TESSELKA_HUEGARDEN_OVERSEAS_URL;
    // command line: --huegarden-overseas-url URL.
    static std::string HueGardenOverseasContentHost();
    static void SetHueGardenOverseasContentHost(std::string url);
    // Host of the HueGarden privacy page (no trailing "/").
    // Environment: TESSELKA_PRIVACY_HOST.
    static std::string PrivacyHost();

    // Forgets values set in code (tests).
    static void Reset();
};

// Makes sure a base address ends in "/".
std::string WithTrailingSlash(std::string url);

}  // namespace tesselka
