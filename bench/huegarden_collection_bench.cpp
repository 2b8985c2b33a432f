// The single-collection page of a theme of 100 pictures: opening it (every
// cell measured through one pooled object placed and given back, the
// content sized) and closing it again, and one frame's visibility pass of
// the open page at rest.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Paths.h"
#include "src/huegarden/catalog/CatalogScene.h"
#include "src/huegarden/catalog/JsonParserManager.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "src/huegarden/catalog/UIManager.h"

namespace {

namespace fs = std::filesystem;

// Sets both the length of the theme's list and the items counted per iteration, so the reported
// rate stays per picture if it is changed.
constexpr int kPictures = 100;

class CollectionScene {
public:
    // Builds from the outside in: folders, runtime, scene, panel, then the album, its theme and
    // the theme's pictures. Each parse fills what the next one looks up, so the order matters.
    CollectionScene() {
        std::random_device device;
        m_root = fs::temp_directory_path() / ("huegarden-collection-bench-" + std::to_string(std::mt19937_64(device())()));
        engine::storage::Paths::SetDataFolder(m_root / "data");
        engine::storage::Paths::SetCacheFolder(m_root / "cache");
        engine::storage::Paths::SetBuiltinFolder(m_root / "builtin");
        engine::Log::SetConsoleEnabled(false);
        m_runtime = std::make_unique<engine::Runtime>();
        m_runtime->GetClock().SetManual(true);
        // The panel template has to be registered before the scene that uses it is built; the two
        // frames stepped after Build come before the panel is asked for.
        huegarden::SelectionPanelTemplate::RegisterPanel();
        auto* control = huegarden::CatalogScene::Build();
        m_runtime->StepFrames(2, 1.0f / 60);
        // The cast gives null if the panel is missing or of another type. The constructor still
        // finishes, so each benchmark tests panel before using it.
        panel = dynamic_cast<huegarden::SelectionPanel*>(
            huegarden::UIManager::Of(*control)->GetPanel(huegarden::PanelType::SelectionPanel));
        auto* reader = huegarden::JsonParserManager::Of(*control);
        reader->ParseAlbumData(
            R"({"AlbumCategory":[{"name":"Themes","folder":"themes","albumType":"Themes"}],"BannerCategory":[]})");
        auto album = control->GetAlbumDict().at("Themes");
        reader->ParseThemesData(R"({"Themes":[{"name":"garden","folder":"g","bannerName":"gb","price":0,"updateTime":"2024/5/1"}]})",
                                album);
        // The key is the theme's name, garden, not its folder, g. at() throws if the theme was not
        // read.
        theme = album->Dict_ThemeItem.at("garden");
        std::string list = R"({"TextureItems":[)";
        // A comma goes before each entry but the first, so the list has no trailing comma; the
        // closing brackets are added in the call below.
        for (int i = 0; i < kPictures; ++i)
            list += std::string(i ? "," : "") + R"({"name":"picture-)" + std::to_string(i) + R"(","isLock":false,"isNew":false})";
        reader->ParseThemesImagesData(list + "]}", theme);
    }
    // The theme reference held here is dropped while the runtime still stands. The folder is
    // deleted after the runtime is gone, and without throwing if that fails.
    ~CollectionScene() {
        theme.reset();
        m_runtime.reset();
        std::error_code ec;
        fs::remove_all(m_root, ec);
        engine::storage::Paths::Reset();
        engine::Log::SetConsoleEnabled(true);
    }

    // Borrowed from the UI manager and not deleted here; null when the catalog panel was not
    // found.
    huegarden::SelectionPanel* panel = nullptr;
    std::shared_ptr<huegarden::ThemeItem> theme;

private:
    fs::path m_root;
    std::unique_ptr<engine::Runtime> m_runtime;
};

void BM_OpenAndCloseThemePageOf100(benchmark::State& state) {
    CollectionScene scene;
    if (!scene.panel) {
        state.SkipWithError("no catalog panel");
        return;
    }
    for (auto _ : state) {
        // Opening and closing are timed as a pair, so each iteration starts again from a closed
        // page.
        scene.panel->ShowAlonePanel(*scene.theme, nullptr);
        scene.panel->HideAlonePanel();
    }
    // Ten iterations count as 1,000 items, so the rate is in pictures and not in page openings.
    state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_OpenAndCloseThemePageOf100)->Unit(benchmark::kMicrosecond);

void BM_ThemePagePassAtRest(benchmark::State& state) {
    CollectionScene scene;
    if (!scene.panel) {
        state.SkipWithError("no catalog panel");
        return;
    }
    scene.panel->ShowAlonePanel(*scene.theme, nullptr);
    // One pass runs before the timing, so work that only the first pass after opening has to do is
    // not measured. Nothing scrolls and no frame is stepped between the timed passes, which keeps
    // the page at rest.
    scene.panel->ShowAlonePanelDragEvent();
    for (auto _ : state) scene.panel->ShowAlonePanelDragEvent();
    state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_ThemePagePassAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
