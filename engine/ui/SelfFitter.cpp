/*
 * Pairs a fitter's enabling and disabling: enabling acquires the UI system, registers a layout
 * listener and only then refits, while disabling removes the listener, marks the layout for
 * rebuild and releases the system.
 */
#include "engine/ui/SelfFitter.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void SelfFitter::OnEnable() {
    m_system = &UiSystem::Acquire();
    RectTransform::Of(gameObject())->AddLayoutListener();
    Refit();
}

void SelfFitter::OnDisable() {
    RectTransform* rect = RectTransform::Of(gameObject());
    rect->RemoveLayoutListener();
    LayoutRebuilder::MarkLayoutForRebuild(rect);
    if (m_system) {
        m_system->Release();
        m_system = nullptr;
    }
}

}  // namespace engine::ui
