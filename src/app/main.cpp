// The Tesselka application: both games behind one start-up.

#include <cstdio>
#include <string>

#include "engine/app/Application.h"
#include "engine/host/DesktopAds.h"
#include "engine/log/Log.h"
#include "src/app/Scenes.h"
#include "src/core/root/AdsManager.h"
#include "src/core/settings/AppConfig.h"

namespace {

// The desktop's stand-ins for the phone's native plug-ins.
void InstallDesktopHost() {
    engine::host::DesktopAds::Install(tesselka::AdsManager::PluginClassName());
}

}  // namespace

// Exits with 2 for a bad command line, with 1 when the application or the first scene cannot be
// opened, and otherwise with the result of Run.
int main(int argc, char** argv) {
    std::string error;
    auto options = engine::ParseAppOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "tesselka: %s\n", error.c_str());
        std::fprintf(stderr, "usage: tesselka [--headless] [--frames N] [--data-dir DIR] [--content-url URL]"
                             " [--huegarden-url URL] [--huegarden-overseas-url URL]\n");
        return 2;
    }
    for (std::size_t i = 0; i < options->extra.size(); ++i) {
        const std::string& option = options->extra[i];
        // A following word that starts with "--" is not taken as a value. In "--content-url
        // --huegarden-url X" the first option therefore has none, falls through to the last branch
        // and ends the program.
        const bool hasValue = i + 1 < options->extra.size() && options->extra[i + 1].rfind("--", 0) != 0;
        if (option == "--content-url" && hasValue) {
            // The increment steps over the value, so the loop does not read it as an option.
            tesselka::AppConfig::SetContentHost(options->extra[++i]);
        } else if (option == "--huegarden-url" && hasValue) {
            tesselka::AppConfig::SetHueGardenContentHost(options->extra[++i]);
        } else if (option == "--huegarden-overseas-url" && hasValue) {
            tesselka::AppConfig::SetHueGardenOverseasContentHost(options->extra[++i]);
        } else {
            std::fprintf(stderr, "tesselka: unknown option '%s'\n", option.c_str());
            return 2;
        }
    }

    engine::Application app(*options);
    if (!app.Open()) return 1;
    InstallDesktopHost();
    tesselka::RegisterScenes(app.GetRuntime());
    if (!app.GetRuntime().Scenes().LoadSceneNow(tesselka::kFirstSceneName)) return 1;
    return app.Run();
}
