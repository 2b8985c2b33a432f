// The palette of a picture of 120 colours built when a workbook opens: the
// strip's template, its Init (six pages of 22 cells, their dots, the two
// automatic selections) and the frame that lays it out and fills the draw
// list. Aim: under 16 ms, the frame budget.

#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchFolders.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook2d/PaletteBoard.h"
#include "src/workbook2d/PaletteTemplates.h"
#include "src/workbook2d/WorkbookModel.h"

namespace {

// A board with cells left of every colour.
class CountingBoard : public tesselka::PaletteBoard {
public:
    bool Connect(Listeners l) override {
        m_listeners = std::move(l);
        return true;
    }
    void Disconnect() override { m_listeners = {}; }
    bool CheckColorLeft(const engine::Color& color, int number, bool) override {
        if (m_listeners.countLeft) m_listeners.countLeft(color, number * 3);
        return true;
    }

private:
    Listeners m_listeners;
};

std::vector<engine::Color> Palette(int n) {
    std::vector<engine::Color> colors;
    for (int i = 0; i < n; ++i)
        colors.push_back({static_cast<float>(i % 11) / 10.0f, static_cast<float>(i % 7) / 6.0f,
                          static_cast<float>(i % 5) / 4.0f, 1.0f});
    return colors;
}

void BM_PaletteBuild(benchmark::State& state) {
    benchsupport::UseBenchFolders("tesselka-palette-bench");

    engine::Runtime runtime;
    runtime.GetClock().SetManual(true);
    engine::Screen::SetSize(540, 960);
    engine::Graphics::Init(540, 960, false);
    tesselka::WorkbookModel::Init();
    engine::GameObject* root = engine::ui::CreateUiObject("Canvas");
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    root->AddComponent<engine::ui::Canvas>();
    const std::vector<engine::Color> colors = Palette(static_cast<int>(state.range(0)));
    runtime.StepFrames(1);

    for (auto _ : state) {
        engine::GameObject* strip = tesselka::PaletteTemplates::BuildColorsPanel(root);
        auto* panel = strip->GetComponent<tesselka::ColorsPanel>();
        panel->SetBoard(std::make_unique<CountingBoard>());
        panel->Init(colors);
        runtime.StepFrames(1);
        benchmark::DoNotOptimize(panel->Pages().size());
        state.PauseTiming();
        engine::Destroy(strip);
        runtime.StepFrames(1);
        state.ResumeTiming();
    }
    engine::Graphics::Shutdown();
    tesselka::WorkbookModel::ResetForTesting();
}
BENCHMARK(BM_PaletteBuild)->Arg(120)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
