// A puzzle's card and progress: the floored share of finished tiles, the
// next tile to play (never a covered one), the activity card releasing one
// tile a day by its receive mark (a tap on the mark never reaching the tile
// below it) and never more than four, the finished
// card's completion picture and its way to the completion screen, tiles
// laid out in a square, and a card with fewer tile places than pictures.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/codec/Image.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "src/huegarden/catalog/CatalogTemplates.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

using engine::GameObject;
using huegarden::CatalogTemplates;
using huegarden::MethodName;
using huegarden::PuzzleItem;
using huegarden::TextureItem;

// Fixture for a puzzle's progress and its card. A test builds a puzzle with Puzzle(), marks tiles
// done with Finish(), shows it on a card and lets Settle() run the pending work, then reads the
// card's nodes by path. Puzzles are filled by hand here, without the catalog reader.
class Puzzles : public hgtest::CatalogTest {
protected:
    // The panel is registered before the scene is built. The listener stands in for the completion
    // screen: it keeps the name of the puzzle in each message, so a test can tell that a tap on a
    // card got through.
    Puzzles() {
        RegisterPanel("SelectionPanel");
        BuildScene();
        // The pointer form of any_cast gives null for another type instead of throwing, so a
        // message that doesn't start with a shared PuzzleItem adds nothing to the list.
        root->AddListener(MethodName::ShowCompletedPanel, huegarden::MessageDelegate([this](const huegarden::MessageArgs& args) {
                              if (args.empty()) return;
                              if (auto* p = std::any_cast<std::shared_ptr<PuzzleItem>>(&args.front())) completed.push_back((*p)->puzzleName);
                          }));
    }

    // A puzzle of `tiles` pictures "t0".."tN", its list read; an activity
    // puzzle when a range is given.
    std::shared_ptr<PuzzleItem> Puzzle(int tiles, std::optional<std::string> range = std::nullopt) {
        // Folder "f1" and picture "c1" are the names ServeDiagram() writes its file under; change
        // them in both places. Without a range the puzzle is an ordinary one.
        auto puzzle = std::make_shared<PuzzleItem>("Puzzles", "puzzles", "p1", "f1", "c1", range,
                                                   &MakePage("strip", true)->Content()->gameObject());
        for (int i = 0; i < tiles; ++i) {
            const std::string name = "t" + std::to_string(i);
            auto tile = std::make_shared<TextureItem>("Puzzles", "puzzles/f1", name, false, 0, false, false, false);
            // The tile points back with a raw pointer while the puzzle owns the tile through a
            // shared_ptr, so the two don't keep each other alive. The scene's dictionary holds the
            // tile as well, which can therefore outlive its puzzle.
            tile->SetThisPuzzle(puzzle.get());
            // The dictionary holds a list of records for each name, and every puzzle made here
            // reuses "t0", "t1" and so on. A test that makes a second puzzle clears the dictionary
            // first, or the old records would stand beside the new ones.
            root->GetAllTextureItem()[name].push_back(tile);
            puzzle->List_PuzzleTextureInfoName.push_back(name);
            puzzle->Dict_PuzzleTextureItem[name] = tile;
        }
        // Marks the picture list as read, since no list file is parsed here.
        puzzle->isImagesJsonLoaded = true;
        return puzzle;
    }
    // A tile counts as finished through the progress text of its history record, so this sets the
    // very text "100%". An index outside the puzzle throws from at().
    static void Finish(PuzzleItem& puzzle, std::initializer_list<int> tiles) {
        for (int i : tiles) puzzle.Dict_PuzzleTextureItem.at("t" + std::to_string(i))->HistoricalObj()->SetColoringProgress("100%");
    }
    // Writes a small opaque picture where the card looks for puzzle p1's completion picture. Call
    // it before the card is shown; a test that leaves it out gets the missing-picture path.
    void ServeDiagram() {
        const std::vector<engine::Color32> pixels(8 * 8, engine::Color32{120, 200, 150, 255});
        hgtest::WriteBytes(ContentFolder() / "Quorvex/TextureInfoFolder_v4/puzzles/f1/c1.png",
                           engine::codec::EncodePng(8, 8, pixels));
    }
    // A scene card of the activity section.
    GameObject* SceneCard() { return CatalogTemplates::BuildPuzzleItem(&MakePage("activity")->Content()->gameObject()); }

    // Gives null when no node lies at the path, so callers that go on to use the node need a path
    // the card really has.
    static GameObject* Child(GameObject* root, const char* path) {
        engine::Transform* t = root->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // A missing node reads as hidden, just like an inactive one.
    static bool Shown(GameObject* root, const char* path) {
        GameObject* child = Child(root, path);
        return child && child->ActiveSelf();
    }
    // Tile places are the first children of the mask, in tile order, so an index below
    // kPuzzleTiles is also the child index. The card's other nodes under the mask must stay behind
    // them.
    static GameObject* Place(GameObject* card, int i) { return &Child(card, "mask")->transform().GetChild(i)->gameObject(); }
    static bool Covered(GameObject* card, int i) { return Shown(Place(card, i), "node_puzzle"); }
    // Calls the button's listeners directly and skips pointer input, so nothing lying on top can
    // take this tap. The test of the receive mark goes through PointerInput for that reason.
    static void Tap(GameObject* object) { object->GetComponent<engine::ui::Button>()->OnClick().Invoke(); }
    static int Listeners(GameObject* object) { return object->GetComponent<engine::ui::Button>()->OnClick().ListenerCount(); }

    // Names of the puzzles whose completion screen was asked for, in the order the messages came.
    std::vector<std::string> completed;
};

TEST_F(Puzzles, ProgressIsTheFlooredShareOfFinishedTilesAndOnlyAllOfThemFinish) {
    // The share is cut, not rounded: 2 of 3 is 66.67 and reads "66%", 6 of 7 is 85.71 and reads
    // "85%". A puzzle without tiles reads "0%" and is not finished, although none of its tiles is
    // open.
    const struct {
        int tiles, done;
        const char* text;
        bool finished;
    } cases[] = {{3, 0, "0%", false}, {3, 2, "66%", false}, {3, 3, "100%", true}, {7, 6, "85%", false}, {0, 0, "0%", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.tiles));
        // Each case builds tiles with the same names, so the records of the case before have to
        // go.
        root->GetAllTextureItem().clear();
        auto puzzle = Puzzle(c.tiles);
        for (int i = 0; i < c.done; ++i) Finish(*puzzle, {i});
        std::string progress;
        EXPECT_EQ(puzzle->IsCompleted(progress), c.finished);
        EXPECT_EQ(progress, c.text);
        // The overload without the text must give the same answer.
        EXPECT_EQ(puzzle->IsCompleted(), c.finished);
    }
}

TEST_F(Puzzles, TheNextTileIsTheFirstUnfinishedOneAndNeverACoveredOne) {
    auto ordinary = Puzzle(4);
    // With tiles 0 and 2 done, the search from the front stops at tile 1.
    Finish(*ordinary, {0, 2});
    ASSERT_NE(ordinary->GetNext(), nullptr);
    EXPECT_EQ(ordinary->GetNext()->textureInfoName, "t1");
    Finish(*ordinary, {1, 3});
    EXPECT_EQ(ordinary->GetNext(), nullptr) << "a finished puzzle has no next tile";

    root->GetAllTextureItem().clear();
    // The clock stands inside the range from 1 to 31 May before the puzzle is made and the first
    // tile is received.
    hgtest::SetNow(2024, 5, 10);
    auto activity = Puzzle(6, "2024/5/1,2024/5/31");
    ASSERT_TRUE(activity->IsActivityPuzzle);
    EXPECT_EQ(activity->GetNext(), nullptr) << "nothing received: every tile is covered";
    // The first receipt has number 0 and uncovers tile 0; the one on the next day has number 1 and
    // uncovers tile 1.
    root->ReceivePuzzle(activity->eventStartDate, activity->eventEndDate);
    hgtest::SetNow(2024, 5, 11);
    root->ReceivePuzzle(activity->eventStartDate, activity->eventEndDate);  // n = 1
    // Both uncovered tiles are done, so the first unfinished one is tile 2. It is still covered,
    // and the answer is null rather than a tile the player can't open.
    Finish(*activity, {0, 1});
    EXPECT_EQ(activity->GetNext(), nullptr) << "tile 2 is unfinished but still covered";
    hgtest::SetNow(2024, 5, 12);
    // The third receipt, number 2, uncovers tile 2 and makes it the next one.
    root->ReceivePuzzle(activity->eventStartDate, activity->eventEndDate);
    ASSERT_NE(activity->GetNext(), nullptr);
    EXPECT_EQ(activity->GetNext()->textureInfoName, "t2");
}

TEST_F(Puzzles, TheActivityCardReleasesOneTileADayByItsReceiveMarkAndNoMoreThanFour) {
    hgtest::SetNow(2024, 5, 10);
    auto puzzle = Puzzle(6, "2024/5/1,2024/5/31");
    // An activity puzzle is shown on a card that is handed to it, here one built straight from the
    // template.
    GameObject* card = SceneCard();
    puzzle->ActivityPuzzleItemShow(card);
    Settle();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Covered(card, i)) << i;
    EXPECT_TRUE(Shown(card, "mask/node_receive"));
    EXPECT_EQ(Listeners(Place(card, 0)), 0) << "a covered tile takes no tap";
    EXPECT_FALSE(Shown(card, "mask/node_loading"));

    // The tap goes to the card itself, whose listener receives the day; the tiles then have to be
    // redrawn from the new receipt number.
    Tap(card);
    Settle();
    EXPECT_FALSE(Covered(card, 0));
    EXPECT_TRUE(Covered(card, 1));
    EXPECT_FALSE(Shown(card, "mask/node_receive")) << "today's tile came";
    EXPECT_EQ(Listeners(Place(card, 0)), 1) << "the released tile opens its picture";
    // The card gives up its listener once the day is received, which is what keeps one day from
    // releasing two tiles.
    EXPECT_EQ(Listeners(card), 0) << "a second tap the same day receives nothing";

    // One receipt a day, three more days.
    for (int day = 11; day <= 13; ++day) {
        hgtest::SetNow(2024, 5, day);
        // Hiding and showing again makes the card read the new date, so the mark comes back for
        // the next day.
        puzzle->ActivityPuzzleItemHide();
        puzzle->ActivityPuzzleItemShow(card);
        EXPECT_TRUE(Shown(card, "mask/node_receive")) << day;
        Tap(card);
    }
    Settle();
    // Receipts on 10, 11, 12 and 13 May have numbers 0 to 3, so tiles 0 to 3 are open and tiles 4
    // and 5 stay covered.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Covered(card, i), i >= 4) << i;

    // From the fourth tile on nothing more is released.
    hgtest::SetNow(2024, 5, 20);
    // A week later and still inside the range, the limit of four holds: no mark is offered.
    puzzle->ActivityPuzzleItemHide();
    puzzle->ActivityPuzzleItemShow(card);
    Settle();
    EXPECT_FALSE(Shown(card, "mask/node_receive"));
    EXPECT_TRUE(Covered(card, 4));
    EXPECT_TRUE(Covered(card, 5));
    // Starts at -1, which is no receipt number, so the 3 below must have been written by the call.
    // It is the fourth receipt counted from zero.
    std::int32_t index = -1;
    root->IsReceivePuzzle(puzzle->eventStartDate, puzzle->eventEndDate, index);
    EXPECT_EQ(index, 3);
}

// A finger on the receive mark, where a tile lies under it: the mark takes
// the tap for the card, so the day is received and the tile below (covered
// on the first day, released and playable later) never sees it.
TEST_F(Puzzles, ATapOnTheReceiveMarkReceivesTheDayAndNeverReachesTheTileBelow) {
    // The finger's place is worked out from world corners and handed to PointerInput, so the
    // screen needs a fixed size on which the card is laid out.
    engine::Screen::SetSize(1080, 1920);
    hgtest::SetNow(2024, 5, 10);
    auto puzzle = Puzzle(4, "2024/5/1,2024/5/31");
    GameObject* card = SceneCard();
    root->GetLoadingPanel()->SetActive(false);  // the start-up overlay would take every tap
    Frames(1);
    // Corner 0 is the lower left and corner 2 the upper right, with y growing upwards; their
    // difference gives the width and height.
    const auto worldRect = [](GameObject* object) {
        const auto corners = engine::ui::RectTransform::Of(*object)->WorldCorners();
        return engine::Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    };
    for (int day = 10; day <= 13; ++day) {
        SCOPED_TRACE(day);
        hgtest::SetNow(2024, 5, day);
        // On the first day nothing has been shown yet, so hiding must also be harmless for a
        // puzzle without a card.
        puzzle->ActivityPuzzleItemHide();
        puzzle->ActivityPuzzleItemShow(card);
        Settle();
        ASSERT_TRUE(Shown(card, "mask/node_receive"));
        // Two rows of two: the mark at the centre lies over a corner of
        // each tile; the finger is on the mark's upper left, over tile 0.
        const engine::Rect mark = worldRect(Child(card, "mask/node_receive"));
        const engine::Rect tile = worldRect(Place(card, 0));
        // A fifth in from the left and four fifths up: well inside the mark, yet away from the
        // centre where the four tiles meet.
        const glm::vec2 finger{mark.x + mark.width * 0.2f, mark.y + mark.height * 0.8f};
        ASSERT_TRUE(mark.Contains(finger) && tile.Contains(finger)) << "the finger is not on the mark over tile 0";
        // Tile 0 is open from the second day on, so the later rounds try the mark over a tile that
        // would react to a tap.
        EXPECT_EQ(Covered(card, 0), day == 10);
        int tileTaps = 0;
        // A covered tile has no listener of its own. This one is added so that a tap falling
        // through would be counted on the first day too.
        Place(card, 0)->GetComponent<engine::ui::Button>()->OnClick().AddListener([&tileTaps] { ++tileTaps; });

        // Press and release each get a frame of their own, so the input sees a finger go down and
        // then come up at the same place.
        engine::ui::PointerInput::Press(0, finger);
        Frames(1);
        engine::ui::PointerInput::Release(0, finger);
        Frames(1);
        Settle();
        EXPECT_EQ(tileTaps, 0) << "the tap fell through the mark to the tile";
        std::int32_t index = -1;
        root->IsReceivePuzzle(puzzle->eventStartDate, puzzle->eventEndDate, index);
        // One receipt a day from 10 May: number 0 on the 10th, number 3 on the 13th.
        EXPECT_EQ(index, day - 10) << "the tap on the mark received nothing";
        EXPECT_FALSE(Shown(card, "mask/node_receive"));
        EXPECT_FALSE(Covered(card, day - 10));
    }
}

TEST_F(Puzzles, AFinishedCardShowsItsCompletionPictureAndOpensTheCompletionScreen) {
    // The picture must be on disk before the finished card asks for it.
    ServeDiagram();
    auto puzzle = Puzzle(4);
    // Three of four tiles done: the file is there, yet the card must not show it.
    Finish(*puzzle, {0, 1, 2});
    puzzle->PuzzleItemShow();
    Settle();
    GameObject* card = puzzle->puzzleItemCard.Get();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(Shown(card, "mask/rawImg_completionDiagram"));
    EXPECT_FALSE(Shown(card, "mask/node_loading"));
    EXPECT_EQ(Listeners(card), 0) << "an unfinished card's taps go to its tiles only";
    Tap(card);
    EXPECT_TRUE(completed.empty());
    puzzle->PuzzleItemHide();
    EXPECT_FALSE(puzzle->isPuzzleItemShow);

    Finish(*puzzle, {3});
    puzzle->PuzzleItemShow();
    Settle();
    // The card is fetched again because hiding gave the earlier one back, and the second show may
    // hand out another.
    card = puzzle->puzzleItemCard.Get();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(Shown(card, "mask/rawImg_completionDiagram"));
    EXPECT_NE(Child(card, "mask/rawImg_completionDiagram")->GetComponent<engine::ui::RawImage>()->GetTexture(), nullptr);
    Tap(card);
    EXPECT_EQ(completed, std::vector<std::string>{"p1"});

    // The reset clears the picture: the next owner of the card starts plain.
    puzzle->PuzzleItemHide();
    // The card is looked at after it was given back. It lives on in the pool, so whatever is left
    // on it would show up in the next puzzle.
    EXPECT_FALSE(Shown(card, "mask/rawImg_completionDiagram"));
    EXPECT_EQ(Listeners(card), 0);
}

TEST_F(Puzzles, AMissingCompletionPictureIsLoggedAndTheFinishedCardStillOpens) {
    auto puzzle = Puzzle(2);
    Finish(*puzzle, {0, 1});
    // Catches the error this test expects. No picture was written for c1, so the load fails while
    // the card is being shown.
    testsupport::LogCapture log(engine::LogType::Error);
    puzzle->PuzzleItemShow();
    Settle();
    GameObject* card = puzzle->puzzleItemCard.Get();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(Shown(card, "mask/rawImg_completionDiagram"));
    EXPECT_FALSE(log.Messages().empty());
    // The way to the completion screen depends on the finished tiles, not on whether the picture
    // could be loaded.
    Tap(card);
    EXPECT_EQ(completed, std::vector<std::string>{"p1"});
}

// Four tiles make a square of two by two. Places from the fifth on are hidden and must be switched
// on again when the same card later serves a larger puzzle.
TEST_F(Puzzles, TilesStandInASquareOfTheirCountAndUnusedPlacesAreHidden) {
    auto puzzle = Puzzle(4);
    puzzle->PuzzleItemShow();
    GameObject* card = puzzle->puzzleItemCard.Get();
    ASSERT_NE(card, nullptr);
    // The tile places are counted by the template's own helper first, because Place() goes by
    // child index alone.
    ASSERT_EQ(static_cast<int>(CatalogTemplates::PuzzleTilePlaces(*card).size()), CatalogTemplates::kPuzzleTiles);
    for (int i = 0; i < CatalogTemplates::kPuzzleTiles; ++i) EXPECT_EQ(Place(card, i)->ActiveSelf(), i < 4) << i;
    // Two rows of two, filling the card's mask.
    auto at = [&](int i) { return engine::ui::RectTransform::Of(*Place(card, i))->AnchoredPosition(); };
    EXPECT_FLOAT_EQ(at(0).y, at(1).y);
    EXPECT_FLOAT_EQ(at(0).x, at(2).x);
    // Positions grow upwards, so the second row has the smaller y.
    EXPECT_LT(at(2).y, at(0).y);
    const float mask = engine::ui::RectTransform::Of(*Child(card, "mask"))->GetRect().width;
    const float tile = engine::ui::RectTransform::Of(*Place(card, 0))->SizeDelta().x;
    // Two tiles side by side must cover more than 95 percent of the mask, which leaves less than a
    // twentieth of its width for gaps.
    EXPECT_GT(tile * 2, mask * 0.95f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(puzzle->Dict_PuzzleTextureItem.at("t" + std::to_string(i))->textureItemCell.Get(), Place(card, i));

    // The same card serving a puzzle of nine shows every place again.
    puzzle->PuzzleItemHide();
    // The new puzzle names its tiles "t0" and up again, so the old records are dropped first.
    root->GetAllTextureItem().clear();
    auto nine = Puzzle(9);
    nine->PuzzleItemShow();
    // The next check means something just for the same card: its places from the fifth on were
    // hidden a moment ago.
    ASSERT_EQ(nine->puzzleItemCard.Get(), card) << "the pool hands out the idle card";
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(Place(card, i)->ActiveSelf()) << i;
}

TEST_F(Puzzles, ACardWithFewerTilePlacesThanPicturesBindsItsPlacesAndLogsTheRest) {
    auto puzzle = Puzzle(CatalogTemplates::kPuzzleTiles + 4);
    testsupport::LogCapture log(engine::LogType::Warning);
    GameObject* card = SceneCard();
    // Both nodes lie under the mask next to the tile places. They are picked up before the show to
    // prove that binding stops at the last place and doesn't run on into them.
    GameObject* diagram = Child(card, "mask/rawImg_completionDiagram");
    GameObject* loading = Child(card, "mask/node_loading");
    // This way in takes the card from the caller, as the completion screen does, instead of asking
    // the pool for one.
    puzzle->PuzzleItemCompletedPanelToShow(card);
    Settle();
    for (int i = 0; i < CatalogTemplates::kPuzzleTiles; ++i)
        EXPECT_EQ(puzzle->Dict_PuzzleTextureItem.at("t" + std::to_string(i))->textureItemCell.Get(), Place(card, i)) << i;
    // The last four pictures find no place. They stay unbound and not shown, and the rest of the
    // card works as usual.
    for (int i = CatalogTemplates::kPuzzleTiles; i < CatalogTemplates::kPuzzleTiles + 4; ++i) {
        auto tile = puzzle->Dict_PuzzleTextureItem.at("t" + std::to_string(i));
        EXPECT_FALSE(tile->isTextureItemShow) << i;
        EXPECT_EQ(tile->textureItemCell.Get(), nullptr) << i;
    }
    // The card's own nodes are no tiles.
    EXPECT_FALSE(diagram->ActiveSelf());
    EXPECT_FALSE(loading->ActiveSelf()) << "the card routine ends its loading mark";
    EXPECT_TRUE(log.Contains("tile places"));
    puzzle->PuzzleItemCompletedPanelHide();
    // Hiding puts the card back to its starting state, in which the loading mark is on until the
    // next show ends it.
    EXPECT_TRUE(loading->ActiveSelf()) << "the reset shows the loading mark again";
    EXPECT_FALSE(puzzle->isPuzzleItemShow);
}

}  // namespace
