// One frame of a busy scene: 10,000 components with an every-frame hook and
// 10,000 routines that each wait one frame at a time.

#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
