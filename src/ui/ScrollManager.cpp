/*
 * Builds the rows and buttons in Start by instantiating named templates under the contents of the
 * two views, and passes each row its sprites through SubScroll::Init. Only the rows of the
 * vertical view are kept in the list. A static pointer names the current instance, and a newer
 * instance takes it over from an older one.
 */
#include "src/ui/ScrollManager.h"

#include <sstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/SubScroll.h"

namespace tesselka {

ScrollManager* ScrollManager::instance = nullptr;

void ScrollManager::Awake() {
    // The newcomer wins: the earlier instance's whole object is destroyed, not just its component.
    if (instance && instance != this) engine::Destroy(&instance->gameObject());
    instance = this;
}

void ScrollManager::OnDestroy() {
    // A replaced instance can be destroyed after its successor has registered, so the pointer is
    // cleared only while it still names this one.
    if (instance == this) instance = nullptr;
}

void ScrollManager::Start() {
    scrolls.clear();
    for (int i = 0; i < kRowsPerView; ++i) {
        // The extent passed to a row is measured on the view, not on its content: the width here,
        // the height for the vertical rows below.
        if (engine::ui::ScrollRect* hori = scrollHori.Get(); hori && hori->Content()) {
            CreateScroll(sprites, spacing, subScrollHoriTemplate, &hori->Content()->gameObject(),
                         engine::ui::RectTransform::Of(hori->gameObject())->GetRect().width);
        }
        if (engine::ui::ScrollRect* vert = scrollVert.Get(); vert && vert->Content()) {
            SubScroll* made = CreateScroll(sprites, spacing, subScrollVertTemplate, &vert->Content()->gameObject(),
                                           engine::ui::RectTransform::Of(vert->gameObject())->GetRect().height);
            if (made) scrolls.emplace_back(made);
        }
    }
    for (int value : a) {
        engine::GameObject* button = engine::Templates::Instantiate(categoryButtonTemplate, buttonParent.Get());
        if (!button) continue;
        if (auto* control = button->GetComponent<engine::ui::Button>()) {
            // The value is captured by copy, so each button keeps its own number after the loop
            // has moved on.
            control->OnClick().AddListener([this, value] { Click(value); });
        }
    }
}

SubScroll* ScrollManager::CreateScroll(const std::vector<std::shared_ptr<engine::Sprite>>& rowSprites, int rowSpacing,
                                       const std::string& subScrollTemplate, engine::GameObject* parent,
                                       float rightLimit) {
    engine::GameObject* object = engine::Templates::Instantiate(subScrollTemplate, parent);
    if (!object) return nullptr;
    auto* scroll = object->GetComponent<SubScroll>();
    if (!scroll) {
        engine::Log::Error("ScrollManager: template " + subScrollTemplate + " has no SubScroll");
        return nullptr;
    }
    scroll->Init(rowSprites, rowSpacing, itemTemplate, rightLimit);
    return scroll;
}

void ScrollManager::Click(int index) {
    // Values 0, 1 and 2 become 0, 0.5 and 1, which covers the normalized range from one end to the
    // other.
    const float position = static_cast<float>(index) * 0.5f;
    std::ostringstream text;
    text << position;
    engine::Log::Info(text.str());
    if (engine::ui::ScrollRect* vert = scrollVert.Get()) vert->SetHorizontalNormalizedPosition(position);
}

}  // namespace tesselka
