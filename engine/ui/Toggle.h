#pragma once
// An on/off control: a tap flips it; its graphic (a check mark) shows
// while it is on; listeners hear each change.

#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Graphic* GetGraphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    UiEvent<bool>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;

private:
    void Set(bool value, bool notify);
    void UpdateGraphic();

    bool m_isOn = true;
    Ref<Graphic> m_graphic;
    UiEvent<bool> m_onValueChanged;
};

}  // namespace engine::ui
