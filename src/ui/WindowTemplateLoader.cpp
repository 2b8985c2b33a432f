/*
 * Keeps the list of template names on offer and makes itself the shared registry on Awake,
 * surviving scene loads; Load consults Has before it builds anything.
 */
#include "src/ui/WindowTemplateLoader.h"

#include <algorithm>

namespace tesselka {

std::vector<std::string> WindowTemplateLoader::TesselkaWindowTemplates() {
    return {kCreationWindow, kDailyArt,    kTutorialWindow2D, kTutorialWindow3D,
            kFilterWindow,   kShareWindow, kSettingsWindow,   kHelpWindow};
}

void WindowTemplateLoader::Awake() {
    s_instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

bool WindowTemplateLoader::Has(std::string_view name) const {
    // Case and spelling must match in full; an empty list offers nothing.
    return std::find(windows.begin(), windows.end(), name) != windows.end();
}

}  // namespace tesselka
