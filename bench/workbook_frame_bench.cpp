// The frames of the 2D workbook, on the null back end (the CPU's share):
//   ReplaySlowestFrame  the replay of a 20,000-step log (one-cell taps with a
//                       50-cell lasso fill every 200 steps) on a 100 x 100
//                       picture, frame by frame as the game runs it; the
//                       counter "slowest_frame_ms" is the longest frame of the
//                       replay, the time is the whole replay
//   WorkbookFrame       one frame of "2DScene" holding a 72 x 48 picture of 40
//                       colours with every number tile built, with one right
//                       paint in it (the progress upload is the back end's)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchFolders.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "src/core/services/MainMenuState.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/History.h"
#include "src/core/works/SavedWorkData.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/ColoringVideo.h"
#include "src/workbook2d/NumberColoring.h"
#include "src/workbook2d/Workbook2DScene.h"
#include "src/workbook2d/WorkbookModel.h"

namespace {

using engine::Color32;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Folders of its own, with the saved-works folder the store writes into.
void UseOwnFolders() {
    benchsupport::UseBenchFolders("tesselka-workbook-bench");
    tesselka::AppPathsConfig::Init();
    std::filesystem::create_directories(tesselka::AppPathsConfig::SavesPath());
}

// w x h cells in `colours` colours, in blocks of 4 x 4 cells.
std::shared_ptr<engine::Texture2D> Picture(int w, int h, int colours) {
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int c = (x / 4 + (y / 4) * (w / 4)) % colours;
            texture->SetPixel32(x, y, Color32{static_cast<std::uint8_t>(20 + c * 5), static_cast<std::uint8_t>(220 - c * 3),
                                              static_cast<std::uint8_t>((c * 37) % 256), 255});
        }
    }
    texture->Apply();
    return texture;
}

void BM_ReplaySlowestFrame(benchmark::State& state) {
    constexpr int kSide = 100, kSteps = 20000;
    UseOwnFolders();
    engine::Runtime runtime;
    engine::Graphics::Init(540, 960, false);
    const auto picture = Picture(kSide, kSide, 120);
    auto record = std::make_shared<tesselka::SavedWorkData>();
    record->InitHistory();
    std::vector<tesselka::HistoryStep>& steps = record->History2()->Steps;
    for (int i = 0; i < kSteps; ++i) {
        tesselka::HistoryStep step;
        const int cells = i % 200 == 199 ? 50 : 1;
        for (int k = 0; k < cells; ++k) {
            const int cell = (i * 7 + k) % (kSide * kSide);
            step.Add(tesselka::ShortVector2(static_cast<std::int32_t>(cell % kSide), static_cast<std::int32_t>(cell / kSide)));
        }
        steps.push_back(std::move(step));
    }
    auto* video = engine::GameObject::Create("ColoringVideo", nullptr, false)->AddComponent<tesselka::ColoringVideo>();
    video->InitObject();
    double slowest = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        video->Init(picture, record);
        slowest = std::max(slowest, Ms(Clock::now() - start));
        ++frames;
        while (video->gameObject().ActiveSelf()) {
            start = Clock::now();
            runtime.StepFrames(1);
            slowest = std::max(slowest, Ms(Clock::now() - start));
            ++frames;
        }
    }
    record->History2()->Close();
    engine::Graphics::Shutdown();
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReplaySlowestFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WorkbookFrame(benchmark::State& state) {
    constexpr int kWidth = 72, kHeight = 48;
    UseOwnFolders();
    tesselka::MainMenuState::isSmallMemory = false;
    engine::Runtime runtime;
    engine::Graphics::Init(540, 960, false);
    tesselka::BuildWorkbook2DScene();
    runtime.StepFrames(1);
    auto* board = engine::FindObjectOfType<tesselka::NumberColoring>();
    auto* camera = engine::FindObjectOfType<tesselka::CameraManager>();
    if (!board || !camera) {
        state.SkipWithError("the scene has no board");
        return;
    }
    const auto picture = Picture(kWidth, kHeight, 40);
    const std::vector<Color32> pixels(picture->Pixels32().begin(), picture->Pixels32().end());
    // The board builds its tiles over many frames; its log is a work's, so
    // a paint appends to it as in the game.
    auto open = [&] {
        board->Init(std::make_shared<tesselka::ImageInfo>("bench"), tesselka::ImageOpenType::New, picture);
        runtime.StepFrames(1);
        const std::string logFile = tesselka::AppPathsConfig::SavesPath() + "/bench.dat.his";
        std::error_code ec;
        std::filesystem::remove(logFile, ec);
        auto log = std::make_shared<tesselka::History>();
        log->Init(logFile);
        auto progress = std::make_shared<engine::Texture2D>(kWidth, kHeight);
        progress->SetPixels32(board->GetResTexture()->Pixels32());
        board->ApplyResTexture(progress, false, log);
        camera->Init(static_cast<float>(kWidth), static_cast<float>(kHeight));
        while (!board->TilesReady()) runtime.StepFrames(1);
        runtime.StepFrames(2);
    };
    open();
    int next = 0;
    double slowest = 0.0;
    for (auto _ : state) {
        // All but the last cell painted: the board starts again (the last
        // would complete it).
        if (next == kWidth * kHeight - 1) {
            state.PauseTiming();
            open();
            next = 0;
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        board->SetPixelColor({next % kWidth + 0.5f, next / kWidth + 0.5f}, engine::Color::FromBytes(pixels[next]));
        runtime.StepFrames(1);
        slowest = std::max(slowest, Ms(Clock::now() - start));
        ++next;
    }
    if (board->GetHistory()) board->GetHistory()->Close();
    engine::Graphics::Shutdown();
    tesselka::WorkbookModel::ResetForTesting();
    state.counters["slowest_frame_ms"] = slowest;
}
BENCHMARK(BM_WorkbookFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
