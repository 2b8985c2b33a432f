// The render of a finished work for saving and sharing, once its picture
// is there: a 100 x 100-cell work with its paint and a filter drawn into
// an 800 x 800 target, read back and encoded as JPEG of quality 100 — for
// a 2D work without multisampling and a 3D work with it — and the JPEG
// encode alone, for its share of the whole. With GL (SDL's offscreen
// driver, llvmpipe in CI); without a context the null back end measures
// the CPU side alone.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/codec/Image.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "src/core/works/SavedWorkData.h"
#include "src/library/FreeImageSaver.h"
#include "src/library/LibraryServices.h"

namespace {

using namespace tesselka;

constexpr int kCells = 100;

bool OpenContext() {
    static bool tried = false, ok = false;
    if (tried) return ok;
    tried = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ok = window && SDL_GL_CreateContext(window);
    return ok;
}

std::shared_ptr<engine::Texture2D> Pattern(int side, bool alpha) {
    auto texture = std::make_shared<engine::Texture2D>(side, side, alpha ? engine::TextureFormat::RGBA32
                                                                         : engine::TextureFormat::RGB24, false);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(side * side));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            pixels[static_cast<std::size_t>(x + y * side)] = {static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(y * 53),
                                                              static_cast<std::uint8_t>((x ^ y) * 11),
                                                              static_cast<std::uint8_t>(alpha ? 90 : 255)};
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    texture->SetFilter(engine::FilterMode::Point);
    return texture;
}

// The picture and the filter, answered at once.
class BenchServices : public LibraryServices {
public:
    std::shared_ptr<engine::Texture2D> picture = Pattern(kCells, false);
    std::shared_ptr<engine::Texture2D> filter = Pattern(16, true);
    void GetImageAsset(const ImageInfo&, PictureHandler handler) override { handler(true, picture); }
    void CacheImageAsset3D(const ImageInfo&) override {}
    void GetPhotoAsset(const std::string&, PictureHandler handler) override { handler(true, picture); }
    std::optional<std::string> LastSaveOfImageId(const std::string&) override { return std::nullopt; }
    std::shared_ptr<ISavedWorkData> LoadById(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Texture2D> GetFilter(std::int32_t id) override { return id == 1 ? filter : nullptr; }
    void PlayClick() override {}
};

struct Scene {
    engine::Runtime runtime;
    BenchServices services;
    FreeImageSaver* saver = nullptr;
    std::shared_ptr<SavedWorkData> work = std::make_shared<SavedWorkData>();

    explicit Scene(bool is3D) {
        engine::Graphics::Init(540, 960, OpenContext());
        LibraryServices::SetForTesting(&services);
        saver = FreeImageSaver::CreateOn(*engine::GameObject::Create("MainManager"));
        auto picture = std::make_shared<ImageInfo>("bench");
        picture->Url = "pictures/bench";
        picture->Is3D = is3D;
        const auto paint = Pattern(kCells, true);
        work->Init(picture, engine::codec::EncodePng(kCells, kCells, paint->Pixels32()), true);
        work->SetFilterId(1);
    }
    ~Scene() {
        LibraryServices::SetForTesting(nullptr);
        engine::Graphics::Shutdown();
    }
};

void Render(benchmark::State& state, bool is3D) {
    Scene scene(is3D);
    std::size_t bytes = 0;
    for (auto _ : state) {
        scene.saver->GetFilteredImage(scene.work, [&bytes](std::vector<std::uint8_t> jpeg) { bytes = jpeg.size(); },
                                      is3D);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["jpeg_bytes"] = static_cast<double>(bytes);
    state.counters["gl"] = engine::Graphics::IsGl() ? 1 : 0;
    state.counters["samples"] = FreeImageSaver::LastRender().samples;
}

void BM_GetFilteredImage2D(benchmark::State& state) { Render(state, false); }
void BM_GetFilteredImage3D(benchmark::State& state) { Render(state, true); }

// The encode step alone, on an 800 x 800 picture like the one read back.
void BM_Jpeg100Encode800(benchmark::State& state) {
    engine::Runtime runtime;
    auto picture = std::make_shared<engine::Texture2D>(800, 800, engine::TextureFormat::RGB24, false);
    std::vector<engine::Color32> pixels(800 * 800);
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 800; ++x) {
            // Cells of 8 pixels with a little texture, as a rendered work has.
            pixels[static_cast<std::size_t>(x + y * 800)] = {static_cast<std::uint8_t>((x / 8) * 37 + (x % 8) * 3),
                                                             static_cast<std::uint8_t>((y / 8) * 53 + (y % 8) * 3),
                                                             static_cast<std::uint8_t>(((x / 8) ^ (y / 8)) * 11), 255};
        }
    }
    picture->SetPixels32(pixels);
    for (auto _ : state) {
        auto bytes = engine::codec::EncodeToJPG(*picture, FreeImageSaver::kJpegQuality);
        benchmark::DoNotOptimize(bytes);
    }
}

}  // namespace

BENCHMARK(BM_GetFilteredImage2D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetFilteredImage3D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jpeg100Encode800)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
