// Playing the board through the pointer: taps against drags, the touch disc
// around a tap, moving on to the next number, the progress text, the far
// edge of the board, pans, pinches and the find-part hint.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/huegarden/board/board_fixture.h"

namespace {

using hgtest::Region;
using huegarden::GamePanel;
using huegarden::Vec2;

class BoardPlay : public hgtest::BoardTest {
protected:
    std::vector<huegarden::Part>& Parts() { return Board()->CurrentItem()->textureInfo->PartsList; }
};

TEST_F(BoardPlay, AMoveOfTwentyPixelsStillFillsAndALongerOnePans) {
    std::vector<Region> regions = {{0, 1, {200, 60, 60, 255}, 300, 300, 200, 200}, {1, 1, {200, 60, 60, 255}, 600, 300, 200, 200}};
    GamePanel* board = Open(Item(hgtest::RasterPicture(regions)));
    const glm::vec2 a = ScreenOf({400, 400});
    // The move that is too long comes first. At scale 1 the pan bound is 0, so it cannot shift the
    // board, and the second tap starts from the same pixel. A move of exactly 20 still counts as a
    // tap.
    Tap(a, a + glm::vec2(20.5f, 0));
    EXPECT_FALSE(Parts()[0].isColored);
    Tap(a, a + glm::vec2(20.0f, 0));
    EXPECT_TRUE(Parts()[0].isColored);
    EXPECT_EQ(board->CurrentItem()->HistoricalObj()->List_HistoricalColoring, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(board->LabelOf(Parts()[0]), nullptr);
}

TEST_F(BoardPlay, TheTouchDiscFindsASmallRegionNearTheTapButNotFarOff) {
    std::vector<Region> regions = {{0, 1, {200, 60, 60, 255}, 500, 500, 4, 4}, {1, 1, {200, 60, 60, 255}, 900, 900, 4, 4}};
    Open(Item(hgtest::RasterPicture(regions)));
    // Region 0 covers columns 500 to 503. A tap at 527 is 24 columns away, outside the disc of 20
    // pixels, and one at 517 is 14 away, inside it.
    TapPixel({502 + 25, 502});
    EXPECT_FALSE(Parts()[0].isColored);
    TapPixel({502 + 15, 502});
    EXPECT_TRUE(Parts()[0].isColored);
}

TEST_F(BoardPlay, TheDiscTakesTheFirstRegionInScanOrderFromTheLowestRow) {
    // Region 0 lies 3 pixels above the tap, region 1 18 pixels below it:
    // the scan meets region 1 first.
    std::vector<Region> regions = {{0, 1, {200, 60, 60, 255}, 500, 503, 2, 2}, {1, 1, {200, 60, 60, 255}, 500, 482, 2, 2}};
    // Both regions are within 20 pixels of the tap, so distance does not decide: the nearer one
    // loses to the one in a lower row.
    Open(Item(hgtest::RasterPicture(regions)));
    huegarden::Part* hit = Board()->GetTouchPart({500, 500});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->PartId, 1);
}

TEST_F(BoardPlay, ATapOnAnotherNumbersRegionFillsTheSelectedNumbersNeighbourOrNothing) {
    std::vector<Region> regions = {{0, 1, {200, 60, 60, 255}, 100, 100, 10, 10},
                                   {1, 3, {60, 60, 200, 255}, 400, 400, 100, 100},
                                   {2, 1, {200, 60, 60, 255}, 510, 440, 5, 5}};
    Open(Item(hgtest::RasterPicture(regions)));
    ASSERT_EQ(Board()->SelectedColorId(), 1);
    TapPixel({420, 420});  // inside number 3, no number 1 within 20 pixels
    EXPECT_FALSE(Parts()[1].isColored);
    EXPECT_FALSE(Parts()[2].isColored);
    TapPixel({495, 442});  // inside number 3, number 1's region 15 pixels off
    EXPECT_FALSE(Parts()[1].isColored);
    EXPECT_TRUE(Parts()[2].isColored);
}

TEST_F(BoardPlay, FinishingANumberSelectsTheSmallestLeftAndTheLastFillLeavesNone) {
    std::vector<Region> regions = {{0, 1, {200, 60, 60, 255}, 100, 100, 50, 50},
                                   {1, 2, {60, 200, 60, 255}, 300, 100, 50, 50},
                                   {2, 5, {60, 60, 200, 255}, 500, 100, 50, 50}};
    GamePanel* board = Open(Item(hgtest::RasterPicture(regions)));
    // Starting from the middle number shows that the selection then goes to the smallest number
    // left, 1, and not to the next one up, 5.
    Select(2);
    TapPixel({320, 120});
    EXPECT_TRUE(Parts()[1].isColored);
    EXPECT_EQ(board->SelectedColorId(), 1);
    EXPECT_EQ(board->ColorButtons().size(), 2u);
    board->TestDoColor(&Parts()[0]);
    EXPECT_EQ(board->SelectedColorId(), 5);
    board->TestDoColor(&Parts()[2]);
    EXPECT_EQ(board->SelectedColorId(), 0);
    EXPECT_TRUE(board->ColorButtons().empty());
    EXPECT_EQ(board->RemainingText()->GetText(), "0");
}

TEST_F(BoardPlay, ProgressIsTheWholePercentRoundedDown) {
    std::vector<Region> regions;
    for (int i = 0; i < 7; ++i) regions.push_back({i, 1, {200, 60, 60, 255}, 10 + 100 * i, 10, 50, 50});
    GamePanel* board = Open(Item(hgtest::RasterPicture(regions)));
    for (int i = 0; i < 3; ++i) board->TestDoColor(&Parts()[static_cast<std::size_t>(i)]);
    // 3 of 7 is 42.86 percent; rounding to the nearest whole number would show 43.
    EXPECT_EQ(board->ProgressText()->GetText(), "42%");
    EXPECT_EQ(board->CurrentItem()->HistoricalObj()->ColoringProgress, "42%");
}

// The quad's far edge gives texture coordinate 1; its pixel must stay in
// the picture, where the last column and row are 1023.
TEST_F(BoardPlay, TheFarEdgeOfTheBoardIsTheLastPixel) {
    // A coordinate is scaled by 1024 and held at 1023: 0.5 gives 512 and 0.25 gives 256, while 1.0
    // would give 1024, one past the last index.
    EXPECT_EQ(GamePanel::PixelOf({1.0f, 1.0f}), Vec2(1023, 1023));
    EXPECT_EQ(GamePanel::PixelOf({0.0f, 1.0f}), Vec2(0, 1023));
    EXPECT_EQ(GamePanel::PixelOf({0.5f, 0.25f}), Vec2(512, 256));
    // Around this corner the touch disc also reaches past the last row and column, so the scan has
    // to leave out what lies beyond the picture.
    std::vector<Region> regions = {{0, 1, {200, 60, 60, 255}, 1023, 1023, 1, 1}};
    Open(Item(hgtest::RasterPicture(regions)));
    huegarden::Part* hit = Board()->GetTouchPart(GamePanel::PixelOf({1.0f, 1.0f}));
    ASSERT_NE(hit, nullptr);
}

TEST_F(BoardPlay, PansStayWithinTheBoundOfTheScale) {
    GamePanel* board = Open(Item(hgtest::RasterPicture({{0, 1, {200, 60, 60, 255}, 0, 0, 10, 10}})));
    // The expected values fit (scale - 1) * 512, half of what the board gains in size: 2 * 512 =
    // 1024 at scale 3, and 0 at scale 1, where the board cannot be moved.
    EXPECT_FLOAT_EQ(board->PanBound(3.0f), 1024.0f);
    EXPECT_FLOAT_EQ(board->PanBound(1.0f), 0.0f);
    const glm::vec2 a = ScreenOf({512, 512});
    Tap(a, a + glm::vec2(300, 200));
    EXPECT_EQ(board->Board()->AnchoredPosition(), glm::vec2(0, 0));
    board->Board()->transform().SetLocalScale({3, 3, 1});
    // From the left edge of the screen to the right one: more than the bound.
    const glm::vec2 start{20, a.y};
    engine::Input::QueueMouseMove(start);
    Frames(1);
    engine::Input::QueueMouseButton(0, true);
    Frames(1);
    // Ten steps of 105.5 add up to 1055 pixels, 31 more than the bound, so the exact 1024 below
    // shows the clamp and not the length of the drag.
    for (int i = 1; i <= 10; ++i) {
        engine::Input::QueueMouseMove(start + glm::vec2(105.5f * i, 0));
        Frames(1);
    }
    engine::Input::QueueMouseButton(0, false);
    Frames(2);
    EXPECT_FLOAT_EQ(board->Board()->AnchoredPosition().x, 1024.0f);
    // The labels follow.
    EXPECT_EQ(board->LabelBoard()->AnchoredPosition(), board->Board()->AnchoredPosition());
    EXPECT_EQ(board->LabelBoard()->transform().LocalScale(), board->Board()->transform().LocalScale());
}

TEST_F(BoardPlay, APinchZoomsByTheSpreadAndIsHeldBetweenOneAndFifteen) {
    GamePanel* board = Open(Item(hgtest::RasterPicture({{0, 1, {200, 60, 60, 255}, 0, 0, 10, 10}})));
    const glm::vec2 c = ScreenOf({512, 512});
    engine::Input::QueueTouchDown(0, c - glm::vec2(100, 0));
    Frames(1);
    engine::Input::QueueTouchDown(1, c + glm::vec2(100, 0));
    Frames(1);
    // The fingers go from 200 to 500 pixels apart. The 300 gained raise the scale by 3, one unit
    // per 100 pixels: 1 + 300 / 100 = 4.
    engine::Input::QueueTouchMove(0, c - glm::vec2(250, 0));
    engine::Input::QueueTouchMove(1, c + glm::vec2(250, 0));
    Frames(1);
    EXPECT_NEAR(board->Board()->transform().LocalScale().x, 4.0f, 1e-4f);
    // By the same rule a spread of 2900 would give 28, and the later spread of 20 a value far
    // below 1, so both ends of the allowed range are hit.
    engine::Input::QueueTouchMove(0, c - glm::vec2(1450, 0));
    engine::Input::QueueTouchMove(1, c + glm::vec2(1450, 0));
    Frames(1);
    EXPECT_FLOAT_EQ(board->Board()->transform().LocalScale().x, 15.0f);
    engine::Input::QueueTouchMove(0, c - glm::vec2(10, 0));
    engine::Input::QueueTouchMove(1, c + glm::vec2(10, 0));
    Frames(1);
    EXPECT_FLOAT_EQ(board->Board()->transform().LocalScale().x, 1.0f);
    engine::Input::QueueTouchUp(1, c);
    engine::Input::QueueTouchUp(0, c);
    Frames(1);
}

TEST_F(BoardPlay, TheHintZoomsToFitTheRegionOnTheScreen) {
    const glm::vec2 phone{1080, 1920};
    // The expected values are 0.8 of the screen side over the region side, the smaller of the two
    // axes. For 100 by 40 the width decides: 1080 / 100 * 0.8 = 8.64 against 1920 / 40 * 0.8 =
    // 38.4. For 30 by 500 the height does: 1920 / 500 * 0.8 = 3.072. The last case would give 43.2
    // and is held at 15.
    EXPECT_NEAR(GamePanel::HintScale(100, 40, phone), 8.64f, 1e-4f);
    EXPECT_NEAR(GamePanel::HintScale(30, 500, phone), 3.072f, 1e-4f);
    EXPECT_FLOAT_EQ(GamePanel::HintScale(20, 20, phone), 15.0f);
}

TEST_F(BoardPlay, TheHintSpendsAPropAndFliesToTheLastUncolouredRegion) {
    std::vector<Region> regions = {{0, 1, {200, 60, 60, 255}, 800, 800, 100, 40}, {1, 1, {200, 60, 60, 255}, 0, 0, 100, 40}};
    GamePanel* board = Open(Item(hgtest::RasterPicture(regions)));
    root->UpdateNumberOfProps(3 - root->GetNumberOfProps());
    board->StartRoutine(board->FindPart());
    // No frame has run since StartRoutine, so the prop is spent, the text updated and the touches
    // turned off before the routine first waits.
    EXPECT_EQ(root->GetNumberOfProps(), 2);
    EXPECT_EQ(board->PromptsText()->GetText(), "2");
    EXPECT_FALSE(board->IsVisiblePanel());  // touches off while it flies
    Frames(40);
    EXPECT_TRUE(board->IsVisiblePanel());
    EXPECT_NEAR(board->Board()->transform().LocalScale().x, 8.64f, 1e-3f);
    // The lower-left region, brought as near the centre as the bound allows.
    const float bound = board->PanBound(8.64f);
    // The bound is 7.64 * 512 = 3911.68. Centring the region's middle, (50, 20), would take
    // offsets of 462 * 8.64 = 3991.68 and 492 * 8.64 = 4250.88. Both exceed the bound, so the view
    // stops at it in each direction.
    EXPECT_NEAR(board->Board()->AnchoredPosition().x, bound, 1e-2f);
    EXPECT_NEAR(board->Board()->AnchoredPosition().y, bound, 1e-2f);
}

TEST_F(BoardPlay, WithoutPropsTheHintShowsAPlusAndSpendsNothing) {
    GamePanel* board = Open(Item(hgtest::RasterPicture({{0, 1, {200, 60, 60, 255}, 0, 0, 10, 10}})));
    root->UpdateNumberOfProps(-root->GetNumberOfProps());
    // The event makes the board show the changed count, and 0 appears as a plus.
    root->SendEvent(huegarden::MethodName::UpdateTapBarTopUI, {});
    EXPECT_EQ(board->PromptsText()->GetText(), "+");
    // With no prop left the routine gives up at once: the count stays at 0 instead of going
    // negative, touches stay on and the view does not move.
    board->StartRoutine(board->FindPart());
    EXPECT_EQ(root->GetNumberOfProps(), 0);
    EXPECT_TRUE(board->IsVisiblePanel());
    EXPECT_EQ(board->Board()->transform().LocalScale().x, 1.0f);
}

}  // namespace
