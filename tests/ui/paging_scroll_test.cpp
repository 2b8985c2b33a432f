#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/PositScrollRect.h"
#include "tests/support/TestRuntime.h"

namespace tesselka::testing {
namespace {

using engine::ui::PointerInput;
using engine::ui::RectTransform;

constexpr float kPage = 400.0f;     // element size along the axis
constexpr float kSpacing = 100.0f;  // so one page is 500 units of travel
constexpr float kStride = kPage + kSpacing;
constexpr int kPages = 5;
// The event system begins a drag at the first move past its threshold and
// hands that move to both the begin and the first drag handler, so the
// content runs ahead of the finger by the first move.
constexpr float kFirstMove = 20.0f;

// A 500 x 500 paging view in the middle of a 1000 x 1000 canvas (one canvas
// unit per pixel), over five 400-unit pages 100 units apart.
class PagingScroll : public testsupport::RuntimeTest {
protected:
    PagingScroll() {
        engine::Screen::SetSize(1000, 1000);
        PointerInput::Clear();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject* canvasObject = engine::ui::CreateUiObject("Canvas");
        canvasObject->AddComponent<engine::ui::Canvas>();
        view = engine::ui::CreateUiObject("view", canvasObject);
        RectTransform::Of(*view)->SetSizeDelta({500, 500});
        view->AddComponent<engine::ui::Image>();
        content = RectTransform::Of(*engine::ui::CreateUiObject("content", view));
    }
    ~PagingScroll() override { PointerInput::Clear(); }

    // Builds the view along one axis with the given element sizes.
    void Build(bool horizontal, std::vector<float> sizes = std::vector<float>(kPages, kPage),
               std::vector<bool> active = {}) {
        if (horizontal) {
            content->SetAnchors({0, 0.5f}, {0, 0.5f});
            content->SetPivot({0, 0.5f});
            auto* group = content->gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
            Configure(*group);
        } else {
            content->SetAnchors({0.5f, 1}, {0.5f, 1});
            content->SetPivot({0.5f, 1});
            auto* group = content->gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
            Configure(*group);
        }
        content->SetSizeDelta({500, 500});
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const bool on = active.empty() || active[i];
            engine::GameObject* page = engine::ui::CreateUiObject("page" + std::to_string(i), &content->gameObject(), on);
            RectTransform::Of(*page)->SetSizeDelta(horizontal ? glm::vec2(sizes[i], 400) : glm::vec2(400, sizes[i]));
            page->AddComponent<engine::ui::Image>();
        }
        scroll = view->AddComponentWith<PositScrollRect>([&](PositScrollRect& s) {
            s.SetContent(content);
            s.SetHorizontal(horizontal);
            s.SetVertical(!horizontal);
            // The base view's movement is left as the view sets it itself.
            s.Scale = scale;
            s.DynamicSize = dynamicSize;
        });
        scroll->OnSelectIndex.AddListener([this](int i) { log.push_back("select " + std::to_string(i)); });
        scroll->OnDragSelectIndex.AddListener([this](int i) { log.push_back("drag " + std::to_string(i)); });
        scroll->OnSwipe.AddListener([this] { log.push_back("swipe"); });
        scroll->OnDragStart.AddListener([this] { log.push_back("start"); });
        scroll->OnNavigationButtonClick.AddListener([this] { log.push_back("nav"); });
        scroll->OnScaleElement.AddListener([this](int i, float s, float max) {
            scales.emplace_back(i, s, max);
        });
        scroll->Reinit(0, false);
        Frames(1);
    }
    static void Configure(engine::ui::HorizontalOrVerticalLayoutGroup& group) {
        group.SetSpacing(kSpacing);
        group.SetChildControlWidth(false);
        group.SetChildControlHeight(false);
        group.SetChildForceExpandWidth(false);
        group.SetChildForceExpandHeight(false);
    }

    float X() const { return content->AnchoredPosition().x; }
    float Y() const { return content->AnchoredPosition().y; }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry ? 1 : 0;
        return n;
    }

    // Drags so that the content travels `travel` units along the axis in
    // `steps` moves after the first, and releases where the finger stopped.
    void SwipeContent(float travel, int steps = 5, bool horizontal = true, int id = 0) {
        const glm::vec2 axis = horizontal ? glm::vec2(1, 0) : glm::vec2(0, 1);
        const float sign = travel < 0 ? -1.0f : 1.0f;
        glm::vec2 finger = centre;
        PointerInput::Press(id, finger);
        Frames(1);
        finger += axis * (kFirstMove * sign);
        PointerInput::Move(id, finger);
        Frames(1);
        const float rest = travel - 2 * kFirstMove * sign;
        for (int i = 0; i < steps; ++i) {
            finger += axis * (rest / static_cast<float>(steps));
            PointerInput::Move(id, finger);
            Frames(1);
        }
        PointerInput::Release(id, finger);
        Frames(1);
    }
    void Settle() { Frames(60); }

    const glm::vec2 centre{500, 500};
    engine::GameObject* view = nullptr;
    RectTransform* content = nullptr;
    PositScrollRect* scroll = nullptr;
    float scale = 1.0f;
    bool dynamicSize = false;
    std::vector<std::string> log;
    std::vector<std::tuple<int, float, float>> scales;
};

TEST_F(PagingScroll, HorizontalDragSnapsToThePageTheSwipeChose) {
    struct Case {
        int startPage;
        float travel;
        float endX;
    };
    const Case cases[] = {
        {0, -99, 0},                // under the threshold: back to where it began
        {2, 99, -2 * kStride},      // the same toward earlier pages
        {0, -100, -kStride},        // exactly the threshold: one page
        {0, -0.4f * kStride, -kStride},   // short but past the threshold: one page
        {0, -2.6f * kStride, -3 * kStride},  // as many pages as the drag covered
        {3, 1.4f * kStride, -2 * kStride},   // back: round(1.4) = one page
        {0, -2.5f * kStride, -2 * kStride},  // halves round to the even count
        {3, -1200, -4 * kStride},   // past the last page: ends on the last
        {1, 800, 0},                // back past the first page: ends at 0
        {0, 150, 0},                // pulled before the first page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.startPage) + " travel " + std::to_string(c.travel));
        if (!scroll) Build(true);
        scroll->SetIndex(c.startPage);
        ASSERT_FLOAT_EQ(X(), -c.startPage * kStride);
        SwipeContent(c.travel);
        Settle();
        EXPECT_NEAR(X(), c.endX, 1e-2f);
        EXPECT_FALSE(scroll->Moving());
        EXPECT_EQ(scroll->CurrentIndex(), static_cast<int>(std::lround(-c.endX / kStride)));
    }
}

TEST_F(PagingScroll, FastFlickWithInertiaStillEndsOnAPage) {
    Build(true);
    scroll->SetInertia(true);
    // Two big moves in two frames: a flick the base view would carry on.
    PointerInput::Press(0, centre);
    Frames(1);
    PointerInput::Move(0, centre - glm::vec2(kFirstMove, 0));
    Frames(1);
    PointerInput::Move(0, centre - glm::vec2(400, 0));
    Frames(1);
    PointerInput::Release(0, centre - glm::vec2(400, 0));
    Frames(1);
    Settle();
    EXPECT_NEAR(X(), -kStride, 1e-2f);
    // The page holds: nothing keeps gliding after the snap.
    Frames(60);
    EXPECT_NEAR(X(), -kStride, 1e-2f);
    EXPECT_EQ(scroll->CurrentIndex(), 1);
}

TEST_F(PagingScroll, SwipeRaisesDragEventsWhileMovingThenSelectsTheNewIndex) {
    Build(true);
    log.clear();
    SwipeContent(-300);
    ASSERT_EQ(Count("start"), 1);
    ASSERT_EQ(Count("swipe"), 1);
    EXPECT_TRUE(scroll->Moving());
    // Until the swipe ends only drag-index events; the first snap step comes
    // before the swipe event.
    const auto swipe = std::find(log.begin(), log.end(), "swipe");
    ASSERT_NE(swipe, log.begin());
    EXPECT_EQ(*(swipe - 1), "drag 1");
    for (auto it = log.begin(); it != swipe; ++it) EXPECT_NE(it->rfind("select", 0), 0u) << *it;
    log.clear();
    Settle();
    EXPECT_FALSE(scroll->Moving());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "select 1");
    EXPECT_EQ(Count("swipe"), 0);
    EXPECT_GE(Count("select 1"), 1);
    EXPECT_EQ(Count("select 0"), 0);
}

TEST_F(PagingScroll, ScalesElementsNearTheCurrentPosition) {
    scale = 2.0f;
    Build(true);
    scales.clear();
    scroll->SetIndex(1);
    // All elements: the current one at Scale, the far ones at 1.
    ASSERT_EQ(scales.size(), static_cast<std::size_t>(kPages));
    for (const auto& [i, s, max] : scales) {
        EXPECT_FLOAT_EQ(max, 2.0f);
        EXPECT_FLOAT_EQ(s, i == 1 ? 2.0f : 1.0f) << i;
    }
    // Half way to the scaling distance: half way between Scale and 1.
    PointerInput::Press(0, centre);
    Frames(1);
    PointerInput::Move(0, centre - glm::vec2(5, 0));  // under the drag threshold
    Frames(1);
    PointerInput::Move(0, centre - glm::vec2(25, 0));  // begins: 2 x 20
    Frames(1);
    PointerInput::Move(0, centre - glm::vec2(35, 0));
    scales.clear();
    Frames(1);
    ASSERT_NEAR(X(), -kStride - 50, 1e-3f);
    bool sawCurrent = false;
    for (const auto& [i, s, max] : scales) {
        if (i == 1) {
            sawCurrent = true;
            EXPECT_NEAR(s, 1.5f, 1e-5f);
        }
        // Only the near elements are reached: page 1 and its neighbours.
        EXPECT_LE(std::abs(i - 1), 1) << i;
    }
    EXPECT_TRUE(sawCurrent);
    PointerInput::Release(0, centre - glm::vec2(35, 0));
    Frames(1);
}

TEST_F(PagingScroll, ScaleOfOneRaisesNoScaleEventsButStillIndexEvents) {
    Build(true);
    scales.clear();
    log.clear();
    scroll->SetIndex(2);
    SwipeContent(-200);
    Settle();
    EXPECT_TRUE(scales.empty());
    EXPECT_EQ(log.back(), "select 3");
}

TEST_F(PagingScroll, EmptyContentHasIndexMinusOneAndButtonsOnlyReport) {
    log.clear();
    Build(true, {});
    EXPECT_EQ(scroll->CurrentIndex(), -1);
    EXPECT_EQ(Count("select -1"), 2);  // the index update and the scale pass
    EXPECT_FALSE(scroll->NextAvailable());
    EXPECT_FALSE(scroll->PrevAvailable());
    log.clear();
    scroll->NextButtonClick();
    scroll->PrevButtonClick();
    SwipeContent(-300);
    Settle();
    EXPECT_EQ(Count("nav"), 2);
    EXPECT_EQ(scroll->CurrentIndex(), -1);
    EXPECT_NEAR(X(), 0, 1e-2f);
    scroll->SetIndex(0);
    scroll->MoveToIndex(0);
    EXPECT_FALSE(scroll->Moving());
}

TEST_F(PagingScroll, InactiveChildrenAreNoPages) {
    Build(true, std::vector<float>(kPages, kPage), {true, false, true, true, false});
    EXPECT_EQ(scroll->ElementCount(), 3);
    EXPECT_FLOAT_EQ(content->SizeDelta().x, 3 * kPage + 2 * kSpacing);
}

TEST_F(PagingScroll, ButtonsStepOnePageAndReportEvenAtTheEnds) {
    Build(true);
    log.clear();
    scroll->PrevButtonClick();  // at the first page: nothing moves
    EXPECT_EQ(log, (std::vector<std::string>{"nav"}));
    EXPECT_FALSE(scroll->Moving());

    log.clear();
    scroll->NextButtonClick();
    EXPECT_EQ(Count("start"), 1);
    EXPECT_EQ(Count("nav"), 1);
    EXPECT_TRUE(scroll->Moving());
    // Ignored while moving, unless forced.
    scroll->NextButtonClick();
    EXPECT_EQ(Count("nav"), 1);
    Settle();
    EXPECT_NEAR(X(), -kStride, 1e-2f);
    EXPECT_TRUE(scroll->PrevAvailable());

    scroll->SetIndex(kPages - 1);
    EXPECT_FALSE(scroll->NextAvailable());
    log.clear();
    scroll->NextButtonClick();
    EXPECT_EQ(log, (std::vector<std::string>{"nav"}));
    scroll->PrevButtonClick();
    Settle();
    EXPECT_NEAR(X(), -(kPages - 2) * kStride, 1e-2f);
}

TEST_F(PagingScroll, ForcedButtonRunsAlongsideTheCurrentMovement) {
    Build(true);
    scroll->NextButtonClick();
    scroll->NextButtonClick(/*force=*/true);
    Settle();
    EXPECT_NEAR(X(), -2 * kStride, 1e-2f);
    EXPECT_FALSE(scroll->Moving());
}

TEST_F(PagingScroll, SetIndexJumpsAndMoveToIndexGlidesBothIgnoreIndicesPastTheEnd) {
    Build(true);
    scroll->SetIndex(3);
    EXPECT_FLOAT_EQ(X(), -3 * kStride);
    EXPECT_EQ(scroll->CurrentIndex(), 3);
    scroll->SetIndex(kPages);
    scroll->MoveToIndex(kPages);
    EXPECT_FLOAT_EQ(X(), -3 * kStride);
    EXPECT_FALSE(scroll->Moving());

    scroll->MoveToIndex(0);
    EXPECT_TRUE(scroll->Moving());
    // 5000 units a second: 1500 units take several 1/60 s frames.
    Frames(5);
    EXPECT_LT(X(), -100);
    Settle();
    EXPECT_NEAR(X(), 0, 1.0f);
    EXPECT_FALSE(scroll->Moving());
}

TEST_F(PagingScroll, VerticalSwipeMovesAtMostOnePage) {
    Build(false);
    SwipeContent(3 * kStride, 5, /*horizontal=*/false);
    Settle();
    EXPECT_NEAR(Y(), kStride, 1e-2f);
    EXPECT_EQ(scroll->CurrentIndex(), 1);
    scroll->SetIndex(3);
    SwipeContent(-1.4f * kStride, 5, false);
    Settle();
    EXPECT_NEAR(Y(), 2 * kStride, 1e-2f);
    // From the second page a swipe back ends at the top.
    scroll->SetIndex(1);
    SwipeContent(-150, 5, false);
    Settle();
    EXPECT_NEAR(Y(), 0, 1e-2f);
    // A short drag goes back.
    SwipeContent(60, 3, false);
    Settle();
    EXPECT_NEAR(Y(), 0, 1e-2f);
    // Buttons step down and up.
    scroll->NextButtonClick();
    Settle();
    EXPECT_NEAR(Y(), kStride, 1e-2f);
    scroll->PrevButtonClick();
    Settle();
    EXPECT_NEAR(Y(), 0, 1e-2f);
}

TEST_F(PagingScroll, DragBegunWhileMovingIsIgnoredAndTheGlideEndsOnItsPage) {
    Build(true);
    scroll->Speed = 500;  // slow enough to drag again while it glides
    SwipeContent(-300);
    ASSERT_TRUE(scroll->Moving());
    log.clear();
    // The same finger as the accepted drag, while the view still moves.
    SwipeContent(-300, 2);
    ASSERT_TRUE(scroll->Moving());
    EXPECT_EQ(Count("start"), 0);
    EXPECT_EQ(Count("swipe"), 0);
    Frames(120);
    EXPECT_NEAR(X(), -kStride, 1e-2f);
    EXPECT_FALSE(scroll->Moving());
}

TEST_F(PagingScroll, OtherPointersDoNotMoveTheDraggedContent) {
    Build(true);
    PointerInput::Press(0, centre);
    Frames(1);
    PointerInput::Move(0, centre - glm::vec2(kFirstMove, 0));
    Frames(1);
    const float held = X();
    engine::ui::PointerEventData other;
    other.pointerId = 7;
    other.delta = {-300, 0};
    scroll->OnDrag(other);
    scroll->OnEndDrag(other);
    EXPECT_FLOAT_EQ(X(), held);
    PointerInput::Release(0, centre - glm::vec2(kFirstMove, 0));
    Frames(1);
    Settle();
    EXPECT_NEAR(X(), 0, 1e-2f);
}

TEST_F(PagingScroll, InvertedViewMovesAgainstThePointer) {
    Build(true);
    scroll->SetInverted(true);
    scroll->SetIndex(2);
    SwipeContent(-300);  // the finger goes left by 300: the content goes right, one page back
    Settle();
    EXPECT_NEAR(X(), -kStride, 1e-2f);
}

TEST_F(PagingScroll, DynamicSizeFindsThePageByCumulativeWidthsAndGlidesToIt) {
    dynamicSize = true;
    Build(true, {300, 600, 400, 500});
    EXPECT_EQ(scroll->CurrentIndex(), 0);
    log.clear();
    // 2 x 20 + 380 = 420 units: past page 0's boundary (300 + 100 - 50).
    SwipeContent(-420);
    EXPECT_EQ(Count("swipe"), 0);
    EXPECT_EQ(scroll->CurrentIndex(), 1);
    Settle();
    EXPECT_NEAR(X(), -(300 + kSpacing), 1.0f);
    EXPECT_FALSE(scroll->Moving());
    // SetIndex glides too, to the sum of the widths before the page.
    scroll->SetIndex(3);
    Settle();
    EXPECT_NEAR(X(), -(300 + 600 + 400 + 3 * kSpacing), 1.0f);
    EXPECT_EQ(scroll->CurrentIndex(), 3);
}

TEST_F(PagingScroll, DynamicSizeDragOverNoPagesEndsAndLaterDragsAreTaken) {
    dynamicSize = true;
    Build(true, {});
    log.clear();
    SwipeContent(-300);
    Settle();
    EXPECT_FALSE(scroll->Moving());
    EXPECT_EQ(scroll->CurrentIndex(), -1);
    SwipeContent(-300);
    EXPECT_EQ(Count("start"), 2) << "the second drag is taken too";
    Settle();
    EXPECT_FALSE(scroll->Moving());
}

TEST_F(PagingScroll, MoveToAMissingIndexLeavesOtherMovesRunning) {
    Build(true);
    // A glide in progress keeps going and ends on its page.
    scroll->NextButtonClick();
    ASSERT_TRUE(scroll->Moving());
    scroll->MoveToIndex(kPages);
    scroll->MoveToIndex(-1);
    EXPECT_TRUE(scroll->Moving());
    scroll->NextButtonClick();
    EXPECT_EQ(Count("nav"), 1) << "still ignored while the glide runs";
    Settle();
    EXPECT_NEAR(X(), -kStride, 1e-2f);
    EXPECT_FALSE(scroll->Moving());

    // So does a drag whose finger is still down.
    PointerInput::Press(0, centre);
    Frames(1);
    PointerInput::Move(0, centre - glm::vec2(kFirstMove, 0));
    Frames(1);
    ASSERT_TRUE(scroll->Moving());
    scroll->MoveToIndex(kPages);
    EXPECT_TRUE(scroll->Moving());
    PointerInput::Release(0, centre - glm::vec2(kFirstMove, 0));
    Frames(1);
    Settle();
    EXPECT_NEAR(X(), -kStride, 1e-2f);
    EXPECT_FALSE(scroll->Moving());
}

TEST_F(PagingScroll, BaseViewDoesNotPullTheLastPageBackAgainstTheSnap) {
    // The pages are narrower than the view, so at the last page the content
    // ends inside it: an elastic base view would pull it back by 100 units.
    Build(true);
    EXPECT_EQ(scroll->GetMovementType(), engine::ui::ScrollRect::MovementType::Unrestricted);
    scroll->SetIndex(kPages - 1);
    Settle();
    EXPECT_FLOAT_EQ(X(), -(kPages - 1) * kStride);
    scroll->SetIndex(kPages - 2);
    SwipeContent(-300);
    Settle();
    EXPECT_NEAR(X(), -(kPages - 1) * kStride, 1e-2f);
    EXPECT_EQ(scroll->CurrentIndex(), kPages - 1);
}

TEST_F(PagingScroll, ViewWithNeitherAxisMovesNothing) {
    Build(true);
    scroll->SetHorizontal(false);
    scroll->SetVertical(false);
    log.clear();
    SwipeContent(-300);
    scroll->NextButtonClick();
    Settle();
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_EQ(Count("start"), 0);
    EXPECT_EQ(Count("nav"), 1);
}

}  // namespace
}  // namespace tesselka::testing
