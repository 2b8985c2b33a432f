// The filter window over a finished work: the strip in its order, the
// overlay and name of the chosen filter, the framing by zoom and pan with
// its clamps, the pinch, and what OK and closing keep in the work.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/library/FilterElement.h"
#include "src/library/FilterWIndowInputReceiver.h"
#include "src/ui/PositScrollRect.h"
#include "tests/library/finishing_fixture.h"

namespace {

using namespace finishingtest;

// One step of a 60 Hz screen, so Frames(12, kFrame) runs 0.2 s and Frames(60, kFrame) one second.
// Those runs come on top of the 20 frames that OpenFilterWindow has already spent.
constexpr float kFrame = 1.0f / 60.0f;
// The picture's centre on the 540 x 960 screen.
constexpr glm::vec2 kPictureCentre{270.0f, 632.0f};

// Compares side by side with a small tolerance, because the framings come out of float divisions
// such as 1 / 1.1 and need not be bit-equal to the expected value.
void ExpectRect(const engine::Rect& actual, const engine::Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.width, expected.width, 1e-5f);
    EXPECT_NEAR(actual.height, expected.height, 1e-5f);
}

// Adds nothing to FinishingTest but a suite name of its own. Each test gets a newly built scene,
// strip and service table from the fixture's constructor.
class FilterWindowTest : public FinishingTest {};

TEST_F(FilterWindowTest, TheStripMovesTheSecondFilterLastAndTheWorksIdPicksFromTheStrip) {
    // FilterId 3 is the strip's last place: the list's second entry, T1.
    FilterWindow* window = OpenFilterWindow(CatWork(true, 3));
    ASSERT_NE(window, nullptr);
    const auto& elements = window->FilterElements();
    ASSERT_EQ(elements.size(), 4u);
    // The first list entry has a null texture, and the window stands its own m_emptyFilter in for
    // it.
    const std::shared_ptr<engine::Texture2D> shown[] = {window->m_emptyFilter, t2, t3, t1};
    // These are list numbers, not places in the strip: place 1 holds list entry 2, and place 3
    // holds entry 1.
    const int indexes[] = {0, 2, 3, 1};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        // Stops the test before the next lines dereference a missing element.
        ASSERT_NE(elements[i].Get(), nullptr);
        EXPECT_EQ(elements[i]->m_image->GetTexture(), shown[i]);
        EXPECT_EQ(elements[i]->FilterIndex, indexes[i]);
    }
    // CurrentIndex is a place in the strip, so it equals the work's id 3, while the element at
    // that place carries FilterIndex 1.
    EXPECT_EQ(window->CurrentIndex(), 3);
    EXPECT_TRUE(window->m_filterImage->Enabled());
    EXPECT_EQ(window->m_filterImage->GetTexture(), t1);
    // Once per cell of the 4 x 4 picture.
    EXPECT_EQ(window->m_filterImage->GetMaterial()->GetFloat("RepeatX"), 4.0f);
    EXPECT_EQ(window->m_filterImage->GetMaterial()->GetFloat("RepeatY"), 4.0f);
    // The picture with the work's paint over it.
    EXPECT_EQ(window->m_image->GetTexture(), services.pictures["cat"]);
    EXPECT_NE(window->m_image->GetMaterial()->GetTexture("_ResTex"), nullptr);

    // The empty entry: no overlay and no name.
    window->OnSelectIndexHandler(0);
    // Place 0 switches the overlay off instead of drawing the empty entry's texture over the
    // picture.
    EXPECT_FALSE(window->m_filterImage->Enabled());
    EXPECT_EQ(window->m_filterName->GetText(), "");
}

TEST_F(FilterWindowTest, TheNameIsTheFiltersLocalizedNameAlsoWhenThePictureArrivesLater) {
    // The fixture resets the localization manager, so the English table must be in place before a
    // window looks up a name. With it the key "filter_wood" reads as "Wood".
    LoadStringTable();
    // Has to be set before opening, since opening is what requests the picture. From here on the
    // table keeps the request until Answer is called.
    services.deferred = true;
    FilterWindow* window = OpenFilterWindow(CatWork(true, 3));
    ASSERT_NE(window, nullptr);
    // The picture has not been answered at this point, so the name cannot depend on its arrival.
    // The second check shows that the arrival does not wipe it either.
    EXPECT_EQ(window->m_filterName->GetText(), "Wood");
    ASSERT_TRUE(services.Answer("cat", true, services.pictures["cat"]));
    EXPECT_EQ(window->m_filterName->GetText(), "Wood");
}

TEST_F(FilterWindowTest, ZoomAndPanFrameThePictureInsideItsEdges) {
    // One gesture. For Scroll, a is the number of wheel notches; for Pinch, it is the factor
    // applied to the current zoom; for Drag, a and b are the x and y movement in pixels. Only Drag
    // reads b.
    struct Step {
        enum Kind { Scroll, Pinch, Drag } kind;
        float a = 0, b = 0;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        // The visible part of the picture in texture coordinates, with y growing upward. The whole
        // picture is {0, 0, 1, 1}, and zoom z shows a square of side 1 / z.
        engine::Rect expected;
    };
    // The side after one notch, about 0.909. Centred, its lower left corner lies at 0.5 - 0.4545 =
    // 0.0455.
    const float w11 = 1.0f / 1.1f;
    // The canvas is 540 pixels wide; at zoom 2 the rectangle is 0.5 wide.
    const Case cases[] = {
        {"a wheel notch zooms by 1.1 about the centre", {{Step::Scroll, 1}}, {0.5f - w11 / 2, 0.5f - w11 / 2, w11, w11}},
        {"a pinch by 2", {{Step::Pinch, 2}}, {0.25f, 0.25f, 0.5f, 0.5f}},
        {"past the largest zoom stops there", {{Step::Pinch, 10}}, {0.375f, 0.375f, 0.25f, 0.25f}},
        {"a wheel turn too large to count stops at the largest zoom too",
         {{Step::Scroll, 1000}},
         {0.375f, 0.375f, 0.25f, 0.25f}},
        {"zooming out stops at the whole picture", {{Step::Pinch, 2}, {Step::Pinch, 0.1f}}, {0, 0, 1, 1}},
        {"a drag moves the picture with the finger",
         {{Step::Pinch, 2}, {Step::Drag, 54, -27}},
         {0.25f - 54 * 0.5f / 540, 0.25f + 27 * 0.5f / 540, 0.5f, 0.5f}},
        {"a pan toward the right edge stops at it", {{Step::Pinch, 2}, {Step::Drag, -1000, 0}}, {0.5f, 0.25f, 0.5f, 0.5f}},
        {"and toward the bottom edge", {{Step::Pinch, 2}, {Step::Drag, 0, 1000}}, {0.25f, 0.0f, 0.5f, 0.5f}},
        {"zooming out near an edge stays inside",
         {{Step::Pinch, 2}, {Step::Drag, -1000, 0}, {Step::Pinch, 0.8f}},
         {1.0f - 0.625f, 0.5f - 0.3125f, 0.625f, 0.625f}},
    };
    // Zoom and pan add up over the steps, so each case opens the window on a new work. In the last
    // case the zoom is 2 * 0.8 = 1.6 and the side 0.625. About the centre x = 0.75 the rectangle
    // would run from 0.4375 to 1.0625, so it is pushed back to start at 0.375.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FilterWindow* window = OpenFilterWindow(CatWork(), 4.0f);
        ASSERT_NE(window, nullptr);
        for (const Step& step : c.steps) {
            // A turn of 1000 notches asks for 1.1 to the power 1000, about 2.5e41, which is beyond
            // the range of a float. The result still has to be the largest zoom 4, with side 0.25
            // and corner 0.375.
            if (step.kind == Step::Scroll) window->OnScrolledImageHandler(step.a);
            if (step.kind == Step::Pinch) window->OnZoomedImageHandler(step.a);
            // At zoom 2 a drag of 54 pixels shifts the rectangle by 54 * 0.5 / 540 = 0.05. The
            // sign is reversed, because moving the picture right uncovers what lies to its left: x
            // goes from 0.25 to 0.20.
            if (step.kind == Step::Drag) window->OnImageDraggedHandler({step.a, step.b});
        }
        ExpectRect(window->Framing(), c.expected);
        // The overlay must use the same rectangle as the picture, or the filter's cells would
        // slide off the picture's cells while zooming.
        ExpectRect(window->m_filterImage->UvRect(), c.expected);
        EXPECT_GE(window->CurrentZoom(), 1.0f);
        EXPECT_LE(window->CurrentZoom(), 4.0f);
    }
}

// The pinch factor is the new finger distance over the old one. A start distance of zero would
// make that a division by zero, so the first distance above zero has to become the base without
// zooming.
TEST_F(FilterWindowTest, APinchThatStartsWithBothFingersOnOnePointLeavesTheFramingAlone) {
    std::shared_ptr<SavedWorkData> work = CatWork();
    FilterWindow* window = OpenFilterWindow(work, 4.0f);
    ASSERT_NE(window, nullptr);
    Frames(12, kFrame);  // slid in
    int zooms = 0;
    // Counts the zoom events themselves, since an event with factor 1 would leave the framing as
    // it is and go unnoticed by the rectangle check.
    window->m_inputReceiver->OnZoomed.AddListener([&zooms](float) { ++zooms; });

    engine::Input::QueueTouchDown(0, kPictureCentre);
    engine::Input::QueueTouchDown(1, kPictureCentre);
    Frames(2, kFrame);
    // Still on one point, then apart.
    engine::Input::QueueTouchMove(0, kPictureCentre + glm::vec2(0.0f, 0.0f));
    engine::Input::QueueTouchMove(1, kPictureCentre);
    Frames(1, kFrame);
    // The distance goes from 0 to 20 pixels here. This frame sets the base for later ratios and
    // must not report a zoom.
    engine::Input::QueueTouchMove(1, kPictureCentre + glm::vec2(20.0f, 0.0f));
    Frames(1, kFrame);
    // Makes sure the two touches were taken as a pinch; otherwise the untouched framing below
    // would prove nothing.
    EXPECT_EQ(window->m_inputReceiver->CurrentTapState(), FilterWIndowInputReceiver::TapState::Multitouch);
    ExpectRect(window->Framing(), {0, 0, 1, 1});
    EXPECT_EQ(window->CurrentZoom(), 1.0f);

    // From there on the pinch zooms by the ratio of the distances.
    engine::Input::QueueTouchMove(1, kPictureCentre + glm::vec2(40.0f, 0.0f));
    Frames(1, kFrame);
    // One event in all: 40 / 20 = 2 from the last move, none from the frames at distance 0 or from
    // the one that set the base.
    EXPECT_EQ(zooms, 1);
    EXPECT_NEAR(window->CurrentZoom(), 2.0f, 1e-4f);
    engine::Input::QueueTouchUp(1, kPictureCentre + glm::vec2(40.0f, 0.0f));
    engine::Input::QueueTouchUp(0, kPictureCentre);
    Frames(2, kFrame);

    window->OkButtonClick();
    ASSERT_TRUE(work->UvRect().has_value());
    // An infinite or NaN factor would end up in the stored work, so each side is checked after OK
    // has written the framing.
    for (float v : {work->UvRect()->X, work->UvRect()->Y, work->UvRect()->Width, work->UvRect()->Height}) {
        EXPECT_TRUE(std::isfinite(v));
    }
    // Zoom 2 leaves half of the picture visible.
    EXPECT_NEAR(work->UvRect()->Width, 0.5f, 1e-4f);
}

TEST_F(FilterWindowTest, OkStoresTheFramingAndFilterAndOpensTheShareWindowOverIt) {
    std::shared_ptr<SavedWorkData> work = CatWork(true, 1);
    FilterWindow* window = OpenFilterWindow(work);
    ASSERT_NE(window, nullptr);
    // The work starts with filter 1, so the 2 found later can only come from this choice. It is
    // the place in the strip that gets stored: the element there has FilterIndex 3.
    window->OnSelectIndexHandler(2);
    window->OkButtonClick();
    ASSERT_TRUE(work->UvRect().has_value());
    // Without any zoom or pan, OK still stores an explicit rectangle for the whole picture.
    EXPECT_EQ(*work->UvRect(), SerializableRect(0, 0, 1, 1));
    EXPECT_EQ(work->FilterId(), 2);
    const auto opened = manager->OpenedWindows();
    // The filter window stays open and active beneath the share window, which holds the same work
    // object and not a copy.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], window);
    auto* share = dynamic_cast<ShareWindow*>(opened[1]);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->SavedWork(), work);
    EXPECT_TRUE(window->gameObject().ActiveSelf());
    // One click in total for opening, choosing a filter and pressing OK.
    EXPECT_EQ(services.clicks, 1);
}

TEST_F(FilterWindowTest, ClosingKeepsTheChosenFilterButNotTheFraming) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        std::shared_ptr<SavedWorkData> work = CatWork(true, 1);
        // Copied before the window can touch the work. It is an optional, so the comparison also
        // holds for a work that has no framing.
        const std::optional<SerializableRect> framingBefore = work->UvRect();
        FilterWindow* window = OpenFilterWindow(work);
        ASSERT_NE(window, nullptr);
        window->OnSelectIndexHandler(3);
        window->OnZoomedImageHandler(2.0f);
        // The key goes through the input queue and is held for one frame, after the window has had
        // time to slide in. The button's handler is called directly.
        if (backKey) {
            Frames(12, kFrame);
            engine::Input::QueueKey(engine::KeyCode::Escape, true);
            Frames(1, kFrame);
            engine::Input::QueueKey(engine::KeyCode::Escape, false);
        } else {
            window->CloseButtonClick();
        }
        // Closing is animated, so the window is checked for being inactive after another 0.2 s.
        Frames(12, kFrame);
        EXPECT_EQ(work->FilterId(), 3);
        // The zoom by 2 changed the window's own framing, which closing drops; only OK writes it
        // to the work.
        EXPECT_EQ(work->UvRect(), framingBefore);
        EXPECT_FALSE(window->gameObject().ActiveSelf());
        EXPECT_EQ(manager->OpenedWindowsCount(), 0);
    }
}

TEST_F(FilterWindowTest, ThumbnailsShrinkAndDarkenAwayFromTheCentre) {
    FilterWindow* window = OpenFilterWindow(CatWork());
    ASSERT_NE(window, nullptr);
    struct Case {
        float scale, maxScale, side, dark;
    };
    // The side is 150 * min(scale / maxScale, 1) and the darkness is one minus that ratio. For 1.0
    // of 1.4 the ratio is 0.714, giving a side of 107.1 and an alpha of 0.286. The last row has
    // ratio 2, which is capped at 1.
    const Case cases[] = {{1.4f, 1.4f, 150.0f, 0.0f}, {0.7f, 1.4f, 75.0f, 0.5f}, {1.0f, 1.4f, 150.0f / 1.4f, 1.0f - 1.0f / 1.4f},
                          {2.8f, 1.4f, 150.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        window->OnScaleHandler(2, c.scale, c.maxScale);
        FilterElement* element = window->FilterElements()[2].Get();
        const glm::vec2 size = engine::ui::RectTransform::Of(element->gameObject())->SizeDelta();
        EXPECT_NEAR(size.x, c.side, 1e-3f);
        EXPECT_NEAR(size.y, c.side, 1e-3f);
        // The layout element must carry the same width as the rectangle, as the size is kept in
        // both places.
        EXPECT_NEAR(element->m_layoutElement->PreferredWidth(), c.side, 1e-3f);
        EXPECT_NEAR(element->m_layoutElement->MinWidth(), c.side, 1e-3f);
        EXPECT_NEAR(element->m_dark->GetColor().a, c.dark, 1e-3f);
    }
    // Outside the strip: nothing to scale, nothing breaks.
    window->OnScaleHandler(4, 1.0f, 1.4f);
    window->OnScaleHandler(-1, 1.0f, 1.4f);
}

TEST_F(FilterWindowTest, OnlyANewPlaceInsideTheStripVibrates) {
    FilterWindow* window = OpenFilterWindow(CatWork(true, 1));
    ASSERT_NE(window, nullptr);
    // Selecting place 1 below counts as no change only if the strip really starts there.
    ASSERT_EQ(window->CurrentIndex(), 1);
    const int before = finishing.vibrations;
    // The current place, one below the first, one past the last of the four, and far outside.
    for (int index : {1, -1, 4, 100}) window->OnSelectIndexHandler(index);
    EXPECT_EQ(finishing.vibrations, before);
    EXPECT_EQ(window->CurrentIndex(), 1);
    window->OnSelectIndexHandler(2);
    EXPECT_EQ(finishing.vibrations, before + 1);
    // A later confirmation in the same visit keeps the place: no second vibration.
    window->OnSelectIndexHandler(2);
    EXPECT_EQ(finishing.vibrations, before + 1);
}

TEST_F(FilterWindowTest, ATapOnAThumbnailMovesTheStripThereUnlessTheStripIsBeingDragged) {
    FilterWindow* window = OpenFilterWindow(CatWork(true, 0));
    ASSERT_NE(window, nullptr);
    Frames(12, kFrame);
    PositScrollRect* strip = window->m_positScrollRect.Get();
    ASSERT_EQ(strip->CurrentIndex(), 0);

    // A drag on the strip is under way.
    const glm::vec2 onStrip{270.0f, 110.0f};
    engine::ui::PointerInput::Press(0, onStrip);
    Frames(1, kFrame);
    // The pointer moves in two steps of 6 pixels, a frame apart, so that the strip takes the press
    // for a drag. The assertion on Moving confirms it before the tap is tried.
    engine::ui::PointerInput::Move(0, onStrip + glm::vec2(-6.0f, 0.0f));
    Frames(1, kFrame);
    engine::ui::PointerInput::Move(0, onStrip + glm::vec2(-12.0f, 0.0f));
    Frames(1, kFrame);
    ASSERT_TRUE(strip->Moving());
    window->OnFilterClickHandler(window->FilterElements()[3].Get());
    // Back to the starting point before the release, so that the drag itself cannot carry the
    // strip to another place and hide what the tap did.
    engine::ui::PointerInput::Move(0, onStrip);
    Frames(1, kFrame);
    engine::ui::PointerInput::Release(0, onStrip);
    // A full second, so that a glide wrongly started by the tap would have arrived by the time of
    // the checks.
    Frames(60, kFrame);
    EXPECT_EQ(strip->CurrentIndex(), 0);
    EXPECT_EQ(window->CurrentIndex(), 0);

    // Without a drag the strip glides to it and selects it.
    window->OnFilterClickHandler(window->FilterElements()[3].Get());
    Frames(60, kFrame);
    EXPECT_EQ(strip->CurrentIndex(), 3);
    EXPECT_EQ(window->CurrentIndex(), 3);
    EXPECT_EQ(window->m_filterImage->GetTexture(), t1);
}

}  // namespace
