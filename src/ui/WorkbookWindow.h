#pragma once
// What the 2D and the 3D workbook windows have in common: the panels that
// slide in when the window opens, and the completion plate that fades in
// once the work is completed, after the completion has been counted.
//
// Opening slides the panels in from outside the screen (about 0.5 s): the
// panels anchored to the content's upper and lower edges start just outside
// it, and the content shrinks back to its place. Each start of the plate
// counts one completion ("completedNum"), asks the host once for the rating
// prompt at a multiple of five, waits until no finger touches the screen and
// fades the plate's elements in to the opacity each had.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/ui/BaseWindow.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Animator;
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace tesselka {

class WorkbookWindow : public BaseWindow {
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

    // Both workbook windows show the banner and share one window name.
    bool EnableBanner() const override { return true; }
    std::optional<std::string> WindowName() const override { return std::string("gameScreen"); }
    // Shows the window in place and starts the slide of its panels.
    void Open() override;
    using BaseWindow::Close;

    bool Sliding() const { return m_openRoutine.IsRunning(); }
    bool PlateAppearing() const { return m_plateRoutine.IsRunning(); }

    // Set in the scene.
    engine::Ref<engine::ui::RectTransform> m_content;
    std::vector<engine::Ref<engine::ui::RectTransform>> m_topPanels;
    std::vector<engine::Ref<engine::ui::RectTransform>> m_bottomPanels;
    engine::Ref<engine::ui::Animator> m_colorPanelAnimator;
    engine::Ref<engine::GameObject> m_blockPlane;
    engine::Ref<engine::GameObject> m_completedPlane;
    std::vector<engine::Ref<engine::ui::Graphic>> m_completePlateElements;
    // Fits the panels and the work's area around the palette once it is
    // built (its height depends on the number of colours).
    std::function<void()> m_layoutPanels;

protected:
    // The window's name in its log lines ("NewWorkbook").
    virtual const char* LogName() const = 0;
    // Starts the plate routine (once per completion).
    void StartPlate();
    // Hides the plate and plays the click.
    void HidePlate();
    static void PlayClick();

    int m_completeToken = 0;

private:
    engine::Routine OpenRoutine();
    engine::Routine CompletePlateAppearRoutine();
    // Counts the completion and asks for the rating prompt when due.
    void CountCompletion() const;

    engine::RoutineHandle m_openRoutine;
    engine::RoutineHandle m_plateRoutine;
};

}  // namespace tesselka
