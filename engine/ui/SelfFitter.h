#pragma once
// The base of the components that size their own rectangle (the content-size
// and aspect-ratio fitters): while enabled they hold the UI system, listen to
// their rectangle's layout, and refit; when disabled they let the layout
// around them rebuild without them.

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class UiSystem;

class SelfFitter : public UiBehaviour, public ILayoutSelfController {
public:
    SelfFitter() : UiBehaviour(kRoleLayoutController) {}

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Brings the rectangle up to date when the fitter is switched on.
    virtual void Refit() = 0;

private:
    UiSystem* m_system = nullptr;
};

}  // namespace engine::ui
