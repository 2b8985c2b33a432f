// The 3D rules over a model's cubes: counts per number, the reports the
// palette follows, completion and its save, restored progress (and flags
// that belong to another model), the bulb, the number fade, and palettes
// whose used colours repeat or hold transparent black.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/workbook3d/VoxBoardFixture.h"

namespace {

using engine::Color;
using tesselka::GameController;
using tesselka::Loader3D;
using tesselka::VoxCubeItem;
using namespace voxtest;

// Loads small voxel models through the fixture, colors their cubes as a player would and checks
// what GameController counts, reports and saves. Load builds the controller, the cubes and the
// palette; UpdateColors then starts a new work or restores the keeper's saved flags. Listen has to
// come before UpdateColors when a test wants the reports made during a restore. Tap stands in for
// the tap handler, and the fake keeper's call list shows the order of starting, completing and
// saving.
const int kHighlighted = engine::Shader::PropertyToID("_Highlighted");

// Default palette: index 2 is (1, 1, 0.8), index 3 is (1, 1, 0.6).
const Color kOne{1, 1, 0.8f, 1};
const Color kTwo{1, 1, 0.6f, 1};

// A row of five cubes: numbers 1, 2, 1, 2, 1 in cube order.
Bytes FiveCubes() {
    // The fourth value of each voxel picks its palette entry, 2 for kOne and 3 for kTwo. The
    // numbers the player sees are 1 and 2, counted over the used colours only.
    return File(Concat({Size(5, 1, 1), Xyzi({{0, 0, 0, 2}, {1, 0, 0, 3}, {2, 0, 0, 2}, {3, 0, 0, 3}, {4, 0, 0, 2}})}));
}

// Adds to the board fixture a recorder for the controller's events and a tap that follows the same
// steps as the game, so tests can compare whole report sequences.
class GameControllerTest : public VoxBoardTest {
protected:
    // Records every report in order.
    void Listen() {
        // Only "left" carries a count; the other kinds store 0 so that reports can be compared as
        // whole values.
        controller->OnCountLeft.AddListener([this](Color c, int n) { reports.push_back({"left", c, n}); });
        controller->OnPaintedPixel.AddListener([this](Color c) { reports.push_back({"painted", c, 0}); });
        controller->OnColorComplete.AddListener([this](Color c) { reports.push_back({"complete", c, 0}); });
        controller->OnComplete.AddListener([this] {
            reports.push_back({"done", {}, 0});
            // A copy of the keeper's calls at this moment separates what happened before the
            // completion event from what followed it.
            callsAtDone = keeper.calls;
        });
    }
    // What the tap handler does with a tap on a cube.
    int Tap(std::size_t i) {
        const int result = Cube(i).TochCubeItem();
        // Only a cube colored by this very tap is counted and flagged. A cube that was already
        // colored, or whose number is not selected, must not lower the count a second time.
        if (result == VoxCubeItem::kColored) {
            controller->OnCubeColored(Cube(i).ColorIndex, true);
            controller->SetCubeItemProgress(Cube(i));
        }
        return result;
    }
    // Cubes of this number still to be colored, not the total.
    int Count(int number) const { return record->ColorsCount().at(number); }

    // The defaulted comparison covers kind, colour and count, so comparing two vectors of reports
    // also checks their order.
    struct Report {
        std::string kind;
        Color color;
        int count;
        friend bool operator==(const Report&, const Report&) = default;
    };
    std::vector<Report> reports;
    std::vector<std::string> callsAtDone;
};

TEST_F(GameControllerTest, ANewWorkCountsDownReportsAndCompletesOnceWithASave) {
    ASSERT_TRUE(Load(FiveCubes()));
    EXPECT_EQ(palette, (std::vector<Color>{kOne, kTwo}));
    // The flags do not exist after loading; UpdateColors creates them, one per cube and all false.
    EXPECT_EQ(controller->VoxCubeProgress(), nullptr);
    Listen();
    controller->UpdateColors();
    ASSERT_NE(controller->VoxCubeProgress(), nullptr);
    EXPECT_EQ(*controller->VoxCubeProgress(), std::vector<bool>(5, false));
    EXPECT_EQ(keeper.calls, (std::vector<std::string>{"start"}));

    controller->SetCurrentIndexCollorPallete(1);
    EXPECT_EQ(Tap(0), VoxCubeItem::kColored);
    // Number 1 has three cubes, so the first tap reports 2 left, and the count is reported before
    // the painted colour.
    EXPECT_EQ(reports, (std::vector<Report>{{"left", kOne, 2}, {"painted", kOne, 0}}));
    EXPECT_EQ(*controller->VoxCubeProgress(), (std::vector<bool>{true, false, false, false, false}));
    reports.clear();

    Tap(2);
    Tap(4);
    // The last cube of number 1 completes its colour once.
    EXPECT_EQ(reports, (std::vector<Report>{{"left", kOne, 1}, {"painted", kOne, 0}, {"left", kOne, 0}, {"painted", kOne, 0},
                                            {"complete", kOne, 0}}));
    reports.clear();
    controller->SetCurrentIndexCollorPallete(2);
    Tap(1);
    Tap(3);
    EXPECT_EQ(reports.back(), (Report{"done", {}, 0}));
    // The "done" report comes last, and the colour's own completion is still reported exactly once
    // before it.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), Report{"complete", kTwo, 0}), 1);
    // Marked completed before the completion's save.
    EXPECT_EQ(callsAtDone, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(keeper.calls, (std::vector<std::string>{"start", "complete", "save"}));
    EXPECT_EQ(*controller->VoxCubeProgress(), std::vector<bool>(5, true));
    EXPECT_EQ(controller->ColorsCounter(), 5);

    // Colored cubes change nothing any more.
    reports.clear();
    EXPECT_EQ(Tap(1), VoxCubeItem::kAlreadyColored);
    EXPECT_TRUE(reports.empty());
}

// Cubes 0 and 2 both have number 1, so its count goes from 3 to 1 while number 2 keeps its 2. The
// restore reports the counts but sends no "painted" report.
TEST_F(GameControllerTest, SavedFlagsColorTheirCubesSilently) {
    keeper.saved = SavedWork({true, false, true, false, false});
    ASSERT_TRUE(Load(FiveCubes()));
    Listen();
    controller->UpdateColors();
    EXPECT_TRUE(Cube(0).isColored);
    EXPECT_FALSE(Cube(1).isColored);
    EXPECT_TRUE(Cube(2).isColored);
    EXPECT_EQ(Count(1), 1);
    EXPECT_EQ(Count(2), 2);
    EXPECT_EQ(controller->ColorsCounter(), 2);
    EXPECT_EQ(reports, (std::vector<Report>{{"left", kOne, 2}, {"left", kOne, 1}}));
    EXPECT_EQ(*controller->VoxCubeProgress(), keeper.saved->Progress());
    EXPECT_EQ(keeper.calls, (std::vector<std::string>{"start"}));
}

TEST_F(GameControllerTest, ReopeningAFinishedWorkCompletesItAgainDuringTheRestore) {
    keeper.saved = SavedWork(std::vector<bool>(5, true), true);
    ASSERT_TRUE(Load(FiveCubes()));
    Listen();
    // The completion's snapshot shows every cube colored, the last one too.
    int coloredAtSave = -1;
    // Set before UpdateColors because the completion and its save happen inside that call. The
    // start value of -1 tells a save that never ran from one that saw no colored cube.
    keeper.onSave = [&] {
        coloredAtSave = static_cast<int>(std::count_if(cubes.begin(), cubes.end(), [](VoxCubeItem* c) { return c->isColored; }));
    };
    controller->UpdateColors();
    EXPECT_EQ(coloredAtSave, 5);
    EXPECT_EQ(reports.back(), (Report{"done", {}, 0}));
    // In a restore the completion runs before "start"; for a new work "start" comes first.
    EXPECT_EQ(keeper.calls, (std::vector<std::string>{"complete", "save", "start"}));
    for (VoxCubeItem* cube : cubes) EXPECT_TRUE(cube->isColored);
}

TEST_F(GameControllerTest, FlagsOfAnotherLengthAreIgnoredAndTheWorkStartsAfresh) {
    struct Case {
        const char* name;
        std::vector<bool> flags;
    };
    const Case cases[] = {{"fewer flags", {true, true}},
                          {"more flags", std::vector<bool>(9, true)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh keeper empties the call list, so each case is compared from its own first call.
        keeper = FakeKeeper();
        // The work is saved as completed, so that dropping its flags must also take the completed
        // mark back, seen below as "not complete".
        keeper.saved = SavedWork(c.flags, true);
        ASSERT_TRUE(Load(FiveCubes()));
        testsupport::LogCapture log;
        controller->UpdateColors();
        EXPECT_TRUE(log.Contains("progress flags for 5 cubes"));
        ASSERT_NE(controller->VoxCubeProgress(), nullptr);
        EXPECT_EQ(*controller->VoxCubeProgress(), std::vector<bool>(5, false));
        for (VoxCubeItem* cube : cubes) EXPECT_FALSE(cube->isColored);
        EXPECT_EQ(controller->ColorsCounter(), 0);
        EXPECT_EQ(Count(1), 3);
        // Not completed, then saved as the visit goes on.
        EXPECT_EQ(keeper.calls, (std::vector<std::string>{"not complete", "start"}));
        // Every flag written later lands on its own cube.
        controller->SetCurrentIndexCollorPallete(2);
        // Cube 3 has number 2, the one selected above, so the tap colors it and sets only the
        // fourth flag.
        Tap(3);
        EXPECT_EQ(*controller->VoxCubeProgress(), (std::vector<bool>{false, false, false, true, false}));
        // The next case loads its own controller and cubes, so this case's objects are destroyed
        // and a frame is run first.
        engine::Destroy(&controller->gameObject());
        engine::Destroy(parent);
        Frames(1);
    }
}

TEST_F(GameControllerTest, TheBulbRedrawsOnlyWhenItIsOn) {
    ASSERT_TRUE(Load(FiveCubes()));
    controller->UpdateColors();
    // Cubes start highlighted where their number differs from the selection (0).
    for (VoxCubeItem* cube : cubes) ASSERT_EQ(cube->NumberMaterial()->GetInt(kHighlighted), 1);

    // With the bulb off, selecting a number changes CurrentIndex but leaves the cubes' materials
    // as they were.
    tesselka::AppData::SetBulbMode(false);
    controller->SetCurrentIndexCollorPallete(2);
    EXPECT_EQ(Loader3D::CurrentIndex, 2);
    for (VoxCubeItem* cube : cubes) EXPECT_EQ(cube->NumberMaterial()->GetInt(kHighlighted), 1);

    tesselka::AppData::SetBulbMode(true);
    // Number 2 is already selected, yet selecting it again with the bulb on redraws all cubes:
    // highlight and grey texture for number 2, no highlight and black for number 1.
    controller->SetCurrentIndexCollorPallete(2);
    for (VoxCubeItem* cube : cubes) {
        EXPECT_EQ(cube->NumberMaterial()->GetInt(kHighlighted), cube->ColorIndex == 2 ? 1 : 0) << cube->gameObject().Name();
        const std::string texture = cube->ColorIndex == 2 ? "Textures/Grey/2" : "Textures/Black/1";
        // The name is compared only where a texture is present; the highlight check above holds
        // either way.
        if (auto t = cube->NumberMaterial()->mainTexture()) {
            EXPECT_EQ(t->Name(), texture);
        }
    }
}

TEST_F(GameControllerTest, TheNumbersFadeWithTheCameraSize) {
    struct Case {
        float size, value;
    };
    // The value falls in a line from 1 at size 5 to 0 at size 15 and is clamped: size 10 gives (15
    // - 10) / 10 = 0.5, and size 3 would give 1.2 but stays at 1.
    for (const Case& c : {Case{10, 0.5f}, Case{30, 0}, Case{15, 0}, Case{3, 1}, Case{5, 1}})
        EXPECT_FLOAT_EQ(GameController::DepthValue(c.size), c.value) << c.size;

    ASSERT_TRUE(Load(FiveCubes()));
    controller->UpdateColors();
    std::vector<float> depths;
    controller->DepthCameraChange.AddListener([&](float v) { depths.push_back(v); });
    // Set directly so that cube 0, of number 1, accepts the tap. It then keeps its full colour,
    // while the uncolored cube 1 takes the new alpha.
    Loader3D::CurrentIndex = 1;
    Cube(0).TochCubeItem();
    controller->ChangeCamDepthPosition(0.5f);
    EXPECT_EQ(depths, std::vector<float>{0.5f});
    EXPECT_EQ(Cube(1).NumberMaterial()->color().a, 0.5f);
    EXPECT_EQ(Cube(0).NumberMaterial()->color(), kOne);
}

TEST_F(GameControllerTest, CountsAreSilentWhileNobodyListens) {
    ASSERT_TRUE(Load(FiveCubes()));
    // CheckColorLeft returns whether a report went out: false with no listener, true once Listen
    // has run. Asking does not change the count of 3.
    EXPECT_FALSE(controller->CheckColorLeft(1));
    Listen();
    EXPECT_TRUE(controller->CheckColorLeft(1));
    EXPECT_EQ(reports, (std::vector<Report>{{"left", kOne, 3}}));
    // Numbers of no colour do nothing.
    reports.clear();
    // Numbers begin at 1, so 0 and negative ones match no colour and must produce no report.
    controller->OnCubeColored(0, true);
    controller->OnCubeColored(-3, true);
    EXPECT_TRUE(reports.empty());
}

// A palette whose used entries repeat a colour and hold transparent black:
// every number keeps a colour of its own, the palette shows every number,
// and coloring every cube completes the work.
TEST_F(GameControllerTest, RepeatedColoursAndTransparentBlackStillGiveEveryNumberAColour) {
    // Entries 0 and 2 are both red; entry 1 is transparent black.
    const Bytes file = File(Concat({Size(4, 1, 1), Xyzi({{0, 0, 0, 1}, {1, 0, 0, 2}, {2, 0, 0, 3}, {3, 0, 0, 3}}),
                                    Rgba({{255, 0, 0, 255}, {0, 0, 0, 0}, {255, 0, 0, 255}})}));
    ASSERT_TRUE(Load(file));
    const Color red{1, 0, 0, 1}, clear{0, 0, 0, 0};
    // Four cubes use three entries, but the two reds share number 1. That leaves two palette
    // colours, three cubes for number 1 and one for number 2.
    EXPECT_EQ(palette, (std::vector<Color>{red, clear}));
    EXPECT_EQ(controller->ColorOfNumber(2), clear);
    EXPECT_EQ(Cube(2).ColorIndex, 1);
    EXPECT_EQ(Count(1), 3);
    EXPECT_EQ(Count(2), 1);
    Listen();
    controller->UpdateColors();
    // Every cube is tapped under each number, but only those with the selected number are colored,
    // so two rounds finish the model.
    for (int number : {1, 2}) {
        controller->SetCurrentIndexCollorPallete(number);
        for (std::size_t i = 0; i < cubes.size(); ++i) Tap(i);
    }
    EXPECT_EQ(std::count(reports.begin(), reports.end(), Report{"complete", clear, 0}), 1);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), Report{"complete", red, 0}), 1);
    EXPECT_EQ(reports.back(), (Report{"done", {}, 0}));
}

}  // namespace
