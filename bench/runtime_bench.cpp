// One frame of a busy scene: 10,000 components with an every-frame hook and
// 10,000 routines that each wait one frame at a time. And the teardown of a
// board of cubes, each hosting a routine: destroying a host stops its
// routines, which must cost the host's own routines, not every live one.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"

namespace {

class Ticker : public engine::Component {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

engine::Routine WaitForever(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::NextFrame{};
    }
}

void BM_FrameWithComponentsAndRoutines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    runtime.GetClock().SetManual(true);
    int counter = 0;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = runtime.CreateObject("object");
        auto* ticker = object->AddComponent<Ticker>();
        ticker->StartRoutine(WaitForever(&counter));
    }
    runtime.Step(1.0f / 60.0f);  // first frame runs the Start hooks
    for (auto _ : state) {
        runtime.Step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(counter);
    state.counters["components"] = count;
    state.counters["routines"] = static_cast<double>(runtime.RoutineCount());
}
BENCHMARK(BM_FrameWithComponentsAndRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A board of `count` objects, each with a component running a routine, after
// its first frame.
std::unique_ptr<engine::Runtime> MakeBoard(int count, int* counter, std::vector<engine::GameObject*>* objects) {
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->GetClock().SetManual(true);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = runtime->CreateObject("cube");
        object->AddComponent<Ticker>()->StartRoutine(WaitForever(counter));
        if (objects) objects->push_back(object);
    }
    runtime->Step(1.0f / 60.0f);
    return runtime;
}

// The runtime going away with everything in it (the end of the process, or
// of a test).
void BM_TeardownOfHostsWithRoutines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    int counter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = MakeBoard(count, &counter, nullptr);
        state.ResumeTiming();
        runtime.reset();
    }
    benchmark::DoNotOptimize(counter);
    state.counters["hosts"] = count;
}
BENCHMARK(BM_TeardownOfHostsWithRoutines)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Every cube destroyed in one frame while the runtime lives on (leaving the
// board for another scene).
void BM_DestroyHostsWithRoutines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    int counter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::GameObject*> objects;
        auto runtime = MakeBoard(count, &counter, &objects);
        state.ResumeTiming();
        for (engine::GameObject* object : objects) runtime->Destroy(object);
        runtime->Step(1.0f / 60.0f);
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(counter);
    state.counters["hosts"] = count;
}
BENCHMARK(BM_DestroyHostsWithRoutines)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
