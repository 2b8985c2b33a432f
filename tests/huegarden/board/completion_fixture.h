#pragma once
// What the completion screen's tests share: the board fixture's scene (the
// board's AddToScene also adds the completion panel and its share overlay),
// the panel pushed for a picture or a puzzle, raster pictures with given
// region ids, pure-vector pictures of n squares, and puzzles of pictures.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/DesktopGallery.h"
#include "engine/host/DesktopHost.h"
#include "src/huegarden/board/CompletedPanel.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/TipsPanel.h"
#include "src/huegarden/data/HueGardenGallery.h"
#include "tests/huegarden/board/board_fixture.h"

namespace hgtest {

// Region ids laid out as 40 x 40 squares along the picture, each of its own colour.
inline std::shared_ptr<huegarden::TextureInfo> RasterIds(const std::vector<int>& ids) {
    std::vector<Region> regions;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int k = static_cast<int>(i);
        regions.push_back({ids[i], k % 3 + 1,
                           {static_cast<std::uint8_t>(40 + 50 * (k % 4)), static_cast<std::uint8_t>(200 - 30 * (k % 5)), 90, 255},
                           60 + (k % 10) * 90, 60 + (k / 10) * 90, 40, 40});
    }
    return RasterPicture(regions);
}

// A pure-vector picture of `count` squares on a 16 x 16 grid (ten shapes a group).
inline std::shared_ptr<huegarden::TextureInfo> VectorSquares(int count) {
    const int side = 16, cell = 1024 / side, margin = 6, size = cell - 2 * margin;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"1024\" viewBox=\"0 0 1024 1024\">";
    std::string json = "[";
    std::vector<engine::Color32> recolor(1024 * 1024, engine::Color32{255, 255, 255, 255});
    char hex[16];
    for (int k = 0; k < count; ++k) {
        const int x0 = (k % side) * cell + margin, y0 = (k / side) * cell + margin;
        const engine::Color32 c{static_cast<std::uint8_t>(k % 250), static_cast<std::uint8_t>(10 + k / 250), 150, 255};
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.r, c.g, c.b);
        svg += "<rect x=\"" + std::to_string(x0) + "\" y=\"" + std::to_string(y0) + "\" width=\"" + std::to_string(size) +
               "\" height=\"" + std::to_string(size) + "\" fill=\"" + hex + "\"/>";
        if (k) json += ",";
        json += "{\"X\":" + std::to_string(x0 + size / 2) + ",\"Y\":" + std::to_string(y0 + size / 2) + ",\"color\":\"" + hex +
                "\",\"colorFamily\":\"#E0785A\",\"numberSize\":30,\"XMin\":" + std::to_string(x0) +
                ",\"XMax\":" + std::to_string(x0 + size) + ",\"YMin\":" + std::to_string(y0) +
                ",\"YMax\":" + std::to_string(y0 + size) + "}";
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x) recolor[static_cast<std::size_t>((1023 - y) * 1024 + x)] = c;
    }
    svg += "</svg>";
    json += "]";
    auto info = huegarden::TextureInfo::FromPureVector("squares", json, svg, engine::codec::EncodePng(1024, 1024, recolor));
    EXPECT_TRUE(info.has_value());
    return info ? std::make_shared<huegarden::TextureInfo>(std::move(*info)) : nullptr;
}

class CompletionTest : public BoardTest {
protected:
    huegarden::CompletedPanel* Completion() {
        return dynamic_cast<huegarden::CompletedPanel*>(Panels().GetPanel(huegarden::PanelType::CompletedPanel));
    }
    // Pushes the completion screen for an item (a picture or a puzzle), as the board and the catalog do.
    huegarden::CompletedPanel* ShowCompleted(std::shared_ptr<huegarden::BaseItem> item) {
        root->SetCurrentGameTextureItem(std::move(item));
        EXPECT_TRUE(Panels().PushPanel(huegarden::PanelType::CompletedPanel));
        return Completion();
    }
    // A completed picture whose saved order is `order`.
    std::shared_ptr<huegarden::TextureItem> Finished(std::shared_ptr<huegarden::TextureInfo> info, std::vector<std::int32_t> order,
                                                     const std::string& name = "pic", bool pureVector = false,
                                                     bool colorful = false) {
        auto item = Item(std::move(info), name, pureVector, colorful);
        auto record = item->HistoricalObj();
        record->List_HistoricalColoring = std::move(order);
        record->SetColoringProgress("100%");
        return item;
    }
    bool RunReplay(huegarden::CompletedPanel* panel, int frames = 400) {
        for (int i = 0; i < frames && !panel->IsDisplayed(); ++i) Frames(1);
        return panel->IsDisplayed();
    }
    void Click(engine::GameObject* view, const char* path) {
        engine::Transform* t = view->transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke();
    }
    huegarden::TipsPanel& Tips() { return *huegarden::TipsPanel::Of(*root); }
    // The desktop host with its gallery under the test's folder.
    std::shared_ptr<engine::host::DesktopActivity> DesktopHost() {
        auto activity = engine::host::RegisterDesktopHost();
        engine::storage::Settings::SetString(engine::host::DesktopGallery::kFolderKey, (Folder() / "gallery").string());
        return activity;
    }
    std::filesystem::path GalleryFolder() const { return Folder() / "gallery" / huegarden::HueGardenGallery::kFolderName; }

    // A puzzle of `tiles` pictures "t0".."tN" (raster squares), its list read;
    // an activity puzzle when a range is given.
    std::shared_ptr<huegarden::PuzzleItem> Puzzle(int tiles, std::optional<std::string> range = std::nullopt) {
        auto puzzle = std::make_shared<huegarden::PuzzleItem>("Puzzles", "puzzles", "p1", "f1", "c1", range, nullptr);
        for (int i = 0; i < tiles; ++i) {
            const std::string name = "t" + std::to_string(i);
            auto tile = std::make_shared<huegarden::TextureItem>("Puzzles", "puzzles/f1", name, false, 0, false, false, false);
            tile->textureInfo = RasterIds({0, 1});
            tile->SetThisPuzzle(puzzle.get());
            root->GetAllTextureItem()[name].push_back(tile);
            puzzle->List_PuzzleTextureInfoName.push_back(name);
            puzzle->Dict_PuzzleTextureItem[name] = tile;
        }
        puzzle->isImagesJsonLoaded = true;
        return puzzle;
    }
    static std::shared_ptr<huegarden::TextureItem> Tile(huegarden::PuzzleItem& puzzle, int i) {
        return puzzle.Dict_PuzzleTextureItem.at("t" + std::to_string(i));
    }
    static void Finish(huegarden::PuzzleItem& puzzle, std::initializer_list<int> tiles) {
        for (int i : tiles) {
            auto record = Tile(puzzle, i)->HistoricalObj();
            record->SetColoringProgress("100%");
            record->List_HistoricalColoring = {0, 1};
        }
    }
};

}  // namespace hgtest
