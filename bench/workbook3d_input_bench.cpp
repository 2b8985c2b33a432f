// A brush stroke on the voxel board: one drag event of 1,000 pixels in
// brush mode, so 1,000 samples, each a ray from the main camera through the
// point and the cube under it handed to the tap rule (here a counter). The
// board is the shell of a 64 x 64 x 48 block, its 19,784 visible cubes each
// a unit box collider tagged as a cube, seen from the workbook's start
// pose; the stroke crosses the screen's middle row.
//
//   BrushStroke1000Samples   one event; "cubes_hit" the samples that found a cube

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/PointerEventData.h"
#include "src/workbook3d/CameraManager3D.h"
#include "src/workbook3d/InputReceiver3D.h"
#include "src/workbook3d/TouchManager.h"
#include "src/workbook3d/VoxConstants.h"

namespace {

constexpr int kX = 64, kY = 48, kZ = 64;

struct Board {
    engine::Runtime runtime;
    tesselka::InputReceiver3D* receiver = nullptr;
    long hits = 0;
    int cubes = 0;

    Board() {
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        const float camSize = std::sqrt(static_cast<float>(kX * kX + kY * kY + kZ * kZ));
        tesselka::CameraManager3D::PlaceAtStart(*camera, tesselka::CameraManager3D::SizesFor(camSize).main, camSize);

        engine::GameObject* root = engine::GameObject::Create("3DVox");
        for (int x = 0; x < kX; ++x)
            for (int y = 0; y < kY; ++y)
                for (int z = 0; z < kZ; ++z) {
                    if (x != 0 && y != 0 && z != 0 && x != kX - 1 && y != kY - 1 && z != kZ - 1) continue;
                    engine::GameObject* cube = engine::GameObject::Create("Voxel", root);
                    cube->SetTag(tesselka::VoxConstants::Tag);
                    cube->transform().SetLocalPosition(
                        {x - kX * 0.5f + 0.5f, y - kY * 0.5f + 0.5f, z - kZ * 0.5f + 0.5f});
                    cube->AddComponent<engine::BoxCollider>();
                    ++cubes;
                }
        auto* touch = engine::GameObject::Create("TouchManager")->AddComponent<tesselka::TouchManager>();
        touch->SetTapRule([this](engine::GameObject&, bool) { ++hits; });
        receiver = engine::GameObject::Create("Input")->AddComponentWith<tesselka::InputReceiver3D>(
            [touch](tesselka::InputReceiver3D& r) { r.m_touchManager = touch; });
        receiver->SetCurrentTapState(tesselka::InputReceiver3D::TapState::BrushMode);
        engine::Physics::SyncTransforms();
    }
};

void BM_BrushStroke1000Samples(benchmark::State& state) {
    Board board;
    engine::ui::PointerEventData drag;
    drag.position = {1040.0f, 960.0f};
    drag.delta = {1000.0f, 0.0f};
    long hits = 0;
    for (auto _ : state) {
        board.hits = 0;
        board.receiver->OnDrag(drag);
        hits = board.hits;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["cubes"] = board.cubes;
    state.counters["cubes_hit"] = static_cast<double>(hits);
}
BENCHMARK(BM_BrushStroke1000Samples)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
