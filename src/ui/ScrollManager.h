#pragma once
// A set-up component that fills a scene with sub-scrolls and category
// buttons: three horizontal rows in one scroll view, three vertical rows in
// another, and one button per category value that pages the second view.
// The templates are names registered with engine::Templates.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/ScrollRect.h"

namespace tesselka {

class SubScroll;

class ScrollManager : public engine::Component {
public:
    static constexpr int kRowsPerView = 3;

    static ScrollManager* instance;

    std::string subScrollHoriTemplate;
    std::string subScrollVertTemplate;
    std::string itemTemplate;
    engine::Ref<engine::ui::ScrollRect> scrollHori;
    engine::Ref<engine::ui::ScrollRect> scrollVert;
    int spacing = 5;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::string categoryButtonTemplate;
    engine::Ref<engine::GameObject> buttonParent;
    std::vector<engine::Ref<SubScroll>> scrolls;
    std::vector<int> a{0, 1, 2};

    // A new instance of the template under `parent`, filled by its Init;
    // none (logged) when the template is missing or carries no SubScroll.
    SubScroll* CreateScroll(const std::vector<std::shared_ptr<engine::Sprite>>& rowSprites, int rowSpacing,
                            const std::string& subScrollTemplate, engine::GameObject* parent, float rightLimit);
    void Click(int index);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace tesselka
