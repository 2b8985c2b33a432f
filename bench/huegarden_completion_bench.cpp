// The HueGarden completion screen on a 300-region raster picture made here
// (921,600 region pixels): finishing the replay at once, one replay step
// (a region's pixels written and the 4 MiB layer uploaded, over the two
// frames a step takes), and the gallery save of a 1024 x 1024 picture view
// (the screen grab, the PNG encode and the write into the desktop gallery).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolders.h"
#include "engine/codec/Base64.h"
#include "engine/host/DesktopGallery.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostRegistry.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/huegarden/board/CompletedPanel.h"
#include "src/huegarden/board/GamePanel.h"
#include "src/huegarden/board/GamePanelTemplate.h"
#include "src/huegarden/catalog/CatalogScene.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/UIManager.h"

namespace {

using huegarden::CompletedPanel;
using huegarden::Part;
using huegarden::TextureInfo;

// Adds nothing to BasePanel. It fills the catalog panel's place in the UI manager, so the scene
// comes up without building the real catalog page.
class EmptyPanel : public huegarden::BasePanel {};

// Makes a filled rectangle as a region. Ids 30 apart share both ColorId and PartColor: id 1 and id
// 31 both get ColorId 2 and a red of 47. The highest red is 40 + 29 * 7 = 243, which still fits a
// byte.
Part Rect(int id, int x, int y, int w, int h) {
    Part p;
    p.PartId = id;
    p.ColorId = id % 30 + 1;
    p.PartColor = {static_cast<std::uint8_t>(40 + (id % 30) * 7), 120, 200, 255};
    p.MaxR = 20;
    p.CenterPoint = {x + w / 2, y + h / 2};
    p.PartStartPoint = {x, y};
    p.PartWidth = w;
    p.PartHeight = h;
    p.PosXMin = x;
    // The bounds are inclusive, hence the minus one: x = 0 and w = 48 give 0 to 47.
    p.PosXMax = x + w - 1;
    p.PosYMin = y;
    p.PosYMax = y + h - 1;
    // One set bit per pixel, rounded up to whole bytes: 48 x 64 is 3,072 pixels, so 384 bytes of
    // 0xFF.
    p.Base64Str = engine::codec::Base64Encode(std::vector<std::uint8_t>(static_cast<std::size_t>((w * h + 7) / 8), 0xFF));
    return p;
}

// 300 regions of 48 x 64 pixels in a 20 x 15 grid.
std::shared_ptr<TextureInfo> Raster300() {
    auto info = std::make_shared<TextureInfo>();
    info->TexWidth = info->TexHeight = 1024;
    // The steps of 51 and 68 leave gaps of 3 and 4 pixels, so no regions overlap. The last one, id
    // 299, starts at (969, 952) and ends before (1017, 1016), inside the 1024 x 1024 picture. A
    // larger region or step has to be checked against that edge.
    for (int i = 0; i < 300; ++i) info->PartsList.push_back(Rect(i, (i % 20) * 51, (i / 20) * 68, 48, 64));
    return info;
}

class CompletionScene {
public:
    CompletionScene() {
        const std::filesystem::path folder = benchsupport::UseBenchFolders("huegarden-completion-bench");
        engine::Log::SetConsoleEnabled(false);
        m_runtime = std::make_unique<engine::Runtime>();
        m_runtime->GetClock().SetManual(true);
        engine::Screen::SetSize(1080, 1920);
        engine::host::RegisterDesktopHost();
        // Sends saved pictures into the bench folder. The save benchmark deletes the gallery
        // folder whole, so this setting must be in place before it runs.
        engine::storage::Settings::SetString(engine::host::DesktopGallery::kFolderKey, (folder / "gallery").string());
        engine::storage::Settings::SetInt(huegarden::GamePanel::kHelpShowKey, 1);
        // Registered ahead of CatalogScene::Build, under the name of the catalog panel's template.
        engine::Templates::Register("UIPanelPrefabs/SelectionPanel", [](engine::GameObject* parent) {
            engine::GameObject* panel = engine::ui::CreateUiObject("SelectionPanel", parent);
            panel->AddComponent<EmptyPanel>();
            return panel;
        });
        huegarden::GamePanelTemplate::Register();
        control = huegarden::CatalogScene::Build();
        huegarden::GamePanelTemplate::AddToScene();
        Frames(2);
        item = std::make_shared<huegarden::TextureItem>("Bench", "bench", "pic", false, 0, false, false, false);
        item->textureInfo = Raster300();
        auto record = item->HistoricalObj();
        // The record lists each id that Raster300 hands out, 0 to 299, once and in rising order,
        // and so agrees with the 100% set below. If the number of regions changes, this loop and
        // the check for 300 replayed regions have to follow.
        for (int i = 0; i < 300; ++i) record->List_HistoricalColoring.push_back(i);
        record->SetColoringProgress("100%");
        control->GetAllTextureItem()["pic"].push_back(item);
        // The finished item becomes the current one before the completion panel is pushed, so the
        // panel opens with a picture to show.
        control->SetCurrentGameTextureItem(item);
        huegarden::UIManager::Of(*control)->PushPanel(huegarden::PanelType::CompletedPanel);
        panel = dynamic_cast<CompletedPanel*>(huegarden::UIManager::Of(*control)->GetPanel(huegarden::PanelType::CompletedPanel));
    }
    // The runtime, and the scene with it, goes before the host registry is reset, so the panels
    // are torn down while the host is still registered.
    ~CompletionScene() {
        m_runtime.reset();
        engine::host::HostRegistry::Reset();
        engine::Log::SetConsoleEnabled(true);
    }
    void Frames(int n) { m_runtime->StepFrames(n, 1.0f / 60.0f); }

    huegarden::GlobalControl* control = nullptr;
    std::shared_ptr<huegarden::TextureItem> item;
    CompletedPanel* panel = nullptr;

private:
    std::unique_ptr<engine::Runtime> m_runtime;
};

void BM_FinishReplayAtOnce300Regions(benchmark::State& state) {
    CompletionScene scene;
    if (!scene.panel) {
        state.SkipWithError("no completion screen");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Starts the replay afresh outside the timing, so each timed stop has a replay to finish.
        scene.panel->DisplayProcess();
        state.ResumeTiming();
        scene.panel->StopDisplayProcess();
    }
    // Tests the state after the last iteration; a count other than 300 marks the whole run as
    // failed.
    if (scene.panel->ReplayedCount() != 300) state.SkipWithError("the replay did not fill every region");
}
BENCHMARK(BM_FinishReplayAtOnce300Regions)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_OneReplayStepWithItsUpload(benchmark::State& state) {
    CompletionScene scene;
    if (!scene.panel) {
        state.SkipWithError("no completion screen");
        return;
    }
    scene.Frames(3);  // past the mending
    for (auto _ : state) {
        // Starts a finished replay again, untimed, with the same three frames as before the loop.
        // At one region per two frames, 200 iterations fill about 200 of the 300 regions, so this
        // comes into play when the iteration count is raised.
        if (scene.panel->IsDisplayed()) {
            state.PauseTiming();
            scene.panel->DisplayProcess();
            scene.Frames(3);
            state.ResumeTiming();
        }
        scene.Frames(2);
    }
}
BENCHMARK(BM_OneReplayStepWithItsUpload)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_GallerySave1024PictureView(benchmark::State& state) {
    CompletionScene scene;
    if (!scene.panel) {
        state.SkipWithError("no completion screen");
        return;
    }
    // Ends the replay first, so the replay is not advancing while the frames of the save are
    // stepped.
    scene.panel->StopDisplayProcess();
    engine::ui::RectTransform* mask = engine::ui::RectTransform::Of(scene.panel->NormalPicture()->transform().Find("mask")->gameObject());
    // Sets the size of the view to be saved; the side counter below reports the width the layout
    // really gave it.
    mask->SetSizeDelta({1024, 1024});
    int saved = 0;
    for (auto _ : state) {
        // The call only starts the save. Frames are stepped one at a time until the panel reports
        // that it is done, so those frames are part of the measured time.
        scene.panel->SaveAsPicture(mask);
        while (scene.panel->IsSaving()) scene.Frames(1);
        ++saved;
    }
    state.counters["side"] = static_cast<double>(mask->GetRect().width);
    std::error_code error;
    // The pictures of all ten iterations stay on disk until here, outside the timing. The
    // error_code form keeps a failed delete from throwing.
    std::filesystem::remove_all(engine::host::DesktopGallery::Folder(), error);
    benchmark::DoNotOptimize(saved);
}
BENCHMARK(BM_GallerySave1024PictureView)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
