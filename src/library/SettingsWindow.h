#pragma once
// The settings page of the main menu ("mainMenu_moreTab"): five switches
// kept in the stored settings (vibration on a right and on a wrong tap,
// sounds and music, highlighting the current colour's cells, the
// magnifier), the tutorials, the store rating, sharing the application,
// the terms page in the browser, the privacy page in an in-app web view,
// the feedback panel and the store's other applications.

#include <optional>
#include <string>

#include "engine/runtime/Object.h"
#include "src/ui/BaseWindow.h"

namespace engine {
class GameObject;
}

namespace tesselka {

class Switcher;

class SettingsWindow : public BaseWindow {
public:
    // The scene object that holds the privacy page's web view.
    static constexpr const char* kWebViewObject = "webViewObject";
    static constexpr float kWebViewSeconds = 0.4f;

    // Set in the scene.
    engine::Ref<engine::GameObject> m_vibroRightPart, m_vibroWrongPart;
    engine::Ref<Switcher> m_vibroRightSwitcher, m_vibroWrongSwitcher, m_soundsSwitcher, m_highlightCellsSwitcher,
        m_loupeSwitcher;
    engine::Ref<engine::GameObject> m_feedbackPanel;

    std::optional<std::string> WindowName() const override { return "mainMenu_moreTab"; }

    void Awake() override;

    // The switches.
    void VibroRightButtonClick();
    void VibroWrongButtonClick();
    void SoundButtonClick();
    void HighlightCellsClick();
    void LoupeClick();

    void TutorialButtonClick();
    void Tutorial3DButtonClick();
    void RateUsButtonClick();
    void HelpButtonClick();
    void SupportButtonClick();
    void ShareAppButtonClick();
    void TermsButtonClick();
    void PrivacyButtonClick();
    void FeedBackButtonClick();
    void MoreAppsButtonClick();
    void CloseButtonClick();
    // The help row: opens the help window over the menu.
    void OpenHelpWindow();

    // The privacy page and the store's page of the maker's other
    // applications (settings of the build).
    static std::string PrivacyUrl();
    static std::string MoreAppsUrl();

private:
    void ShowSwitches();
};

}  // namespace tesselka
