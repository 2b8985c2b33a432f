#pragma once
// What the window manager and the application root need of the library's
// main menu: the root window of the library scene (the child "main_menu" of
// the window manager's UI parent). The library's MainMenu derives from it.
// It has no window name, wants the banner, and its Close answers false
// (it stays on the window list and performs the library's back action).

#include <memory>
#include <optional>
#include <string>

#include "src/core/catalog/ImagesInfo.h"
#include "src/core/services/MainMenuPage.h"
#include "src/ui/BaseWindow.h"

namespace tesselka {

class MainMenuBase : public BaseWindow {
public:
    bool EnableBanner() const override { return true; }
    std::optional<std::string> WindowName() const override { return std::nullopt; }

    // Shows the menu on the given page.
    virtual void Init(MainMenuPage page) = 0;
    // Re-initializes the library tab with a refreshed catalog.
    virtual void UpdateLibrary(std::shared_ptr<ImagesInfo> imagesInfo) = 0;
};

}  // namespace tesselka
