#pragma once
// The class-wide values of the library's main menu. The root object and
// the workbooks read and write them, and they sit below every layer that
// does; the library's MainMenu inherits them, so they read as
// MainMenu::LastPage there.

#include <optional>
#include <string>

#include "src/core/services/MainMenuPage.h"

namespace tesselka {

class MainMenuState {
public:
    // The page to return to after a workbook.
    static MainMenuPage LastPage;
    // The picture last opened from the library.
    static std::optional<std::string> ImageId;
    // The saved work last opened; none when a picture was opened from the library.
    static std::optional<std::string> WorkId;
    // Set on the menu's first frame from the host activity's "GetMemory".
    static bool isSmallMemory;
};

}  // namespace tesselka
