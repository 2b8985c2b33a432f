/*
 * Builds small trees of UI rectangles, runs frames, and compares the resulting sizes and places
 * with figures worked out by hand. A shared fixture supplies a canvas and a 400 x 100 group; a
 * test adds a layout group or a fitter and hangs children under the group or the canvas. Changes
 * to a layout group or its children take effect in the layout step, so those checks follow a call
 * to Frames, except where a rebuild is forced. Mode switches of the aspect ratio fitter are read
 * back with no frame in between.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::ui::AspectRatioFitter;
using engine::ui::ContentSizeFitter;
using engine::ui::GridLayoutGroup;
using engine::ui::HorizontalLayoutGroup;
using engine::ui::LayoutElement;
using engine::ui::RectOffset;
using engine::ui::TextAnchor;
using engine::ui::VerticalLayoutGroup;
using uitest::RectTransform;

// Slack for float rounding. The grid and aspect ratio tests also compare whole vectors exactly,
// which works because their figures are whole numbers that a float holds without error.
constexpr float kEps = 1e-3f;

// The group starts without a layout component, so each test chooses its own kind, and the aspect
// ratio test can use the group as a plain parent.
class Layouts : public uitest::UiTest {
protected:
    Layouts() {
        canvas = MakeCanvas();
        group = MakeRect("group", &canvas->gameObject(), {400, 100});
    }
    // The rectangle starts at 30 x 30, unlike the sizes the tests expect, so a match shows that
    // the layout resized it. A test passes -1 where the child should state no wish, as for rows
    // that ask for a height alone.
    RectTransform* Child(const char* name, float preferredWidth, float flexibleWidth = -1, float preferredHeight = -1) {
        RectTransform* child = MakeRect(name, &group->gameObject(), {30, 30});
        auto* element = child->gameObject().AddComponent<LayoutElement>();
        element->SetPreferredWidth(preferredWidth);
        element->SetFlexibleWidth(flexibleWidth);
        element->SetPreferredHeight(preferredHeight);
        return child;
    }
    // The child's left edge from the group's left edge, and its top from the group's top.
    static glm::vec2 Offset(const RectTransform& child, const RectTransform& group) {
        // Corner 1 is the top-left one. World y grows upwards, so y is subtracted the other way
        // round: distances down from the group's top come out positive, and a child raised above
        // that top gives a negative y.
        const auto c = child.WorldCorners();
        const auto g = group.WorldCorners();
        return {c[1].x - g[1].x, g[1].y - c[1].y};
    }
    // Made before the group, which is parented to it. It also holds rectangles that must stay out
    // of the group's layout, such as the label.
    engine::ui::Canvas* canvas;
    RectTransform* group;
};

TEST_F(Layouts, HorizontalGroupPlacesChildrenInOrderWithPaddingAndSpacing) {
    auto* layout = group->gameObject().AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom: 10 shows up as the first child's x, 5 as its y, and 5
    // + 15 is what its height loses.
    layout->SetPadding(RectOffset{10, 20, 5, 15});
    layout->SetSpacing(10);
    // The children and gaps need 250 of the 400 units. Without expansion the other 150 stay empty
    // on the right instead of widening the children.
    layout->SetChildForceExpandWidth(false);
    RectTransform* a = Child("a", 50);
    RectTransform* b = Child("b", 100);
    RectTransform* c = Child("c", 50);
    Frames(1);
    EXPECT_NEAR(Offset(*a, *group).x, 10, kEps);
    // 10 of padding + 50 for the first child + 10 of spacing = 70, and 70 + 100 + 10 = 180 for the
    // third.
    EXPECT_NEAR(Offset(*b, *group).x, 70, kEps);
    EXPECT_NEAR(Offset(*c, *group).x, 180, kEps);
    EXPECT_NEAR(b->GetRect().width, 100, kEps);
    // Across, each child fills the group inside the padding.
    EXPECT_NEAR(a->GetRect().height, 100 - 20, kEps);
    EXPECT_NEAR(Offset(*a, *group).y, 5, kEps);
    EXPECT_NEAR(layout->PreferredWidth(), 10 + 50 + 10 + 100 + 10 + 50 + 20, kEps);

    // Moved last among its siblings, a child is laid out last.
    a->transform().SetAsLastSibling();
    Frames(1);
    EXPECT_NEAR(Offset(*b, *group).x, 10, kEps);
    // The row is now b from 10 to 110, c from 120 to 170, then a from 180.
    EXPECT_NEAR(Offset(*a, *group).x, 180, kEps);
}

TEST_F(Layouts, LeftoverRoomGoesByFlexibilityOrByAlignment) {
    auto* layout = group->gameObject().AddComponent<HorizontalLayoutGroup>();
    layout->SetChildForceExpandWidth(false);
    RectTransform* a = Child("a", 50, 1);
    RectTransform* b = Child("b", 50, 3);
    Frames(1);
    // 300 units left over, shared 1 : 3.
    EXPECT_NEAR(a->GetRect().width, 125, kEps);
    // The share comes on top of the preferred width: 50 + 300 * 1/4 = 125 and 50 + 300 * 3/4 =
    // 275.
    EXPECT_NEAR(b->GetRect().width, 275, kEps);

    a->gameObject().GetComponent<LayoutElement>()->SetFlexibleWidth(0);
    b->gameObject().GetComponent<LayoutElement>()->SetFlexibleWidth(0);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    Frames(1);
    // With no child flexible, the 300 spare units are split evenly around the row: 150 before a,
    // and b follows at 150 + 50.
    EXPECT_NEAR(Offset(*a, *group).x, 150, kEps);
    EXPECT_NEAR(Offset(*b, *group).x, 200, kEps);

    // Forced expansion counts as a flexibility of 1 each.
    layout->SetChildForceExpandWidth(true);
    Frames(1);
    // Half of the 300 spare units on top of the preferred 50, although both elements still state a
    // flexibility of 0.
    EXPECT_NEAR(a->GetRect().width, 200, kEps);
}

TEST_F(Layouts, AGroupThatDoesNotControlSizesOnlyPlacesChildren) {
    group->SetSizeDelta({100, 400});
    auto* layout = group->gameObject().AddComponent<VerticalLayoutGroup>();
    // With size control off, the children keep the sizes they were made with and have no need of a
    // LayoutElement, so this test calls MakeRect directly.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetSpacing(5);
    layout->SetChildAlignment(TextAnchor::UpperRight);
    RectTransform* a = MakeRect("a", &group->gameObject(), {40, 60});
    RectTransform* b = MakeRect("b", &group->gameObject(), {80, 20});
    Frames(1);
    EXPECT_NEAR(a->GetRect().height, 60, kEps);
    EXPECT_NEAR(Offset(*a, *group).y, 0, kEps);
    // 60 for the first child's height + 5 of spacing.
    EXPECT_NEAR(Offset(*b, *group).y, 65, kEps);
    EXPECT_NEAR(Offset(*a, *group).x, 60, kEps);  // right-aligned
    EXPECT_NEAR(Offset(*b, *group).x, 20, kEps);
}

TEST_F(Layouts, ChildrenAddedHiddenOrIgnoredChangeTheLayoutOnTheNextFrame) {
    auto* layout = group->gameObject().AddComponent<HorizontalLayoutGroup>();
    layout->SetChildForceExpandWidth(false);
    RectTransform* a = Child("a", 50);
    RectTransform* b = Child("b", 50);
    Frames(1);
    EXPECT_NEAR(Offset(*b, *group).x, 50, kEps);

    a->gameObject().SetActive(false);
    Frames(1);
    // An inactive child gives up its room, so b moves to the left edge.
    EXPECT_NEAR(Offset(*b, *group).x, 0, kEps);

    a->gameObject().SetActive(true);
    RectTransform* c = Child("c", 70);
    // The new child goes first, which shifts both others: a to 70 and b to 70 + 50 = 120.
    c->transform().SetSiblingIndex(0);
    Frames(1);
    EXPECT_NEAR(Offset(*a, *group).x, 70, kEps);
    EXPECT_NEAR(Offset(*b, *group).x, 120, kEps);

    c->gameObject().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    Frames(1);
    EXPECT_NEAR(Offset(*a, *group).x, 0, kEps);

    // A size change of a child's element is picked up as well.
    a->gameObject().GetComponent<LayoutElement>()->SetPreferredWidth(90);
    Frames(1);
    // The child c is still ignored here, so b starts right after the widened a.
    EXPECT_NEAR(Offset(*b, *group).x, 90, kEps);
}

TEST_F(Layouts, GridFillsRowsFromTheStartCorner) {
    group->SetSizeDelta({400, 400});
    auto* grid = group->gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 20});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    // Cells start at 1 x 1, so the width of 100 below can come only from the grid's cell size.
    for (int i = 0; i < 7; ++i) cells.push_back(MakeRect("cell", &group->gameObject(), {1, 1}));
    Frames(1);
    EXPECT_NEAR(cells[0]->GetRect().width, 100, kEps);
    EXPECT_EQ(Offset(*cells[0], *group), glm::vec2(0, 0));
    // Steps are cell plus spacing, 110 across and 70 down: cell 2 is at 2 * 110 = 220, cell 3
    // opens the second row and cell 6 the third.
    EXPECT_EQ(Offset(*cells[2], *group), glm::vec2(220, 0));
    EXPECT_EQ(Offset(*cells[3], *group), glm::vec2(0, 70));
    EXPECT_EQ(Offset(*cells[6], *group), glm::vec2(0, 140));
    EXPECT_NEAR(grid->PreferredHeight(), 3 * 50 + 2 * 20, kEps);

    grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    Frames(1);
    // The three columns span 320 units and stay at the group's left; filling starts from the right
    // end of that block, at 220, not at the group's right edge.
    EXPECT_EQ(Offset(*cells[0], *group), glm::vec2(220, 0));
    grid->SetStartAxis(GridLayoutGroup::Axis::Vertical);
    grid->SetStartCorner(GridLayoutGroup::Corner::UpperLeft);
    Frames(1);
    // Seven cells in three columns need three rows, so filling downwards puts cells 0 to 2 in the
    // first column and cell 3 at the top of the second.
    EXPECT_EQ(Offset(*cells[1], *group), glm::vec2(0, 70));
    EXPECT_EQ(Offset(*cells[3], *group), glm::vec2(110, 0));
}

TEST_F(Layouts, ContentSizeFitterSizesAGroupToWhatItsChildrenAsk) {
    group->SetAnchors({0.5f, 1}, {0.5f, 1});
    group->SetPivot({0.5f, 1});
    auto* layout = group->gameObject().AddComponent<VerticalLayoutGroup>();
    layout->SetPadding(RectOffset{0, 0, 10, 10});
    layout->SetSpacing(10);
    layout->SetChildForceExpandHeight(false);
    auto* fitter = group->gameObject().AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) Child("row", -1, -1, 100);
    Frames(1);
    // Padding 10 + 10, three rows of 100 and two gaps of 10 make 340. A fourth row adds its own
    // 100 and one more gap, giving 450.
    EXPECT_NEAR(group->GetRect().height, 20 + 300 + 20, kEps);
    Child("row", -1, -1, 100);
    Frames(1);
    EXPECT_NEAR(group->GetRect().height, 20 + 400 + 30, kEps);

    // A label's preferred width drives a fitted width.
    RectTransform* labelRect = MakeRect("label", &canvas->gameObject(), {10, 50});
    auto* label = labelRect->gameObject().AddComponent<engine::ui::Text>();
    label->SetFontSize(30);
    label->SetText("Settings");
    labelRect->gameObject().AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frames(1);
    EXPECT_NEAR(labelRect->GetRect().width, label->PreferredWidth(), kEps);
    label->SetText("Settings and more");
    Frames(1);
    EXPECT_NEAR(labelRect->GetRect().width, label->PreferredWidth(), kEps);
}

TEST_F(Layouts, AspectRatioFitterKeepsTheRatio) {
    RectTransform* box = MakeRect("box", &group->gameObject(), {200, 10});
    auto* fitter = box->gameObject().AddComponent<AspectRatioFitter>();
    fitter->SetAspectRatio(2);
    fitter->SetAspectMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
    // 200 / 2 = 100, replacing the height of 10 the box was made with.
    EXPECT_NEAR(box->GetRect().height, 100, kEps);
    fitter->SetAspectMode(AspectRatioFitter::AspectMode::HeightControlsWidth);
    box->SetSizeDelta({0, 30});
    Frames(1);
    EXPECT_NEAR(box->GetRect().width, 60, kEps);

    // The group is 400 x 100: fitting inside gives 200 x 100, enveloping 400 x 200.
    fitter->SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    EXPECT_EQ(box->GetRect().Size(), glm::vec2(200, 100));
    fitter->SetAspectMode(AspectRatioFitter::AspectMode::EnvelopeParent);
    EXPECT_EQ(box->GetRect().Size(), glm::vec2(400, 200));
    // It follows its parent's size.
    group->SetSizeDelta({600, 100});
    Frames(1);
    // Enveloping 600 x 100 at ratio 2 takes the full width and 600 / 2 = 300 of height.
    EXPECT_EQ(box->GetRect().Size(), glm::vec2(600, 300));
    fitter->SetAspectRatio(0);  // refused
    EXPECT_EQ(fitter->AspectRatio(), 2.0f);
}

TEST_F(Layouts, MarkedLayoutsRebuildAtTheLayoutStepOrAtOnceWhenForced) {
    auto* layout = group->gameObject().AddComponent<HorizontalLayoutGroup>();
    layout->SetChildForceExpandWidth(false);
    RectTransform* a = Child("a", 50);
    RectTransform* b = Child("b", 50);
    Frames(1);
    a->gameObject().GetComponent<LayoutElement>()->SetPreferredWidth(120);
    EXPECT_NEAR(Offset(*b, *group).x, 50, kEps);  // not before the layout step
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_NEAR(Offset(*b, *group).x, 120, kEps);
    // Children placed by hand stay until something asks for a new layout.
    Frames(1);  // the request made above still runs
    // Moving a child does not ask for a layout. Without the frame above, the pending request would
    // run later and undo this move. The shift is upwards, so Offset reports -33.
    b->SetAnchoredPosition(b->AnchoredPosition() + glm::vec2(0, 33));
    Frames(2);
    EXPECT_NEAR(Offset(*b, *group).y, -33, kEps);
    // The request names the child, yet it is the group above it that gets laid out again and pulls
    // b back to the top.
    engine::ui::LayoutRebuilder::MarkLayoutForRebuild(b);
    Frames(1);
    EXPECT_NEAR(Offset(*b, *group).y, 0, kEps);
}

}  // namespace
