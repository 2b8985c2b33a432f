/*
 * Keeps the catalog's panels on a stack and tells them when they are entered, paused, resumed or
 * left. A push looks the panel up by type, makes it from its template if needed, pauses the old
 * top and enters the new one; a pop does the reverse. Popped panels stay in the dictionary, so the
 * next push of that type reuses them.
 */
#include "src/huegarden/catalog/UIManager.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Templates.h"
#include "src/huegarden/catalog/LoadingPanel.h"
#include "src/huegarden/data/GlobalControl.h"

namespace huegarden {

// The cast also gives null when the root has no manager yet or one of another class.
UIManager* UIManager::Of(GlobalControl& control) { return dynamic_cast<UIManager*>(control.uIManager()); }

void UIManager::OnCreated() {
    BaseManager::OnCreated();
    PushPanel(PanelType::SelectionPanel);
}

std::string UIManager::TemplatePath(PanelType panelType) {
    return std::string(kPanelFolder) + "/" + ToString(panelType);
}

// Uses find, not the index operator, so asking for a type never adds an empty entry.
BasePanel* UIManager::GetPanel(PanelType panelType) const {
    auto it = uiPanelDict.find(panelType);
    return it == uiPanelDict.end() ? nullptr : it->second.Get();
}

BasePanel* UIManager::TopPanel() const { return uiPanelStack.empty() ? nullptr : uiPanelStack.back().Get(); }

// Looks without making anything, so PushPanel can refuse before the current top has been paused.
bool UIManager::CanMakePanel(PanelType panelType) const {
    const std::string path = TemplatePath(panelType);
    if (!engine::GameObject::Find(kCanvasName)) {
        engine::Log::Error("UIManager: no scene object \"" + std::string(kCanvasName) + "\" to put " + path + " on");
        return false;
    }
    if (!engine::Templates::Exists(path)) {
        engine::Log::Error("UIManager: no panel template " + path);
        return false;
    }
    return true;
}

BasePanel* UIManager::MakePanel(PanelType panelType) {
    const std::string path = TemplatePath(panelType);
    engine::GameObject* object = engine::Templates::Instantiate(path, nullptr);
    BasePanel* panel = object ? object->GetComponent<BasePanel>() : nullptr;
    engine::GameObject* canvas = engine::GameObject::Find(kCanvasName);
    if (!panel || !canvas) {
        engine::Log::Error("UIManager: the template " + path + " made no panel");
        // An object without a panel would otherwise stay behind, owned by nobody.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    object->transform().SetParent(&canvas->transform(), false);
    // Initialised before it is stored and before PushPanel calls OnEnter, so a panel is never
    // entered without its control and manager.
    panel->PanelInit(&globalControl, this);
    uiPanelDict[panelType] = panel;
    return panel;
}

void UIManager::HideLoadingAfterFailure() {
    if (LoadingPanel* loading = LoadingPanel::Of(globalControl)) loading->HideLoading();
}

bool UIManager::PushPanel(PanelType panelType) {
    BasePanel* panel = GetPanel(panelType);
    // A panel that cannot be made leaves the screen as it was.
    if (!panel && !CanMakePanel(panelType)) {
        HideLoadingAfterFailure();
        return false;
    }
    BasePanel* top = TopPanel();
    if (top) top->OnPause();
    if (!panel) panel = MakePanel(panelType);
    if (!panel) {
        // Its builder failed after all: the paused panel comes back.
        if (top) top->OnResume();
        HideLoadingAfterFailure();
        return false;
    }
    // On the stack before OnEnter, so a panel asking for TopPanel there finds itself.
    uiPanelStack.emplace_back(panel);
    panel->OnEnter();
    return true;
}

void UIManager::PopPanel() {
    // Panels of an unloaded scene are gone; they are dropped on the way.
    while (!uiPanelStack.empty() && !uiPanelStack.back()) uiPanelStack.pop_back();
    if (uiPanelStack.empty()) return;
    BasePanel* top = uiPanelStack.back().Get();
    // Removed before OnExit, so a panel that pushes or pops from there works on the stack without
    // itself.
    uiPanelStack.pop_back();
    top->OnExit();
    if (BasePanel* below = TopPanel()) below->OnResume();
}

}  // namespace huegarden
