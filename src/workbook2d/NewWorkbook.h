#pragma once
// The screen around the 2D board: the top panel with the back button, the
// bottom panels with the palette and the tool buttons, and the completion
// plate with its OK, close and replay controls. The window manager finds it
// as the scene's child "workbook" and opens it once the controller has
// built the board.
//
// Opening slides the panels in from outside the screen (about 0.5 s). When
// the picture is completed, also when a finished work is reopened, it
// counts one completion ("completedNum"), asks the host once for the rating
// prompt at a multiple of five, waits until no finger touches the screen
// and fades the plate in. OK hands the work, saved, to the filter window;
// the back button and the back key leave the workbook through the
// controller (the back key's Close answers false: the window stays on the
// window manager's list until the scene goes).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/ui/BaseWindow.h"
#include "src/workbook2d/IWorkbookWindow.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Animator;
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace tesselka {

class ColorsPanel;
class NumberColoring;

class NewWorkbook : public BaseWindow, public IWorkbookWindow {
public:
    // Stored settings: the completions counted so far, and whether the
    // rating prompt was asked for.
    static constexpr const char* kCompletedNumKey = "completedNum";
    static constexpr const char* kHasRatedKey = "HasRated";
    // The rating prompt comes at a completion count that is a multiple of this.
    static constexpr int kRateEvery = 5;
    // Before the slide: the block plane stays this long.
    static constexpr float kOpenDelay = 0.1f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kPlateFadeSeconds = 0.1f;
    // The longest frame a slide or fade step takes into account.
    static constexpr float kMaxStep = 0.05f;

    bool EnableBanner() const override { return true; }
    std::optional<std::string> WindowName() const override { return std::string("gameScreen"); }
    // Shows the window in place and starts the slide of its panels.
    void Open() override;
    using BaseWindow::Close;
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

    bool Sliding() const { return m_openRoutine.IsRunning(); }
    bool PlateAppearing() const { return m_plateRoutine.IsRunning(); }

    // Set in the scene.
    engine::Ref<engine::ui::RectTransform> m_content;
    std::vector<engine::Ref<engine::ui::RectTransform>> m_topPanels;
    std::vector<engine::Ref<engine::ui::RectTransform>> m_bottomPanels;
    engine::Ref<engine::ui::Animator> m_colorPanelAnimator;
    engine::Ref<ColorsPanel> m_colorsPanel;
    engine::Ref<engine::GameObject> m_blockPlane;
    engine::Ref<engine::GameObject> m_videoWaiter;
    engine::Ref<engine::GameObject> m_completedPlane;
    std::vector<engine::Ref<engine::ui::Graphic>> m_completePlateElements;
    // Fits the panels and the picture area around the palette once it is
    // built (its height depends on the number of colours).
    std::function<void()> m_layoutPanels;

private:
    engine::Routine OpenRoutine();
    engine::Routine CompletePlateAppearRoutine();
    // Counts the completion and asks for the rating prompt when due.
    static void CountCompletion();
    static NumberColoring* Board();
    void StartPlate();

    engine::RoutineHandle m_openRoutine;
    engine::RoutineHandle m_plateRoutine;
    engine::Ref<NumberColoring> m_subscribedBoard;
    int m_completeToken = 0;
};

}  // namespace tesselka
