#pragma once
// The screen around the 2D board: the top panel with the back button, the
// bottom panels with the palette and the tool buttons, and the completion
// plate with its OK, close and replay controls. The window manager finds it
// as the scene's child "workbook" and opens it once the controller has
// built the board.
//
// Opening slides the panels in from outside the screen (about 0.5 s; the
// slide and the plate are WorkbookWindow's). When the picture is completed,
// also when a finished work is reopened, it counts one completion
// ("completedNum"), asks the host once for the rating prompt at a multiple
// of five, waits until no finger touches the screen and fades the plate in. OK hands the work, saved, to the filter window;
// the back button and the back key leave the workbook through the
// controller (the back key's Close answers false: the window stays on the
// window manager's list until the scene goes).

#include <string>
#include <vector>

#include "engine/runtime/Object.h"
#include "src/ui/WorkbookWindow.h"
#include "src/workbook2d/IWorkbookWindow.h"

namespace engine {
class GameObject;
}

namespace tesselka {

class ColorsPanel;
class NumberColoring;

class NewWorkbook : public WorkbookWindow, public IWorkbookWindow {
public:
    using WorkbookWindow::Close;
    // The back key: leaves the workbook and answers false.
    bool Close() override;

    // The board's palette, once the work is on the board: builds the
    // palette and, for a finished work, shows the plate.
    void Init(const std::vector<engine::Color>& colors) override;
    void RemoveVideoWaiter() override;

    // Bound to the window's buttons.
    void OkButtonClick();
    void BackButtonClick();
    void CloseCompletedPlateButtonClick();

    void OnDestroy() override;

    // Set in the scene (the panels and the plate are the base's).
    engine::Ref<ColorsPanel> m_colorsPanel;
    engine::Ref<engine::GameObject> m_videoWaiter;

protected:
    const char* LogName() const override { return "NewWorkbook"; }

private:
    static NumberColoring* Board();

    engine::Ref<NumberColoring> m_subscribedBoard;
};

}  // namespace tesselka
