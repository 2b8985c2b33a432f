// The HueGarden coloring board on 300-region pictures made here: the tap's
// hit test (a direct hit, and a miss that scans the whole touch disc), a
// raster fill of a 100,000-pixel region with its 4 MiB upload, a pure-vector
// fill (one group of ten shapes rebuilt), selecting a number, the build of
// a raster board (InitGame) and the SVG import and tessellation of a
// 300-shape pure-vector picture.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolders.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Image.h"
#include "engine/codec/Svg.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/RectTransform.h"
#include "src/huegarden/board/GamePanel.h"
#include "src/huegarden/board/GamePanelTemplate.h"
#include "src/huegarden/catalog/CatalogScene.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/UIManager.h"

namespace {

using huegarden::GamePanel;
using huegarden::Part;
using huegarden::TextureInfo;

// Stands in for the selection panel, which the scene asks for by its template path: it has the
// required base class and no content that would add to the figures.
class EmptyPanel : public huegarden::BasePanel {};

// A filled rectangle with its lower corner at x, y. Unlike the start point and size, PosXMax and
// PosYMax are inclusive: x 510 and width 48 give 557. The number must not exceed 30, since red is
// 40 + number * 7 and reaches 250 there.
Part Rect(int id, int number, int x, int y, int w, int h) {
    Part p;
    p.PartId = id;
    p.ColorId = number;
    p.PartColor = {static_cast<std::uint8_t>(40 + number * 7), 120, 200, 255};
    p.MaxR = 20;
    p.CenterPoint = {x + w / 2, y + h / 2};
    p.PartStartPoint = {x, y};
    p.PartWidth = w;
    p.PartHeight = h;
    p.PosXMin = x;
    p.PosXMax = x + w - 1;
    p.PosYMin = y;
    p.PosYMax = y + h - 1;
    // Every bit is set, so the whole box belongs to the region: 48 x 64 is 3,072 bits or 384
    // bytes, and a single pixel still takes one byte.
    std::vector<std::uint8_t> mask(static_cast<std::size_t>((w * h + 7) / 8), 0xFF);
    p.Base64Str = engine::codec::Base64Encode(mask);
    return p;
}

// 300 regions of 48 x 64 pixels in a 20 x 15 grid with 3-pixel gaps,
// numbered 1..30 in turn (ten regions a number, spread over the picture).
std::shared_ptr<TextureInfo> Raster300() {
    auto info = std::make_shared<TextureInfo>();
    info->TexWidth = info->TexHeight = 1024;
    // Region 30 gets number 1 and starts at x 510, y 68. The last column ends at 19 * 51 + 48 =
    // 1017 and the last row at 14 * 68 + 64 = 1016, both inside the picture.
    for (int i = 0; i < 300; ++i) info->PartsList.push_back(Rect(i, i % 30 + 1, (i % 20) * 51, (i / 20) * 68, 48, 64));
    return info;
}

// 300 squares in an 18 x 17 grid, numbered 1..30 in turn.
std::string VectorSvg(std::string* regions, std::vector<engine::Color32>* recolor) {
    // Writes up to three matching accounts of the same squares: the SVG text, the region list as
    // JSON and the recolor bitmap. A null pointer leaves that one out; recolor must already hold
    // 1024 x 1024 pixels.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"1024\">";
    if (regions) *regions = "[";
    char hex[16], family[16];
    for (int k = 0; k < 300; ++k) {
        const int x0 = (k % 18) * 56 + 4, y0 = (k / 18) * 60 + 4, size = 48;
        // A colour of its own for each square, carried over into green after 250: square 249 is
        // (252, 20, 90) and square 250 is (3, 21, 90). The same colour in the region list and the
        // bitmap ties the three together.
        const engine::Color32 c{static_cast<std::uint8_t>(k % 250 + 3), static_cast<std::uint8_t>(k / 250 + 20), 90, 255};
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.r, c.g, c.b);
        // The family repeats every 30 squares, so squares 0, 30, 60 and so on share #1E8CC8 and
        // form a group of ten.
        std::snprintf(family, sizeof family, "#%02X%02X%02X", 30 + (k % 30) * 7, 140, 200);
        svg += "<rect x=\"" + std::to_string(x0) + "\" y=\"" + std::to_string(y0) + "\" width=\"48\" height=\"48\" fill=\"" +
               hex + "\"/>";
        if (regions)
            *regions += std::string(k ? "," : "") + "{\"X\":" + std::to_string(x0 + 24) + ",\"Y\":" + std::to_string(y0 + 24) +
                        ",\"color\":\"" + hex + "\",\"colorFamily\":\"" + family + "\",\"numberSize\":20,\"XMin\":" +
                        std::to_string(x0) + ",\"XMax\":" + std::to_string(x0 + size) + ",\"YMin\":" + std::to_string(y0) +
                        ",\"YMax\":" + std::to_string(y0 + size) + "}";
        // SVG rows count downwards and the bitmap's upwards, so the row is turned over: SVG row 4
        // lands in bitmap row 1019.
        if (recolor)
            for (int y = y0; y < y0 + size; ++y)
                for (int x = x0; x < x0 + size; ++x) (*recolor)[static_cast<std::size_t>((1023 - y) * 1024 + x)] = c;
    }
    if (regions) *regions += "]";
    return svg + "</svg>";
}

std::shared_ptr<TextureInfo> Vector300() {
    std::string regions;
    // White where no square lies; no square has this colour, since their blue is 90.
    std::vector<engine::Color32> recolor(1024 * 1024, engine::Color32{255, 255, 255, 255});
    const std::string svg = VectorSvg(&regions, &recolor);
    auto info = TextureInfo::FromPureVector("vector300", regions, svg, engine::codec::EncodePng(1024, 1024, recolor));
    return info ? std::make_shared<TextureInfo>(std::move(*info)) : nullptr;
}

// One board with its own runtime, made anew by each benchmark, so no coloring carries over from
// one to the next. Open shows a picture and hands back a board that the scene keeps owning.
class BoardScene {
public:
    BoardScene() {
        benchsupport::UseBenchFolders("huegarden-board-bench");
        engine::Log::SetConsoleEnabled(false);
        m_runtime = std::make_unique<engine::Runtime>();
        m_runtime->GetClock().SetManual(true);
        engine::Screen::SetSize(1080, 1920);
        engine::storage::Settings::SetInt(GamePanel::kHelpShowKey, 1);
        engine::Templates::Register("UIPanelPrefabs/SelectionPanel", [](engine::GameObject* parent) {
            engine::GameObject* panel = engine::ui::CreateUiObject("SelectionPanel", parent);
            panel->AddComponent<EmptyPanel>();
            return panel;
        });
        // The templates are registered before Build and the board's is added to the scene
        // afterwards. The two frames then let the new objects start before a panel is pushed.
        huegarden::GamePanelTemplate::Register();
        control = huegarden::CatalogScene::Build();
        huegarden::GamePanelTemplate::AddToScene();
        m_runtime->StepFrames(2, 1.0f / 60.0f);
    }
    ~BoardScene() {
        // The runtime is torn down while the console log is still off, so its messages do not mix
        // with the results.
        m_runtime.reset();
        engine::Log::SetConsoleEnabled(true);
    }
    GamePanel* Open(std::shared_ptr<TextureInfo> info, bool pureVector) {
        item = std::make_shared<huegarden::TextureItem>("Bench", "bench", "pic", false, 0, false, pureVector, false);
        item->textureInfo = std::move(info);
        control->GetAllTextureItem()["pic"].push_back(item);
        // The current item is set before the panel is pushed, so the board finds its picture when
        // it opens.
        control->SetCurrentGameTextureItem(item);
        huegarden::UIManager::Of(*control)->PushPanel(huegarden::PanelType::GamePanel);
        return Wait();
    }
    GamePanel* Wait() {
        // Null when the panel is missing or of another type. Otherwise up to ten frames are
        // stepped until InitGame has ended.
        auto* board = dynamic_cast<GamePanel*>(huegarden::UIManager::Of(*control)->GetPanel(huegarden::PanelType::GamePanel));
        for (int i = 0; i < 10 && board && !board->IsInitGameEnded(); ++i) m_runtime->StepFrames(1, 1.0f / 60.0f);
        return board;
    }
    void Frames(int n) { m_runtime->StepFrames(n, 1.0f / 60.0f); }

    huegarden::GlobalControl* control = nullptr;
    std::shared_ptr<huegarden::TextureItem> item;

private:
    std::unique_ptr<engine::Runtime> m_runtime;
};

void BM_HitTestDirect(benchmark::State& state) {
    BoardScene scene;
    GamePanel* board = scene.Open(Raster300(), false);
    // Number 1 is selected; region 30 (number 1) lies at column 10, row 1.
    const huegarden::Vec2 inside{10 * 51 + 40, 68 + 50};
    for (auto _ : state) benchmark::DoNotOptimize(board->GetTouchPart(inside));
}
BENCHMARK(BM_HitTestDirect);

void BM_HitTestMissScansTheDisc(benchmark::State& state) {
    BoardScene scene;
    GamePanel* board = scene.Open(Raster300(), false);
    // Inside region 15 (number 16): no region of number 1 within 20 pixels.
    const huegarden::Vec2 away{15 * 51 + 24, 32};
    // Checked once before the timing; after SkipWithError the loop below does not run.
    if (board->GetTouchPart(away)) state.SkipWithError("the miss hit a region");
    for (auto _ : state) benchmark::DoNotOptimize(board->GetTouchPart(away));
}
BENCHMARK(BM_HitTestMissScansTheDisc);

void BM_RasterFill100000Pixels(benchmark::State& state) {
    BoardScene scene;
    auto info = std::make_shared<TextureInfo>();
    info->TexWidth = info->TexHeight = 1024;
    info->PartsList.push_back(Rect(0, 1, 100, 100, 316, 316));  // 99,856 pixels
    // A second region of number 1 that stays uncoloured, so filling the big one does not complete
    // its number.
    info->PartsList.push_back(Rect(1, 1, 600, 600, 4, 4));
    // Many one-pixel regions of another number keep the picture unfinished.
    for (int i = 0; i < 400; ++i) info->PartsList.push_back(Rect(2 + i, 2, 10 + (i % 20) * 4, 900 + (i / 20) * 4, 1, 1));
    GamePanel* board = scene.Open(info, false);
    Part& big = scene.item->textureInfo->PartsList[0];
    for (auto _ : state) {
        state.PauseTiming();
        // Taking back the mark and selecting the number again, both untimed, make the next call a
        // real fill rather than a tap on a finished region.
        big.isColored = false;
        board->SelectColor(1, big.PartColor, nullptr);
        state.ResumeTiming();
        board->TestDoColor(&big);
    }
}
BENCHMARK(BM_RasterFill100000Pixels)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_VectorFillOneGroup(benchmark::State& state) {
    BoardScene scene;
    GamePanel* board = scene.Open(Vector300(), true);
    // Number and colour are read from the part, since FromPureVector assigns them from the color
    // families and not this file.
    Part& part = scene.item->textureInfo->PartsList[0];
    for (auto _ : state) {
        state.PauseTiming();
        part.isColored = false;
        board->SelectColor(part.ColorId, part.PartColor, nullptr);
        state.ResumeTiming();
        board->TestDoColor(&part);
    }
}
BENCHMARK(BM_VectorFillOneGroup)->Iterations(250)->Unit(benchmark::kMicrosecond);

void BM_SelectColorRaster(benchmark::State& state) {
    BoardScene scene;
    GamePanel* board = scene.Open(Raster300(), false);
    // Part 1 carries number 2 (1 % 30 + 1), so this is the colour that belongs to the number
    // selected below.
    const engine::Color32 color = scene.item->textureInfo->PartsList[1].PartColor;
    for (auto _ : state) board->SelectColor(2, color, nullptr);
}
BENCHMARK(BM_SelectColorRaster)->Unit(benchmark::kMicrosecond);

void BM_InitGameRaster(benchmark::State& state) {
    BoardScene scene;
    auto info = Raster300();
    GamePanel* board = scene.Open(info, false);
    for (auto _ : state) {
        // Closes the board and opens it again on the same item. Its picture data is already in
        // memory, so no file or JSON is read in for it, but the pop and the frames stepped by Wait
        // are in the figure.
        huegarden::UIManager::Of(*scene.control)->PopPanel();
        scene.control->SetCurrentGameTextureItem(scene.item);
        huegarden::UIManager::Of(*scene.control)->PushPanel(huegarden::PanelType::GamePanel);
        board = scene.Wait();
    }
    benchmark::DoNotOptimize(board);
}
BENCHMARK(BM_InitGameRaster)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_SvgImportAndTessellate300Shapes(benchmark::State& state) {
    // Only the SVG text is needed, so the region list and the bitmap are left out. Each iteration
    // parses this text from the start.
    const std::string svg = VectorSvg(nullptr, nullptr);
    engine::codec::SvgTessellationOptions options;
    options.stepDistance = 1;
    options.samplingStepSize = 0.1f;
    for (auto _ : state) {
        auto shapes = engine::codec::ImportSvg(svg, {0, 1, 0, 0}, options);
        benchmark::DoNotOptimize(shapes);
    }
}
BENCHMARK(BM_SvgImportAndTessellate300Shapes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
