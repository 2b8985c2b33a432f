#pragma once
// A library page that is not part of the game yet (my works, photos,
// settings): it slides like the others and shows only its title.

#include <optional>
#include <string>

#include "src/ui/BaseWindow.h"

namespace tesselka {

class PlaceholderPage : public BaseWindow {
public:
    // Set in the scene.
    std::string m_windowName;

    std::optional<std::string> WindowName() const override { return m_windowName; }
};

}  // namespace tesselka
