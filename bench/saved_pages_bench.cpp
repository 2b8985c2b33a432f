// The my works page filled from a store of 1,000 saved works on disk (the
// store's index in memory, as the game keeps it): Reinit, which lists the
// works, lays out the page and binds its ten rows, under 16 ms (one frame)
// both the first time (each bound tile reads its work's record file) and
// again on a page that shows them.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchFolders.h"
#include "engine/codec/Image.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/SavedWorksList.h"
#include "src/library/LibraryServices.h"
#include "src/library/NewMyWorksWindow.h"
#include "src/library/SavedPageTemplates.h"

namespace {

using namespace tesselka;

constexpr int kWorks = 1000;

// The works from a real store; every picture answered at once with one
// shared texture.
class StoreServices : public LibraryServices {
public:
    explicit StoreServices(SavedWorksList& store) : m_store(store), m_texture(std::make_shared<engine::Texture2D>(24, 24)) {}
    void GetImageAsset(const ImageInfo&, PictureHandler handler) override { handler(true, m_texture); }
    void CacheImageAsset3D(const ImageInfo&) override {}
    void GetPhotoAsset(const std::string&, PictureHandler handler) override { handler(true, m_texture); }
    std::optional<std::string> LastSaveOfImageId(const std::string& id) override { return m_store.LastSaveOfImageId(id); }
    std::shared_ptr<ISavedWorkData> LoadById(const std::string& id) override { return m_store.LoadById(id); }
    std::shared_ptr<engine::Texture2D> GetFilter(std::int32_t) override { return nullptr; }
    void PlayClick() override {}
    std::vector<std::string> GetSaves() override { return m_store.GetSaves(); }

private:
    SavedWorksList& m_store;
    std::shared_ptr<engine::Texture2D> m_texture;
};

// A store of 1,000 works on disk and a canvas to build the page on.
struct WorksScene {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tesselka-bench-saved-pages";
    std::unique_ptr<SavedWorksList> store;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<StoreServices> services;
    engine::GameObject* canvas = nullptr;

    WorksScene() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        benchsupport::UseBenchFolders("tesselka-bench-saved-pages");
        AppPathsConfig::Init();
        store = std::make_unique<SavedWorksList>();
        store->Init();
        // A 24 x 24 progress image, a third painted, for every work.
        std::vector<engine::Color32> pixels(24 * 24, engine::Color32{0, 0, 0, 0});
        for (std::size_t i = 0; i < pixels.size() / 3; ++i) pixels[i] = {200, 80, 60, 255};
        const std::vector<std::uint8_t> preview = engine::codec::EncodePng(24, 24, pixels);
        for (int i = 0; i < kWorks; ++i) {
            auto picture = std::make_shared<ImageInfo>("picture" + std::to_string(i % 400));
            picture->Url = "pictures/" + *picture->Id + ".png";
            store->Save(picture, preview, nullptr, i % 3 == 0);
        }
        runtime = std::make_unique<engine::Runtime>();
        runtime->GetClock().SetManual(true);
        services = std::make_unique<StoreServices>(*store);
        LibraryServices::SetForTesting(services.get());
        engine::Screen::SetSize(540, 960);
        canvas = engine::ui::CreateUiObject("Canvas");
        auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
        scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        scaler->SetMatchWidthOrHeight(0.5f);
        canvas->AddComponent<engine::ui::Canvas>();
    }
    ~WorksScene() {
        LibraryServices::SetForTesting(nullptr);
        runtime.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    bool Ready() const { return store->GetSaves().size() == static_cast<std::size_t>(kWorks); }
    NewMyWorksWindow* BuildPage() {
        NewMyWorksWindow* page = library_templates::BuildMyWorksPage(canvas);
        page->gameObject().SetActive(true);
        return page;
    }
};

// The first fill of a new page: every bound tile reads its work's record.
void BM_MyWorksFirstReinitWithThousandWorks(benchmark::State& state) {
    WorksScene scene;
    if (!scene.Ready()) {
        state.SkipWithError("the works were not saved");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        NewMyWorksWindow* page = scene.BuildPage();
        state.ResumeTiming();
        page->Reinit();
        state.PauseTiming();
        if (page->SaveIds().size() != static_cast<std::size_t>(kWorks)) {
            state.SkipWithError("the page does not list every work");
            break;
        }
        engine::Destroy(&page->gameObject());
        scene.runtime->StepFrames(1, 1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MyWorksFirstReinitWithThousandWorks)->Unit(benchmark::kMillisecond);

// A page that shows the works already filled again (after a delete the
// rows shift; here the tiles keep their works).
void BM_MyWorksReinitWithThousandWorks(benchmark::State& state) {
    WorksScene scene;
    if (!scene.Ready()) {
        state.SkipWithError("the works were not saved");
        return;
    }
    NewMyWorksWindow* page = scene.BuildPage();
    page->Reinit();
    scene.runtime->StepFrames(2, 1.0f / 60.0f);
    for (auto _ : state) {
        page->Reinit();
        if (page->SaveIds().size() != static_cast<std::size_t>(kWorks)) {
            state.SkipWithError("the page does not list every work");
            break;
        }
    }
    benchmark::DoNotOptimize(page->CurrentGroupIndex());
}
BENCHMARK(BM_MyWorksReinitWithThousandWorks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
