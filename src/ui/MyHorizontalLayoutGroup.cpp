/*
 * Spaces the active direct children evenly across the group's width, at the start and again
 * whenever that width changes.
 */
#include "src/ui/MyHorizontalLayoutGroup.h"

#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {

void MyHorizontalLayoutGroup::Start() { Reinit(); }

void MyHorizontalLayoutGroup::Update() {
    // Only the width is watched: after children are added, removed, shown or hidden, Reinit must
    // be called for them to be placed anew.
    if (engine::ui::RectTransform::Of(gameObject())->GetRect().width != m_fullLength) Reinit();
}

void MyHorizontalLayoutGroup::Reinit() {
    std::vector<engine::ui::RectTransform*> children;
    for (int i = 0; i < transform().ChildCount(); ++i) {
        engine::GameObject& child = transform().GetChild(i)->gameObject();
        if (child.ActiveSelf()) children.push_back(engine::ui::RectTransform::Of(child));
    }
    const float width = engine::ui::RectTransform::Of(gameObject())->GetRect().width;
    m_fullLength = width;
    const float parts = static_cast<float>(children.size() + 1);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // A width of 400 with three children makes four parts, so they stand at 100, 200 and 300;
        // inactive children take no place.
        children[i]->SetAnchoredPosition({width * static_cast<float>(i + 1) / parts, 0.0f});
    }
}

}  // namespace tesselka
