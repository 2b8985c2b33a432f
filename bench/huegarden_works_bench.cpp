// The my-works build of the HueGarden catalog screen over a catalog of
// 1,000 pictures, 200 of them with saved progress on disk: one progress
// file test per picture, the gathering, the two sorts and the placing of
// both lists. Every list has loaded, so the whole build runs inside the
// call that starts it; the progress records are read on the first build
// and kept by their catalog records, as in the game.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchFolders.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Files.h"
#include "src/huegarden/catalog/Album.h"
#include "src/huegarden/catalog/CatalogScene.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/UIManager.h"
#include "src/huegarden/data/HistoricalManager.h"

namespace {

void BM_MyWorksBuild1000Pictures200Works(benchmark::State& state) {
    benchsupport::UseBenchFolders("huegarden-works-bench");
    engine::Log::SetConsoleEnabled(false);
    {
        engine::Runtime runtime;
        runtime.GetClock().SetManual(true);
        huegarden::SelectionPanelTemplate::RegisterPanel();
        huegarden::GlobalControl* control = huegarden::CatalogScene::Build();
        runtime.StepFrames(1, 1.0f / 60.0f);
        auto* panels = huegarden::UIManager::Of(*control);
        auto* catalog = panels ? dynamic_cast<huegarden::SelectionPanel*>(panels->TopPanel()) : nullptr;
        if (!catalog) {
            state.SkipWithError("no catalog panel");
            return;
        }
        engine::storage::CreateDirectories(huegarden::HistoricalManager::JsonFolder());
        // Ten albums of 100 pictures; every fifth picture has progress, every
        // fourth of those is finished.
        for (int a = 0; a < 10; ++a) {
            auto album = std::make_shared<huegarden::Album>(huegarden::AlbumType::Normal, "Bench" + std::to_string(a),
                                                            "bench" + std::to_string(a), false, engine::DateTime());
            album->isImagesJsonLoaded = true;
            for (int i = 0; i < 100; ++i) {
                const int n = a * 100 + i;
                const std::string name = "p" + std::to_string(n);
                auto item = std::make_shared<huegarden::TextureItem>(album->albumName, album->albumFolderName, name, false, 0,
                                                                     false, false, false);
                item->SetThisAlbum(album.get());
                album->List_TextureInfoName.push_back(name);
                album->Dict_TextureItem.emplace(name, item);
                control->GetAllTextureItem()[name].push_back(item);
                if (n % 5 != 0) continue;
                const std::string json = std::string(R"({"TextureInfoName":")") + name + R"(","ColoringProgress":")" +
                                         (n % 20 == 0 ? "100%" : "40%") + R"(","StorageTime":"2024/5/)" +
                                         std::to_string(1 + n % 28) + " " + std::to_string(n % 24) + R"(:00:00"})";
                if (!engine::storage::WriteFileAtomic(huegarden::HistoricalManager::JsonPath(name), json))
                    state.SkipWithError("progress not written");
            }
            control->GetAlbumDict().emplace(album->albumName, album);
        }
        catalog->StartHistoricalBuild();  // the first build reads the records
        runtime.StepFrames(2, 1.0f / 60.0f);
        for (auto _ : state) {
            catalog->StartHistoricalBuild();
            benchmark::DoNotOptimize(catalog->UndoneWorks());
        }
        const std::size_t works = catalog->UndoneWorks()->size() + catalog->CompletedWorks()->size();
        if (works != 200) state.SkipWithError("not 200 works");
        state.counters["works"] = static_cast<double>(works);
    }
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_MyWorksBuild1000Pictures200Works)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
