// Picture cells made by their records as a player sees them on a later
// visit: the line art from the download cache, saved coloring under it,
// a My works cell with its progress and a Newest cell with its hot mark,
// drawn on the phone-sized offscreen window.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/RectTransform.h"
#include "src/huegarden/catalog/BasePanel.h"
#include "src/huegarden/catalog/CatalogScene.h"
#include "src/huegarden/catalog/JsonParserManager.h"
#include "src/huegarden/catalog/LoadingPanel.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/UIManager.h"
#include "src/huegarden/data/DownloadCache.h"
#include "tests/ui/UiGlScreen.h"

namespace {

using engine::GameObject;
using huegarden::TextureItem;

// Line art of n petals (dark strokes on a clear ground), or the coloring of
// the same picture (opaque, white where unfilled), 512 x 512.
std::vector<engine::Color32> Petals(int petals, bool coloring) {
    constexpr int kSide = 512;
    // Each pixel starts white and only the alpha differs: 255 makes a coloring opaque, 0 leaves
    // the line art clear so that what lies under it shows through.
    std::vector<engine::Color32> pixels(kSide * kSide, engine::Color32{255, 255, 255, coloring ? std::uint8_t{255} : std::uint8_t{0}});
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x - 256), dy = static_cast<float>(y - 256);
            const float r = std::sqrt(dx * dx + dy * dy);
            // The petal edge swings between radius 90 and 210 around the centre at 256, so strokes
            // stay inside the square. With 3 petals the edge is 210 to the right (angle 0) and 90
            // to the left.
            const float edge = 150.0f + 60.0f * std::cos(static_cast<float>(petals) * std::atan2(dy, dx));
            engine::Color32& p = pixels[static_cast<std::size_t>(x + y * kSide)];
            if (coloring) {
                // The heart is filled in full, but petals only where dx is above -40, so the left
                // part stays white like a picture still being colored.
                if (r < 50) p = {250, 205, 90, 255};
                else if (r < edge && dx > -40) p = {255, 140, 110, 255};
            } else if (std::abs(r - edge) < 5 || std::abs(r - 50) < 5) {
                // A stroke is just under 5 pixels to either side of its curve. The petal edge
                // never comes nearer than 90, so it cannot run into the ring at 50.
                p = {58, 46, 42, 255};
            }
        }
    return pixels;
}

class EmptyPanel : public huegarden::BasePanel {};

class PictureCellsScreen : public tesselka::testing::UiGlTest {};

TEST_F(PictureCellsScreen, RecordsDrawTheirThumbnailsFromTheCacheWithSavedColoring) {
    engine::Templates::Register("UIPanelPrefabs/SelectionPanel", [](GameObject* parent) {
        GameObject* panel = engine::ui::CreateUiObject("SelectionPanel", parent);
        panel->AddComponent<EmptyPanel>();
        return panel;
    });
    huegarden::GlobalControl* root = huegarden::CatalogScene::Build();
    Frames(2);
    // Hidden by hand so that the loading panel cannot cover the cells in the grabbed frame.
    huegarden::LoadingPanel::Of(*root)->HideLoading();

    GameObject* content = engine::ui::CreateUiObject("content", GameObject::Find(huegarden::UIManager::kCanvasName));
    auto* rect = engine::ui::RectTransform::Of(*content);
    // Anchor and pivot are both the top left corner, so the position below counts from there: the
    // area starts 120 units under the canvas's top.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({1080, 1600});
    rect->SetAnchoredPosition({0, -120});

    std::vector<std::shared_ptr<TextureItem>> items;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "petals" + std::to_string(i);
        auto item = std::make_shared<TextureItem>("Garden", "garden", name, false, 0, false, false, false);
        root->GetAllTextureItem()[name].push_back(item);
        // Stored under the very address the record will ask for, and before any show, so the cell
        // finds its line art in the cache.
        ASSERT_TRUE(huegarden::cache::Write(item->LineDraftUrl(), engine::codec::EncodePng(512, 512, Petals(i + 3, false))));
        // Pictures 1, 3 and 5 get saved progress of 20%, 60% and 100% and a coloring with the same
        // petal count as their line art.
        if (i % 2 == 1) {
            ASSERT_TRUE(root->SaveHistoricalObject(name, R"({"ColoringProgress":")" + std::to_string(20 * i) + R"(%"})"));
            engine::Texture2D coloring(512, 512);
            coloring.SetPixels32(Petals(i + 3, true));
            coloring.Apply();
            ASSERT_TRUE(root->SaveHistoricalColoring(name, coloring));
        }
        // Each kind of show has its own position field. All three get the same place, so cells of
        // different kinds still form one grid.
        const glm::vec2 at = huegarden::JsonParserManager::AlbumCellPosition(static_cast<std::size_t>(i));
        item->NormalAlbumAnchoredPosition = at;
        item->HistoricalAnchoredPosition = at;
        item->NewestAlbumAnchoredPosition = at;
        item->IsShowHot = true;
        if (i == 3) item->HistoricalTextureItemShow(content);
        else if (i == 4) item->NewestAlbumTextureItemShow(content);
        else item->NormalAlbumTextureItemShow(content);
        items.push_back(item);
    }
    // A fixed number of frames gives the loads time to end. A picture that needs longer is named
    // by the check below.
    for (int i = 0; i < 60; ++i) Frames(1);
    for (const auto& item : items) {
        // The Newest cell keeps a loaded flag of its own, hence the either-or.
        EXPECT_TRUE(item->isLineDarftLoaded || item->isNewestAlbumTextureItemLineDarftLoaded) << item->textureInfoName;
    }
    ExpectMatchesReference(Grab(), "huegarden_picture_cells");
}

}  // namespace
