// The library page at the scale of the numbered catalog (10,000 pictures,
// 2,500 of them animals, the rest spread over seven themes; built in code),
// with the page's real rows and tiles:
// - the row pass on the animals strip, for a one-row scroll and a 50-row
//   fling: under 0.1 ms each;
// - building the page from the catalog: under 16 ms, one frame;
// - one frame of the page on the null back end while the strip glides
//   three rows a frame, each tile's picture decoded from bytes held in
//   memory, as from the download cache: under 4 ms.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/codec/Image.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/library/CatImages.h"
#include "src/library/CategoryManager.h"
#include "src/library/LibraryServices.h"
#include "src/library/LibraryTemplates.h"
#include "src/library/NewLibraryWindow.h"

namespace {

using namespace tesselka;

constexpr int kPictures = 10000;
constexpr int kAnimals = 2500;
constexpr std::array<ImageTheme, 7> kOtherThemes{ImageTheme::Cartoon, ImageTheme::Cute,  ImageTheme::Food,
                                                 ImageTheme::Natural, ImageTheme::Goods, ImageTheme::Character,
                                                 ImageTheme::Other};

// Answers every picture at once. With `decode` set, each answer decodes a
// small picture's file bytes into a texture of its own, as a read from
// the download cache does; otherwise one shared texture answers.
class CachedServices : public LibraryServices {
public:
    explicit CachedServices(bool decode) : m_decode(decode), m_texture(std::make_shared<engine::Texture2D>(16, 16)) {
        std::vector<engine::Color32> pixels(24 * 24, engine::Color32{250, 228, 196, 255});
        for (int i = 0; i < 24; ++i) pixels[static_cast<std::size_t>(i * 25)] = {96, 52, 24, 255};
        m_file = engine::codec::EncodePng(24, 24, pixels);
    }
    void GetImageAsset(const ImageInfo&, PictureHandler handler) override { handler(true, Answer()); }
    void CacheImageAsset3D(const ImageInfo&) override {}
    void GetPhotoAsset(const std::string&, PictureHandler handler) override { handler(true, Answer()); }
    std::optional<std::string> LastSaveOfImageId(const std::string&) override { return std::nullopt; }
    std::shared_ptr<ISavedWorkData> LoadById(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Texture2D> GetFilter(std::int32_t) override { return nullptr; }
    void PlayClick() override {}

private:
    std::shared_ptr<engine::Texture2D> Answer() const {
        if (!m_decode) return m_texture;
        auto texture = std::make_shared<engine::Texture2D>(1, 1);
        if (!engine::codec::LoadImage(*texture, m_file)) return nullptr;
        return texture;
    }

    bool m_decode;
    std::shared_ptr<engine::Texture2D> m_texture;
    std::vector<std::uint8_t> m_file;
};

std::shared_ptr<ImagesInfo> NumberedCatalog() {
    auto catalog = std::make_shared<ImagesInfo>();
    for (int i = 0; i < kPictures; ++i) {
        ImageInfo picture("n" + std::to_string(i));
        picture.Url = "numbered/n" + std::to_string(i) + ".png";
        picture.Type = i < kAnimals ? ImageTheme::Animal
                                    : kOtherThemes[static_cast<std::size_t>(i - kAnimals) % kOtherThemes.size()];
        catalog->Add(picture);
    }
    return catalog;
}

// The page's scene: a canvas scaled from the reference resolution to the
// window, and a category manager listing the animals first, then the
// other themes of the catalog.
struct LibraryScene {
    engine::Runtime runtime;
    CachedServices services;
    engine::GameObject* canvas = nullptr;
    std::shared_ptr<ImagesInfo> catalog = NumberedCatalog();

    explicit LibraryScene(bool decode) : services(decode) {
        runtime.GetClock().SetManual(true);
        LibraryServices::SetForTesting(&services);
        engine::Screen::SetSize(540, 960);
        canvas = engine::ui::CreateUiObject("Canvas");
        auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
        scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        scaler->SetMatchWidthOrHeight(0.5f);
        canvas->AddComponent<engine::ui::Canvas>();
        auto* manager = engine::GameObject::Create("CategoryManager")->AddComponent<CategoryManager>();
        Category animals;
        animals.name = ImageTheme::Animal;
        manager->categories.push_back(animals);
        for (ImageTheme theme : kOtherThemes) {
            Category other;
            other.name = theme;
            manager->categories.push_back(other);
        }
        runtime.StepFrames(1, 1.0f / 60.0f);
    }
    ~LibraryScene() { LibraryServices::SetForTesting(nullptr); }

    NewLibraryWindow* BuildPage() {
        NewLibraryWindow* page = library_templates::BuildLibraryPage(canvas);
        page->Init(catalog);
        return page;
    }
};

void RowPass(benchmark::State& state, int step) {
    LibraryScene scene(false);
    NewLibraryWindow* page = scene.BuildPage();
    scene.runtime.StepFrames(2, 1.0f / 60.0f);
    const int pairs = page->PairsCount(0);
    int index = 0;
    for (auto _ : state) {
        index += step;
        if (index >= pairs) index = 0;
        page->OnSelectIndexHandler(index, 0, nullptr, false);
    }
    benchmark::DoNotOptimize(page->CurrentGroupIndex(0));
}

void BM_RowPassOneRowScroll(benchmark::State& state) { RowPass(state, 1); }
void BM_RowPassFiftyRowFling(benchmark::State& state) { RowPass(state, 50); }

BENCHMARK(BM_RowPassOneRowScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowPassFiftyRowFling)->Unit(benchmark::kMicrosecond);

// From the page's template to every strip bound and laid out: the template,
// the catalog sorted into its eight strips, the first rows' tiles and the
// frame that lays them out. The page is destroyed outside the timing.
void BM_BuildLibraryPageFromTenThousandPictures(benchmark::State& state) {
    LibraryScene scene(false);
    engine::Graphics::Init(540, 960, false);
    for (auto _ : state) {
        NewLibraryWindow* page = scene.BuildPage();
        scene.runtime.StepFrames(1, 1.0f / 60.0f);
        if (page->StripCount() != 8 || page->PairsCount(0) != kAnimals / 2) {
            state.SkipWithError("the page was not built");
            break;
        }
        state.PauseTiming();
        engine::Destroy(&page->gameObject());
        scene.runtime.StepFrames(1, 1.0f / 60.0f);
        state.ResumeTiming();
    }
    engine::Graphics::Shutdown();
}
BENCHMARK(BM_BuildLibraryPageFromTenThousandPictures)->Unit(benchmark::kMillisecond);

// The animals strip moved three rows further each frame, as a fast glide
// does; the row pass rebinds the rows it passes and their tiles decode
// their pictures. At the strip's end it starts again from its start.
void BM_LibraryFrameWhileAStripGlidesThreeRows(benchmark::State& state) {
    LibraryScene scene(true);
    engine::Graphics::Init(540, 960, false);
    NewLibraryWindow* page = scene.BuildPage();
    scene.runtime.StepFrames(2, 1.0f / 60.0f);
    engine::ui::ScrollRect* strip = page->Strips().empty() ? nullptr : page->Strips()[0]->scrollRect.Get();
    if (!strip || !strip->Content() || page->PairsCount(0) <= 0) {
        state.SkipWithError("the page has no animals strip");
        engine::Graphics::Shutdown();
        return;
    }
    const float content = strip->Content()->GetRect().width;
    const float view = (strip->Viewport() ? strip->Viewport() : engine::ui::RectTransform::Of(strip->gameObject()))
                           ->GetRect()
                           .width;
    const float step = 3.0f * (content / static_cast<float>(page->PairsCount(0))) / (content - view);
    float position = 0.0f;
    for (auto _ : state) {
        position += step;
        if (position > 1.0f) position = 0.0f;
        strip->SetHorizontalNormalizedPosition(position);
        scene.runtime.StepFrames(1, 1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(page->CurrentGroupIndex(0));
    engine::Graphics::Shutdown();
}
BENCHMARK(BM_LibraryFrameWhileAStripGlidesThreeRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
