#pragma once
// The base of the controls: an interactable flag (combined with the canvas
// groups above), a target graphic, and a colour tint on that graphic for
// the normal, pressed and disabled states.

#include "engine/runtime/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Selectable : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    struct ColorBlock {
        Color normal{1.0f, 1.0f, 1.0f, 1.0f};
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
    };

    Selectable() : UiBehaviour(0) {}

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    // Interactable, and every canvas group above allows it.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);
    bool IsPressed() const { return m_pressed; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    void ApplyTint();

private:
    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    bool m_targetSet = false;
    ColorBlock m_colors;
    bool m_pressed = false;
};

}  // namespace engine::ui
