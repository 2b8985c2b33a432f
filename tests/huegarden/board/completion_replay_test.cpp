// The completion screen's replay: the mending of a saved order (repeats,
// missing and unknown regions) and its write-back, the pace of one region
// every second frame, the vector layers, a region without a shape, the
// save and the share with their files and intent, and what the screen
// lets go of when it is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Mask.h"
#include "tests/huegarden/board/completion_fixture.h"

namespace {

namespace fs = std::filesystem;
using huegarden::CompletedPanel;

// Checks the replay from the inside out: first the mending of an order as a plain function over a
// table, then the same rules through the pushed screen, frame by frame. The screen tests build a
// finished picture with a chosen order, push the panel and let frames run, or cut the replay short
// by saving or sharing. Results are read in three places: the panel's counter and pixel buffer,
// the record stored under the picture's name, and the files written. Because records are found by
// name, tests with several pictures give each its own.
TEST(CompletedPanelMending, MendsAnOrderAgainstThePicturesParts) {
    // Repeats go first, and only then are the lengths compared. {5, 5, 2} becomes {5, 2}, is now
    // one short of three parts and gets 9 at its end. {5, 2, 9, 40, 7} has no repeat but is longer
    // than four parts, so 40 is dropped, and only this case counts as a mismatch. {5, 40, 9, 2}
    // has the right length and stays as it is, although 40 is unknown and 11 is missing.
    const struct {
        const char* name;
        std::vector<int> parts;
        std::vector<std::int32_t> order, mended;
        bool resave, mismatch;
    } cases[] = {
        {"short: the missing parts follow", {2, 5, 9, 11}, {5, 2, 9}, {5, 2, 9, 11}, true, false},
        {"long: unknown entries go", {2, 5, 7, 9}, {5, 2, 9, 40, 7}, {5, 2, 9, 7}, true, true},
        {"same length with an unknown entry", {2, 5, 9, 11}, {5, 40, 9, 2}, {5, 40, 9, 2}, false, false},
        {"a repeat hiding a missing part", {2, 5, 9}, {5, 5, 2}, {5, 2, 9}, true, false},
        {"a repeat making it long", {2, 5, 9}, {5, 2, 9, 5}, {5, 2, 9}, true, false},
        {"whole", {2, 5, 9}, {9, 2, 5}, {9, 2, 5}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = hgtest::RasterIds(c.parts);
        // MendHistory changes the order in place, so it works on a copy of the table's constant
        // row.
        std::vector<std::int32_t> order = c.order;
        const CompletedPanel::Mending m = CompletedPanel::MendHistory(order, *info);
        EXPECT_EQ(order, c.mended);
        EXPECT_EQ(m.resave, c.resave);
        EXPECT_EQ(m.mismatch, c.mismatch);
    }
}

class Replay : public hgtest::CompletionTest {};

TEST_F(Replay, AMendedOrderReplaysAndIsWrittenBackAndAWholeOneIsNot) {
    // In the row with 40 four entries fill only three regions, since 40 belongs to none and 11 is
    // not named. Its saved order is left empty because nothing is written back and the column is
    // not read.
    const struct {
        const char* name;
        std::vector<int> parts;
        std::vector<std::int32_t> order, saved;
        int replayed;
        bool resaved, mismatchLogged;
    } cases[] = {
        {"short", {2, 5, 9, 11}, {5, 2, 9}, {5, 2, 9, 11}, 4, true, false},
        {"long", {2, 5, 7, 9}, {5, 2, 9, 40, 7}, {5, 2, 9, 7}, 4, true, true},
        {"same length with 40", {2, 5, 9, 11}, {5, 40, 9, 2}, {}, 3, false, false},
        {"a repeat", {2, 5, 9}, {5, 5, 2}, {5, 2, 9}, 3, true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A name for each case, or the record written by one case would make the history check of
        // a later one true.
        const std::string name = "pic" + std::to_string(n++);
        auto item = Finished(hgtest::RasterIds(c.parts), c.order, name);
        // Started before the push, so a line logged while the panel opens is caught too, and new
        // for each case.
        testsupport::LogCapture log(engine::LogType::Log);
        CompletedPanel* panel = ShowCompleted(item);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(RunReplay(panel));
        EXPECT_EQ(panel->ReplayedCount(), c.replayed);
        EXPECT_EQ(log.Contains(CompletedPanel::kResaveLog), c.resaved);
        EXPECT_EQ(log.Contains(CompletedPanel::kMismatchLog), c.mismatchLogged);
        // The finished record is set up in memory, so a stored one under this name shows that the
        // write-back took place.
        EXPECT_EQ(root->IsThereHistory(name), c.resaved);
        if (c.resaved) {
            auto saved = root->LoadHistoricalObjectSync(name);
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->List_HistoricalColoring, c.saved);
        }
        // Every region the order names shows its colour in the layer.
        for (const huegarden::Part& part : item->textureInfo->PartsList) {
            // Looks in the item's own record after the replay, which by then holds the mended
            // order; a part that was appended therefore counts as named.
            const bool named = std::find(item->HistoricalObj()->List_HistoricalColoring.begin(),
                                         item->HistoricalObj()->List_HistoricalColoring.end(),
                                         part.PartId) != item->HistoricalObj()->List_HistoricalColoring.end();
            // Four bytes a pixel, 1024 pixels a row: a centre at (80, 80) gives (80 + 80 * 1024) *
            // 4 = 328000, and its alpha is at 328003. Alpha stays 0 where nothing was filled.
            const std::size_t at = (static_cast<std::size_t>(part.CenterPoint.x) + static_cast<std::size_t>(part.CenterPoint.y) * 1024) * 4;
            EXPECT_EQ(panel->ColoringPixels()[at + 3], named ? 255 : 0) << "part " << part.PartId;
        }
        // Leaves the screen so that the next case pushes it onto the same single panel.
        Click(panel->NormalView(), "tapBar/btn_goBack");
        EXPECT_EQ(Panels().StackCount(), 1u);
    }
}

TEST_F(Replay, OneRegionIsFilledEverySecondFrame) {
    CompletedPanel* panel = ShowCompleted(Finished(hgtest::RasterIds({0, 1, 2, 3, 4}), {4, 3, 2, 1, 0}));
    std::vector<int> fillFrames;
    int last = 0;
    // The limit of 30 frames ends the loop if the replay hangs. The counter is read after each
    // frame, so the last fill is noted even when the replay ends in that same frame.
    for (int frame = 1; frame <= 30 && !panel->IsDisplayed(); ++frame) {
        Frames(1);
        if (panel->ReplayedCount() != last) {
            EXPECT_EQ(panel->ReplayedCount(), last + 1) << "frame " << frame;
            last = panel->ReplayedCount();
            fillFrames.push_back(frame);
        }
    }
    ASSERT_EQ(fillFrames.size(), 5u);
    // Only the distance between fills is fixed at two frames; the frame of the first fill is left
    // open.
    for (std::size_t i = 1; i < fillFrames.size(); ++i) EXPECT_EQ(fillFrames[i] - fillFrames[i - 1], 2) << i;
    EXPECT_TRUE(panel->IsDisplayed());
    EXPECT_FALSE(panel->IsReplayRunning());
}

TEST_F(Replay, SavingDuringTheReplayFinishesItAtOnceAndSavesTheWholePictureUnderFreeNames) {
    DesktopHost();
    // The file name is built from this time without leading zeros: 2026, 1, 2 and 3, 4, 5 become
    // 202612_345.
    hgtest::SetNow(2026, 1, 2, 3, 4, 5);
    // Short: the replay mends it first, then is cut off by the save.
    auto item = Finished(hgtest::RasterIds({0, 1, 2, 3}), {2, 0});
    CompletedPanel* panel = ShowCompleted(item);
    // Three frames are too few for four regions at one every second frame, so the save is sure to
    // meet a running replay.
    Frames(3);
    ASSERT_FALSE(panel->IsDisplayed());
    ASSERT_LT(panel->ReplayedCount(), 4);
    Click(panel->NormalView(), "tapBar/btn_saveAsPicture");
    EXPECT_TRUE(panel->IsDisplayed());
    EXPECT_EQ(panel->ReplayedCount(), 4);
    for (const huegarden::Part& part : item->textureInfo->PartsList) {
        const std::size_t at = (static_cast<std::size_t>(part.CenterPoint.x) + static_cast<std::size_t>(part.CenterPoint.y) * 1024) * 4;
        // The four regions have the red values 40, 90, 140 and 190, so a region left empty or
        // filled with another's colour would be noticed.
        EXPECT_EQ(panel->ColoringPixels()[at], part.PartColor.r) << part.PartId;
    }
    // The order the stopped replay had mended is still written back.
    auto saved = root->LoadHistoricalObjectSync("pic");
    ASSERT_TRUE(saved);
    // {2, 0} lacks 1 and 3, which follow in the picture's own order.
    EXPECT_EQ(saved->List_HistoricalColoring, (std::vector<std::int32_t>{2, 0, 1, 3}));
    // The click finishes the replay at once, but the file and the tip are only looked for after
    // these frames.
    Frames(2);
    EXPECT_TRUE(fs::exists(GalleryFolder() / "202612_345.png"));
    EXPECT_TRUE(huegarden::TipsPanel::IsOpen(Tips().node_savePicture));
    // A second save in the same second gets a name of its own.
    Click(panel->NormalView(), "tapBar/btn_saveAsPicture");
    Frames(2);
    // The first file must still be there: the second save takes the suffix _1 instead of writing
    // over it.
    EXPECT_TRUE(fs::exists(GalleryFolder() / "202612_345.png"));
    EXPECT_TRUE(fs::exists(GalleryFolder() / "202612_345_1.png"));
    EXPECT_EQ(panel->LastSavedPicture(), (GalleryFolder() / "202612_345_1.png").string());
    auto png = engine::storage::ReadFile(GalleryFolder() / "202612_345_1.png");
    ASSERT_TRUE(png);
    auto image = engine::codec::DecodeImage(*png);
    ASSERT_TRUE(image);
    EXPECT_GT(image->width, 0);
}

TEST_F(Replay, AFailedGallerySaveShowsTheFailureTip) {
    // No host plug-in: the gallery folder cannot be asked for.
    testsupport::LogCapture log(engine::LogType::Error);
    CompletedPanel* panel = ShowCompleted(Finished(hgtest::RasterIds({0, 1}), {0, 1}));
    Click(panel->NormalView(), "tapBar/btn_saveAsPicture");
    Frames(2);
    ASSERT_TRUE(huegarden::TipsPanel::IsOpen(Tips().node_savePicture));
    // Success and failure share one tip and differ only in which text is active, so both texts are
    // checked.
    EXPECT_TRUE(Tips().node_savePicture->transform().Find("text_fail")->gameObject().ActiveSelf());
    EXPECT_FALSE(Tips().node_savePicture->transform().Find("text_success")->gameObject().ActiveSelf());
    EXPECT_TRUE(panel->LastSavedPicture().empty());
}

TEST_F(Replay, ShareWritesTheFileAndStartsTheIntentWithTheOverlayOnlyDuringTheGrab) {
    // Registered before the share, since the started intent is read back from this activity.
    auto activity = DesktopHost();
    CompletedPanel* panel = ShowCompleted(Finished(hgtest::RasterIds({0, 1, 2}), {0, 1, 2}));
    Click(panel->NormalView(), "tapBar/btn_share");
    EXPECT_TRUE(panel->IsDisplayed());
    // The overlay is up after the first frame and gone two frames later, so the picture is taken
    // in between; counting frames differently here would miss one of the two states.
    Frames(1);
    ASSERT_NE(panel->ShareOverlay(), nullptr);
    EXPECT_TRUE(panel->ShareOverlay()->ActiveSelf()) << "the overlay shows for the grab";
    Frames(2);
    EXPECT_FALSE(panel->ShareOverlay()->ActiveSelf());
    // The shared file goes to the data folder under a fixed name, not to the gallery with a name
    // made from the time.
    const fs::path file = engine::storage::Paths::DataFolder() / CompletedPanel::kShareFileName;
    ASSERT_TRUE(fs::exists(file));
    ASSERT_EQ(activity->StartedIntents().size(), 1u);
    const auto& intent = activity->StartedIntents()[0];
    EXPECT_EQ(intent.action, engine::host::android::kActionSend);
    EXPECT_EQ(intent.type, "image/png");
    EXPECT_EQ(intent.extras.at(engine::host::android::kExtraText).text, "Check out my new design!");
    EXPECT_EQ(intent.extras.at("android.intent.extra.SUBJECT").text, "KESTRANE");
    EXPECT_EQ(intent.extras.at("android.intent.extra.TITLE").text, "SHARE IMAGE USING:");
    EXPECT_EQ(intent.extras.at(engine::host::android::kExtraStream).text, "file://" + file.string());
    // The information strip of this edition.
    engine::Transform* overlayPicture = panel->ShareOverlay()->transform().Find("picture");
    EXPECT_TRUE(overlayPicture->Find("mask/node_info")->gameObject().ActiveSelf());
    EXPECT_FALSE(overlayPicture->Find("mask/node_info1")->gameObject().ActiveSelf());
}

TEST_F(Replay, APureVectorPictureOf25GroupsReplaysInto25StackedLayers) {
    // Ten shapes a group make 25 groups of 250 squares, and the 16 x 16 grid has room for 256.
    auto info = hgtest::VectorSquares(250);
    ASSERT_TRUE(info);
    std::vector<std::int32_t> order;
    // The ids are taken from the picture itself, so the order is whole and nothing needs mending.
    for (const auto& part : info->PartsList) order.push_back(part.PartId);
    CompletedPanel* panel = ShowCompleted(Finished(info, order, "squares", true));
    ASSERT_EQ(info->List_PureVectorGeometrys->size(), 25u);
    const auto layers = panel->MeshFilters();
    ASSERT_EQ(layers.size(), 25u);
    EXPECT_EQ(layers[0]->gameObject().Name(), "meshFilter_lineDraft");
    // The first layer is the scene's own object and the others are its siblings, each one unit
    // further along negative z, from 0 down to -24.
    for (std::size_t k = 0; k < layers.size(); ++k) {
        EXPECT_EQ(layers[k]->transform().Parent(), layers[0]->transform().Parent());
        EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(layers[k]->gameObject())->AnchoredPosition3D().z, -static_cast<float>(k));
    }
    // Played out, 250 regions would take about 500 frames, more than the 400 that RunReplay
    // allows. Stopping fills the rest at once, so every layer must have vertices afterwards.
    panel->StopDisplayProcess();
    for (engine::MeshFilter* layer : layers) EXPECT_GT(layer->mesh()->VertexCount(), 0);
    // Leaving drops the copies and empties the first layer.
    Click(panel->NormalView(), "tapBar/btn_goBack");
    // The copies are counted only after a frame has passed, which gives their removal time to take
    // effect.
    Frames(1);
    EXPECT_EQ(panel->MeshFilters().size(), 1u);
    EXPECT_EQ(panel->MeshFilters()[0]->mesh()->VertexCount(), 0);
}

TEST_F(Replay, APureVectorRegionWithoutAShapeCountsButDrawsNothing) {
    auto info = hgtest::VectorSquares(12);
    ASSERT_TRUE(info);
    auto item = Finished(info, {0, 1, 2}, "squares", true);
    CompletedPanel* panel = ShowCompleted(item);
    // As a picture whose shapes failed to bind: the region stays without one.
    info->PartsList[1].Geom = nullptr;
    ASSERT_TRUE(RunReplay(panel));
    // The saved order names three of twelve regions. The other nine are appended, and the one
    // without a shape is counted like the rest, so the total is 12.
    EXPECT_EQ(panel->ReplayedCount(), 12);
}

TEST_F(Replay, LeavingDropsThePixelListsAndTheReplayBuffer) {
    auto item = Finished(hgtest::RasterIds({0, 1, 2}), {0, 1, 2});
    CompletedPanel* panel = ShowCompleted(item);
    ASSERT_TRUE(RunReplay(panel));
    // Makes sure the pixel lists exist before leaving; without this the checks below could pass on
    // lists that were never filled.
    ASSERT_TRUE(item->textureInfo->PartsList[0].PixelsVectors.has_value());
    Click(panel->NormalView(), "tapBar/btn_goBack");
    EXPECT_EQ(Panels().StackCount(), 1u);
    for (const huegarden::Part& part : item->textureInfo->PartsList) EXPECT_FALSE(part.PixelsVectors.has_value());
    // The flag has to fall together with the lists, or it would claim parsed pixels that are gone.
    EXPECT_FALSE(item->textureInfo->IsParseParts);
    EXPECT_TRUE(panel->ColoringPixels().empty());
    EXPECT_EQ(panel->CurrentTextureItem(), nullptr);
    // The current item is cleared in the root as well as in the panel; the test's own pointer
    // keeps the picture alive for these checks.
    EXPECT_EQ(root->GetCurrentGameTextureItem(), nullptr);
}

// The write-back of a mended order stores the replayed layer as the
// picture only for a raster picture; the other kinds keep the grab the
// board saved.
TEST_F(Replay, AWriteBackKeepsTheBoardsPictureOfVectorAndColorfulPictures) {
    // The width tells afterwards whose picture is stored. Pictures are stored at half size, so
    // this one of 64 comes back as 32, while the replay's layer of 1024 comes back as 512.
    auto red = std::make_shared<engine::Texture2D>(64, 64, engine::TextureFormat::RGBA32, false);
    red->SetPixels32(std::vector<engine::Color32>(64 * 64, engine::Color32{220, 30, 30, 255}));
    red->Apply();
    // Loading answers through a callback, so this runs frames until it has come. An empty result
    // means that no texture arrived.
    auto savedWidth = [this](const std::string& name) {
        std::optional<int> width;
        bool done = false;
        root->LoadHistoricalColoring(name, [&](std::shared_ptr<engine::Texture2D> texture) {
            done = true;
            if (texture) width = texture->Width();
        });
        RunUntil([&] { return done; }, 2.0);
        return width;
    };
    const struct {
        const char* name;
        bool pureVector, colorful;
        int width;  // of the stored picture afterwards
    } cases[] = {{"raster", false, false, 512}, {"vector", true, false, 32}, {"colorful", false, true, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<huegarden::TextureInfo> info;
        if (c.pureVector) {
            info = hgtest::VectorSquares(4);
        } else {
            info = hgtest::RasterIds({0, 1, 2});
            if (c.colorful) {
                info->SetIsColorful(true);
                info->SetColorfulPng(engine::codec::EncodePng(1024, 1024, std::vector<engine::Color32>(1024 * 1024, {20, 120, 220, 255})));
            }
        }
        ASSERT_TRUE(info);
        // Stands for the grab the board saved, so it has to be stored before the screen is shown;
        // the check after it confirms the starting width of 32.
        ASSERT_TRUE(root->SaveHistoricalColoring(c.name, *red));
        ASSERT_EQ(savedWidth(c.name), 32);
        // The order {0} is short on purpose for each picture: only a mended order is written back,
        // and without a write-back the widths would prove nothing.
        CompletedPanel* panel = ShowCompleted(Finished(info, {0}, c.name, c.pureVector, c.colorful));
        ASSERT_TRUE(RunReplay(panel));
        auto saved = root->LoadHistoricalObjectSync(c.name);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->List_HistoricalColoring.size(), info->PartsList.size());
        EXPECT_EQ(savedWidth(c.name), c.width);
        Click(panel->NormalView(), "tapBar/btn_goBack");
    }
}

TEST_F(Replay, AColorfulPictureShowsWholeWhenTheReplayEnds) {
    auto info = hgtest::RasterIds({0, 1});
    info->SetIsColorful(true);
    info->SetColorfulPng(engine::codec::EncodePng(1024, 1024, std::vector<engine::Color32>(1024 * 1024, {20, 120, 220, 255})));
    CompletedPanel* panel = ShowCompleted(Finished(info, {0, 1}, "pic", false, true));
    engine::GameObject* layer = &panel->NormalPicture()->transform().Find("mask/rawImg_colorfulColoring")->gameObject();
    EXPECT_TRUE(layer->ActiveSelf());
    // During the replay the mask limits the colourful layer to what has been filled. When the
    // replay ends the mask is switched off and the line draft hidden, so the picture is seen
    // whole.
    EXPECT_TRUE(layer->GetComponent<engine::ui::Mask>()->Enabled());
    EXPECT_FALSE(panel->NormalPicture()->transform().Find("mask/rawImg_coloring")->gameObject().ActiveSelf());
    ASSERT_TRUE(RunReplay(panel));
    EXPECT_FALSE(layer->GetComponent<engine::ui::Mask>()->Enabled());
    EXPECT_FALSE(panel->NormalPicture()->transform().Find("mask/rawImg_lineDraft")->gameObject().ActiveSelf());
}

// The board hands a completed picture over to this screen.
TEST_F(Replay, TheBoardHandsACompletedPictureOverToTheCompletionScreen) {
    // An item without a finished record: the order that is replayed at the end comes from the
    // board itself.
    auto item = Item(hgtest::RasterIds({0, 1}));
    huegarden::GamePanel* board = Open(item);
    ASSERT_NE(board, nullptr);
    board->TestButton();
    // The handover takes some frames, so this waits for the completion panel to be on top, for 300
    // frames at most.
    for (int i = 0; i < 300 && Panels().TopPanel() != Completion(); ++i) Frames(1);
    ASSERT_NE(Completion(), nullptr);
    EXPECT_EQ(Panels().TopPanel(), Completion());
    // Two and not three: the completion screen takes the board's place on the stack instead of
    // lying on top of it.
    EXPECT_EQ(Panels().StackCount(), 2u);
    EXPECT_EQ(Completion()->CurrentTextureItem(), item.get());
    ASSERT_TRUE(RunReplay(Completion()));
    EXPECT_EQ(Completion()->ReplayedCount(), 2);
}

}  // namespace
