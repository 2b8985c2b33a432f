// A HueGarden picture cell's thumbnail on a later visit: the cell borrowed
// and shown, its 1024 x 1024 line art read from the download cache and
// decoded onto the cell, then the cell given back. Frames are stepped as
// fast as the loader answers; the figure is the wall time of one thumbnail.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchFolders.h"
#include "engine/codec/Image.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "src/huegarden/catalog/CatalogScene.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/UIManager.h"
#include "src/huegarden/data/DownloadCache.h"

namespace {

// Line art as the content has it: dark rings and spokes on a clear ground.
std::vector<std::uint8_t> LineArtPng(int side) {
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(side) * side, engine::Color32{0, 0, 0, 0});
    const float c = static_cast<float>(side) / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
            const float r = std::sqrt(dx * dx + dy * dy);
            const bool ring = std::fmod(r, 96.0f) < 4.0f;
            const bool spoke = std::abs(std::fmod(std::atan2(dy, dx) * 8.0f / 3.14159265f + 16.0f, 1.0f)) * r < 3.0f;
            if (ring || spoke) pixels[static_cast<std::size_t>(x + y * side)] = {58, 46, 42, 255};
        }
    return engine::codec::EncodePng(side, side, pixels);
}

void BM_CellThumbnailFromCache1024(benchmark::State& state) {
    benchsupport::UseBenchFolders("huegarden-cells-bench");
    engine::Log::SetConsoleEnabled(false);
    {
        engine::Runtime runtime;
        runtime.GetClock().SetManual(true);
        huegarden::GlobalControl* control = huegarden::CatalogScene::Build();
        auto item = std::make_shared<huegarden::TextureItem>("Animals", "animals", "bench_rings", false, 0, false, false,
                                                             false);
        const std::vector<std::uint8_t> png = LineArtPng(1024);
        if (!huegarden::cache::Write(item->LineDraftUrl(), png)) state.SkipWithError("cache not written");
        engine::GameObject* page = engine::ui::CreateUiObject("page", engine::GameObject::Find(huegarden::UIManager::kCanvasName));
        double totalFrames = 0;
        for (auto _ : state) {
            item->NormalAlbumTextureItemShow(page);
            int frames = 0;
            while (!item->isLineDarftLoaded && frames < 600) {
                runtime.StepFrames(1, 1.0f / 60.0f);
                ++frames;
            }
            if (!item->isLineDarftLoaded) state.SkipWithError("line art not loaded");
            item->TextureItemHide();
            totalFrames += frames;
        }
        state.counters["frames"] = benchmark::Counter(totalFrames, benchmark::Counter::kAvgIterations);
        state.counters["png_bytes"] = static_cast<double>(png.size());
        (void)control;
    }
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_CellThumbnailFromCache1024)->Unit(benchmark::kMillisecond);

// The decode alone, for comparison: what the cell adds is the cache read and
// the frames the loader waits.
void BM_DecodeLineArt1024(benchmark::State& state) {
    const std::vector<std::uint8_t> png = LineArtPng(1024);
    engine::codec::ImageLimits limits;
    limits.maxSide = huegarden::cache::kMaxImageSide;
    limits.maxPixels = static_cast<std::uint64_t>(limits.maxSide) * limits.maxSide;
    for (auto _ : state) {
        engine::Texture2D texture(1, 1, engine::TextureFormat::RGBA32, false);
        if (!engine::codec::LoadImage(texture, png, limits)) state.SkipWithError("no decode");
        benchmark::DoNotOptimize(texture.Width());
    }
}
BENCHMARK(BM_DecodeLineArt1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
