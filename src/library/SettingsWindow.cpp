/*
 * Runs the rows of a menu page: stored switches, tutorials, outside pages and closing. Awake
 * copies the stored settings onto the switches, and from then on a press changes the stored value
 * first and the switch second, so AppData stays the source of truth. Scene references, the window
 * manager and the audio players may be absent; handlers test for them and carry on without them.
 */
#include "src/library/SettingsWindow.h"

#include "engine/host/ClassRef.h"
#include "engine/host/SystemBrowser.h"
#include "engine/host/WebView.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/storage/Paths.h"
#include "src/core/device/DeviceClass.h"
#include "src/core/device/RateUsTool.h"
#include "src/core/device/VibroWrapper.h"
#include "src/core/services/AudioManager.h"
#include "src/core/services/BackgroundMusic.h"
#include "src/core/settings/AppConfig.h"
#include "src/core/settings/AppData.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/library/HelpWindow.h"
#include "src/library/LibraryServices.h"
#include "src/library/TutorialWindow.h"
#include "src/platform/ShareWrapper.h"
#include "src/ui/Switcher.h"
#include "src/ui/WindowManager.h"

namespace tesselka {
namespace {

// Asks for the current services at each press, so no pointer to them is kept between presses.
void Click() { LibraryServices::Current().PlayClick(); }

// The value is read back after the write, so the switch shows what the store now holds rather than
// what was asked for. A missing switch does not stop the setting from changing.
void Flip(Switcher* switcher, bool (*get)(), void (*set)(bool)) {
    set(!get());
    if (switcher) switcher->UpdateState(get(), false);
    Click();
}

}  // namespace

void SettingsWindow::Awake() { ShowSwitches(); }

// Reads the settings without changing them.
void SettingsWindow::ShowSwitches() {
    // One row pairs a switch with its stored value. A new switch needs a row here, or it will not
    // show its stored value when the page wakes, and a handler that goes through Flip.
    const struct {
        Switcher* switcher;
        bool value;
    } switches[] = {{m_vibroRightSwitcher.Get(), AppData::VibroRightEnabled()},
                    {m_vibroWrongSwitcher.Get(), AppData::VibroWrongEnabled()},
                    {m_soundsSwitcher.Get(), AppData::SoundsEnabled()},
                    {m_highlightCellsSwitcher.Get(), AppData::BulbMode()},
                    {m_loupeSwitcher.Get(), AppData::LoupeEnabled()}};
    for (const auto& each : switches) {
        if (each.switcher) each.switcher->UpdateState(each.value, true);
    }
    // Where the device cannot vibrate, both vibration rows are hidden, while their stored values
    // stay as they are. SetActive is also called with true, so rows saved inactive in the scene
    // appear on a device that can.
    const bool vibration = VibroWrapper::IsVibroAvailable();
    if (engine::GameObject* row = m_vibroRightPart.Get()) row->SetActive(vibration);
    if (engine::GameObject* row = m_vibroWrongPart.Get()) row->SetActive(vibration);
}

void SettingsWindow::VibroRightButtonClick() {
    Flip(m_vibroRightSwitcher.Get(), &AppData::VibroRightEnabled, &AppData::SetVibroRightEnabled);
}

void SettingsWindow::VibroWrongButtonClick() {
    Flip(m_vibroWrongSwitcher.Get(), &AppData::VibroWrongEnabled, &AppData::SetVibroWrongEnabled);
}

void SettingsWindow::SoundButtonClick() {
    Flip(m_soundsSwitcher.Get(), &AppData::SoundsEnabled, &AppData::SetSoundsEnabled);
    // Flip has already stored the new value, so both players can pick it up when they refresh.
    // Music and effects share this one switch, which is why both are told.
    if (BackgroundMusic* music = BackgroundMusic::musicMgr()) music->RefreshSettings();
    if (AudioManager* audio = AudioManager::Instance()) audio->RefreshSettings();
}

void SettingsWindow::HighlightCellsClick() {
    Flip(m_highlightCellsSwitcher.Get(), &AppData::BulbMode, &AppData::SetBulbMode);
}

void SettingsWindow::LoupeClick() { Flip(m_loupeSwitcher.Get(), &AppData::LoupeEnabled, &AppData::SetLoupeEnabled); }

void SettingsWindow::TutorialButtonClick() {
    WindowManager* windows = WindowManager::Instance();
    // A missing manager and a window that did not open both end as null here, and share the log
    // line below. Init runs only on a window that did open.
    if (TutorialWindow* tutorial = windows ? windows->OpenTutorial<TutorialWindow>() : nullptr) {
        tutorial->Init("settings", "2D");
    } else {
        engine::Log::Info("Settings: there is no 2D tutorial to open");
    }
    Click();
}

void SettingsWindow::Tutorial3DButtonClick() {
    WindowManager* windows = WindowManager::Instance();
    // Same path as the 2D tutorial, but through the manager's 3D opener and with "3D" handed to
    // Init.
    if (TutorialWindow* tutorial = windows ? windows->OpenTutorial3D<TutorialWindow>() : nullptr) {
        tutorial->Init("settings", "3D");
    } else {
        engine::Log::Info("Settings: there is no 3D tutorial to open");
    }
    Click();
}

void SettingsWindow::RateUsButtonClick() {
    RateUsTool::OpenRateUs();
    Click();
}

void SettingsWindow::HelpButtonClick() { Click(); }

void SettingsWindow::SupportButtonClick() { Click(); }

void SettingsWindow::OpenHelpWindow() {
    WindowManager* windows = WindowManager::Instance();
    // Null when there is no manager or when the window did not open; either way the click still
    // sounds.
    HelpWindow* help = windows ? windows->OpenHelpWindow<HelpWindow>() : nullptr;
    if (help) {
        help->Init();
    } else {
        engine::Log::Error("Settings: the help window cannot open");
    }
    Click();
}

void SettingsWindow::ShareAppButtonClick() { ShareWrapper::ShareApp(); }

void SettingsWindow::TermsButtonClick() { engine::host::SystemBrowser::Open(AppPathsConfig::TermsUrl()); }

void SettingsWindow::PrivacyButtonClick() {
    // A fresh object is made for each press and carries the web view; destroying that object is
    // how the page is closed.
    engine::GameObject* holder = engine::GameObject::Create(kWebViewObject);
    auto* view = holder->AddComponent<engine::host::WebView>();
    view->SetFrame({0.0f, 0.0f, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
    // The handler below outlives this method, so it keeps a Ref and asks it for the object when
    // the page closes. An object that is already gone then comes back as null and is not destroyed
    // twice.
    engine::Ref<engine::GameObject> holderRef(holder);
    // The back key asks the view whether it may close: it goes, object and all.
    view->SetShouldCloseHandler([holderRef] {
        if (engine::GameObject* object = holderRef.Get()) engine::Destroy(object);
        return true;
    });
    // The close handler is set before the page loads and shows, so a close request finds it in
    // place from the start.
    view->Load(PrivacyUrl());
    view->Show(false, false, kWebViewSeconds);
}

void SettingsWindow::FeedBackButtonClick() {
    if (engine::GameObject* panel = m_feedbackPanel.Get()) panel->SetActive(true);
}

void SettingsWindow::MoreAppsButtonClick() {
    // A store address: the platform's address handler takes it (the
    // browser would refuse a store link).
    engine::host::ClassRef(device::kClassName).CallStaticVoid(device::kOpenUrl, MoreAppsUrl());
}

void SettingsWindow::CloseButtonClick() {
    if (WindowManager* windows = WindowManager::Instance()) {
        // The manager closes the window when there is one; otherwise the window closes itself, so
        // the button works in a scene without a manager.
        windows->CloseMe(this);
    } else {
        Close();
    }
    Click();
}

std::string SettingsWindow::PrivacyUrl() { return AppConfig::TermsHost() + "/PrivacyPolicy.html"; }

std::string SettingsWindow::MoreAppsUrl() {
    return "market://search?q=pub:" + engine::storage::Paths::ApplicationIdentifier();
}

}  // namespace tesselka
