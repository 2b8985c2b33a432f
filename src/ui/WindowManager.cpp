/*
 * Opens, tracks and closes windows. Each open looks up a cached window by slot, finds or loads it
 * when the cache is empty, adds it to the opened list, fits it to the canvas and opens it. Closing
 * asks the window first and changes the list only if it agrees. The list and the cache hold
 * references that can go empty when a window is destroyed, so both are checked before use.
 */
#include "src/ui/WindowManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {
namespace {

bool IsTutorial(std::string_view name) {
    return name == WindowTemplateLoader::kTutorialWindow2D || name == WindowTemplateLoader::kTutorialWindow3D;
}

}  // namespace

void WindowManager::Awake() {
    // Instance answers with the manager that woke last, so a new scene's manager takes over from
    // the earlier one.
    s_instance = this;
    m_openedWindows.clear();
}

std::vector<BaseWindow*> WindowManager::OpenedWindows() const {
    std::vector<BaseWindow*> windows;
    // An entry whose window has been destroyed comes out as null here; the list is cleaned in
    // AfterClose and Update.
    for (const auto& window : m_openedWindows) windows.push_back(window.Get());
    return windows;
}

MainMenuBase* WindowManager::OpenMainMenu() {
    return dynamic_cast<MainMenuBase*>(OpenSceneChild("main_menu", kMainMenuChild, &Pick<MainMenuBase>));
}

MainMenuBase* WindowManager::GetMainMenu() const {
    // Looks without inserting, unlike the [] used by the openers, so asking leaves the cache as it
    // was.
    auto it = m_windows.find("main_menu");
    return it == m_windows.end() ? nullptr : dynamic_cast<MainMenuBase*>(it->second.Get());
}

BaseWindow* WindowManager::OpenSceneChild(const std::string& slot, std::string_view childName, Picker pick) {
    // The slot and the child's name are separate keys: both workbook openers look for the same
    // child but cache it under different slots. A failed search leaves the slot empty, so the next
    // open tries again.
    engine::Ref<BaseWindow>& cached = m_windows[slot];
    if (!cached) {
        engine::ui::RectTransform* parent = m_uiParent.Get();
        engine::Transform* child = parent ? parent->transform().Find(childName) : nullptr;
        BaseWindow* window = child ? pick(child->gameObject()) : nullptr;
        if (!window) {
            engine::Log::Error("WindowManager: the UI parent has no window child \"" + std::string(childName) + "\"");
            return nullptr;
        }
        cached = window;
    }
    BaseWindow* window = cached.Get();
    // Added on every open, even when the window is already listed, so OpenedWindowsCount counts
    // opens and not distinct windows.
    m_openedWindows.emplace_back(window);
    window->InitCanvas(m_canvas.Get(), true);
    window->Open();
    return window;
}

BaseWindow* WindowManager::OpenTemplateWindow(const std::string& name, Loader load) {
    engine::Ref<BaseWindow>& cached = m_windows[name];
    if (!cached) {
        const WindowTemplateLoader* loader = WindowTemplateLoader::instance();
        engine::ui::RectTransform* parent = m_uiParent.Get();
        // The loader is the function for the caller's window class, so a template of another class
        // yields null and takes the error path.
        BaseWindow* window = (loader && parent) ? load(*loader, name, &parent->gameObject()) : nullptr;
        if (!window) {
            // A scene may lack the tutorials; every other window must be there.
            if (!IsTutorial(name)) {
                engine::Log::Error("WindowManager: cannot make the window \"" + name + "\"" +
                                   (loader ? "" : " (no template registry)") + (parent ? "" : " (no UI parent)"));
            }
            return nullptr;
        }
        if (engine::ui::RectTransform* rect = window->rectTransform()) {
            // Scale 1 in depth too, so the window's matrix stays invertible
            // for turning screen points into its own space.
            rect->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
            rect->SetAnchoredPosition({0.0f, 0.0f});
            rect->SetSizeDelta({0.0f, 0.0f});
        }
        cached = window;
        // Done only when a new copy is made; connecting on each open would add the same listeners
        // again and again.
        if (name == WindowTemplateLoader::kShareWindow) ConnectShareWindow(*window);
    }
    BaseWindow* window = cached.Get();
    m_openedWindows.emplace_back(window);
    // A cached window may lie beneath ones opened since, so it is moved to the front each time.
    window->transform().SetAsLastSibling();
    window->InitCanvas(m_canvas.Get(), true);
    window->Open();
    return window;
}

void WindowManager::ConnectShareWindow(BaseWindow& window) {
    // The 3D board would show through the share window; it is hidden while
    // the window stands and shown again once it has closed.
    window.OnOpen.AddListener([] {
        // The locator is asked when the event fires, not when the listener is added, so a 3D scene
        // loaded or replaced in between is still found.
        if (!s_gameSceneLocator) return;
        if (engine::GameObject* scene = s_gameSceneLocator()) scene->SetActive(false);
    });
    window.OnClose.AddListener([] {
        if (!s_gameSceneLocator) return;
        if (engine::GameObject* scene = s_gameSceneLocator()) scene->SetActive(true);
    });
}

void WindowManager::CloseMe(BaseWindow* window) {
    if (!engine::IsAlive(window)) {
        engine::Log::Warning("WindowManager: no window to close");
        return;
    }
    AfterClose(window, window->Close());
}

void WindowManager::CloseMe(BaseWindow* window, WindowOpenStyle style) {
    if (!engine::IsAlive(window)) {
        engine::Log::Warning("WindowManager: no window to close");
        return;
    }
    AfterClose(window, window->Close(style));
}

void WindowManager::AfterClose(BaseWindow* window, bool closed) {
    // A refusal leaves the list untouched, which is how the root windows stay on it.
    if (!closed) return;
    auto it = std::find_if(m_openedWindows.begin(), m_openedWindows.end(),
                           [window](const engine::Ref<BaseWindow>& entry) { return entry.Get() == window; });
    // Removes one entry, the oldest for this window; further entries from repeated opens remain.
    if (it != m_openedWindows.end()) m_openedWindows.erase(it);
    // Empty references go before the next line uses back(), which must be a living window.
    std::erase_if(m_openedWindows, [](const engine::Ref<BaseWindow>& entry) { return !entry; });
    if (!m_openedWindows.empty()) m_openedWindows.back()->SendActiveScreenEvent();
}

void WindowManager::Update() {
    if (!engine::Input::BackKeyDown()) return;
    // Without this, a destroyed window at the end of the list would take the key press and the one
    // beneath would stay open.
    std::erase_if(m_openedWindows, [](const engine::Ref<BaseWindow>& entry) { return !entry; });
    if (m_openedWindows.empty()) return;
    CloseMe(m_openedWindows.back().Get());
}

}  // namespace tesselka
