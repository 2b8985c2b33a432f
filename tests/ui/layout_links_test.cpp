/*
 * Checks the components that place or size UI rectangles from one another: groups that spread
 * their children, links between width and height, and followers of another rectangle. A test
 * builds a small tree under the canvas, adds the component and steps a frame, then changes a size
 * and steps again to see whether the component still reacts. That second half matters as much as
 * the first, since some components keep following, some stop after a while and some wait for a
 * forced pass.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/CustomVerticalLayoutGroup.h"
#include "src/ui/CustomVerticalLayoutGroupElement.h"
#include "src/ui/HeightDependsOnWidth.h"
#include "src/ui/MyHorizontalLayoutGroup.h"
#include "src/ui/SetPrefferedHeightByChild.h"
#include "src/ui/SetRectAsTarget.h"
#include "src/ui/WidthDependsOnHeight.h"
#include "tests/ui/UiTestScene.h"

namespace tesselka::testing {
namespace {

using engine::ui::LayoutElement;
using engine::ui::RectTransform;

// Builds plain rectangles of a given size; without a parent they hang directly on the canvas.
class LayoutLinksTest : public UiSceneTest {
protected:
    engine::GameObject* Box(const std::string& name, engine::GameObject* parent, glm::vec2 size, bool active = true) {
        engine::GameObject* object = engine::ui::CreateUiObject(name, parent ? parent : m_canvasObject, active);
        RectTransform::Of(*object)->SetSizeDelta(size);
        return object;
    }
    // A child anchored at the top of its group, centred pivot.
    engine::GameObject* Row(const std::string& name, engine::GameObject* group, float height, bool active = true) {
        engine::GameObject* row = Box(name, group, {10, height}, active);
        // With the anchor on the top edge and the pivot in the middle, the y of a row is the
        // distance of its centre from the top of its parent, negative downwards. The expected
        // values below rely on this.
        RectTransform::Of(*row)->SetAnchors({0.5f, 1}, {0.5f, 1});
        return row;
    }
    static float Y(engine::GameObject* o) { return RectTransform::Of(*o)->AnchoredPosition().y; }
    static float X(engine::GameObject* o) { return RectTransform::Of(*o)->AnchoredPosition().x; }
};

// The free height is divided by the number of children, and half of a share goes above and half
// below each child. For 300 with rows of 50 and 100, 150 is free and the gap is 75: the first
// centre is at 37.5 + 25 = 62.5, the second at 37.5 + 50 + 75 + 50 = 212.5. When the rows are too
// tall the gap turns negative and the same sum makes them overlap.
TEST_F(LayoutLinksTest, VerticalGroupSplitsFreeHeightAroundEachChild) {
    struct Case {
        float groupHeight;
        std::vector<float> heights;
        std::vector<float> centres;
    };
    const std::vector<Case> cases = {
        {300, {50, 100}, {-62.5f, -212.5f}},       // gap 75
        {100, {100, 100}, {-25.0f, -75.0f}},       // gap -50: they overlap evenly
        {90, {30}, {-45.0f}},
    };
    for (const Case& c : cases) {
        engine::GameObject* group = Box("group", nullptr, {200, c.groupHeight});
        std::vector<engine::GameObject*> rows;
        for (float h : c.heights) rows.push_back(Row("row", group, h));
        // Counting this row would change both the free height and the number of shares, so every
        // centre would be off.
        Row("hidden", group, 500, false);  // inactive: takes no place
        group->AddComponent<CustomVerticalLayoutGroup>();
        Frames(1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_FLOAT_EQ(Y(rows[i]), c.centres[i]) << "group " << c.groupHeight << " row " << i;
            EXPECT_EQ(X(rows[i]), 0.0f);
        }
        engine::Destroy(group);
    }
}

TEST_F(LayoutLinksTest, VerticalGroupFollowsItsHeightAndForcedUpdates) {
    engine::GameObject* group = Box("group", nullptr, {200, 300});
    engine::GameObject* first = Row("first", group, 50);
    engine::GameObject* second = Row("second", group, 100);
    auto* layout = group->AddComponent<CustomVerticalLayoutGroup>();
    Frames(1);
    // The sum is now 450 - 150 = 300 free, 150 for each row: 75 + 25 = 100 and 75 + 50 + 150 + 50
    // = 325. The group notices its own new height without being told.
    RectTransform::Of(*group)->SetSizeDelta({200, 450});  // gap 150
    Frames(1);
    EXPECT_FLOAT_EQ(Y(first), -100.0f);
    EXPECT_FLOAT_EQ(Y(second), -325.0f);
    // A child change alone waits for a forced pass.
    RectTransform::Of(*first)->SetSizeDelta({10, 150});  // gap 100
    Frames(1);
    EXPECT_FLOAT_EQ(Y(first), -100.0f);
    // ForceUpdate lays the rows out inside the call. With 250 units taken, 200 are free and the
    // gap is 100: 50 + 75 = 125 and 50 + 150 + 100 + 50 = 350.
    layout->ForceUpdate();
    EXPECT_FLOAT_EQ(Y(first), -125.0f);
    EXPECT_FLOAT_EQ(Y(second), -350.0f);
}

// Once marked elements exist below the group, they alone are laid out, sorted by m_siblingIndex
// and not by their place in the tree. The active ones are 50 and 100 tall in a group of 300, so
// the centres are again 62.5 and 212.5.
TEST_F(LayoutLinksTest, VerticalGroupOrdersMarkedElementsByIndexAtAnyDepth) {
    engine::GameObject* group = Box("group", nullptr, {200, 300});
    engine::GameObject* plain = Row("plain", group, 40);  // unmarked: left out
    engine::GameObject* holder = Box("holder", group, {10, 10});
    engine::GameObject* deep = Row("deep", holder, 100);
    deep->AddComponentWith<CustomVerticalLayoutGroupElement>([](auto& e) { e.m_siblingIndex = 2; });
    engine::GameObject* top = Row("top", group, 50);
    top->AddComponentWith<CustomVerticalLayoutGroupElement>([](auto& e) { e.m_siblingIndex = 1; });
    // Has the lowest index but is inactive. If it were counted it would come first and push the
    // others down.
    engine::GameObject* hidden = Row("hidden", group, 70, false);
    hidden->AddComponentWith<CustomVerticalLayoutGroupElement>([](auto& e) { e.m_siblingIndex = 0; });
    // An odd starting value that no layout here would produce, so finding it again shows the row
    // was left alone.
    RectTransform::Of(*plain)->SetAnchoredPosition({0, 7});
    group->AddComponent<CustomVerticalLayoutGroup>();
    Frames(1);
    EXPECT_FLOAT_EQ(Y(top), -62.5f);
    EXPECT_FLOAT_EQ(Y(deep), -212.5f);
    EXPECT_EQ(Y(plain), 7.0f);
}

// The move to the last place happens while the component is being added, before any frame runs.
TEST_F(LayoutLinksTest, ElementMovesBehindItsSiblings) {
    engine::GameObject* group = Box("group", nullptr, {200, 300});
    engine::GameObject* marked = Row("marked", group, 10);
    Row("other", group, 10);
    ASSERT_EQ(marked->transform().GetSiblingIndex(), 0);
    marked->AddComponent<CustomVerticalLayoutGroupElement>();
    EXPECT_EQ(marked->transform().GetSiblingIndex(), 1);
}

// The width is cut into one part more than there are active children, and a child stands at each
// cut: 400 / 4 gives 100, 200 and 300. Counting the hidden child would give cuts of 80.
TEST_F(LayoutLinksTest, HorizontalGroupStandsChildrenAtEqualCuts) {
    engine::GameObject* group = Box("group", nullptr, {400, 100});
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < 3; ++i) children.push_back(Box("child" + std::to_string(i), group, {10, 10}));
    Box("hidden", group, {10, 10}, false);
    // Off the line on purpose: the group sets y back to 0 as well as setting x.
    RectTransform::Of(*children[1])->SetAnchoredPosition({0, 30});
    group->AddComponent<MyHorizontalLayoutGroup>();
    Frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(RectTransform::Of(*children[i])->AnchoredPosition(), glm::vec2(100.0f * (i + 1), 0));
    // A new width is picked up on the next frame: 600 / 4 = 150 between cuts.
    RectTransform::Of(*group)->SetSizeDelta({600, 100});
    Frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(X(children[i]), 150.0f * (i + 1));
}

// The height is derived from the width: (220 - 20) / 2 = 100 for the first type and 220 for Equal.
// A type outside the known values gives 0. The starting height of 33 matches none of these, so an
// untouched box would be noticed.
TEST_F(LayoutLinksTest, HeightFollowsWidthOnTheFirstTwoFrames) {
    struct Case {
        HeightDependsOnWidth::DependType type;
        float width, height;
    };
    const std::vector<Case> cases = {
        {HeightDependsOnWidth::DependType::WidthMinus20Div2, 220, 100},
        {HeightDependsOnWidth::DependType::Equal, 220, 220},
        {static_cast<HeightDependsOnWidth::DependType>(7), 220, 0},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = Box("box", nullptr, {c.width, 33});
        auto* element = object->AddComponent<LayoutElement>();
        object->AddComponentWith<HeightDependsOnWidth>([&](HeightDependsOnWidth& h) { h.m_dependType = c.type; });
        Frames(1);
        EXPECT_EQ(RectTransform::Of(*object)->SizeDelta(), glm::vec2(c.width, c.height));
        // Both layout values are set along with the size, so a parent layout neither shrinks nor
        // stretches the box away from the derived height.
        EXPECT_EQ(element->PreferredHeight(), c.height);
        EXPECT_EQ(element->MinHeight(), c.height);
        engine::Destroy(object);
    }

    // No type is set here, and the default behaves like Equal. There is no LayoutElement either,
    // and the rectangle is still sized.
    engine::GameObject* object = Box("box", nullptr, {100, 33});
    object->AddComponent<HeightDependsOnWidth>();
    Frames(1);
    RectTransform::Of(*object)->SetSizeDelta({140, 33});
    Frames(1);  // the second pass
    EXPECT_EQ(RectTransform::Of(*object)->SizeDelta(), glm::vec2(140, 140));
    // Two passes have run, so this width is ignored and the height stays at the 33 set with it.
    RectTransform::Of(*object)->SetSizeDelta({180, 33});
    Frames(2);  // and no more
    EXPECT_EQ(RectTransform::Of(*object)->SizeDelta(), glm::vec2(180, 33));
}

// The first frame sets the width, and after that the component waits for the height to change. It
// follows one such change and then disables itself.
TEST_F(LayoutLinksTest, WidthFollowsHeightOnceAfterTheFirstFrame) {
    engine::GameObject* object = Box("box", nullptr, {33, 80});
    auto* element = object->AddComponent<LayoutElement>();
    auto* link = object->AddComponent<WidthDependsOnHeight>();
    Frames(1);
    EXPECT_EQ(RectTransform::Of(*object)->SizeDelta(), glm::vec2(80, 80));
    EXPECT_EQ(element->PreferredWidth(), 80.0f);
    EXPECT_EQ(element->MinWidth(), 80.0f);
    // Idle frames don't end the waiting; the link is still enabled until the height differs.
    Frames(2);
    EXPECT_TRUE(link->Enabled());
    RectTransform::Of(*object)->SetSizeDelta({80, 120});
    Frames(1);
    EXPECT_EQ(RectTransform::Of(*object)->SizeDelta(), glm::vec2(120, 120));
    EXPECT_FALSE(link->Enabled());
    // The link is off by now, so the width keeps its 120.
    RectTransform::Of(*object)->SetSizeDelta({120, 150});
    Frames(1);
    EXPECT_EQ(RectTransform::Of(*object)->SizeDelta(), glm::vec2(120, 150));
}

// The follower takes the target's centre, not its pivot point. The target's pivot sits at the
// origin, so its centre is (0.5 - pivot) times the size: for pivot (0, 0) and 200 x 100 that is
// (100, 50), for (1, 1) it is (-100, -50).
TEST_F(LayoutLinksTest, RectTakesTheTargetsSizeAndCentre) {
    struct Case {
        glm::vec2 pivot, centre;
    };
    for (const Case& c : std::vector<Case>{{{0, 0}, {100, 50}}, {{0.5f, 0.5f}, {0, 0}}, {{1, 1}, {-100, -50}}}) {
        engine::GameObject* target = Box("target", nullptr, {200, 100});
        RectTransform::Of(*target)->SetPivot(c.pivot);
        engine::GameObject* object = Box("follower", nullptr, {5, 5});
        object->AddComponentWith<SetRectAsTarget>([&](SetRectAsTarget& s) { s.m_target = RectTransform::Of(*target); });
        Frames(1);
        EXPECT_EQ(RectTransform::Of(*object)->SizeDelta(), glm::vec2(200, 100));
        EXPECT_EQ(RectTransform::Of(*object)->AnchoredPosition(), c.centre);
        engine::Destroy(target);
        engine::Destroy(object);
    }
}

// The child's height is copied again as it changes, with no limit on frames like the one in the
// width and height links.
TEST_F(LayoutLinksTest, PreferredHeightFollowsTheChild) {
    engine::GameObject* object = Box("box", nullptr, {100, 100});
    auto* element = object->AddComponent<LayoutElement>();
    engine::GameObject* child = Box("child", object, {50, 70});
    object->AddComponentWith<SetPrefferedHeightByChild>(
        [&](SetPrefferedHeightByChild& s) { s.m_childRectTransform = RectTransform::Of(*child); });
    Frames(1);
    EXPECT_EQ(element->PreferredHeight(), 70.0f);
    RectTransform::Of(*child)->SetSizeDelta({50, 90});
    Frames(1);
    EXPECT_EQ(element->PreferredHeight(), 90.0f);
    // The last height is kept when the child is gone; falling back to 0 would make the box
    // collapse in its parent's layout.
    engine::Destroy(child);
    Frames(1);  // a missing child changes nothing
    EXPECT_EQ(element->PreferredHeight(), 90.0f);
}

}  // namespace
}  // namespace tesselka::testing
