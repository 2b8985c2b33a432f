// The completion screen's puzzle side: the continue button outside and
// inside a puzzle, the progress text, the finished view's first-completion
// reward of an activity puzzle (once per date range), the next picture
// (tomorrow, play, buy) and a completion diagram arriving late.

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/host/Analytics.h"
#include "engine/ui/RawImage.h"
#include "tests/huegarden/board/completion_fixture.h"

namespace {

using huegarden::CompletedPanel;
using huegarden::MethodName;
using huegarden::TipsPanel;

// Walks a puzzle through the completion screen and checks what comes out at the far end: which
// view is active, how deep the panel stack is, which tip is open and which picture is asked to
// play. A test builds the puzzle in memory, marks tiles as finished, and then ContinueFrom shows
// one tile, waits for its replay and presses continue. Finishing comes before showing, because the
// progress and the choice between the undone and the done view depend on the tiles' records. A
// listener set up with the fixture collects the play requests, and the analytics records tell how
// often a reward was given.
class PuzzleResults : public hgtest::CompletionTest {
protected:
    PuzzleResults() {
        // The pointer form of any_cast gives null for another type instead of throwing, so a
        // message with different arguments is passed over and adds nothing to played.
        root->AddListener(MethodName::PlayGame, huegarden::MessageDelegate([this](const huegarden::MessageArgs& args) {
                              if (args.empty()) return;
                              if (auto* p = std::any_cast<std::shared_ptr<huegarden::TextureItem>>(&args.front()))
                                  played.push_back((*p)->textureInfoName);
                          }));
    }
    // The completion screen of tile i, its replay finished and continued.
    CompletedPanel* ContinueFrom(huegarden::PuzzleItem& puzzle, int i) {
        CompletedPanel* panel = ShowCompleted(Tile(puzzle, i));
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand
        // in a function that returns the panel.
        EXPECT_TRUE(RunReplay(panel));
        Click(panel->NormalView(), "tapBar/btn_continue");
        return panel;
    }
    static int PuzzleAmount(const std::string& value) {
        int n = 0;
        // Counts exact matches over all recorded events. The attribute is looked up with count
        // first because at throws on a missing key.
        for (const auto& r : engine::host::Analytics::Records())
            if (r.kind == "event" && r.name == "puzzle" && r.attributes.count("puzzle_amount") &&
                r.attributes.at("puzzle_amount") == value)
                ++n;
        return n;
    }
    engine::GameObject* Diagram(CompletedPanel* panel) {
        return &panel->PuzzleDonePicture()->transform().Find("mask/rawImg_completionDiagram")->gameObject();
    }
    // The path repeats the folder and names that Puzzle() passes to its item: puzzles, f1 and c1.
    // A change there must be made here too, or the picture is not found.
    void ServeDiagram() {
        const std::vector<engine::Color32> pixels(8 * 8, engine::Color32{120, 200, 150, 255});
        hgtest::WriteBytes(ContentFolder() / "Quorvex/TextureInfoFolder_v4/puzzles/f1/c1.png", engine::codec::EncodePng(8, 8, pixels));
    }
    // Names in the order they were asked for. It lives as long as the fixture, so a test with
    // several scenes has to clear it between them.
    std::vector<std::string> played;
};

TEST_F(PuzzleResults, OutsideAPuzzleContinueGoesBack) {
    CompletedPanel* panel = ShowCompleted(Finished(hgtest::RasterIds({0, 1}), {0, 1}));
    ASSERT_TRUE(RunReplay(panel));
    Click(panel->NormalView(), "tapBar/btn_continue");
    EXPECT_EQ(Panels().StackCount(), 1u);
    EXPECT_FALSE(panel->IsVisiblePanel());
}

TEST_F(PuzzleResults, AnUnfinishedPuzzleShowsItsProgressAndItsTiles) {
    auto puzzle = Puzzle(3);
    Finish(*puzzle, {0, 1});
    CompletedPanel* panel = ContinueFrom(*puzzle, 1);
    EXPECT_FALSE(panel->NormalView()->ActiveSelf());
    ASSERT_TRUE(panel->PuzzleUndoneView()->ActiveSelf());
    auto* text = panel->PuzzleUndoneView()->transform().Find("Text")->gameObject().GetComponent<engine::ui::Text>();
    std::string expected = root->GetLocalizationContent(CompletedPanel::kPuzzleProgressKey);
    // Two of three tiles are 66.67 percent and the text must say 66%, so the share is cut, not
    // rounded. The replace swaps the three characters of the placeholder, and would throw if the
    // localized text had none.
    expected.replace(expected.find("{0}"), 3, "66%");
    EXPECT_EQ(text->GetText(), expected);
    EXPECT_NE(text->GetText().find("66%"), std::string::npos);
    // While the view shows, the puzzle's card is the view's own picture object, which is why going
    // back has to release it.
    EXPECT_EQ(puzzle->puzzleItemCard.Get(), &panel->PuzzleUndoneView()->transform().Find("picture")->gameObject());
    // Back releases the card.
    Click(panel->PuzzleUndoneView(), "tapBar/btn_goBack");
    EXPECT_EQ(Panels().StackCount(), 1u);
    EXPECT_FALSE(puzzle->isPuzzleItemShow);
    EXPECT_FALSE(panel->PuzzleUndoneView()->ActiveSelf());
}

TEST_F(PuzzleResults, TheFirstFinishOfAnActivityPuzzleIsRewardedOncePerRange) {
    auto puzzle = Puzzle(2, "2024/5/1,2024/5/31");
    ASSERT_TRUE(puzzle->IsActivityPuzzle);
    Finish(*puzzle, {0, 1});
    CompletedPanel* panel = ContinueFrom(*puzzle, 1);
    ASSERT_TRUE(panel->PuzzleDoneView()->ActiveSelf());
    EXPECT_TRUE(TipsPanel::IsOpen(Tips().node_coloringCompleted));
    // The range is given with a comma and reported with a dash between the two dates.
    EXPECT_EQ(PuzzleAmount("2024/5/1-2024/5/31"), 1);
    // Closed by hand, so that the later checks for a closed tip speak of the new showing and not
    // of this one.
    Tips().Close();
    Click(panel->PuzzleDoneView(), "tapBar/btn_goBack");
    ASSERT_EQ(Panels().StackCount(), 1u);
    // Shown again, from the picture or from the puzzle's own tile: no second reward.
    ContinueFrom(*puzzle, 0);
    EXPECT_FALSE(TipsPanel::IsOpen(Tips().node_coloringCompleted));
    Click(panel->PuzzleDoneView(), "tapBar/btn_goBack");
    // Showing the puzzle itself needs no replay and no continue: the finished view is up as soon
    // as the panel is pushed.
    ShowCompleted(puzzle);
    EXPECT_TRUE(panel->PuzzleDoneView()->ActiveSelf());
    EXPECT_FALSE(panel->NormalView()->ActiveSelf());
    EXPECT_FALSE(TipsPanel::IsOpen(Tips().node_coloringCompleted));
    EXPECT_EQ(PuzzleAmount("2024/5/1-2024/5/31"), 1);
}

TEST_F(PuzzleResults, TheNextButtonAnnouncesPlaysOrSellsTheNextPicture) {
    // Nothing open yet of an activity puzzle: tomorrow; its button takes the screen back.
    {
        SCOPED_TRACE("tomorrow");
        auto puzzle = Puzzle(3, "2024/5/1,2024/5/31");
        Finish(*puzzle, {0});
        CompletedPanel* panel = ContinueFrom(*puzzle, 0);
        ASSERT_TRUE(panel->PuzzleUndoneView()->ActiveSelf());
        Click(panel->PuzzleUndoneView(), "tapBar/btn_next");
        ASSERT_TRUE(TipsPanel::IsOpen(Tips().node_nextPuzzleOpensTomorrow));
        Click(Tips().node_nextPuzzleOpensTomorrow.Get(), "btn_goBack");
        EXPECT_EQ(Panels().StackCount(), 1u);
        EXPECT_TRUE(played.empty());
    }
    // Every scene adds its tiles under the same names t0, t1 and t2, and the tiles were given a
    // raw pointer to a puzzle that ended with its block. Clearing keeps the next scene from
    // meeting them.
    root->GetAllTextureItem().clear();
    {
        SCOPED_TRACE("unlocked: back, and it plays");
        auto puzzle = Puzzle(3);
        Finish(*puzzle, {0});
        CompletedPanel* panel = ContinueFrom(*puzzle, 0);
        Click(panel->PuzzleUndoneView(), "tapBar/btn_next");
        EXPECT_EQ(Panels().StackCount(), 1u);
        EXPECT_EQ(played, (std::vector<std::string>{"t1"}));
    }
    root->GetAllTextureItem().clear();
    // The next scene expects exactly one t1 again, so the one from this scene must go.
    played.clear();
    {
        SCOPED_TRACE("locked: the buy dialog, and a purchase plays it");
        auto puzzle = Puzzle(3);
        Finish(*puzzle, {0});
        // The price alone turns the next tile into a locked one; the assertion after it makes sure
        // of that before the dialog is tested.
        Tile(*puzzle, 1)->price = 30;
        ASSERT_TRUE(Tile(*puzzle, 1)->GetIsLock());
        CompletedPanel* panel = ContinueFrom(*puzzle, 0);
        Click(panel->PuzzleUndoneView(), "tapBar/btn_next");
        ASSERT_TRUE(TipsPanel::IsOpen(Tips().node_whetherToBuyTextureItem));
        auto* price = Tips().node_whetherToBuyTextureItem->transform().Find("node_price")->gameObject()
                          .GetComponentInChildren<engine::ui::Text>(true);
        EXPECT_EQ(price->GetText(), "30");
        EXPECT_EQ(Panels().StackCount(), 2u);
        // Passes the difference to 100, for example 80 when there are 20, so the balance covers
        // the price of 30 whatever it was before.
        root->UpdateNumberOfDiamonds(100 - root->GetNumberOfDiamonds());
        Click(Tips().node_whetherToBuyTextureItem.Get(), "btn_buy");
        EXPECT_EQ(Panels().StackCount(), 1u) << "bought with the play flag: the screen goes back";
        EXPECT_EQ(played, (std::vector<std::string>{"t1"}));
    }
}

TEST_F(PuzzleResults, TheCompletionDiagramShowsOnlyWhileTheFinishedViewDoes) {
    ServeDiagram();
    auto puzzle = Puzzle(2);
    Finish(*puzzle, {0, 1});
    CompletedPanel* panel = ShowCompleted(puzzle);
    ASSERT_TRUE(panel->PuzzleDoneView()->ActiveSelf());
    // The picture file is already in place, yet the diagram is still hidden right after the push:
    // it arrives some frames later, hence the wait.
    EXPECT_FALSE(Diagram(panel)->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return Diagram(panel)->ActiveSelf(); }));
    EXPECT_NE(Diagram(panel)->GetComponent<engine::ui::RawImage>()->GetTexture(), nullptr);

    // Asked for, then the view hides before the answer comes.
    panel->HidePuzzleDonePanel();
    EXPECT_FALSE(Diagram(panel)->ActiveSelf());
    // Here the view is already hidden when the animation event runs. Settling gives a late answer
    // time to land, and the diagram must stay hidden even so.
    panel->PuzzleDoneAnimationEvent();
    Settle();
    EXPECT_FALSE(Diagram(panel)->ActiveSelf());
}

}  // namespace
