/*
 * Keeps the requested sizes as plain fields and answers the layout interfaces straight from them.
 * The setters share one path: a differing value is stored, then SetDirty asks for a new layout.
 * Enabling and disabling ask for one too, since either changes which elements take part.
 */
#pragma once
// Sizes an object asks its layout group for, overriding what its text or
// image would ask (a negative value: no opinion), or a request to be left
// out of the layout.

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class LayoutElement : public UiBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement() : UiBehaviour(kRoleLayoutElement) {}

    bool IgnoreLayout() const override { return m_ignoreLayout; }
    void SetIgnoreLayout(bool value) { Set(m_ignoreLayout, value); }
    float MinWidth() const override { return m_minWidth; }
    void SetMinWidth(float value) { Set(m_minWidth, value); }
    float MinHeight() const override { return m_minHeight; }
    void SetMinHeight(float value) { Set(m_minHeight, value); }
    float PreferredWidth() const override { return m_preferredWidth; }
    void SetPreferredWidth(float value) { Set(m_preferredWidth, value); }
    float PreferredHeight() const override { return m_preferredHeight; }
    void SetPreferredHeight(float value) { Set(m_preferredHeight, value); }
    float FlexibleWidth() const override { return m_flexibleWidth; }
    void SetFlexibleWidth(float value) { Set(m_flexibleWidth, value); }
    float FlexibleHeight() const override { return m_flexibleHeight; }
    void SetFlexibleHeight(float value) { Set(m_flexibleHeight, value); }
    int LayoutPriority() const override { return m_layoutPriority; }
    void SetLayoutPriority(int value) { Set(m_layoutPriority, value); }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    // An equal value returns early, so setting the same size each frame queues no layout.
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();

    bool m_ignoreLayout = false;
    float m_minWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleWidth = -1.0f;
    float m_flexibleHeight = -1.0f;
    // One above the interface's default of 0, so a size set here beats an image on the same
    // object: 20 here wins over the image's 64. A size left at -1 still lets the image's value
    // through.
    int m_layoutPriority = 1;
};

}  // namespace engine::ui
