// The catalog and the download cache: reading a catalog of 10,000 pictures,
// and answering 100 pictures from the download cache.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/codec/Image.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "src/core/catalog/CashImage.h"
#include "src/core/catalog/ImagesInfo.h"
#include "src/core/content/DataManager.h"
#include "src/core/serial/Serializer.h"
#include "src/core/settings/AppPathsConfig.h"

namespace {

namespace fs = std::filesystem;

tesselka::ImagesInfo MakeCatalog(int count) {
    tesselka::ImagesInfo catalog;
    catalog.Version = 3;
    for (int i = 0; i < count; ++i) {
        tesselka::ImageInfo info("picture-" + std::to_string(i));
        info.Name = std::to_string(100000 + i);
        info.Url = "pictures/animals/picture-" + std::to_string(i) + ".png";
        // Every seventh picture is 3D and its source follows: picture 7 gets gallery_3D, picture 8
        // gallery_2D.
        info.Is3D = i % 7 == 0;
        info.Source = info.Is3D ? "gallery_3D" : "gallery_2D";
        // Themes run from 1 to 9 and are never 0: picture 8 gets 9 and picture 9 starts again at
        // 1.
        info.Type = static_cast<tesselka::ImageTheme>(1 + i % 9);
        catalog.Add(info);
    }
    return catalog;
}

std::string CatalogDocument(int count) {
    std::string document, error;
    // No benchmark state is at hand here to report a failed write, so the program stops rather
    // than time a broken document.
    if (!tesselka::XmlRecord<tesselka::ImagesInfo>::Write(MakeCatalog(count), document, error)) std::abort();
    return document;
}

void BM_ReadCatalog10000(benchmark::State& state) {
    const std::string document = CatalogDocument(10000);
    // The span only points into document, which must stay alive and unchanged for the whole loop.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(document.data()), document.size());
    for (auto _ : state) {
        auto result = tesselka::Serializer::FromTextBytes<tesselka::ImagesInfo>(bytes);
        // The count must match the one given to CatalogDocument; without this check a partly read
        // catalog would pass as a fast one.
        if (!result.value || result.value->Images.size() != 10000) state.SkipWithError("catalog not read");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(document.size()));
    state.counters["document_bytes"] = static_cast<double>(document.size());
}
BENCHMARK(BM_ReadCatalog10000)->Unit(benchmark::kMillisecond);

// A temporary data folder with the downloaded copy of the catalog and 100
// cached pictures, and a runtime with the provider.
class ContentFolder {
public:
    ContentFolder() {
        std::random_device device;
        // The random suffix keeps simultaneous runs apart, which matters because the destructor
        // deletes the whole folder.
        m_root = fs::temp_directory_path() / ("tesselka-bench-" + std::to_string(std::mt19937_64(device())()));
        // The folders are set before the runtime is made and before AppPathsConfig::Init, so both
        // start with the temporary paths.
        engine::storage::Paths::SetDataFolder(m_root / "data");
        engine::storage::Paths::SetCacheFolder(m_root / "cache");
        engine::storage::Paths::SetBuiltinFolder(m_root / "builtin");
        engine::Log::SetConsoleEnabled(false);
        m_runtime = std::make_unique<engine::Runtime>();
        m_runtime->GetClock().SetManual(true);
        tesselka::AppPathsConfig::Init();
    }
    ~ContentFolder() {
        // The runtime goes first, while its folders still exist. The delete below takes an error
        // code so that a failure does not throw out of the destructor.
        m_runtime.reset();
        std::error_code ec;
        fs::remove_all(m_root, ec);
        // The folder and console settings are static and outlive this object, so they are put back
        // for the next benchmark.
        engine::storage::Paths::Reset();
        engine::Log::SetConsoleEnabled(true);
    }
    engine::Runtime& Runtime() { return *m_runtime; }

private:
    fs::path m_root;
    std::unique_ptr<engine::Runtime> m_runtime;
};

void BM_LoadDownloadedCatalog10000(benchmark::State& state) {
    // This must come before the path is built, since its constructor calls AppPathsConfig::Init.
    ContentFolder folder;
    const std::string file = tesselka::AppPathsConfig::DownloadsPath() + tesselka::AppPathsConfig::ImagesFile();
    engine::storage::WriteFileAtomic(file, std::string_view(CatalogDocument(10000)));
    for (auto _ : state) {
        auto catalog = tesselka::Serializer::LoadFromTextFile<tesselka::ImagesInfo>(file);
        if (!catalog) state.SkipWithError("catalog not read");
        benchmark::DoNotOptimize(catalog);
    }
}
BENCHMARK(BM_LoadDownloadedCatalog10000)->Unit(benchmark::kMillisecond);

void BM_Answer100PicturesFromTheCache(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    ContentFolder folder;
    std::vector<tesselka::ImageInfo> pictures;
    std::mt19937 rng(7);
    for (int i = 0; i < 100; ++i) {
        std::vector<engine::Color32> pixels(static_cast<std::size_t>(side * side));
        // Eight reds and four greens give at most 32 colours, and the fixed seed of rng gives the
        // same pictures in every run.
        for (auto& p : pixels) p = engine::Color32{static_cast<std::uint8_t>(rng() % 8 * 32), static_cast<std::uint8_t>(rng() % 4 * 64), 90, 255};
        tesselka::ImageInfo info("cached-" + std::to_string(i));
        info.Url = "pictures/" + *info.Id + ".png";
        // The picture is stored under its Id in the downloads folder, as a CashImage around PNG
        // bytes, so that it can be answered without a download.
        tesselka::Serializer::SaveToFile(tesselka::AppPathsConfig::DownloadsPath() + *info.Id + ".png",
                                         tesselka::CashImage(engine::codec::EncodePng(side, side, pixels)));
        pictures.push_back(info);
    }
    auto* manager = engine::GameObject::Create("DataManager")->AddComponent<tesselka::DataManager>();
    for (auto _ : state) {
        int answered = 0;
        for (const tesselka::ImageInfo& info : pictures) {
            // The handler has to run inside this call: no frame is stepped, and answered is a
            // local of this pass that is checked right after the loop.
            manager->GetImageAsset(info, [&answered](bool ok, std::shared_ptr<engine::Texture2D> image) {
                if (ok && image) ++answered;
            });
        }
        if (answered != 100) state.SkipWithError("not every picture came from the cache at once");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100);
}
BENCHMARK(BM_Answer100PicturesFromTheCache)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
