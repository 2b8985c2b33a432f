// One frame of a voxel model: 20,000 cubes sharing one mesh and shader,
// each with its own material and colour, drawn by a perspective camera.
// With GL (SDL's offscreen driver, llvmpipe in CI) the frame is waited for
// by reading a pixel back; the null back end measures the CPU side alone.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace {

// Both benchmarks go through RunFrames and differ only in the flag that picks GL or the null back
// end. It opens the context if needed, starts the renderer, builds a VoxelScene and times
// RenderFrame alone, with a one-pixel read added under GL. The context outlives a run, while the
// renderer and the scene are made anew for each. The size here serves both the window and the
// renderer.
constexpr int kWidth = 540, kHeight = 960;

// The library may call a benchmark function several times while it settles on an iteration count,
// so the statics keep the first outcome: a success is reused and a failure is not retried.
bool OpenContext() {
    static bool tried = false, ok = false;
    if (tried) return ok;
    tried = true;
    // The last argument 0 leaves a driver already set in the environment in place. This has to
    // precede SDL_Init, which picks the video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    // SDL applies these attributes when the window and context are created, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ok = window && SDL_GL_CreateContext(window);
    return ok;
}

struct VoxelScene {
    engine::Runtime runtime;
    std::vector<engine::MeshRenderer*> cubes;

    VoxelScene() {
        auto* camObject = engine::GameObject::Create("Main Camera");
        camObject->transform().SetPosition({14, 60, -40});
        camObject->transform().LookAt({14, 14, 13});
        auto* camera = camObject->AddComponent<engine::Camera>();
        camera->SetFieldOfView(60);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({1, 1, 1, 1});
        auto* root = engine::GameObject::Create("3DVox");
        auto mesh = engine::Mesh::CreateCube(1.0f);
        engine::Shader* shader = engine::Shader::Find("Unlit/Texture");
        const int side = 28;
        for (int i = 0; i < 20000; ++i) {
            auto* cube = engine::GameObject::Create("cube", root);
            // Integer division fills x first, then y, then z, with 28 * 28 = 784 cubes a layer: i
            // = 19999 lands at (7, 14, 25).
            cube->transform().SetLocalPosition({i % side, (i / side) % side, i / (side * side)});
            cube->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
            auto* renderer = cube->AddComponent<engine::MeshRenderer>();
            auto material = std::make_shared<engine::Material>(shader);
            // The three remainders repeat together only after 7 * 11 * 13 = 1001 cubes, so
            // neighbours differ in colour though materials far apart share one.
            material->SetColor({(i % 7) / 7.0f, (i % 11) / 11.0f, (i % 13) / 13.0f, 1.0f});
            renderer->SetMaterial(material);
            cubes.push_back(renderer);
        }
    }
};

void RunFrames(benchmark::State& state, bool gl) {
    if (gl && !OpenContext()) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    if (!engine::Graphics::Init(kWidth, kHeight, gl)) {
        state.SkipWithError("the renderer did not start");
        return;
    }
    {
        // The inner block destroys the scene and its runtime before Shutdown, while the renderer
        // is still up.
        VoxelScene scene;
        engine::Graphics::RenderFrame();  // first frame: programs and buffers made
        for (auto _ : state) {
            engine::Graphics::RenderFrame();
            if (gl) benchmark::DoNotOptimize(engine::Graphics::ReadPixels(engine::IntRect{0, 0, 1, 1}));
        }
        // Read after the loop, so the counters describe the last frame drawn, not a sum over
        // iterations.
        const engine::FrameStats& stats = engine::Graphics::LastFrameStats();
        state.counters["drawCalls"] = stats.drawCalls;
        state.counters["instances"] = stats.instances;
    }
    engine::Graphics::Shutdown();
}

void BM_Frame20000CubesGl(benchmark::State& state) { RunFrames(state, true); }
void BM_Frame20000CubesNullBackEnd(benchmark::State& state) { RunFrames(state, false); }

BENCHMARK(BM_Frame20000CubesGl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame20000CubesNullBackEnd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
