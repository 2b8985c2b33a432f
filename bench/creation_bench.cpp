// The create-from-photo window's preview rebuilt for one drag step, from
// the sample gallery's large.jpg (4000 x 3000) as the picker delivers it
// (halved to 2000 x 1500), at zoom 1 (a 1500 x 1500 crop) and zoom 3
// (500 x 500), each turned into the 30 x 30 grid of the middle quality:
// under 16 ms, so that a drag step fits in one frame.

#include <benchmark/benchmark.h>

#include "engine/codec/Image.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/storage/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/library/CreationWindow.h"
#include "src/library/CreationWindowTemplate.h"
#include "src/platform/PickerController.h"

namespace {

using namespace tesselka;

void BM_CropPreviewRebuild(benchmark::State& state) {
    const auto bytes = engine::storage::ReadFile(std::string(TESSELKA_SAMPLE_GALLERY_DIR) + "/large.jpg");
    const auto decoded = bytes ? engine::codec::DecodeImage(*bytes) : std::nullopt;
    if (!decoded) {
        state.SkipWithError("no generated large.jpg (the build makes it)");
        return;
    }
    engine::Runtime runtime;
    runtime.GetClock().SetManual(true);
    engine::Screen::SetSize(540, 960);
    engine::GameObject* canvasObject = engine::ui::CreateUiObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    CreationWindow* window = creation_template::BuildCreationWindow(canvasObject);
    window->InitCanvas(canvas, true);
    window->Open();
    runtime.StepFrames(10, 1.0f / 60.0f);
    window->GetImageFromGallery(PickerController::MakeDeliveredTexture(*decoded));
    if (!window->FullTexture() || window->FullTexture()->Width() != 2000) {
        state.SkipWithError("the delivered picture is not 2000 x 1500");
        return;
    }
    window->OnZoomedImageHandler(static_cast<float>(state.range(0)));
    float step = 4.0f;
    for (auto _ : state) {
        window->OnImageDraggedHandler({step, 0.0f});
        step = -step;
        benchmark::DoNotOptimize(window->Preview().get());
    }
    state.counters["crop"] = static_cast<double>(CreationWindow::CropBlock(window->CropRect(), 2000, 1500).side);
}
BENCHMARK(BM_CropPreviewRebuild)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
