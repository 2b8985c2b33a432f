#pragma once
// A scroll view nested in another: it keeps the drags of its own direction
// and hands the others, for their whole length, to the enclosing scroll
// view (the nearest ancestor named "Scroll View", else the topmost one).
// It can also show a long row of pictures with a small set of recycled
// items: ScrollMoved, bound to the view's value-changed event, moves at
// most one item per call from one end of the row to the other.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Sprite.h"
#include "engine/runtime/Object.h"
#include "engine/ui/ScrollRect.h"

namespace tesselka {

class ScrollItem;

class SubScroll : public engine::ui::ScrollRect {
public:
    // The name of the enclosing view that receives the other direction.
    static constexpr const char* kParentName = "Scroll View";
    // The recycling follows this many items.
    static constexpr int kTrackedItems = 4;

    // Fills the row: `itemTemplate` names a template registered with
    // engine::Templates; its rectangle gives the item size. `rightLimit`
    // is the visible extent used by the recycling test.
    void Init(std::vector<std::shared_ptr<engine::Sprite>> sprites, int spacing, const std::string& itemTemplate,
              float rightLimit);
    void ScrollMoved(glm::vec2 normalizedPosition = glm::vec2(0.0f));
    glm::vec2 GetItemPos(int index) const;
    void SetItemIndex(ScrollItem& item, int index);
    void MoveItemToIndex(ScrollItem& item, int index);

    // The current drag belongs to this view.
    bool moveSubScroll() const { return isHorizontalMove == Horizontal(); }

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    // Runs when a drag handed to the enclosing view ends.
    virtual void EndDrag() {}

    engine::Ref<engine::ui::ScrollRect> scrollParent;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    glm::vec2 itemSize{0.0f};
    glm::vec2 displayRange{0.0f};
    bool isHorizontalMove = false;
    int leftestIndex = 0;
    int imageNum = 0;
    int spacing = 0;
    int itemNum = 0;
    glm::vec3 lastPos{0.0f};
    bool movingRight = false;

private:
    ScrollItem* ItemAt(int childIndex) const;
};

}  // namespace tesselka
