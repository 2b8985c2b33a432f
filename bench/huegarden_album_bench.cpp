// One frame's visibility pass of a HueGarden album page of 1,000 pictures:
// the view at rest in the middle of the page (every record tested, no cell
// enters or leaves), and the view moving by a row per frame (a row of cells
// given back and a row borrowed each frame).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Paths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/huegarden/catalog/Album.h"
#include "src/huegarden/catalog/CatalogScene.h"
#include "src/huegarden/catalog/JsonParserManager.h"
#include "src/huegarden/catalog/UIManager.h"

namespace {

namespace fs = std::filesystem;
using huegarden::SelectionPanelEnum;

constexpr int kPictures = 1000;

class AlbumScene {
public:
    AlbumScene() {
        std::random_device device;
        m_root = fs::temp_directory_path() / ("huegarden-album-bench-" + std::to_string(std::mt19937_64(device())()));
        engine::storage::Paths::SetDataFolder(m_root / "data");
        engine::storage::Paths::SetCacheFolder(m_root / "cache");
        engine::storage::Paths::SetBuiltinFolder(m_root / "builtin");
        engine::Log::SetConsoleEnabled(false);
        m_runtime = std::make_unique<engine::Runtime>();
        m_runtime->GetClock().SetManual(true);
        auto* control = huegarden::CatalogScene::Build();
        auto* reader = huegarden::JsonParserManager::Of(*control);
        // One category, named as the lookup below expects; at() would throw if the parse had not
        // made it.
        reader->ParseAlbumData(R"({"AlbumCategory":[{"name":"Animals","folder":"animals"}],"BannerCategory":[]})");
        album = control->GetAlbumDict().at("Animals");

        // Build has to run first, since the canvas is found by name among the objects it made.
        engine::GameObject* canvas = engine::GameObject::Find(huegarden::UIManager::kCanvasName);
        engine::GameObject* view = engine::ui::CreateUiObject("page", canvas);
        auto* viewRect = engine::ui::RectTransform::Of(*view);
        viewRect->SetAnchors({0, 0}, {1, 1});
        viewRect->SetSizeDelta({0, 0});
        engine::GameObject* content = engine::ui::CreateUiObject("content", view);
        page = engine::ui::RectTransform::Of(*content);
        // With anchor and pivot at the top left, a positive y moves the page up, so ScrollTo(520)
        // brings the second row to the top of the view.
        page->SetAnchors({0, 1}, {0, 1});
        page->SetPivot({0, 1});
        page->SetSizeDelta({1080, 600});
        auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
        scroll->SetContent(page);
        scroll->SetViewport(viewRect);
        scroll->SetHorizontal(false);
        album->NormalPanel_Scroll_NormalAlbum = scroll;

        std::string list = R"({"TextureItems":[)";
        // A comma goes before each item but the first, which keeps the list valid JSON.
        for (int i = 0; i < kPictures; ++i)
            list += std::string(i ? "," : "") + R"({"name":"picture-)" + std::to_string(i) + R"(","isLock":false,"isNew":false})";
        reader->ParseImagesData(list + "]}", album);
        album->AlbumShow(SelectionPanelEnum::Normal);
    }
    ~AlbumScene() {
        // The album goes before the runtime because it points to a scroll view that lives among
        // the runtime's objects; the folders are removed after both.
        album.reset();
        m_runtime.reset();
        std::error_code ec;
        fs::remove_all(m_root, ec);
        engine::storage::Paths::Reset();
        engine::Log::SetConsoleEnabled(true);
    }

    // Moves the page only; the caller runs the visibility pass itself through
    // AlbumChildrenScrollDragEvent.
    void ScrollTo(float y) { page->SetAnchoredPosition({0, y}); }

    std::shared_ptr<huegarden::Album> album;
    // Belongs to the scene's objects, so it is valid only until the runtime is reset.
    engine::ui::RectTransform* page = nullptr;

private:
    fs::path m_root;
    std::unique_ptr<engine::Runtime> m_runtime;
};

void BM_AlbumPassAtRest(benchmark::State& state) {
    AlbumScene scene;
    scene.ScrollTo(520.0f * 250);  // the middle of 500 rows
    // This untimed pass takes the cells for the new position, so the timed ones find nothing to
    // exchange.
    scene.album->AlbumChildrenScrollDragEvent(SelectionPanelEnum::Normal);
    for (auto _ : state) scene.album->AlbumChildrenScrollDragEvent(SelectionPanelEnum::Normal);
    state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_AlbumPassAtRest)->Unit(benchmark::kMicrosecond);

void BM_AlbumPassScrollingARowAFrame(benchmark::State& state) {
    AlbumScene scene;
    float y = 0;
    for (auto _ : state) {
        // The page goes from 520 to 254,800 (490 rows down) and then back to 0, all whole numbers
        // that a float holds exactly. The jump back, once in 491 passes, exchanges the whole
        // view's cells instead of one row.
        y = y >= 520.0f * 490 ? 0.0f : y + 520.0f;
        scene.ScrollTo(y);
        scene.album->AlbumChildrenScrollDragEvent(SelectionPanelEnum::Normal);
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_AlbumPassScrollingARowAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
