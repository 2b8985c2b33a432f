// The voxel model on opening a 3D picture: the read of the VOX file, the
// visibility test and the ordered cube list (no engine objects), for a
// solid sphere of 126³ (998,592 voxels; aim 3.8 ms), a one-voxel sphere
// shell in 256³ (aim 21 ms) and a solid sphere in 256³ (8.58 million
// voxels; aim 29 ms). Then the scene objects: 20,000 cubes built from the
// cube template with their materials (aim: under 700 ms, one frozen frame
// the player forgives), and leaving the scene, which destroys them and
// must grow linearly with their number.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchFolders.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Templates.h"
#include "src/core/settings/AppData.h"
#include "src/workbook3d/GameController.h"
#include "src/workbook3d/Loader3D.h"
#include "src/workbook3d/MVImporter.h"
#include "src/workbook3d/VoxCubeBuilder.h"
#include "src/workbook3d/VoxCubePrefab.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Int32(Bytes& out, std::int64_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Id(Bytes& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
}

// A VOX file of one model of side n holding the cells keep(x, y, z) says,
// coloured by a few bands so that the used palette has several entries.
template <class Keep>
Bytes Model(int n, Keep keep) {
    Bytes records;
    std::int64_t count = 0;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) {
                if (!keep(x, y, z)) continue;
                records.push_back(static_cast<std::uint8_t>(x));
                records.push_back(static_cast<std::uint8_t>(y));
                records.push_back(static_cast<std::uint8_t>(z));
                records.push_back(static_cast<std::uint8_t>(1 + z * 30 / n));
                ++count;
            }
    Bytes children;
    Id(children, "SIZE");
    Int32(children, 12);
    Int32(children, 0);
    for (int i = 0; i < 3; ++i) Int32(children, n);
    Id(children, "XYZI");
    Int32(children, 4 + static_cast<std::int64_t>(records.size()));
    Int32(children, 0);
    Int32(children, count);
    children.reserve(children.size() + records.size());
    for (std::uint8_t b : records) children.push_back(b);
    Bytes file;
    Id(file, "VOX ");
    Int32(file, 150);
    Id(file, "MAIN");
    Int32(file, 0);
    Int32(file, static_cast<std::int64_t>(children.size()));
    file.reserve(file.size() + children.size());
    for (std::uint8_t b : children) file.push_back(b);
    return file;
}

double Squared(int x, int y, int z, double c) { return (x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c); }

const Bytes& Sphere126() {
    static const Bytes file = Model(126, [](int x, int y, int z) { return Squared(x, y, z, 62.5) < 62.0 * 62.0; });
    return file;
}
const Bytes& Shell256() {
    static const Bytes file = Model(256, [](int x, int y, int z) {
        const double d = Squared(x, y, z, 127.5);
        return d < 127.0 * 127.0 && d >= 126.0 * 126.0;
    });
    return file;
}
const Bytes& Solid256() {
    static const Bytes file = Model(256, [](int x, int y, int z) { return Squared(x, y, z, 127.5) < 127.0 * 127.0; });
    return file;
}

void ReadAndList(benchmark::State& state, const Bytes& file) {
    std::size_t cubes = 0;
    for (auto _ : state) {
        auto model = tesselka::MVImporter::LoadVOXFromData(file);
        const auto list = tesselka::MVImporter::CollectVisibleCubes(*model, 1.0f);
        cubes = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["cubes"] = static_cast<double>(cubes);
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}

void BM_ReadSolidSphere126(benchmark::State& state) { ReadAndList(state, Sphere126()); }
void BM_ReadShell256(benchmark::State& state) { ReadAndList(state, Shell256()); }
void BM_ReadSolidSphere256(benchmark::State& state) { ReadAndList(state, Solid256()); }
BENCHMARK(BM_ReadSolidSphere126)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadShell256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSolidSphere256)->Unit(benchmark::kMillisecond);

// A flat slab of side x side cubes, all visible: side 142 gives 20,164.
Bytes Slab(int side) {
    return Model(side, [](int, int, int z) { return z == 0; });
}

// The cubes of a slab built under "3DVox" in a fresh runtime.
std::unique_ptr<engine::Runtime> BuildBoard(const Bytes& file, std::size_t* made) {
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->GetClock().SetManual(true);
    tesselka::VoxCubePrefab::Register();
    engine::GameObject* parent = engine::GameObject::Create("3DVox");
    tesselka::Loader3D loader;
    loader.Init(nullptr);
    tesselka::VoxCubeBuilder builder(parent);
    loader.Load(file, builder);
    *made = builder.Cubes().size();
    return runtime;
}

void BM_BuildCubeObjects(benchmark::State& state) {
    benchsupport::UseBenchFolders("tesselka-bench-voxel");
    engine::Log::SetConsoleEnabled(false);
    const Bytes file = Slab(static_cast<int>(state.range(0)));
    std::size_t made = 0;
    for (auto _ : state) {
        auto runtime = BuildBoard(file, &made);
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    state.counters["cubes"] = static_cast<double>(made);
}
BENCHMARK(BM_BuildCubeObjects)->Arg(142)->Unit(benchmark::kMillisecond)->Iterations(3);

// Leaving: the scene's objects destroyed and the frame that releases them.
void BM_LeaveCubeObjects(benchmark::State& state) {
    benchsupport::UseBenchFolders("tesselka-bench-voxel");
    engine::Log::SetConsoleEnabled(false);
    const Bytes file = Slab(static_cast<int>(state.range(0)));
    std::size_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = BuildBoard(file, &made);
        runtime->Step(1.0f / 60.0f);
        engine::GameObject* parent = engine::GameObject::Find("3DVox");
        state.ResumeTiming();
        engine::Destroy(parent);
        runtime->Step(1.0f / 60.0f);
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    state.counters["cubes"] = static_cast<double>(made);
    state.SetComplexityN(static_cast<std::int64_t>(made));
}
BENCHMARK(BM_LeaveCubeObjects)->Arg(50)->Arg(100)->Arg(142)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity();

// Per interaction over 20,000 cubes: choosing a number with the bulb on
// (every uncolored cube changes its look) and one zoom step (every number
// face changes its fade). Both within a frame.
void BM_SelectNumberWithBulb(benchmark::State& state) {
    benchsupport::UseBenchFolders("tesselka-bench-voxel");
    engine::Log::SetConsoleEnabled(false);
    std::size_t made = 0;
    auto runtime = BuildBoard(Slab(142), &made);
    tesselka::AppData::SetBulbMode(true);
    auto* controller = tesselka::GameController::Instance();
    std::vector<engine::Ref<tesselka::VoxCubeItem>> cubes;
    for (auto* item : engine::FindObjectsOfType<tesselka::VoxCubeItem>()) cubes.emplace_back(item);
    controller->SetVoxCubeItems(cubes);
    int number = 1;
    for (auto _ : state) {
        controller->SetCurrentIndexCollorPallete(number);
        number = 3 - number;
    }
    state.counters["cubes"] = static_cast<double>(cubes.size());
}
BENCHMARK(BM_SelectNumberWithBulb)->Unit(benchmark::kMillisecond);

void BM_ZoomFadeStep(benchmark::State& state) {
    benchsupport::UseBenchFolders("tesselka-bench-voxel");
    engine::Log::SetConsoleEnabled(false);
    std::size_t made = 0;
    auto runtime = BuildBoard(Slab(142), &made);
    auto* controller = tesselka::GameController::Instance();
    std::vector<engine::Ref<tesselka::VoxCubeItem>> cubes;
    for (auto* item : engine::FindObjectsOfType<tesselka::VoxCubeItem>()) cubes.emplace_back(item);
    controller->SetVoxCubeItems(cubes);
    float value = 0.0f;
    for (auto _ : state) {
        controller->ChangeCamDepthPosition(value);
        value = value > 0.5f ? 0.0f : value + 0.01f;
    }
    state.counters["cubes"] = static_cast<double>(cubes.size());
}
BENCHMARK(BM_ZoomFadeStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
