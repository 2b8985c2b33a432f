/*
 * Checks how pointer input finds its target and which events that target receives. The fixture
 * makes an event system and a canvas; tests put recorders or buttons on images, feed in presses,
 * moves, releases and wheel steps, and compare the recorded names as one string. That string makes
 * the order of events part of each expectation. Recorders keep adding to their history, so tests
 * clear it where an earlier gesture would blur the next check.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Component;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::EventSystem;
using engine::ui::Image;
using engine::ui::PointerEventData;
using uitest::GameObject;

// Writes down every pointer event it gets.
class Recorder : public Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IPointerClickHandler,
                 public engine::ui::IBeginDragHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IEndDragHandler,
                 public engine::ui::IScrollHandler {
public:
    std::vector<std::string> events;
    std::vector<glm::vec2> dragDeltas;
    // Kept apart from the deltas, to show where the pointer was when the drag was recognised,
    // which is not where it was pressed.
    glm::vec2 beginPosition{0.0f};
    glm::vec2 scroll{0.0f};
    // Starts at a value that no test uses as a pointer id, so a missing event can't pass for a
    // match.
    int lastPointer = -100;

    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(PointerEventData& d) override {
        beginPosition = d.position;
        Note("begin", d);
    }
    void OnDrag(PointerEventData& d) override {
        // Collected rather than overwritten, since the tests check the movement of single steps.
        dragDeltas.push_back(d.delta);
        Note("drag", d);
    }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }
    void OnScroll(PointerEventData& d) override {
        scroll = d.scrollDelta;
        Note("scroll", d);
    }
    std::string Joined() const {
        std::string s;
        // The space goes in front of all but the first name, so the result has none at either end.
        for (const auto& e : events) s += (s.empty() ? "" : " ") + e;
        return s;
    }

private:
    // Shared by all handlers, so the name and the pointer id are recorded together.
    void Note(const char* what, const PointerEventData& d) {
        events.emplace_back(what);
        lastPointer = d.pointerId;
    }
};

class EventRouting : public uitest::UiTest {
protected:
    EventRouting() {
        events = MakeEventSystem();
        canvas = MakeCanvas();
    }
    // The recorder goes on the image's own object, so the graphic that is hit and the handler are
    // the same object.
    Recorder* RecorderOn(Image* image) { return image->gameObject().AddComponent<Recorder>(); }
    EventSystem* events;
    engine::ui::Canvas* canvas;
    const glm::vec2 centre{540, 960};
};

TEST_F(EventRouting, TheTopmostGraphicTakesTheTap) {
    Recorder* below = RecorderOn(MakeImage("below", &canvas->gameObject(), {300, 300}));
    // Spans x 490 to 790, over the lower image's 390 to 690. The centre at 540 lies in both, and
    // the later sibling is on top.
    Recorder* above = RecorderOn(MakeImage("above", &canvas->gameObject(), {300, 300}, {100, 0}));
    Tap(centre);
    EXPECT_EQ(above->Joined(), "down up click");
    EXPECT_TRUE(below->events.empty());

    // Outside the upper graphic the lower one is hit.
    Tap(centre - glm::vec2(120, 0));
    EXPECT_EQ(below->Joined(), "down up click");

    // Moving the lower one last in its parent puts it on top.
    below->transform().SetAsLastSibling();
    below->events.clear();
    above->events.clear();
    Tap(centre);
    EXPECT_EQ(below->Joined(), "down up click");
    EXPECT_TRUE(above->events.empty());
}

TEST_F(EventRouting, CanvasesAreHitInReverseSortingOrder) {
    Recorder* onBase = RecorderOn(MakeImage("base", &canvas->gameObject(), {300, 300}));
    engine::ui::Canvas* popup = MakeCanvas("Popup", 10);
    Recorder* onPopup = RecorderOn(MakeImage("popup", &popup->gameObject(), {300, 300}));
    // Made before the popup canvas, but sorted below it.
    canvas->SetSortingOrder(5);
    Tap(centre);
    // 10 is sorted above 5, so the popup takes the tap.
    EXPECT_EQ(onPopup->Joined(), "down up click");
    EXPECT_TRUE(onBase->events.empty());

    // Now above the popup's 10. The order is read at the time of the tap, not fixed when the
    // canvas is made.
    canvas->SetSortingOrder(20);
    Tap(centre);
    EXPECT_EQ(onBase->Joined(), "down up click");

    // A disabled canvas takes no hits at all.
    canvas->SetEnabled(false);
    onPopup->events.clear();
    Tap(centre);
    EXPECT_EQ(onPopup->Joined(), "down up click");
}

TEST_F(EventRouting, GraphicsThatTakeNoHitsLetThePointerThrough) {
    Recorder* below = RecorderOn(MakeImage("below", &canvas->gameObject(), {300, 300}));
    // Covers the image below completely and has no handler of its own.
    Image* overlay = MakeImage("overlay", &canvas->gameObject(), {300, 300});
    overlay->SetRaycastTarget(false);
    Tap(centre);
    EXPECT_EQ(below->Joined(), "down up click");

    overlay->SetRaycastTarget(true);
    auto* group = overlay->gameObject().AddComponent<CanvasGroup>();
    // The graphic is a raycast target again, so this time the group alone lets the pointer
    // through.
    group->SetBlocksRaycasts(false);
    below->events.clear();
    Tap(centre);
    EXPECT_EQ(below->Joined(), "down up click");

    // Now the overlay stops the tap. Having no handler doesn't pass it on: the search climbs to
    // parents, and the image below is a sibling.
    group->SetBlocksRaycasts(true);
    below->events.clear();
    Tap(centre);
    EXPECT_TRUE(below->events.empty());
}

TEST_F(EventRouting, AMaskStopsHitsOutsideItsRectangle) {
    Image* mask = MakeImage("mask", &canvas->gameObject(), {100, 100});
    // With the mask's own graphic out of the way, hits can come from the child alone.
    mask->SetRaycastTarget(false);
    mask->gameObject().AddComponent<engine::ui::RectMask>();
    Recorder* inside = RecorderOn(MakeImage("wide", &mask->gameObject(), {600, 100}));
    // x 740 lies inside the child, which reaches from 240 to 840, but outside the mask, which ends
    // at 590. The next tap at 580 is inside both.
    Tap(centre + glm::vec2(200, 0));
    EXPECT_TRUE(inside->events.empty());
    Tap(centre + glm::vec2(40, 0));
    EXPECT_EQ(inside->Joined(), "down up click");
}

TEST_F(EventRouting, TheNearestHandlerAboveTheHitGetsTheEvent) {
    Image* panel = MakeImage("panel", &canvas->gameObject(), {400, 400});
    auto* button = panel->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    // The icon lies over the panel's centre and takes the hit, but has no click handler, so the
    // click climbs to the button on its parent.
    Image* icon = MakeImage("icon", &panel->gameObject(), {100, 100});
    (void)icon;
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouting, MovementBelowTheDragThresholdStillClicks) {
    Recorder* r = RecorderOn(MakeImage("target", &canvas->gameObject(), {400, 400}));
    Press(centre);
    Frames(1);
    Move(centre + glm::vec2(6, 6));  // 8.5 px, under the 10 px threshold
    Frames(1);
    // Released where it last moved to, so no extra movement is added at the end.
    Release(centre + glm::vec2(6, 6));
    Frames(1);
    EXPECT_EQ(r->Joined(), "down up click");
}

TEST_F(EventRouting, DragBeginsPastTheThresholdAndReportsPositionDeltaAndPointer) {
    Recorder* r = RecorderOn(MakeImage("target", &canvas->gameObject(), {600, 600}));
    // Pointer 3 is used throughout this gesture, to show that its id reaches the handlers.
    Press(centre, 3);
    Frames(1);
    Move(centre + glm::vec2(0, 8), 3);
    Frames(1);
    // After 8 pixels the drag has not begun, and nothing is reported for the movement so far.
    EXPECT_EQ(r->Joined(), "down");
    Move(centre + glm::vec2(0, 14), 3);
    Frames(1);
    Move(centre + glm::vec2(0, 40), 3);
    Frames(1);
    Release(centre + glm::vec2(0, 40), 3);
    Frames(1);
    // A drag taken by the same object that took the press still ends in a click.
    EXPECT_EQ(r->Joined(), "down begin drag drag up click end");
    EXPECT_EQ(r->lastPointer, 3);
    // The position is where the threshold was passed, 14 pixels up, not the point of the press.
    EXPECT_EQ(r->beginPosition, centre + glm::vec2(0, 14));
    ASSERT_EQ(r->dragDeltas.size(), 2u);
    // Deltas count from the previous move, not from the press: 14 - 8 = 6, then 40 - 14 = 26.
    EXPECT_EQ(r->dragDeltas[0], glm::vec2(0, 6));
    EXPECT_EQ(r->dragDeltas[1], glm::vec2(0, 26));

    // Without a threshold a single pixel is enough to begin a drag.
    events->SetPixelDragThreshold(0);
    r->events.clear();
    Drag(centre, centre + glm::vec2(1, 0), 1);
    EXPECT_EQ(r->Joined(), "down begin drag up click end");
}

TEST_F(EventRouting, ADragTakenByAParentCancelsTheChildsClick) {
    Recorder* list = RecorderOn(MakeImage("list", &canvas->gameObject(), {600, 600}));
    // The button handles presses and clicks but not drags; the list drags.
    Image* item = MakeImage("item", &list->gameObject(), {200, 200});
    auto* button = item->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    Drag(centre, centre + glm::vec2(0, 50), 5);
    // The press went to the button, and the drag climbed past it to the list. Once the list drags,
    // the release must not click the button, or scrolling a list would trigger its items.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
    // There is no down or up, because the button took the press. Five steps give five drags, so
    // the drag began on the first step.
    EXPECT_EQ(list->Joined(), "begin drag drag drag drag drag end");
}

TEST_F(EventRouting, SwitchedOffTheUiIgnoresPointersAndEndsWhatWasInProgress) {
    Recorder* r = RecorderOn(MakeImage("target", &canvas->gameObject(), {600, 600}));
    events->SetEnabled(false);
    Tap(centre);
    EXPECT_TRUE(r->events.empty());
    // While switched off, the system is not offered as the current one either.
    EXPECT_EQ(EventSystem::Current(), nullptr);

    events->SetEnabled(true);
    // The pointer is left held down, so a press and a drag are both open when the system is
    // switched off.
    Drag(centre, centre + glm::vec2(0, 60), 3, /*release=*/false);
    EXPECT_EQ(r->Joined(), "down begin drag drag drag");
    events->SetEnabled(false);
    // No frame runs in between: switching off closes the gesture at once, with up and end but
    // without a click, so handlers aren't left waiting.
    EXPECT_EQ(r->Joined(), "down begin drag drag drag up end");

    // The release of the old press, after switching on again, does nothing.
    events->SetEnabled(true);
    r->events.clear();
    // The press this belongs to is already closed, so the release must not bring a second up or a
    // late click.
    Release(centre + glm::vec2(0, 60));
    Frames(1);
    EXPECT_TRUE(r->events.empty());
    Tap(centre);
    EXPECT_EQ(r->Joined(), "down up click");
}

TEST_F(EventRouting, ACancelledPointerNeverClicks) {
    Recorder* r = RecorderOn(MakeImage("target", &canvas->gameObject(), {600, 600}));
    Press(centre);
    Frames(1);
    // Pointer 0 is the one Press uses when no id is given. Its handler still gets the up, so it
    // can drop its pressed state, but no click follows.
    engine::ui::PointerInput::Cancel(0);
    Frames(1);
    EXPECT_EQ(r->Joined(), "down up");
}

TEST_F(EventRouting, TheWheelScrollsWhatIsUnderThePointer) {
    Recorder* r = RecorderOn(MakeImage("target", &canvas->gameObject(), {600, 600}));
    engine::ui::PointerInput::Scroll(centre, {0, 2});
    Frames(1);
    EXPECT_EQ(r->Joined(), "scroll");
    EXPECT_EQ(r->scroll, glm::vec2(0, 2));
    // The target spans x 240 to 840 and y 660 to 1260, so (10, 10) misses it and the record stays
    // at one scroll.
    engine::ui::PointerInput::Scroll({10, 10}, {0, 2});
    Frames(1);
    EXPECT_EQ(r->Joined(), "scroll");
}

TEST_F(EventRouting, RaycastAllListsHitsTopmostFirst) {
    MakeImage("a", &canvas->gameObject(), {300, 300});
    MakeImage("b", &canvas->gameObject(), {300, 300});
    engine::ui::Canvas* top = MakeCanvas("Top", 1);
    MakeImage("c", &top->gameObject(), {300, 300});
    // Plain images without handlers are listed too. The higher canvas comes first, and within one
    // canvas the later sibling precedes the earlier one.
    const auto hits = events->RaycastAll(centre);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->Name(), "c");
    EXPECT_EQ(hits[1].object->Name(), "b");
    EXPECT_EQ(hits[2].object->Name(), "a");
}

}  // namespace
