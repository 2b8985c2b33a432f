#pragma once
// The tutorial window ("tutorialWindow"): a strip of animated pages the
// player swipes through, with one dot per page marking the current one.
// Two templates carry it, one per workbook ("tutorial_window_2d",
// "tutorial_window_3d"). Opening it marks the tutorial as seen, for both
// workbooks at once.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Object.h"
#include "src/ui/BaseWindow.h"
#include "src/workbook2d/IWorkbookWindow.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace tesselka {

class PositScrollRect;

// One page of the tutorial: its content and the close button that the
// page's animation shows once the demonstration has played.
class TutorialPage : public engine::Component {
public:
    static constexpr const char* kEnableCloseButtonEvent = "EnableCloseButton";

    // Set in the template.
    engine::Ref<engine::GameObject> m_content;
    engine::Ref<engine::GameObject> m_closeButton;

    void Awake() override;

    // An animation event of the page.
    void EnableCloseButton();
    // Bound in the template; the pages' clips play on their own.
    void Play() {}
    void Stop() {}
};

class TutorialWindow : public BaseWindow, public ITutorialWindow {
public:
    static constexpr float kInactiveDotAlpha = 0.3f;

    // Set in the template.
    engine::Ref<PositScrollRect> m_positScrollRect;
    std::vector<engine::Ref<TutorialPage>> m_pages;
    std::vector<engine::Ref<engine::ui::Image>> m_points;

    std::optional<std::string> WindowName() const override { return "tutorialWindow"; }

    void Awake() override;
    void OnDestroy() override;

    // Shows page 0 of the window just opened and marks the tutorial as
    // seen; placement ("settings", "picture") and type ("2D", "3D") are kept.
    void Init(std::string_view placement, std::string_view type) override;

    void CloseButtonClick();
    void StartButtonClick();

    int CurrentIndex() const { return m_currentIndex; }
    const std::string& Placement() const { return m_placement; }
    const std::string& Type() const { return m_type; }

private:
    void OnSelectIndexHandler(int index);
    void UpdatePoint();
    void CloseWindow();

    int m_currentIndex = 0;
    std::string m_placement;
    std::string m_type;
    int m_selectToken = 0;
};

}  // namespace tesselka
