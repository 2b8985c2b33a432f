// Ray casts against a voxel model's worth of boxes: 20,000 unit cubes in a
// block, hit by 1,000 rays from a camera-like point (as a brush stroke casts
// about one ray per pixel it crosses).

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace {

struct Scene {
    engine::Runtime runtime;
    std::vector<engine::Ray> rays;

    explicit Scene(int boxes) {
        auto* root = engine::GameObject::Create("3DVox");
        const int side = 28;
        for (int i = 0; i < boxes; ++i) {
            auto* cube = engine::GameObject::Create("cube", root);
            cube->transform().SetLocalPosition({i % side, (i / side) % side, i / (side * side)});
            cube->AddComponentWith<engine::BoxCollider>([](engine::BoxCollider& b) { b.SetSize({1, 1, 1}); });
        }
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> target(-2.0f, 30.0f);
        const glm::vec3 eye(-40.0f, 45.0f, -50.0f);
        for (int i = 0; i < 1000; ++i) {
            rays.emplace_back(eye, glm::vec3(target(rng), target(rng), target(rng)) - eye);
        }
        engine::Physics::SyncTransforms();
    }
};

void BM_Raycast1000Against20000Boxes(benchmark::State& state) {
    Scene scene(20000);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const engine::Ray& ray : scene.rays) {
            engine::RaycastHit hit;
            hits += engine::Physics::Raycast(ray, hit) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_Raycast1000Against20000Boxes)->Unit(benchmark::kMillisecond);

// The tree rebuilt after one box moved (the first cast after a change).
void BM_SyncAfterOneBoxMoved20000(benchmark::State& state) {
    Scene scene(20000);
    auto* box = engine::GameObject::Find("cube");
    float x = 0;
    for (auto _ : state) {
        box->transform().SetLocalPosition({x += 0.01f, 0, 0});
        engine::Physics::SyncTransforms();
    }
}
BENCHMARK(BM_SyncAfterOneBoxMoved20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
