// A screen of 1,000 UI elements and 3,000 glyphs: 100 rows, each a row
// rectangle with a background image and a horizontal layout group holding
// six images and three ten-character labels, stacked by a vertical group
// that a content-size fitter makes as tall as the rows (a scroll view's
// content). Measured: the layout step of a frame in which
// nothing changed (cached), and one after the screen changed width (every
// row and label laid out again, every mesh rebuilt, the draw list refilled).

#include <string>

#include <benchmark/benchmark.h>

#include "engine/render/UiDrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine::ui;

struct Screen {
    engine::Runtime runtime;
    int elements = 0;
    int glyphs = 0;

    Screen() {
        runtime.GetClock().SetManual(true);
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetMatchWidthOrHeight(1.0f);  // a wider screen gives a wider canvas
        engine::GameObject* list = CreateUiObject("List", root);
        auto* listRect = list->GetComponent<RectTransform>();
        listRect->SetAnchors({0, 1}, {1, 1});
        listRect->SetPivot({0.5f, 1});
        listRect->SetSizeDelta({0, 0});
        auto* column = list->AddComponent<VerticalLayoutGroup>();
        column->SetSpacing(2);
        column->SetChildForceExpandHeight(false);
        list->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int r = 0; r < 100; ++r) {
            engine::GameObject* row = CreateUiObject("Row", list);
            row->AddComponent<Image>()->SetColor({0.9f, 0.9f, 0.9f, 1});
            row->AddComponent<LayoutElement>()->SetPreferredHeight(60);
            auto* line = row->AddComponent<HorizontalLayoutGroup>();
            line->SetSpacing(4);
            line->SetPadding(RectOffset{8, 8, 2, 2});
            ++elements;
            for (int i = 0; i < 6; ++i) {
                engine::GameObject* icon = CreateUiObject("Icon", row);
                icon->AddComponent<Image>()->SetColor({0.2f, 0.4f, 0.8f, 1});
                auto* element = icon->AddComponent<LayoutElement>();
                element->SetPreferredWidth(60);
                element->SetFlexibleWidth(0);
                ++elements;
            }
            for (int i = 0; i < 3; ++i) {
                engine::GameObject* label = CreateUiObject("Label", row);
                auto* text = label->AddComponent<Text>();
                text->SetFontSize(22);
                const std::string content = "Picture-" + std::to_string(10 + (r * 3 + i) % 90);
                text->SetText(content);
                glyphs += static_cast<int>(content.size());
                ++elements;
            }
        }
        ++elements;  // the list
        runtime.Step(1.0f / 60.0f);  // lays out, shapes and rasterises once
    }
};

void BM_LayoutNothingChanged(benchmark::State& state) {
    Screen screen;
    UiSystem* system = UiSystem::Current();
    engine::UiDrawList list;
    system->BuildDrawList(list);
    for (auto _ : state) {
        system->BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["elements"] = screen.elements;
    state.counters["glyphs"] = screen.glyphs;
    std::size_t vertices = 0;
    for (const auto& c : list.commands) vertices += c.vertices.size();
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_LayoutNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_RelayoutAfterScreenSizeChange(benchmark::State& state) {
    Screen screen;
    UiSystem* system = UiSystem::Current();
    engine::UiDrawList list;
    // Both sizes once, so the glyphs of both are in the atlas.
    engine::Screen::SetSize(1200, 1920);
    system->BuildDrawList(list);
    engine::Screen::SetSize(1080, 1920);
    system->BuildDrawList(list);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        engine::Screen::SetSize(wide ? 1200 : 1080, 1920);
        system->BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["elements"] = screen.elements;
    state.counters["glyphs"] = screen.glyphs;
}
BENCHMARK(BM_RelayoutAfterScreenSizeChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
