#pragma once
// The registry of window templates, kept across scene loads: the names of
// the window templates (builders registered with engine::Templates) that
// the screens may open. The window manager asks it for a fresh copy of a
// template the first time a window is wanted in a scene.

#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Templates.h"
#include "engine/runtime/TypeName.h"

namespace tesselka {

class BaseWindow;

class WindowTemplateLoader : public engine::Component {
public:
    // The template names of the Tesselka windows.
    static constexpr const char* kCreationWindow = "creation_window";
    static constexpr const char* kDailyArt = "daily_art";
    static constexpr const char* kTutorialWindow2D = "tutorial_window_2d";
    static constexpr const char* kTutorialWindow3D = "tutorial_window_3d";
    static constexpr const char* kFilterWindow = "filter_window";
    static constexpr const char* kShareWindow = "share_window";
    static constexpr const char* kSettingsWindow = "settings_window";
    static constexpr const char* kHelpWindow = "help_window";
    static std::vector<std::string> TesselkaWindowTemplates();

    // Set in the scene: the templates this registry offers.
    std::vector<std::string> windows;

    // The registry, recorded when it is created.
    static WindowTemplateLoader* instance() { return s_instance.Get(); }

    void Awake() override;

    // Whether the registry offers a template of exactly this name.
    bool Has(std::string_view name) const;

    // A fresh copy of the template of that name under parent, when the
    // registry offers it and the copy's root carries a window of class T.
    // Not offered (or not built): none. Of another class: none, logged as
    // an invalid cast, and the copy is destroyed.
    template <class T>
    T* Load(std::string_view name, engine::GameObject* parent) const {
        if (!Has(name)) return nullptr;
        engine::GameObject* copy = engine::Templates::Instantiate(name, parent);
        if (!copy) return nullptr;
        if (T* window = copy->GetComponent<T>()) return window;
        engine::Log::Error("Window template \"" + std::string(name) + "\" is not a " + engine::TypeName<T>());
        engine::Destroy(copy);
        return nullptr;
    }

private:
    static inline engine::Ref<WindowTemplateLoader> s_instance;
};

}  // namespace tesselka
