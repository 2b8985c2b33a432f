#pragma once
// The base of every full-screen HueGarden panel on the stack. A panel is
// made from its template on its first push and lives as long as the scene;
// a panel that is not on top is hidden by its group alpha (0, no touches)
// but keeps running its per-frame hook, so a back-key handler must first
// ask IsVisiblePanel().

#include "engine/runtime/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace huegarden {

class GlobalControl;
class UIManager;

class BasePanel : public engine::Component {
public:
    // The three scene hooks, as the panels name them.
    void Awake() final { OnCreated(); }
    void Start() final { OnFirstFrame(); }
    void Update() final { OnFrame(); }

    // Takes the panel's group alpha, adding one when the template has none.
    virtual void OnCreated();
    virtual void OnFirstFrame() {}
    // Calls GoBack when the back key went down this frame.
    virtual void OnFrame();
    // Shown with touches: pushed on top.
    virtual void OnEnter();
    // Hidden and its resources released: another panel was pushed over it.
    virtual void OnPause();
    // Shown again: the panel above it was popped.
    virtual void OnResume();
    // Hidden and its resources released: popped.
    virtual void OnExit();
    virtual void RecyclingResources() {}
    virtual void GoBack() {}

    void PanelInit(GlobalControl* control, UIManager* manager);

    // Shown and taking touches: the panel on top of the stack.
    bool IsVisiblePanel() const;
    engine::ui::CanvasGroup* canvasGroup() const { return m_canvasGroup; }

protected:
    GlobalControl* globalControl = nullptr;
    UIManager* uIManager = nullptr;

private:
    void Show(bool shown);

    engine::ui::CanvasGroup* m_canvasGroup = nullptr;
};

}  // namespace huegarden
