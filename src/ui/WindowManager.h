#pragma once
// The window manager of a Tesselka scene: the only way to open a window of
// the scene by its identity. It finds the window (a named child of its UI
// parent) or copies it once from the template registry, puts it in front,
// fits it to the scene's canvas, opens it and records it on the list of
// opened windows (newest last; a window may stand on it more than once).
// Closing goes through CloseMe, and the back key closes the window on top.
// The root windows (main menu, workbooks) answer false to Close, so they
// stay on the list and the back key always reaches them last.
//
// The openers that return a window of another subsystem's class take that
// class as a template argument (OpenShareWindow<ShareWindow>()); the window
// is only taken when its object carries a component of that class.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "src/ui/BaseWindow.h"
#include "src/ui/MainMenuBase.h"
#include "src/ui/WindowTemplateLoader.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace tesselka {

class WindowManager : public engine::Component {
public:
    // Names of the scene children that hold the root windows.
    static constexpr const char* kMainMenuChild = "main_menu";
    static constexpr const char* kWorkbookChild = "workbook";

    // Set in the scene.
    engine::Ref<engine::ui::RectTransform> m_uiParent;
    engine::Ref<engine::ui::Canvas> m_canvas;

    // The manager of the current scene, recorded when it is created.
    static WindowManager* Instance() { return s_instance.Get(); }

    // The 3D scene's root object (the 3D board), which the share window
    // hides while it stands over it. The 3D scene sets this; none when no
    // 3D scene is loaded.
    static void SetGameSceneLocator(std::function<engine::GameObject*()> locator) {
        s_gameSceneLocator = std::move(locator);
    }

    int OpenedWindowsCount() const { return static_cast<int>(m_openedWindows.size()); }
    // The list, oldest first (tests and diagnostics).
    std::vector<BaseWindow*> OpenedWindows() const;

    MainMenuBase* OpenMainMenu();
    // None before OpenMainMenu.
    MainMenuBase* GetMainMenu() const;

    template <class T = BaseWindow>
    T* OpenWorkbook() {
        return dynamic_cast<T*>(OpenSceneChild("workbook", kWorkbookChild, &Pick<T>));
    }
    template <class T = BaseWindow>
    T* OpenWorkbook3D() {
        return dynamic_cast<T*>(OpenSceneChild("workbook3D", kWorkbookChild, &Pick<T>));
    }
    template <class T = BaseWindow>
    T* OpenCreationWindow() {
        return dynamic_cast<T*>(OpenTemplateWindow(WindowTemplateLoader::kCreationWindow, &Load<T>));
    }
    template <class T = BaseWindow>
    T* OpenDailyArtWindow() {
        return dynamic_cast<T*>(OpenTemplateWindow(WindowTemplateLoader::kDailyArt, &Load<T>));
    }
    // None, and nothing opened, when the registry has no such template.
    template <class T = BaseWindow>
    T* OpenTutorial() {
        return dynamic_cast<T*>(OpenTemplateWindow(WindowTemplateLoader::kTutorialWindow2D, &Load<T>));
    }
    template <class T = BaseWindow>
    T* OpenTutorial3D() {
        return dynamic_cast<T*>(OpenTemplateWindow(WindowTemplateLoader::kTutorialWindow3D, &Load<T>));
    }
    template <class T = BaseWindow>
    T* OpenFilterWindow() {
        return dynamic_cast<T*>(OpenTemplateWindow(WindowTemplateLoader::kFilterWindow, &Load<T>));
    }
    template <class T = BaseWindow>
    T* OpenShareWindow() {
        return dynamic_cast<T*>(OpenTemplateWindow(WindowTemplateLoader::kShareWindow, &Load<T>));
    }
    template <class T = BaseWindow>
    T* OpenSettingsWindow() {
        return dynamic_cast<T*>(OpenTemplateWindow(WindowTemplateLoader::kSettingsWindow, &Load<T>));
    }
    template <class T = BaseWindow>
    T* OpenHelpWindow() {
        return dynamic_cast<T*>(OpenTemplateWindow(WindowTemplateLoader::kHelpWindow, &Load<T>));
    }

    // Closes the window with its own style or the given one; when it
    // answers true it leaves the list and the window now on top is told
    // that it is the active screen.
    void CloseMe(BaseWindow* window);
    void CloseMe(BaseWindow* window, WindowOpenStyle style);

    void Awake() override;
    void Update() override;

private:
    using Picker = BaseWindow* (*)(engine::GameObject&);
    using Loader = BaseWindow* (*)(const WindowTemplateLoader&, std::string_view, engine::GameObject*);

    template <class T>
    static BaseWindow* Pick(engine::GameObject& object) {
        return object.GetComponent<T>();
    }
    template <class T>
    static BaseWindow* Load(const WindowTemplateLoader& loader, std::string_view name, engine::GameObject* parent) {
        return loader.Load<T>(name, parent);
    }

    BaseWindow* OpenSceneChild(const std::string& slot, std::string_view childName, Picker pick);
    BaseWindow* OpenTemplateWindow(const std::string& name, Loader load);
    void AfterClose(BaseWindow* window, bool closed);
    void ConnectShareWindow(BaseWindow& window);

    std::vector<engine::Ref<BaseWindow>> m_openedWindows;
    // One window per kind, made or found on its first open.
    std::map<std::string, engine::Ref<BaseWindow>, std::less<>> m_windows;

    static inline engine::Ref<WindowManager> s_instance;
    static inline std::function<engine::GameObject*()> s_gameSceneLocator;
};

}  // namespace tesselka
