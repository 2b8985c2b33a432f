// The library's row pass on a strip of 10,000 pictures (a catalog built in
// code), with the page's real rows and tiles and the pictures answered at
// once, as from the download cache: a one-row scroll and a 50-row fling.
// Each must stay under 0.1 ms.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "src/library/CategoryManager.h"
#include "src/library/LibraryServices.h"
#include "src/library/LibraryTemplates.h"
#include "src/library/NewLibraryWindow.h"

namespace {

using namespace tesselka;

class CachedServices : public LibraryServices {
public:
    CachedServices() : m_texture(std::make_shared<engine::Texture2D>(16, 16)) {}
    void GetImageAsset(const ImageInfo&, PictureHandler handler) override { handler(true, m_texture); }
    void CacheImageAsset3D(const ImageInfo&) override {}
    void GetPhotoAsset(const std::string&, PictureHandler handler) override { handler(true, m_texture); }
    std::optional<std::string> LastSaveOfImageId(const std::string&) override { return std::nullopt; }
    std::shared_ptr<ISavedWorkData> LoadById(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Texture2D> GetFilter(std::int32_t) override { return nullptr; }
    void PlayClick() override {}

private:
    std::shared_ptr<engine::Texture2D> m_texture;
};

struct Strip {
    static constexpr int kPictures = 10000;
    engine::Runtime runtime;
    CachedServices services;
    NewLibraryWindow* page = nullptr;

    Strip() {
        runtime.GetClock().SetManual(true);
        LibraryServices::SetForTesting(&services);
        engine::GameObject* canvas = engine::ui::CreateUiObject("Canvas");
        engine::ui::RectTransform::Of(*canvas)->SetSizeDelta({1080.0f, 1920.0f});
        auto* manager = engine::GameObject::Create("CategoryManager")->AddComponent<CategoryManager>();
        Category animals;
        animals.name = ImageTheme::Animal;
        manager->categories.push_back(animals);
        page = library_templates::BuildLibraryPage(canvas);
        auto catalog = std::make_shared<ImagesInfo>();
        for (int i = 0; i < kPictures; ++i) {
            ImageInfo picture("p" + std::to_string(i));
            picture.Url = "pictures/p" + std::to_string(i);
            picture.Type = ImageTheme::Animal;
            catalog->Add(picture);
        }
        page->Init(catalog);
        runtime.StepFrames(2, 1.0f / 60.0f);
    }
    ~Strip() { LibraryServices::SetForTesting(nullptr); }
};

void RowPass(benchmark::State& state, int step) {
    Strip strip;
    const int pairs = strip.page->PairsCount(0);
    int index = 0;
    for (auto _ : state) {
        index += step;
        if (index >= pairs) index = 0;
        strip.page->OnSelectIndexHandler(index, 0, nullptr, false);
    }
    benchmark::DoNotOptimize(strip.page->CurrentGroupIndex(0));
}

void BM_RowPassOneRowScroll(benchmark::State& state) { RowPass(state, 1); }
void BM_RowPassFiftyRowFling(benchmark::State& state) { RowPass(state, 50); }

BENCHMARK(BM_RowPassOneRowScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowPassFiftyRowFling)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
