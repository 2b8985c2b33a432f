#pragma once
// The daily picture window ("daily_art"). It closes through the window
// manager, so it leaves the list of open windows and the back key goes on
// to the window under it.

#include <optional>
#include <string>

#include "engine/runtime/Component.h"
#include "src/ui/BaseWindow.h"

namespace tesselka {

class DailyArtWindow : public BaseWindow {
public:
    std::optional<std::string> WindowName() const override { return "daily_art"; }
    // The close control.
    void CloseWindow();
};

// A marker of the daily template with no behaviour of its own.
class DailyArtScript : public engine::Component {};

}  // namespace tesselka
