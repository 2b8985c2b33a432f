#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::ui::PointerEventData;
using engine::ui::ScrollRect;
using uitest::RectTransform;

// A view that counts the drag calls and may keep them from the base.
class CountingScroll : public ScrollRect {
public:
    bool callThrough = true;
    int begins = 0, drags = 0, ends = 0, lateUpdates = 0;
    void OnBeginDrag(PointerEventData& d) override {
        ++begins;
        if (callThrough) ScrollRect::OnBeginDrag(d);
    }
    void OnDrag(PointerEventData& d) override {
        ++drags;
        if (callThrough) ScrollRect::OnDrag(d);
    }
    void OnEndDrag(PointerEventData& d) override {
        ++ends;
        if (callThrough) ScrollRect::OnEndDrag(d);
    }
    void LateUpdate() override {
        ++lateUpdates;
        ScrollRect::LateUpdate();
    }
};

class ScrollView : public uitest::UiTest {
protected:
    // A 400 x 400 view in the middle of the screen over a 400 x 3000
    // content hanging from the view's top edge, scrolling vertically.
    ScrollView() {
        MakeEventSystem();
        auto* canvas = MakeCanvas();
        auto* viewImage = MakeImage("view", &canvas->gameObject(), {400, 400});
        viewImage->gameObject().AddComponent<engine::ui::RectMask>();
        content = MakeRect("content", &viewImage->gameObject(), {0, 3000});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll = viewImage->gameObject().AddComponent<CountingScroll>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->OnValueChanged().AddListener([this](glm::vec2 p) { changes.push_back(p); });
    }
    float Y() const { return content->AnchoredPosition().y; }

    RectTransform* content;
    CountingScroll* scroll;
    std::vector<glm::vec2> changes;
    const glm::vec2 centre{540, 960};
};

TEST_F(ScrollView, ContentFollowsTheDragFromWhereTheDragBegan) {
    Drag(centre, centre + glm::vec2(0, 300), 10, /*release=*/false);
    // The drag begins at the first step (30 px), so the content trails by it.
    EXPECT_NEAR(Y(), 270, 1e-3f);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_GT(scroll->Velocity().y, 1000);
    // Across the view's axis nothing moves.
    EXPECT_NEAR(content->AnchoredPosition().x, 0, 1e-3f);
}

TEST_F(ScrollView, ReleasedWhileMovingItGlidesOnAndSlowsDown) {
    Drag(centre, centre + glm::vec2(0, 300), 10);
    const float released = Y();
    float previousSpeed = scroll->Velocity().y;
    float previousY = released;
    ASSERT_GT(previousSpeed, 0);
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_GE(Y(), previousY);
        EXPECT_LT(scroll->Velocity().y, previousSpeed);
        previousSpeed = scroll->Velocity().y;
        previousY = Y();
    }
    Frames(600);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    EXPECT_GT(Y(), released + 300);
    EXPECT_LT(Y(), 2600);
    // The deceleration rate is the share of speed kept per second.
    scroll->SetVelocity({0, 1000});
    Frames(60);
    EXPECT_NEAR(scroll->Velocity().y, 1000 * 0.135f, 1000 * 0.135f * 0.02f);
}

TEST_F(ScrollView, WithoutInertiaTheContentStopsAtRelease) {
    scroll->SetInertia(false);
    Drag(centre, centre + glm::vec2(0, 300), 10);
    const float released = Y();
    Frames(30);
    EXPECT_EQ(Y(), released);
}

TEST_F(ScrollView, PulledPastTheEdgeItStretchesAndSnapsBack) {
    Drag(centre, centre - glm::vec2(0, 220), 11, /*release=*/false);
    // 200 units past the top edge move the content less than that.
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -200);
    const float stretched = Y();
    Release(centre - glm::vec2(0, 220));
    // The speed at release carries on briefly into the spring, then it pulls back.
    Frames(1);
    EXPECT_GT(Y(), stretched - 10);
    Frames(5);
    EXPECT_GT(Y(), stretched);
    Frames(55);  // elasticity 0.1 s: back well within a second
    EXPECT_NEAR(Y(), 0, 0.5f);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);

    // A stiffer spring (smaller elasticity) returns faster.
    auto snapAfter = [&](float elasticity) {
        scroll->SetElasticity(elasticity);
        content->SetAnchoredPosition({0, -150});
        scroll->SetVelocity({0, 0});
        Frames(6);
        return Y();
    };
    EXPECT_GT(snapAfter(0.05f), snapAfter(0.3f));
}

TEST_F(ScrollView, ClampedContentNeverLeavesItsBounds) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Drag(centre, centre - glm::vec2(0, 200), 10);
    EXPECT_NEAR(Y(), 0, 1e-3f);
    scroll->SetVelocity({0, 50000});
    Frames(120);
    EXPECT_NEAR(Y(), 2600, 1e-3f);
}

TEST_F(ScrollView, UnrestrictedContentStaysWhereItWasLeft) {
    scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    scroll->SetInertia(false);
    Drag(centre, centre - glm::vec2(0, 220), 11);
    EXPECT_NEAR(Y(), -200, 1e-3f);
    Frames(60);
    EXPECT_NEAR(Y(), -200, 1e-3f);
}

TEST_F(ScrollView, NormalizedPositionMapsTheScrollRange) {
    Frames(1);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);  // the top shows
    changes.clear();
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Y(), 2600, 1e-2f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Y(), 1950, 1e-2f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.25f, 1e-4f);
    Frames(1);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 0.25f, 1e-4f);
    // Content no taller than the view: the position is 0 or 1.
    content->SetSizeDelta({0, 100});
    content->SetAnchoredPosition({0, 0});
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollView, ADerivedViewCanReplaceOrCallThroughTheDragHandlers) {
    Drag(centre, centre + glm::vec2(0, 100), 5);
    EXPECT_EQ(scroll->begins, 1);
    EXPECT_EQ(scroll->drags, 5);
    EXPECT_EQ(scroll->ends, 1);
    EXPECT_GT(Y(), 0);
    EXPECT_GT(scroll->lateUpdates, 0);

    scroll->callThrough = false;
    scroll->SetInertia(false);
    content->SetAnchoredPosition({0, 500});
    Frames(1);
    Drag(centre, centre + glm::vec2(0, 100), 5);
    EXPECT_EQ(scroll->drags, 10);
    EXPECT_NEAR(Y(), 500, 1e-3f);
}

TEST_F(ScrollView, TheWheelMovesTheContent) {
    content->SetAnchoredPosition({0, 500});
    scroll->SetScrollSensitivity(20);
    engine::ui::PointerInput::Scroll(centre, {0, -3});
    Frames(1);
    EXPECT_NEAR(Y(), 560, 1e-3f);
}

}  // namespace
