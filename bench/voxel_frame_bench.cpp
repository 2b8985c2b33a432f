// The 3D workbook's frames with GL (SDL's offscreen driver on llvmpipe),
// on the 20,000-cube sample model "vox_valley" (64 x 64 x 48, 30 colours)
// opened in "3DScene" with its window:
//   ValleyFrame     one frame of the scene; the time is the CPU's (the
//                   frame's work and the GL calls issued), the counter
//                   "gpu_total_ms" adds the wait until llvmpipe has drawn it
//                   (glFinish), "cube_draw_calls" and "cube_instances" are
//                   what the main camera issued for the cubes, "ui_draw_calls"
//                   the window's share
//   ValleySnapshot  one autosave snapshot: the 400 x 400 antialiased render
//                   of the snapshot camera, read back and encoded as JPEG
//   ValleyOpen      the start of a visit: the scene opened on the model, its
//                   cubes built, the number faces loaded into their atlas page
//                   and the first 60 frames drawn (page upload included)
//   NumberFacesPack the number faces' share of that start: the 60 pictures
//                   of the valley's 30 numbers packed into an atlas page

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <GLES3/gl3.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/BenchFolders.h"
#include "engine/render/Graphics.h"
#include "engine/render/Resources.h"
#include "engine/render/TextureAtlas.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Files.h"
#include "src/core/services/NavigationService.h"
#include "src/core/settings/AppData.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/SavedWorksList.h"
#include "src/library/FreeImageSaver.h"
#include "src/workbook3d/CamShot.h"
#include "src/workbook3d/VoxCubeItem.h"
#include "src/workbook3d/GameController.h"
#include "src/workbook3d/GameScene.h"
#include "src/workbook3d/ProgressManager.h"
#include "src/workbook3d/Workbook3DScene.h"

namespace {

using namespace tesselka;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

bool OpenContext() {
    static bool tried = false, ok = false;
    if (tried) return ok;
    tried = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ok = window && SDL_GL_CreateContext(window);
    return ok;
}

struct Valley {
    engine::Runtime runtime;
    SavedWorksList store;
    bool ready = false;

    Valley() {
        benchsupport::UseBenchFolders("tesselka-voxel-frame-bench");
        AppPathsConfig::Init();
        std::filesystem::create_directories(AppPathsConfig::SavesPath());
        store.Init();
        ProgressManager::SetStoreForTesting(&store);
        CamShot::SetRenderStep([](engine::Camera& camera, int side, bool antialiasing) {
            return FreeImageSaver::MakePngFromOurVirtualThingy(side, side, side, 1.0f, &camera, antialiasing);
        });
        AppData::SetTutorialCompleted(true);
        engine::Graphics::Init(540, 960, OpenContext());
        runtime.AddSystem(engine::FramePhase::Render, [] { engine::Graphics::RenderFrame(); });
        NavigationService::ResetForTesting();
        RegisterWorkbook3DScene(runtime);
        CashImage image;
        image.Bytes = engine::storage::ReadFile(std::filesystem::path(TESSELKA_BUILTIN_DIR) / "models" / "valley.png.vox")
                          .value_or(std::vector<std::uint8_t>{});
        auto model = std::make_shared<CashImage3D>(std::move(image));
        NavigationService::Navigate(
            std::make_shared<GameNavigationArgs>(std::make_shared<ImageInfo>("vox_valley"), model, nullptr, ImageOpenType::New),
            true);
        runtime.StepFrames(60);
        GameController* controller = GameController::Instance();
        ready = controller && controller->VoxCubeItems().size() > 19000 && controller->VoxCubeProgress();
    }
    ~Valley() {
        CamShot::SetRenderStep(nullptr);
        ProgressManager::SetStoreForTesting(nullptr);
        NavigationService::ResetForTesting();
        engine::Graphics::Shutdown();
    }
};

void BM_ValleyFrame(benchmark::State& state) {
    Valley valley;
    if (!valley.ready || !engine::Graphics::IsGl()) {
        state.SkipWithError("the valley did not open with GL");
        return;
    }
    double total = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        valley.runtime.Step(1.0f / 60.0f);
        const Clock::time_point issued = Clock::now();
        glFinish();
        total += Ms(Clock::now() - start);
        state.SetIterationTime(std::chrono::duration<double>(issued - start).count());
    }
    const engine::FrameStats& stats = engine::Graphics::LastFrameStats();
    state.counters["gpu_total_ms"] = total / static_cast<double>(state.iterations());
    state.counters["cube_draw_calls"] = stats.drawCalls;
    state.counters["cube_instances"] = stats.instances;
    state.counters["ui_draw_calls"] = stats.uiDrawCalls;
    state.counters["cubes"] = static_cast<double>(GameController::Instance()->VoxCubeItems().size());
}

void BM_ValleySnapshot(benchmark::State& state) {
    Valley valley;
    if (!valley.ready || !engine::Graphics::IsGl()) {
        state.SkipWithError("the valley did not open with GL");
        return;
    }
    std::size_t bytes = 0;
    CamShot* shot = engine::GameObject::Find("SaveCamera")->GetComponent<CamShot>();
    const int token = shot->ColorPalleteComplete.AddListener([&bytes](const std::vector<std::uint8_t>& jpeg) { bytes = jpeg.size(); });
    for (auto _ : state) shot->TakeHiResShot();
    shot->ColorPalleteComplete.RemoveListener(token);
    state.counters["jpeg_bytes"] = static_cast<double>(bytes);
    state.counters["samples"] = FreeImageSaver::LastRender().samples;
}

void BM_ValleyOpen(benchmark::State& state) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto valley = std::make_unique<Valley>();
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!valley->ready || !engine::Graphics::IsGl()) {
            state.SkipWithError("the valley did not open with GL");
            return;
        }
        state.counters["atlas_pages"] = static_cast<double>(engine::Resources::AtlasPages(VoxCubeItem::kNumberFolder).size());
    }
}

void BM_NumberFacesPack(benchmark::State& state) {
    // What is copied does not matter, only how much: 60 faces of 64 x 64.
    std::vector<std::shared_ptr<engine::Texture2D>> faces;
    for (int i = 0; i < 60; ++i) faces.push_back(std::make_shared<engine::Texture2D>(64, 64));
    for (auto _ : state) {
        engine::TextureAtlas atlas("bench");
        for (const auto& face : faces) benchmark::DoNotOptimize(atlas.Pack(*face));
    }
}

}  // namespace

BENCHMARK(BM_ValleyOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NumberFacesPack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValleyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ValleySnapshot)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
