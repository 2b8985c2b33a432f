// Building the board for a picture: the replay of the saved order (and its
// mending of a damaged one), the progress display, labels and buttons, the
// vector meshes and the line art's scale.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/huegarden/catalog/LoadingPanel.h"
#include "tests/huegarden/board/board_fixture.h"

namespace {

using hgtest::Region;

class BoardSetUp : public hgtest::BoardTest {};

// 20 regions: 0..4 of number 4 (all saved), 15 of numbers 3, 1, 2 in turn.
std::vector<Region> Twenty() {
    std::vector<Region> regions;
    const int numbers[] = {3, 1, 2};
    for (int i = 0; i < 20; ++i)
        regions.push_back({i, i < 5 ? 4 : numbers[i % 3], {200, 60, 60, 255}, 20 + (i % 5) * 200, 20 + (i / 5) * 200, 100, 100});
    return regions;
}

TEST_F(BoardSetUp, ASavedOrderReplaysIntoProgressLabelsAndButtonsOfTheNumbersLeft) {
    auto item = Item(hgtest::RasterPicture(Twenty()));
    item->HistoricalObj()->List_HistoricalColoring = {0, 1, 2, 3, 4};
    root->GetLoadingPanel()->SetActive(true);
    huegarden::GamePanel* board = Open(item);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->ProgressText()->GetText(), "25%");
    EXPECT_FLOAT_EQ(board->ProgressBar()->FillAmount(), 0.25f);
    EXPECT_EQ(board->ColoredPartCount(), 5);
    EXPECT_EQ(board->LabelCount(), 15u);
    // Buttons 3, 1 and 2 stand in the strip as 1, 2, 3; number 1 is selected.
    ASSERT_EQ(board->ColorButtons().size(), 3u);
    std::vector<std::pair<int, std::string>> order;
    for (const auto& b : board->ColorButtons())
        order.emplace_back(b->transform().GetSiblingIndex(),
                           b->transform().Find("text_ColorId")->gameObject().GetComponent<engine::ui::Text>()->GetText());
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order[0].second, "1");
    EXPECT_EQ(order[1].second, "2");
    EXPECT_EQ(order[2].second, "3");
    EXPECT_EQ(board->SelectedColorId(), 1);
    EXPECT_EQ(board->RemainingText()->GetText(), "5");
    // The replayed regions are painted in their colours, the selection grey.
    const auto& pixels = board->ColoringPixels();
    EXPECT_EQ(pixels[(20 + 20 * 1024) * 4], 200);
    EXPECT_EQ(board->PromptPixels()[(420 + 220 * 1024) * 4], 100);  // region 7: number 1
    EXPECT_FALSE(root->GetLoadingPanel()->ActiveSelf());
}

TEST_F(BoardSetUp, ButtonTextIsBlackOnLightColoursAndWhiteOnDarkOnes) {
    struct Case {
        engine::Color32 color;
        float text;
    };
    const Case cases[] = {{{200, 60, 60, 255}, 0.0f}, {{197, 60, 60, 255}, 1.0f}, {{120, 40, 40, 255}, 1.0f}};
    std::vector<Region> regions;
    for (int i = 0; i < 3; ++i) regions.push_back({i, i + 1, cases[i].color, 100 + 300 * i, 100, 50, 50});
    huegarden::GamePanel* board = Open(Item(hgtest::RasterPicture(regions)));
    for (const auto& b : board->ColorButtons()) {
        auto* text = b->transform().Find("text_ColorId")->gameObject().GetComponent<engine::ui::Text>();
        const int number = std::stoi(text->GetText());
        EXPECT_FLOAT_EQ(text->GetColor().r, cases[number - 1].text) << "number " << number;
    }
}

TEST_F(BoardSetUp, LabelSizeScaleAndPositionFollowTheRegion) {
    std::vector<Region> regions = {{0, 1, {200, 60, 60, 255}, 100, 100, 20, 20, 3}, {1, 1, {200, 60, 60, 255}, 500, 600, 80, 40, 40}};
    huegarden::GamePanel* board = Open(Item(hgtest::RasterPicture(regions)));
    const auto& parts = board->CurrentItem()->textureInfo->PartsList;
    auto* small = engine::ui::RectTransform::Of(*board->LabelOf(parts[0]));
    EXPECT_EQ(small->SizeDelta(), glm::vec2(200, 200));
    EXPECT_FLOAT_EQ(small->transform().LocalScale().x, 0.03f);
    auto* large = engine::ui::RectTransform::Of(*board->LabelOf(parts[1]));
    EXPECT_EQ(large->SizeDelta(), glm::vec2(100, 100));
    EXPECT_FLOAT_EQ(large->transform().LocalScale().x, 0.4f);
    EXPECT_EQ(large->AnchoredPosition(), glm::vec2(540, 620));  // raster: counts upwards
}

TEST_F(BoardSetUp, APureVectorPictureGetsAMeshPerTenShapesAndLabelsCountingDownwards) {
    auto info = hgtest::VectorPicture(5);  // 25 squares
    ASSERT_TRUE(info);
    huegarden::GamePanel* board = Open(Item(info, "grid", true));
    ASSERT_EQ(board->MeshFilters().size(), 3u);
    for (int k = 0; k < 3; ++k) {
        auto* rect = engine::ui::RectTransform::Of(board->MeshFilters()[k]->gameObject());
        EXPECT_FLOAT_EQ(rect->AnchoredPosition3D().z, -static_cast<float>(k));
        EXPECT_GT(board->MeshFilters()[k]->sharedMesh()->VertexCount(), 0);
    }
    auto* label = engine::ui::RectTransform::Of(*board->LabelOf(info->PartsList[0]));
    EXPECT_EQ(label->AnchoredPosition(), glm::vec2(300, 824));
}

TEST_F(BoardSetUp, TheLineArtMeshScalesBySvgWidth) {
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2048\" height=\"2048\"><rect x=\"0\" y=\"0\" width=\"2048\" "
        "height=\"2048\" fill=\"none\" stroke=\"#000000\" stroke-width=\"8\"/></svg>";
    struct Case {
        int svgWidth;
        float pixelsPerUnit;
    };
    for (const Case c : {Case{2048, 2.0f}, Case{0, 1.0f}}) {
        huegarden::GamePanel* board = Open(Item(hgtest::RasterPicture({{0, 1, {200, 60, 60, 255}, 0, 0, 10, 10}}, svg, c.svgWidth),
                                                "art" + std::to_string(c.svgWidth)));
        EXPECT_FLOAT_EQ(board->PixelsPerUnitOfLineArt(), c.pixelsPerUnit);
        // The outer corner of the frame lands at the board's far side.
        float maxX = 0;
        for (const auto& v : board->MeshFilters()[0]->sharedMesh()->Vertices()) maxX = std::max(maxX, v.x);
        EXPECT_NEAR(maxX, 2052.0f / c.pixelsPerUnit, 1.0f);
        Panels().PopPanel();
        Frames(1);
    }
}

// A damaged progress file: an identifier no region has, and one given twice.
// Both are dropped before the replay, so the count cannot pass the total.
TEST_F(BoardSetUp, ADamagedSavedOrderDropsUnknownAndRepeatedIdentifiersAndLogsOnce) {
    std::vector<Region> regions;
    for (int i = 0; i < 4; ++i) regions.push_back({10 + i, 1, {200, 60, 60, 255}, 100 + 200 * i, 100, 50, 50});
    auto item = Item(hgtest::RasterPicture(regions));
    item->HistoricalObj()->List_HistoricalColoring = {10, 99, 11, 10, 98};
    testsupport::LogCapture log(engine::LogType::Warning);
    huegarden::GamePanel* board = Open(item);
    EXPECT_EQ(item->HistoricalObj()->List_HistoricalColoring, (std::vector<std::int32_t>{10, 11}));
    EXPECT_EQ(board->ColoredPartCount(), 2);
    EXPECT_EQ(board->ProgressText()->GetText(), "50%");
    EXPECT_EQ(std::count_if(log.Messages().begin(), log.Messages().end(),
                            [](const std::string& m) { return m.find("历史记录与当前textureinfo存在不匹配") != std::string::npos; }),
              1);
    // Filling the two left completes the picture exactly at the last one.
    board->TestDoColor(&board->CurrentItem()->textureInfo->PartsList[2]);
    EXPECT_LT(board->ProgressBar()->FillAmount(), 1.0f);
}

// A pure-vector region whose colour names no shape (or an SVG that does not
// parse) has no shape: the board builds, prompts, fills and saves around it.
TEST_F(BoardSetUp, APureVectorRegionWithoutAShapeStillCountsAndFills) {
    auto info = hgtest::VectorPicture(2, 1);  // 4 squares, one number
    ASSERT_TRUE(info);
    info->PartsList[1].Geom = nullptr;
    info->PartsList[1].ColorIndex = {1, 2, 3, 255};
    auto item = Item(info, "grid", true);
    item->HistoricalObj()->List_HistoricalColoring = {1};
    huegarden::GamePanel* board = Open(item);
    ASSERT_TRUE(board->IsInitGameEnded());
    EXPECT_EQ(board->ColoredPartCount(), 1);
    for (int i : {0, 2, 3}) board->TestDoColor(&info->PartsList[i]);
    EXPECT_EQ(board->ProgressText()->GetText(), "100%");
}

TEST_F(BoardSetUp, AnSvgThatDoesNotParseLeavesTheRegionsFillable) {
    auto info = hgtest::VectorPicture(2, 1);
    ASSERT_TRUE(info);
    info->SVGStr = "<svg><path d=\"M 0 0 L x\"/></svg>";
    info->List_PureVectorGeometrys.reset();
    for (auto& part : info->PartsList) part.Geom = nullptr;
    huegarden::GamePanel* board = Open(Item(info, "grid", true));
    ASSERT_TRUE(board->IsInitGameEnded());
    EXPECT_EQ(board->SelectedColorId(), 1);
    board->TestDoColor(&info->PartsList[0]);
    EXPECT_EQ(board->ColoredPartCount(), 1);
}

}  // namespace
