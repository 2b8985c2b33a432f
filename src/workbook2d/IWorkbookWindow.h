#pragma once
// What the 2D workbook's controller asks of the windows it opens: the
// workbook window around the board and the tutorial window. The windows
// live where their screens are built (the workbook window beside the board,
// the tutorial in the library) and implement these beside BaseWindow; the
// controller finds them on the window the window manager opened.

#include <string_view>
#include <vector>

#include "engine/render/Texture2D.h"

namespace tesselka {

class IWorkbookWindow {
public:
    virtual ~IWorkbookWindow() = default;
    // The board's palette, once a handed-over work is on the board.
    virtual void Init(const std::vector<engine::Color>& colors) = 0;
    // Hides the replay's waiting indicator: the board is ready.
    virtual void RemoveVideoWaiter() = 0;
};

class ITutorialWindow {
public:
    virtual ~ITutorialWindow() = default;
    // Prepares the window just opened; placement "picture", type "2D" or "3D".
    virtual void Init(std::string_view placement, std::string_view type) = 0;
};

}  // namespace tesselka
