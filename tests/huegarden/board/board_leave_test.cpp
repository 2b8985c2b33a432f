// Leaving and completing the board on the stepped clock: what is saved for
// each kind of picture and when, the completion sequence's timings and
// analytics, the hand-over, the back key while the board is busy, and the
// save when the application is paused.

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/host/Analytics.h"
#include "engine/storage/Files.h"
#include "engine/ui/Mask.h"
#include "tests/huegarden/board/board_fixture.h"

namespace {

using hgtest::Region;
using huegarden::GamePanel;

// The catalog is the one panel under the board, so a stack count of 2 means the board is open and
// 1 means it was left; after completion the count is 2 again with another panel on top. Parts()
// asks the current item on each call, so it also works on a board opened a second time.
class BoardLeave : public hgtest::BoardTest {
protected:
    std::vector<huegarden::Part>& Parts() { return Board()->CurrentItem()->textureInfo->PartsList; }
    // Number 1 has one region and number 2 has two. Filling region 0 therefore finishes number 1,
    // moves the selection to 2 and gives 1 of 3, shown as 33%.
    std::vector<Region> Three() {
        return {{0, 1, {200, 60, 60, 255}, 100, 100, 50, 50},
                {1, 2, {60, 200, 60, 255}, 300, 100, 50, 50},
                {2, 2, {60, 200, 60, 255}, 500, 100, 50, 50}};
    }
    // The press and the release go into separate frames, so each call costs two frames, which the
    // frame count in the completion test has to include.
    void Back() {
        engine::Input::QueueKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::QueueKey(engine::KeyCode::Escape, false);
        Frames(1);
    }
    // The saved half-size picture of a picture name, decoded.
    std::optional<engine::codec::DecodedImage> SavedPicture(const std::string& name) {
        // Set from the callback and left empty when no texture comes, so the caller's ASSERT_TRUE
        // fails once the wait has run out. Width and height are copied, but the pixel list stays
        // empty.
        std::optional<engine::codec::DecodedImage> result;
        root->LoadHistoricalColoring(name, [&](std::shared_ptr<engine::Texture2D> texture) {
            if (texture) result = engine::codec::DecodedImage{texture->Width(), texture->Height(), {}};
        });
        RunUntil([&] { return result.has_value(); }, 2.0);
        return result;
    }
    // Returns a count, so a test can demand exactly one record or none. The key is looked up with
    // count() first because at() throws when a record lacks it.
    static int Attribute(const std::string& name, const std::string& key, const std::string& value) {
        int n = 0;
        for (const auto& r : engine::host::Analytics::Records())
            if (r.kind == "event" && r.name == name && r.attributes.count(key) && r.attributes.at(key) == value) ++n;
        return n;
    }
};

TEST_F(BoardLeave, BackWithNothingFilledPopsAndWritesNothing) {
    Open(Item(hgtest::RasterPicture(Three())));
    Back();
    EXPECT_EQ(Panels().StackCount(), 1u);
    EXPECT_FALSE(root->IsThereHistory("pic"));
    EXPECT_EQ(root->GetCurrentGameTextureItem(), nullptr);
    EXPECT_EQ(Attribute("picture", "picture_incomplete", "pic"), 1);
}

TEST_F(BoardLeave, ABoardWithoutAPictureModelStillLetsThePlayerLeave) {
    testsupport::LogCapture log(engine::LogType::Error);
    auto item = Item(nullptr);
    // Put up by hand before opening, so that finding it down afterwards proves the board took it
    // away even with no picture to build.
    root->GetLoadingPanel()->SetActive(true);
    Open(item);
    Frames(3);
    EXPECT_FALSE(root->GetLoadingPanel()->ActiveSelf());
    Back();
    EXPECT_EQ(Panels().StackCount(), 1u);
}

TEST_F(BoardLeave, BackSavesARasterPictureAndTheFillsComeBackOnTheNextVisit) {
    auto item = Item(hgtest::RasterPicture(Three()));
    GamePanel* board = Open(item);
    board->TestDoColor(&Parts()[0]);
    Back();
    EXPECT_EQ(Panels().StackCount(), 1u);
    ASSERT_TRUE(root->IsThereHistory("pic"));
    auto saved = root->LoadHistoricalObjectSync("pic");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->List_HistoricalColoring, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(saved->ColoringProgress, "33%");
    auto picture = SavedPicture("pic");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 512);
    EXPECT_EQ(picture->height, 512);
    // Reopened: the region is filled again and the board resumes at 33%.
    board = Open(item);
    EXPECT_TRUE(Parts()[0].isColored);
    EXPECT_EQ(board->ProgressText()->GetText(), "33%");
    EXPECT_EQ(board->SelectedColorId(), 2);
}

TEST_F(BoardLeave, APureVectorPictureZoomedInIsSavedAtScaleOneAndTheViewComesBack) {
    auto info = hgtest::VectorPicture(2, 2);
    ASSERT_TRUE(info);
    GamePanel* board = Open(Item(info, "grid", true));
    board->TestDoColor(&info->PartsList[0]);
    board->Board()->transform().SetLocalScale({8, 8, 1});
    board->Board()->SetAnchoredPosition({100, 50});
    // Unfilled shapes are whitened for the grab and get their prompt back.
    const engine::Color prompt = info->PartsList[2].Geom->FillColor();
    bool sawWhite = false;
    glm::vec3 scaleAtGrab{0};
    // StartRoutine runs SaveAsync up to its first wait before it returns, so the checks before
    // Frames(1) see the whitened shape and the scale of 1. The callback runs later, when the view
    // is already restored: despite its name, scaleAtGrab is expected to be 8, not 1.
    board->StartRoutine(board->SaveAsync([&] {
        scaleAtGrab = board->Board()->transform().LocalScale();
    }));
    sawWhite = info->PartsList[2].Geom->FillColor() == engine::Color{1, 1, 1, 1};
    EXPECT_TRUE(board->IsSaving());
    EXPECT_EQ(board->Board()->transform().LocalScale(), glm::vec3(1, 1, 1));
    Frames(1);
    EXPECT_TRUE(sawWhite);
    EXPECT_FALSE(board->IsSaving());
    EXPECT_EQ(scaleAtGrab, glm::vec3(8, 8, 1));
    EXPECT_EQ(board->Board()->AnchoredPosition(), glm::vec2(100, 50));
    EXPECT_EQ(info->PartsList[2].Geom->FillColor(), prompt);
    ASSERT_TRUE(root->IsThereHistory("grid"));
    auto picture = SavedPicture("grid");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 512);  // the board's 1024 screen pixels, halved
}

TEST_F(BoardLeave, CompletionZoomsBackShowsTheEffectSavesAndHandsOver) {
    auto item = Item(hgtest::RasterPicture(Three()));
    GamePanel* board = Open(item);
    board->Board()->transform().SetLocalScale({3, 3, 1});
    Frames(1);
    board->TestButton();
    EXPECT_EQ(Attribute("picture", "picture_complete", "pic"), 1);
    EXPECT_EQ(Attribute("puzzle", "picture_complete1", "pic"), 0);  // no puzzle
    EXPECT_FALSE(board->IsVisiblePanel());
    // The back key does nothing during the sequence.
    Back();
    EXPECT_EQ(Panels().StackCount(), 2u);
    // The two frames that Back() ran belong to the zoom back, so the count starts at 2. At 60
    // frames a second the accepted 28 to 34 frames are about 0.47 to 0.57 s.
    int frames = 2;
    while (board->Board()->transform().LocalScale().x != 1.0f && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 28);
    EXPECT_LE(frames, 34);
    engine::Transform* found = board->SecondCanvas()->transform().Find("effects_Completed");
    engine::GameObject* effect = found ? &found->gameObject() : nullptr;
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->ActiveSelf());
    Frames(12);  // 0.2 s: past the 0.15 s pause
    EXPECT_TRUE(effect->ActiveSelf());
    // With the 12 frames before, 126 frames or 2.1 s have passed since the zoom ended. Pause and
    // effect together take 2.15 s, or 129 frames, so the effect is still up here and gone after 10
    // more, at 136.
    Frames(114);  // 1.9 s of the 2 s
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_FALSE(root->IsThereHistory("pic"));
    Frames(10);
    EXPECT_FALSE(effect->ActiveSelf());
    auto saved = root->LoadHistoricalObjectSync("pic");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ColoringProgress, "100%");
    EXPECT_EQ(saved->List_HistoricalColoring, (std::vector<std::int32_t>{0, 1, 2}));
    // Handed over: the board gone, the completion screen on the catalog.
    EXPECT_EQ(Panels().StackCount(), 2u);
    EXPECT_EQ(Panels().TopPanel(), Panels().GetPanel(huegarden::PanelType::CompletedPanel));
    // Completion keeps the current item set, whereas leaving with the back key clears it.
    EXPECT_EQ(root->GetCurrentGameTextureItem(), item);
}

TEST_F(BoardLeave, BackDuringTheHintDoesNothing) {
    GamePanel* board = Open(Item(hgtest::RasterPicture(Three())));
    // Adding the difference brings the count to exactly 3 whatever it was before, so the hint has
    // a prop to spend.
    root->UpdateNumberOfProps(3 - root->GetNumberOfProps());
    board->StartRoutine(board->FindPart());
    Back();
    EXPECT_EQ(Panels().StackCount(), 2u);
}

// A phone may end a backgrounded application without the quit hook; the
// board saves when the application is paused.
TEST_F(BoardLeave, PausingTheApplicationSavesTheBoard) {
    GamePanel* board = Open(Item(hgtest::RasterPicture(Three())));
    board->TestDoColor(&Parts()[0]);
    Rt().SetPaused(true);
    EXPECT_TRUE(root->IsThereHistory("pic"));
    Rt().SetPaused(false);
    EXPECT_EQ(Panels().StackCount(), 2u);  // still playing
}

TEST_F(BoardLeave, APauseDuringTheBuildWritesNothingAndOneDuringASaveLeavesTheViewAlone) {
    auto info = hgtest::VectorPicture(2, 2);
    ASSERT_TRUE(info);
    auto item = Item(info, "grid", true);
    // A saved fill gives the pause something it could write; with an empty order nothing would be
    // written anyway, and the check would prove nothing.
    item->HistoricalObj()->List_HistoricalColoring = {0};
    // The picture is set and the panel pushed without running a frame, so the pause below arrives
    // while the board is still being built.
    root->SetCurrentGameTextureItem(item);
    Panels().PushPanel(huegarden::PanelType::GamePanel);
    Rt().SetPaused(true);  // InitGame has not ended
    Rt().SetPaused(false);
    EXPECT_FALSE(root->IsThereHistory("grid"));
    GamePanel* board = Board();
    for (int i = 0; i < 10 && !board->IsInitGameEnded(); ++i) Frames(1);
    board->Board()->transform().SetLocalScale({5, 5, 1});
    board->StartRoutine(board->SaveAsync([] {}));
    ASSERT_TRUE(board->IsSaving());
    Rt().SetPaused(true);  // a second grab now would remember the reset view
    Rt().SetPaused(false);
    Frames(2);
    EXPECT_FALSE(board->IsSaving());
    // Had the pause started a second grab, it would have taken the reset scale of 1 for the
    // player's view and restored that instead of 5.
    EXPECT_EQ(board->Board()->transform().LocalScale(), glm::vec3(5, 5, 1));
}

TEST_F(BoardLeave, CompletingAColorfulPictureRevealsTheArtworkAndSavesAGrab) {
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"1024\"><rect x=\"10\" y=\"10\" width=\"1000\" "
        "height=\"1000\" fill=\"none\" stroke=\"#000000\" stroke-width=\"8\"/></svg>";
    auto info = hgtest::RasterPicture(Three(), svg, 1024);
    info->SetIsColorful(true);
    info->SetColorfulPng(engine::codec::EncodePng(1024, 1024, std::vector<engine::Color32>(1024 * 1024, {20, 120, 220, 255})));
    GamePanel* board = Open(Item(info, "pic", false, true));
    // The artwork layer is a sibling of the colouring layer, so it is found through the parent.
    // During play it is shown in that layer's place, limited by its mask.
    engine::GameObject* layer = &board->ColoringLayer()->transform().Parent()->Find("rawImg_ColorfulColoring")->gameObject();
    auto* mask = layer->GetComponent<engine::ui::Mask>();
    ASSERT_TRUE(layer->ActiveSelf());
    EXPECT_TRUE(mask->Enabled());
    EXPECT_FALSE(board->ColoringLayer()->gameObject().ActiveSelf());
    board->TestButton();
    Frames(5);  // already at scale 1: the zoom back ends at once
    // Switching the mask off uncovers the whole artwork, and emptying the first mesh removes the
    // line art over it.
    EXPECT_FALSE(mask->Enabled());
    EXPECT_EQ(board->MeshFilters()[0]->sharedMesh()->VertexCount(), 0);
    // At 60 frames a second this is about 2.7 s, beyond the 0.15 s pause and the 2 s effect, so
    // the save and the hand-over are done.
    Frames(160);
    EXPECT_EQ(Panels().StackCount(), 2u);  // the completion screen over the catalog
    EXPECT_EQ(Panels().TopPanel(), Panels().GetPanel(huegarden::PanelType::CompletedPanel));
    auto saved = root->LoadHistoricalObjectSync("pic");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ColoringProgress, "100%");
    auto picture = SavedPicture("pic");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 512);
}

}  // namespace
