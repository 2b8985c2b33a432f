#pragma once
// The screen around the voxel model: the top panel with the back and share
// buttons, the bottom panel with the bulb and the palette, and the
// completion plate with OK and close. The window manager finds it as the
// 3D scene's child "workbook" and opens it once the model is loaded.
//
// Opening slides the panels in from outside the screen (about 0.5 s; the
// slide and the plate are WorkbookWindow's). When the model is completed,
// also when a finished work is reopened, it counts one completion
// ("completedNum"), asks the host once for the rating prompt at a multiple
// of five, waits until no finger touches the screen and fades the plate in. Every button that leaves or shares saves the
// work first (a snapshot and the cube flags); OK and share then hand the
// saved work to the share window, back and the back key go to the library
// page the player came from (the back key's Close answers false: the
// window stays on the window manager's list until the scene goes).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Object.h"
#include "src/core/works/SavedWorkData3D.h"
#include "src/ui/WorkbookWindow.h"
#include "src/workbook2d/IWorkbookWindow.h"

namespace tesselka {

class ColorsPanel;
class GameController;

class NewWorkbook3D : public WorkbookWindow, public IWorkbookWindow {
public:
    using WorkbookWindow::Close;
    // The back key: saves, leaves for the library and answers false.
    bool Close() override;

    // The model's palette: follows the controller's completion and builds
    // the palette, which restores the saved progress.
    void Init(const std::vector<engine::Color>& colors) override;
    void RemoveVideoWaiter() override {}

    // Bound to the window's buttons.
    void OkButtonClick();
    void ShareButtonClick();
    void BackButtonClick();
    void CloseCompletedPlateButtonClick();
    // Back to the library page recorded as the main menu's last page.
    void Exit();

    // What Exit runs instead of going through the root object (tests).
    static inline std::function<void()> ExitForTesting;

    void OnDestroy() override;

    // Set in the scene (the panels and the plate are the base's).
    engine::Ref<ColorsPanel> m_colorsPanel;

protected:
    const char* LogName() const override { return "NewWorkbook3D"; }

private:
    // Saves, then runs the step with the saved record (also when nothing
    // could be saved: the player is not kept from leaving).
    void SaveThen(std::function<void(std::shared_ptr<SavedWorkData3D>)> then);
    void OpenShare(std::shared_ptr<SavedWorkData3D> record);

    engine::Ref<GameController> m_controller;
};

}  // namespace tesselka
