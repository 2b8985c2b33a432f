// The HueGarden catalog reader: an album's list of 1,000 pictures read into
// records, registered, linked and laid out (every cell placed through the
// pools on the album's page).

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
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/UIManager.h"

namespace {

namespace fs = std::filesystem;

// Builds the list text by hand, each optional part decided by the index. Picture 0 gets isNew and
// isPureVector true, price 0, isHot and newestDate; picture 1 gets both flags false, price 10 and
// neither optional key. Over 1,000 pictures that makes 100 new, 334 pure vector, 143 hot and 200
// dated ones, with prices going round 0, 10, 20, 30. The names are all different, which the size
// check in the benchmark relies on.
std::string PictureList(int count) {
    std::string text = R"({"TextureItems":[)";
    for (int i = 0; i < count; ++i) {
        if (i) text += ",";
        text += R"({"name":"picture-)" + std::to_string(i) + R"(","isLock":false,"isNew":)" +
                (i % 10 == 0 ? "true" : "false") + R"(,"isPureVector":)" + (i % 3 == 0 ? "true" : "false") +
                R"(,"price":)" + std::to_string(i % 4 * 10) + (i % 7 == 0 ? R"(,"isHot":true)" : "") +
                (i % 5 == 0 ? R"(,"newestDate":"2024/5/2")" : "") + "}";
    }
    return text + "]}";
}

// A scene with its catalog layer in a temporary data folder, and an album
// whose page is a vertical scroll view on the catalog canvas.
class BenchScene {
public:
    BenchScene() {
        std::random_device device;
        // The random suffix gives each run a folder of its own, so two runs at once do not share
        // files, and the destructor can remove the whole folder.
        m_root = fs::temp_directory_path() / ("huegarden-bench-" + std::to_string(std::mt19937_64(device())()));
        // The folders are redirected before the runtime and the scene are made, so paths taken
        // from Paths while they are built already point into the temporary folder.
        engine::storage::Paths::SetDataFolder(m_root / "data");
        engine::storage::Paths::SetCacheFolder(m_root / "cache");
        engine::storage::Paths::SetBuiltinFolder(m_root / "builtin");
        engine::Log::SetConsoleEnabled(false);
        m_runtime = std::make_unique<engine::Runtime>();
        m_runtime->GetClock().SetManual(true);
        control = huegarden::CatalogScene::Build();
        reader = huegarden::JsonParserManager::Of(*control);
        // The album names are used as keys below and in the benchmark, so they must stay the same
        // in all three places. The Newest album is dated 2024/5/1, one day before the newestDate
        // that PictureList writes.
        reader->ParseAlbumData(R"({"AlbumCategory":[{"name":"Animals","folder":"animals"},
            {"name":"Newest","folder":"newest","albumType":"Newest","newestDate":"2024/5/1"},
            {"name":"Hot","folder":"hot","albumType":"Hot"}],"BannerCategory":[]})");
        // Needs the albums parsed first, as at() throws for a name that is not there. Each album
        // gets a page of its own on the shared canvas.
        for (const char* name : {"Animals", "Newest", "Hot"}) control->GetAlbumDict().at(name)->NormalPanel_Scroll_NormalAlbum = Page();
    }
    // The runtime goes first, so the scene is gone before its folder is deleted and the paths are
    // reset. The error_code form of remove_all keeps a failed delete from throwing out of the
    // destructor.
    ~BenchScene() {
        m_runtime.reset();
        std::error_code ec;
        fs::remove_all(m_root, ec);
        engine::storage::Paths::Reset();
        engine::Log::SetConsoleEnabled(true);
    }

    // Looks the canvas up by name, so it can be called once CatalogScene::Build has made it, not
    // before.
    engine::ui::ScrollRect* Page() {
        engine::GameObject* canvas = engine::GameObject::Find(huegarden::UIManager::kCanvasName);
        engine::GameObject* view = engine::ui::CreateUiObject("page", canvas);
        engine::GameObject* content = engine::ui::CreateUiObject("content", view);
        auto* rect = engine::ui::RectTransform::Of(*content);
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta({1080, 600});
        auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
        scroll->SetContent(rect);
        return scroll;
    }
    // Forgets every picture, so the next read registers all of them again.
    void Forget() {
        // Goes through all the albums, not just Animals, since the benchmark also counts records
        // in Newest and Hot. Each dictionary is cleared together with its list of names, so the
        // two stay in step.
        for (auto& [name, album] : control->GetAlbumDict()) {
            album->Dict_TextureItem.clear();
            album->List_TextureInfoName.clear();
            album->Dict_NewestTextureItem.clear();
            album->List_NewestTextureInfoName.clear();
            album->Dict_HotTextureItem.clear();
            album->List_HotTextureInfoName.clear();
        }
        // This map spans the albums; if it were left alone, the names of the last pass would still
        // be found in it.
        control->GetAllTextureItem().clear();
    }

    huegarden::GlobalControl* control = nullptr;
    huegarden::JsonParserManager* reader = nullptr;

private:
    fs::path m_root;
    std::unique_ptr<engine::Runtime> m_runtime;
};

void BM_ParseImagesData1000(benchmark::State& state) {
    BenchScene scene;
    const std::string list = PictureList(1000);
    const auto album = scene.control->GetAlbumDict().at("Animals");
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing is kept out of the timing, and it makes each pass start from empty albums.
        scene.Forget();
        state.ResumeTiming();
        const bool ok = scene.reader->ParseImagesData(list, album);
        if (!ok || album->Dict_TextureItem.size() != 1000) state.SkipWithError("list not read");
        benchmark::DoNotOptimize(album->Dict_TextureItem.begin()->second->NormalAlbumLocalPosition);
    }
    state.counters["list_bytes"] = static_cast<double>(list.size());
    // Read after the loop. As Forget runs at the start of each pass, this and the hot count are
    // those of the last pass, not a sum over all passes.
    state.counters["newest"] = static_cast<double>(scene.control->GetAlbumDict().at("Newest")->Dict_NewestTextureItem.size());
    state.counters["hot"] = static_cast<double>(scene.control->GetAlbumDict().at("Hot")->Dict_HotTextureItem.size());
}
BENCHMARK(BM_ParseImagesData1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
