/*
 * Drives nested scroll views with simulated finger input and checks which view moves, which
 * pictures a recycled row shows and which drags count as swipes. NestedScroll builds the canvas
 * and an outer vertical view, and the fixtures derived from it add a picture row, a swipe receiver
 * or the templates a scroll manager builds from. Input tests run a frame after each press, move
 * and release, while the row tests set the content position and call ScrollMoved themselves.
 * MakeInner points innerContent at the newest inner view, and InnerPos, Shown and MoveContentTo
 * all read that pointer.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Templates.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/ui/DynamicDragThreshold.h"
#include "src/ui/EnhancedScroll.h"
#include "src/ui/ScrollItem.h"
#include "src/ui/ScrollManager.h"
#include "src/ui/SubScroll.h"
#include "src/ui/SwipeReceiver.h"
#include "src/ui/VHScrollRect.h"
#include "tests/support/TestRuntime.h"

namespace tesselka::testing {
namespace {

using engine::GameObject;
using engine::ui::PointerInput;
using engine::ui::RectTransform;
using engine::ui::ScrollRect;

// A SubScroll that counts the drags it handed to the enclosing view.
class CountingSubScroll : public SubScroll {
public:
    // Does not call the base method, so a handed-over drag leaves nothing but this count.
    void EndDrag() override { ++handedOverEnds; }
    int handedOverEnds = 0;
};

// A 1000 x 1000 canvas (one unit per pixel) holding an outer vertical
// scroll view; tests put inner views into its content.
class NestedScroll : public testsupport::RuntimeTest {
protected:
    NestedScroll() {
        engine::Screen::SetSize(1000, 1000);
        // Pointer state is static and outlives a test, so it is cleared here and again in the
        // destructor. Otherwise a finger left down by one test would still be pressed in the next.
        PointerInput::Clear();
        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        canvas = engine::ui::CreateUiObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        outerObject = engine::ui::CreateUiObject("Scroll View", canvas);
        RectTransform::Of(*outerObject)->SetSizeDelta({800, 800});
        outerObject->AddComponent<engine::ui::Image>();
        outerContent = MakeContent(outerObject, {800, 4000});
        outer = outerObject->AddComponentWith<ScrollRect>([&](ScrollRect& s) {
            s.SetContent(outerContent);
            s.SetHorizontal(false);
            // Unrestricted movement without inertia makes the content follow the finger one to one
            // and stop with it. That is what lets the tests compare positions with finger
            // distances directly.
            s.SetMovementType(ScrollRect::MovementType::Unrestricted);
            s.SetInertia(false);
        });
    }
    ~NestedScroll() override { PointerInput::Clear(); }

    // A content centred on its view, so its local position is its anchored one.
    static RectTransform* MakeContent(GameObject* view, glm::vec2 size) {
        RectTransform* content = RectTransform::Of(*engine::ui::CreateUiObject("content", view));
        content->SetSizeDelta(size);
        return content;
    }
    // An inner view of 600 x 300 at the canvas centre, inside the outer content.
    template <class View>
    View* MakeInner(bool horizontal, GameObject* parent = nullptr) {
        // Without a parent argument the view goes into the outer content. The square content set
        // below leaves room to scroll in either direction, so the same helper serves horizontal
        // and vertical views.
        GameObject* object = engine::ui::CreateUiObject("inner", parent ? parent : &outerContent->gameObject());
        RectTransform::Of(*object)->SetSizeDelta({600, 300});
        object->AddComponent<engine::ui::Image>();
        // Replaces the pointer to any earlier inner content. A test that calls this a second time
        // can no longer reach the first view through InnerPos or MoveContentTo.
        innerContent = MakeContent(object, {3000, 3000});
        return object->AddComponentWith<View>([&](View& s) {
            s.SetContent(innerContent);
            s.SetHorizontal(horizontal);
            s.SetVertical(!horizontal);
            s.SetMovementType(ScrollRect::MovementType::Unrestricted);
            s.SetInertia(false);
        });
    }

    // A drag whose first move (the one that begins it) is `first`, then
    // `rest` in `steps` moves; released where the finger stopped. Both
    // contents start at 0, so the press lands on the inner view.
    void Drag(glm::vec2 first, glm::vec2 rest, int steps = 4) {
        // The positions are reset on each call, so one test can run several drags and read each
        // result as an offset from 0.
        outerContent->SetAnchoredPosition({0, 0});
        if (innerContent) innerContent->SetAnchoredPosition({0, 0});
        glm::vec2 finger = centre;
        PointerInput::Press(0, finger);
        // Every event gets a frame of its own, so that press, first move, later moves and release
        // are handled one after another instead of merging.
        Frames(1);
        finger += first;
        PointerInput::Move(0, finger);
        Frames(1);
        for (int i = 0; i < steps; ++i) {
            // Only `rest` shows up in the content position, since views measure from where the
            // drag began. With first {-20, 5} and rest {-200, 150} the finger ends 220 to the
            // left, but a horizontal view moves by -200, in four moves of -50.
            finger += rest / static_cast<float>(steps);
            PointerInput::Move(0, finger);
            Frames(1);
        }
        PointerInput::Release(0, finger);
        Frames(1);
    }

    glm::vec2 OuterPos() const { return outerContent->AnchoredPosition(); }
    glm::vec2 InnerPos() const { return innerContent->AnchoredPosition(); }

    const glm::vec2 centre{500, 500};
    GameObject* canvas = nullptr;
    GameObject* outerObject = nullptr;
    RectTransform* outerContent = nullptr;
    ScrollRect* outer = nullptr;
    RectTransform* innerContent = nullptr;
};

TEST_F(NestedScroll, VHScrollRectKeepsHorizontalDragsAndForwardsTheRest) {
    auto* inner = MakeInner<VHScrollRect>(true);
    inner->parentScroll = outer;
    struct Case {
        glm::vec2 first, rest;
        bool innerMoves;
    };
    // The first move alone decides who gets the drag. The second case goes on mostly sideways, 200
    // against 100, and still stays with the parent, which moves by its vertical part of 100.
    const Case cases[] = {
        {{-20, 5}, {-200, 150}, true},   // mostly sideways at the start: kept, even if it turns
        {{5, 20}, {200, 100}, false},    // mostly vertical at the start: the parent's
        {{15, 15}, {0, 200}, false},     // exactly diagonal counts as not horizontal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first.x << "," << c.first.y);
        Drag(c.first, c.rest);
        // Each view follows the finger from where the drag began.
        if (c.innerMoves) {
            EXPECT_NEAR(InnerPos().x, c.rest.x, 1e-3f);
            EXPECT_EQ(OuterPos(), glm::vec2(0));
        } else {
            EXPECT_EQ(InnerPos(), glm::vec2(0));
            EXPECT_NEAR(OuterPos().y, c.rest.y, 1e-3f);
        }
        // The end of the drag has to reach the view that received its beginning. A forwarded drag
        // whose release was lost would leave the outer view dragging.
        EXPECT_FALSE(outer->IsDragging());
        EXPECT_FALSE(inner->IsDragging());
    }
}

TEST_F(NestedScroll, SubScrollFindsTheViewNamedScrollViewAndHandsItTheOtherDirection) {
    // An unnamed scroll view in between is skipped: the name decides.
    GameObject* middle = engine::ui::CreateUiObject("middle", &outerContent->gameObject());
    middle->AddComponent<ScrollRect>();
    auto* inner = MakeInner<CountingSubScroll>(true, middle);
    // The check of scrollParent waits for one frame, by which time the search for the enclosing
    // view has run.
    Frames(1);
    ASSERT_EQ(inner->scrollParent.Get(), outer);

    // A vertical drag on a horizontal view goes to the outer one, and the count rises to 1. The
    // sideways drag below must leave it at 1, because the inner view keeps that drag itself.
    Drag({5, 20}, {0, 200});
    EXPECT_NEAR(OuterPos().y, 200, 1e-3f);
    EXPECT_EQ(InnerPos(), glm::vec2(0));
    EXPECT_EQ(inner->handedOverEnds, 1);

    Drag({20, 0}, {200, 0});
    EXPECT_NEAR(InnerPos().x, 200, 1e-3f);
    EXPECT_EQ(OuterPos(), glm::vec2(0));
    // The flag follows the finger: true for a drag to the right, false for one to the left.
    // ScrollMoved uses it to pick the end of the row to recycle from.
    EXPECT_TRUE(inner->movingRight);
    EXPECT_EQ(inner->handedOverEnds, 1);
    Drag({-20, 0}, {-100, 0});
    EXPECT_FALSE(inner->movingRight);
}

TEST_F(NestedScroll, VerticalSubScrollKeepsVerticalDragsAndFallsBackToTheTopmostAncestor) {
    // Renamed before the inner view exists, so its search cannot meet the old name.
    outerObject->SetName("pager");  // no "Scroll View" above: the topmost ancestor is the canvas
    auto* inner = MakeInner<CountingSubScroll>(false);
    Frames(1);
    EXPECT_EQ(inner->scrollParent.Get(), nullptr);
    // A sideways drag has no receiver, and nothing breaks.
    Drag({20, 0}, {200, 0});
    EXPECT_EQ(InnerPos(), glm::vec2(0));
    EXPECT_EQ(OuterPos(), glm::vec2(0));
    // The handover is counted even though nobody receives the drag, so the inner view gives it up
    // without looking for a receiver first.
    EXPECT_EQ(inner->handedOverEnds, 1);
    Drag({0, -20}, {0, -200});
    EXPECT_LT(InnerPos().y, -100);
    EXPECT_TRUE(inner->movingRight);  // downward in a vertical view: toward the first pictures
}

TEST_F(NestedScroll, EnhancedScrollBehavesAsThePlainScrollView) {
    auto* inner = MakeInner<EnhancedScroll>(true);
    Drag({-20, 0}, {-200, 0});
    // The plain view follows the finger from where the drag began.
    EXPECT_NEAR(InnerPos().x, -200, 1e-3f);
    EXPECT_FALSE(inner->IsDragging());
}

// A horizontal row of ten pictures shown by four recycled 400-unit items
// (1000 pixels of screen over 400 gives 2, plus 2).
class RecycledRow : public NestedScroll {
protected:
    RecycledRow() {
        // The template attaches its item to the parent it is given and returns it. The width of
        // 400 enters the expected item count, spacing and content width in the tests below.
        engine::Templates::Register("nestedScrollItem", [](GameObject* parent) {
            GameObject* item = engine::ui::CreateUiObject("item", parent);
            RectTransform::Of(*item)->SetSizeDelta({400, 300});
            item->AddComponent<engine::ui::Image>();
            return item;
        });
        auto texture = std::make_shared<engine::Texture2D>(4, 4);
        // The sprites share one texture but are separate objects, so comparing the pointers tells
        // the ten pictures apart.
        for (int i = 0; i < 10; ++i) sprites.push_back(engine::Sprite::Create(texture));
        row = MakeInner<SubScroll>(true);
        // The arguments are the pictures, a gap of 10, the item template and 1000 pixels of
        // visible length. The item count comes out as 1000 / 400 = 2, plus 2.
        row->Init(sprites, 10, "nestedScrollItem", 1000);
    }
    // The picture index each child shows, in sibling order.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (engine::Transform* child : innerContent->transform().Children()) {
            // An item without a sprite would get index -1 here and fail the position check below,
            // so this helper suits only rows whose items are all filled.
            const auto& sprite = child->gameObject().GetComponent<engine::ui::Image>()->GetSprite();
            int index = -1;
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                if (sprites[i] == sprite) index = static_cast<int>(i);
            }
            shown.push_back(index);
            // Every item stands where its picture belongs.
            EXPECT_FLOAT_EQ(child->LocalPosition().x, 200.0f + static_cast<float>(index) * 410.0f);
        }
        return shown;
    }
    // Calls ScrollMoved directly, so each call stands for exactly one scroll event and no frame is
    // needed. The direction flag is not touched and has to be set by the test.
    void MoveContentTo(float x) {
        innerContent->SetAnchoredPosition({x, 0});
        row->ScrollMoved();
    }

    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    SubScroll* row = nullptr;
};

TEST_F(RecycledRow, InitSizesTheContentAndNamesTheItems) {
    EXPECT_EQ(row->itemNum, 4);
    EXPECT_EQ(row->imageNum, 10);
    // Ten pictures and the nine gaps between them: 4000 + 90 = 4090.
    EXPECT_FLOAT_EQ(innerContent->SizeDelta().x, 10 * 400 + 9 * 10);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(innerContent->transform().GetChild(2)->gameObject().Name(), "2");
}

TEST_F(RecycledRow, ScrollingMovesOneItemPerCallFromEndToEnd) {
    // Tiny movements are ignored.
    MoveContentTo(-0.5f);
    EXPECT_EQ(row->leftestIndex, 0);
    // The last tracked item's right edge (200 + 3 x 410 + 200) comes inside 1000.
    MoveContentTo(-700);
    EXPECT_EQ(row->leftestIndex, 1);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4}));
    // Far beyond: still a single item per call.
    MoveContentTo(-3000);
    EXPECT_EQ(row->leftestIndex, 2);
    MoveContentTo(-3001);
    EXPECT_EQ(row->leftestIndex, 3);
    EXPECT_EQ(Shown(), (std::vector<int>{3, 4, 5, 6}));

    // Back toward the first pictures.
    row->movingRight = true;
    MoveContentTo(0);
    EXPECT_EQ(row->leftestIndex, 2);
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5}));
    MoveContentTo(1);
    MoveContentTo(2);
    EXPECT_EQ(row->leftestIndex, 0);
    MoveContentTo(500);
    EXPECT_EQ(row->leftestIndex, 0);  // nothing before the first picture
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));

    // Toward the end the last window stops at the last picture.
    row->movingRight = false;
    // Each call moves 2 units further, enough not to be ignored. Six calls bring the first index
    // from 0 to 10 - 4 = 6, and the remaining fourteen must change nothing.
    for (int i = 0; i < 20; ++i) MoveContentTo(-5000.0f - static_cast<float>(i) * 2);
    EXPECT_EQ(row->leftestIndex, 6);
    EXPECT_EQ(Shown(), (std::vector<int>{6, 7, 8, 9}));
}

TEST_F(RecycledRow, MoreItemsThanPicturesLeavesTheExtraItemsEmpty) {
    auto* other = MakeInner<SubScroll>(true);
    // Four items are still built, since the count depends on the visible length and not on the
    // number of pictures. Two sprites leave 4 - 2 = 2 items empty.
    other->Init({sprites[0], sprites[1]}, 10, "nestedScrollItem", 1000);
    EXPECT_EQ(other->itemNum, 4);
    int empty = 0;
    for (engine::Transform* child : other->Content()->transform().Children()) {
        if (!child->gameObject().GetComponent<engine::ui::Image>()->GetSprite()) ++empty;
    }
    EXPECT_EQ(empty, 2);
}

TEST_F(RecycledRow, MissingTemplateIsLoggedAndBuildsNothing) {
    testsupport::LogCapture logs(engine::LogType::Error);
    auto* other = MakeInner<SubScroll>(true);
    other->Init(sprites, 10, "noSuchItemTemplate", 1000);
    // Read through other->Content(), which stays empty: no item is created when the template name
    // is unknown.
    EXPECT_EQ(other->Content()->transform().ChildCount(), 0);
    EXPECT_TRUE(logs.Contains("noSuchItemTemplate"));
}

// A swipe receiver inside the outer vertical view's content.
class SwipeDetection : public NestedScroll {
protected:
    SwipeDetection() {
        GameObject* object = engine::ui::CreateUiObject("receiver", &outerContent->gameObject());
        RectTransform::Of(*object)->SetSizeDelta({600, 600});
        object->AddComponent<engine::ui::Image>();
        receiver = object->AddComponent<SwipeReceiver>();
        // Each event only adds to its counter, so a swipe reported twice would show up as 2 and
        // fail.
        receiver->OnSwipeLeft.AddListener([this] { ++left; });
        receiver->OnSwipeRight.AddListener([this] { ++right; });
    }
    SwipeReceiver* receiver = nullptr;
    int left = 0, right = 0;
};

TEST_F(SwipeDetection, QuickSidewaysDragsBecomeSwipes) {
    struct Case {
        const char* name;
        std::vector<float> moves;  // finger x offsets from the press, one a frame
        float restSeconds;         // still before the release
        int left, right;
    };
    // Distances count from where the drag began: the first move, 20 out.
    const Case cases[] = {
        {"110 right, released moving", {20, 60, 130}, 0, 0, 1},
        {"110 left", {-20, -60, -130}, 0, 1, 0},
        {"held 0.4 s before release", {20, 60, 130}, 0.4f, 0, 0},
        {"rested only 0.2 s", {20, 60, 130}, 0.2f, 0, 1},
        {"overshoots and comes back", {20, 180, 130}, 0, 0, 0},
        {"exactly 100 is too short", {20, 60, 120}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        left = right = 0;
        PointerInput::Press(0, centre);
        Frames(1);
        for (float x : c.moves) {
            PointerInput::Move(0, centre + glm::vec2(x, 0));
            Frames(1);
        }
        // The pause is a single long frame without a move. The limit lies between the two cases,
        // as 0.2 s still gives a swipe and 0.4 s does not.
        if (c.restSeconds > 0) Frames(1, c.restSeconds);
        PointerInput::Release(0, centre + glm::vec2(c.moves.back(), 0));
        Frames(1);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
    // None of the sideways drags may have moved the outer view.
    EXPECT_EQ(OuterPos(), glm::vec2(0));
}

TEST_F(SwipeDetection, VerticalDragScrollsTheViewAboveAndIsNoSwipe) {
    PointerInput::Press(0, centre);
    Frames(1);
    // Counted from {20, 20}, the second point is 40 up and the third 180 up, so the handover
    // happens at the third. The finger also ends 130 to the right, far enough for a swipe, yet
    // none may be reported.
    const glm::vec2 path[] = {{20, 20}, {80, 60}, {150, 200}, {150, 300}};
    for (glm::vec2 p : path) {
        PointerInput::Move(0, centre + p);
        Frames(1);
    }
    EXPECT_TRUE(outer->IsDragging());
    PointerInput::Release(0, centre + path[3]);
    Frames(1);
    EXPECT_FALSE(outer->IsDragging());
    // Handed over at the move that passed 50 pixels from where the drag
    // began (20 up): the view follows from there, 200 to 300.
    EXPECT_NEAR(OuterPos().y, 100, 1e-3f);
    EXPECT_EQ(left + right, 0);
}

TEST_F(NestedScroll, DragThresholdFollowsTheScreenDensity) {
    struct Case {
        float dpi;
        int threshold, expected;
    };
    // The threshold scales with density over 160: 10 x 420 / 160 = 26.25, cut to 26.
    const Case cases[] = {
        {160, 10, 10}, {320, 10, 20}, {420, 10, 26},  // truncated
        {480, 0, 0},                                   // no threshold stays none
        {0, 10, 10},                                   // unknown density: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        engine::Screen::SetDpi(c.dpi);
        GameObject* object = GameObject::Create("events");
        auto* events = object->AddComponent<engine::ui::EventSystem>();
        // Must be set before DynamicDragThreshold is added, which rescales the value at once: the
        // result is checked without running a frame.
        events->SetPixelDragThreshold(c.threshold);
        object->AddComponent<DynamicDragThreshold>();
        EXPECT_EQ(events->PixelDragThreshold(), c.expected);
        // Each case gets a fresh object, so no threshold is scaled twice.
        engine::Destroy(object);
    }
}

// Builds rows and category buttons from templates.
class ScrollSetUp : public RecycledRow {
protected:
    ScrollSetUp() {
        for (const bool horizontal : {true, false}) {
            // `horizontal` is captured by value because the template is called long after the loop
            // variable is gone.
            engine::Templates::Register(horizontal ? "hRow" : "vRow", [horizontal](GameObject* parent) {
                GameObject* object = engine::ui::CreateUiObject("row", parent);
                RectTransform::Of(*object)->SetSizeDelta({600, 300});
                // The content starts with no size, so the size checked later can only come from
                // the row's setup.
                RectTransform* content = MakeContent(object, {0, 0});
                auto* scroll = object->AddComponent<SubScroll>();
                scroll->SetContent(content);
                scroll->SetHorizontal(horizontal);
                scroll->SetVertical(!horizontal);
                return object;
            });
        }
        engine::Templates::Register("categoryButton", [](GameObject* parent) {
            GameObject* object = engine::ui::CreateUiObject("button", parent);
            object->AddComponent<engine::ui::Image>();
            object->AddComponent<engine::ui::Button>();
            return object;
        });
        hori = MakeView("hori", {700, 400}, {1000, 1000});
        // The content is three times the view's width, one page per button, which leaves 2100 -
        // 700 = 1400 units to scroll.
        vert = MakeView("vert", {700, 500}, {2100, 500});
        buttons = engine::ui::CreateUiObject("buttons", canvas);
    }
    ScrollRect* MakeView(const std::string& name, glm::vec2 size, glm::vec2 contentSize) {
        GameObject* object = engine::ui::CreateUiObject(name, canvas);
        RectTransform::Of(*object)->SetSizeDelta(size);
        RectTransform* content = MakeContent(object, contentSize);
        return object->AddComponentWith<ScrollRect>([&](ScrollRect& s) { s.SetContent(content); });
    }
    ScrollManager* MakeManager() {
        // Reuses the sprites and the item template of RecycledRow, so that fixture has to be
        // constructed first, as inheritance ensures.
        return GameObject::Create("manager")->AddComponentWith<ScrollManager>([&](ScrollManager& m) {
            m.subScrollHoriTemplate = "hRow";
            m.subScrollVertTemplate = "vRow";
            m.itemTemplate = "nestedScrollItem";
            m.scrollHori = hori;
            m.scrollVert = vert;
            m.sprites = sprites;
            m.categoryButtonTemplate = "categoryButton";
            m.buttonParent = buttons;
        });
    }
    ScrollRect* hori = nullptr;
    ScrollRect* vert = nullptr;
    GameObject* buttons = nullptr;
};

TEST_F(ScrollSetUp, BuildsThreeRowsPerViewAndButtonsThatPageTheSecondView) {
    ScrollManager* manager = MakeManager();
    EXPECT_EQ(ScrollManager::instance, manager);
    Frames(1);
    EXPECT_EQ(hori->Content()->transform().ChildCount(), 3);
    ASSERT_EQ(manager->scrolls.size(), 3u);
    for (const auto& row : manager->scrolls) {
        ASSERT_TRUE(row);
        EXPECT_EQ(row->imageNum, 10);
        EXPECT_FLOAT_EQ(row->displayRange.y, 500);  // the second view's height
        // Ten items of height 300 with nine gaps of 5 between them: 3045.
        EXPECT_FLOAT_EQ(row->Content()->SizeDelta().y, 10 * 300 + 9 * 5);
    }
    ASSERT_EQ(buttons->transform().ChildCount(), 3);
    // Opened only now, so messages from the manager's setup are not mixed with those of the
    // clicks.
    testsupport::LogCapture logs(engine::LogType::Log);
    buttons->transform().GetChild(2)->gameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke();
    const auto logged = [&logs](const std::string& text) {
        const auto& all = logs.Messages();
        // Compares whole messages, so "1" is not satisfied by a longer text that contains the
        // digit.
        return std::find(all.begin(), all.end(), text) != all.end();
    };
    EXPECT_TRUE(logged("1"));
    EXPECT_NEAR(vert->HorizontalNormalizedPosition(), 1.0f, 1e-4f);
    // Button i of three pages to i / 2: the last one goes to 1, the middle one to 0.5, which is
    // 700 of the 1400 units.
    buttons->transform().GetChild(1)->gameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke();
    EXPECT_TRUE(logged("0.5"));
    EXPECT_NEAR(vert->HorizontalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollSetUp, ANewManagerReplacesTheEarlierOne) {
    ScrollManager* first = MakeManager();
    // Taken while the first manager is still alive. The Ref turns false once its object is
    // destroyed, whereas the plain pointer `first` could not be checked afterwards.
    engine::Ref<GameObject> firstObject(&first->gameObject());
    ScrollManager* second = MakeManager();
    Frames(1);
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(ScrollManager::instance, second);
    // Destroying the current manager must also clear the static pointer, or it would dangle into
    // whatever runs next.
    engine::Destroy(&second->gameObject());
    Frames(1);
    EXPECT_EQ(ScrollManager::instance, nullptr);
}

}  // namespace
}  // namespace tesselka::testing
