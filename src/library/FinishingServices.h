#pragma once
// What the windows that finish a work (the filter and share windows) ask
// of the services around them beyond the library's: the filter strip,
// vibration, localized texts, the off-screen renderer, the active scene,
// the 2D workbook's save and the way back to the library. The default
// answers from the live services (the root object's filter list and
// renderer, the vibration bridge, the localization table, the scene
// registry, the 2D workbook controller); tests put a fake in its place.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/root/FilterManager.h"
#include "src/core/services/MainMenuPage.h"

namespace tesselka {

class FreeImageSaver;

class FinishingServices {
public:
    virtual ~FinishingServices() = default;

    // The filter strip, in strip order; empty without a filter list.
    virtual std::vector<FilterInfo> GetFilters() = 0;
    virtual void PlayVibro() = 0;
    virtual std::string GetString(std::string_view key) = 0;
    // None when the root object has no renderer.
    virtual FreeImageSaver* Renderer() = 0;
    virtual std::string ActiveSceneName() = 0;
    // Saves the 2D workbook's work (not forced); nothing outside the 2D workbook.
    virtual void SaveWork2D() = 0;
    virtual void StartLibrary(MainMenuPage page) = 0;

    // The services in use: the fake a test set, else the live ones.
    static FinishingServices& Current();
    // Nothing puts the live services back.
    static void SetForTesting(FinishingServices* services);
};

}  // namespace tesselka
