/*
 * Routes each drag to its own scrolling or to the enclosing view, and shows a long row through a
 * few reused items. OnBeginDrag fixes the direction that OnDrag and OnEndDrag then go by. Init
 * sizes the content for all the pictures and creates the items; ScrollMoved later carries an item
 * from one end to the other, using the direction OnDrag noted. It finds the end items by child
 * order, with leftestIndex as the picture index at the low end.
 */
#include "src/ui/SubScroll.h"

#include <cmath>
#include <utility>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Templates.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/ScrollItem.h"

namespace tesselka {

using engine::ui::PointerEventData;

void SubScroll::Start() {
    engine::Transform* p = transform().Parent();
    while (p) {
        // The walk begins at the parent, so the view cannot find itself. If the object it stops at
        // has no ScrollRect, handed-over drags go nowhere.
        if (p->gameObject().Name() == kParentName || !p->Parent()) {
            scrollParent = p->gameObject().GetComponent<engine::ui::ScrollRect>();
            break;
        }
        p = p->Parent();
    }
    // Gives ScrollMoved the real starting position to measure its first movement from.
    if (const engine::ui::RectTransform* content = Content()) lastPos = content->transform().LocalPosition();
}

void SubScroll::OnBeginDrag(PointerEventData& data) {
    // The larger part of the first movement decides and a tie counts as vertical: a delta of (3,
    // -8) is vertical, so a horizontal view hands that drag over.
    isHorizontalMove = std::fabs(data.delta.x) > std::fabs(data.delta.y);
    if (moveSubScroll()) {
        ScrollRect::OnBeginDrag(data);
    } else if (engine::ui::ScrollRect* parent = scrollParent.Get()) {
        parent->OnBeginDrag(data);
    }
}

void SubScroll::OnDrag(PointerEventData& data) {
    if (!moveSubScroll()) {
        if (engine::ui::ScrollRect* parent = scrollParent.Get()) parent->OnDrag(data);
        return;
    }
    ScrollRect::OnDrag(data);
    if (Horizontal()) {
        movingRight = data.delta.x > 0.0f;
    } else if (Vertical()) {
        // Pulling down uncovers earlier pictures, as pulling right does in a horizontal row, so in
        // both cases the flag means movement towards lower indices.
        movingRight = data.delta.y < 0.0f;
    } else {
        movingRight = false;
    }
}

void SubScroll::OnEndDrag(PointerEventData& data) {
    if (moveSubScroll()) {
        ScrollRect::OnEndDrag(data);
        return;
    }
    if (engine::ui::ScrollRect* parent = scrollParent.Get()) parent->OnEndDrag(data);
    EndDrag();
}

void SubScroll::Init(std::vector<std::shared_ptr<engine::Sprite>> rowSprites, int rowSpacing,
                     const std::string& itemTemplate, float rightLimit) {
    sprites = std::move(rowSprites);
    imageNum = static_cast<int>(sprites.size());
    spacing = rowSpacing;
    engine::ui::RectTransform* content = Content();
    if (!content) {
        engine::Log::Error("SubScroll.Init: the view has no content");
        return;
    }
    // This item also serves as the sample whose rectangle gives the item size; the loop below
    // keeps it as item 0.
    engine::GameObject* first = engine::Templates::Instantiate(itemTemplate, &content->gameObject());
    if (!first) {
        engine::Log::Error("SubScroll.Init: no item template " + itemTemplate);
        return;
    }
    itemSize = engine::ui::RectTransform::Of(*first)->GetRect().Size();
    displayRange = glm::vec2(0.0f, rightLimit);
    // The negated test also rejects a NaN width, and it must come before the division by the width
    // below.
    if (!(itemSize.x > 0.0f)) {
        engine::Log::Error("SubScroll.Init: the item template has no width");
        engine::Destroy(first);
        return;
    }
    // The division rounds down before two items are added: a screen 1080 wide with items 500 wide
    // gives 2 + 2 = 4.
    itemNum = static_cast<int>(static_cast<float>(engine::Screen::Width()) / itemSize.x) + 2;
    // Five pictures with spacing 5 have four gaps, 20 in all; the test keeps an empty row from
    // getting a negative gap.
    const float gaps = imageNum > 1 ? static_cast<float>(spacing) * static_cast<float>(imageNum - 1) : 0.0f;
    if (Horizontal()) {
        content->SetSizeDelta({itemSize.x * static_cast<float>(imageNum) + gaps, itemSize.y});
    } else {
        content->SetSizeDelta({itemSize.x, itemSize.y * static_cast<float>(imageNum) + gaps});
    }
    for (int i = 0; i < itemNum; ++i) {
        engine::GameObject* object = i == 0 ? first : engine::Templates::Instantiate(itemTemplate, &content->gameObject());
        if (!object) break;
        auto* item = object->GetComponent<ScrollItem>();
        if (!item) item = object->AddComponent<ScrollItem>();
        item->Init();
        SetItemIndex(*item, i);
        object->SetName(std::to_string(i));
    }
}

glm::vec2 SubScroll::GetItemPos(int index) const {
    const float i = static_cast<float>(index);
    // These are item centres: with items 100 wide and spacing 5 they lie at 50, 155 and 260. A
    // vertical row runs downwards, hence its negative y.
    if (Horizontal()) return {itemSize.x / 2.0f + i * (itemSize.x + static_cast<float>(spacing)), 0.0f};
    return {itemSize.x / 2.0f, -(itemSize.y / 2.0f + i * (itemSize.y + static_cast<float>(spacing)))};
}

void SubScroll::MoveItemToIndex(ScrollItem& item, int index) {
    const glm::vec2 position = GetItemPos(index);
    item.transform().SetLocalPosition(glm::vec3(position, 0.0f));
}

void SubScroll::SetItemIndex(ScrollItem& item, int index) {
    // More items than pictures: the extra items stay empty.
    const bool known = index >= 0 && index < static_cast<int>(sprites.size());
    item.SetImage(known ? sprites[static_cast<std::size_t>(index)] : nullptr);
    MoveItemToIndex(item, index);
    // Child order has to follow row order, because ScrollMoved takes the first and last child as
    // the row's ends. It therefore changes leftestIndex before calling this.
    if (index == leftestIndex) {
        item.transform().SetAsFirstSibling();
    } else {
        item.transform().SetAsLastSibling();
    }
}

ScrollItem* SubScroll::ItemAt(int childIndex) const {
    const engine::ui::RectTransform* content = Content();
    if (!content) return nullptr;
    engine::Transform* child = content->transform().GetChild(childIndex);
    return child ? child->gameObject().GetComponent<ScrollItem>() : nullptr;
}

void SubScroll::ScrollMoved(glm::vec2 /*normalizedPosition*/) {
    const engine::ui::RectTransform* content = Content();
    if (!content) return;
    const glm::vec3 c = content->transform().LocalPosition();
    // A shorter movement leaves lastPos as it was, so small steps add up until together they
    // count.
    if (glm::length(c - lastPos) < 1.0f) return;
    lastPos = c;
    const int children = content->transform().ChildCount();
    if (children == 0) return;
    if (movingRight) {
        if (leftestIndex <= 0) return;
        const glm::vec2 p = GetItemPos(leftestIndex);
        // Due once the first item's left edge has passed the view's start at 0. With items 100
        // wide, spacing 5 and leftestIndex 2 that edge is at 210 in the content, so a content x of
        // -200 puts it at 10 and picture 1 is needed.
        const bool due = Horizontal() ? c.x + p.x - itemSize.x / 2.0f > 0.0f : c.y + p.y < 0.0f;
        if (!due) return;
        --leftestIndex;
        if (ScrollItem* item = ItemAt(children - 1)) SetItemIndex(*item, leftestIndex);
        return;
    }
    const int last = leftestIndex + kTrackedItems - 1;
    if (last >= imageNum - 1) return;
    const glm::vec2 p = GetItemPos(last);
    // The mirror case at the far end: with the same sizes and leftestIndex 0, item 3 ends at 415,
    // so a view 400 wide needs the next picture once the content's x is below -15.
    const bool due = Horizontal() ? c.x + p.x + itemSize.x / 2.0f < displayRange.y : c.y + p.y > -displayRange.y;
    if (!due) return;
    ++leftestIndex;
    // leftestIndex has already grown, so this index is the one just after the former last picture.
    if (ScrollItem* item = ItemAt(0)) SetItemIndex(*item, leftestIndex + kTrackedItems - 1);
}

}  // namespace tesselka
