// The grid board's heavy work on a 100 x 100 picture of 120 colours (one-,
// two- and three-digit numbers, some white cells):
//   BoardBuild/50, /20   the palette, the counts and every number tile (cells
//                        of 50 or 20 pixels), frame by frame as the game runs
//                        it; beside it, in the same benchmark, the time of
//                        writing the tiles' bytes once (the counters
//                        "ratio_to_bytes_once" and "slowest_frame_ms"; the
//                        tiles' uploads are not part of it: the null back end)
//   RightPaint           one right paint and the upload of the changed pixel
//                        (GL through SDL's offscreen driver, waited for)
//   Lasso10000           a lasso over all 10,000 cells of one colour: the
//                        progress read, the fill, the progress written back
//   TileMemory/50, /20   the bytes of a 100 x 100 picture's number tiles

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchFolders.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Graphics.h"
#include "engine/render/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "src/core/services/MainMenuState.h"
#include "src/workbook2d/NumberColoring.h"
#include "src/workbook2d/NumberTiles.h"
#include "src/workbook2d/WorkbookModel.h"

#include <GLES3/gl3.h>

namespace {

using engine::Color32;
using Clock = std::chrono::steady_clock;

constexpr int kSide = 100;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// 120 colours in blocks of 5 x 10 cells, every 17th cell on a diagonal white.
std::vector<Color32> ManyColours() {
    std::vector<Color32> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int c = (x / 5 + (y / 10) * 20) % 120;
            pixels[x + y * kSide] = (x + y) % 17 == 0
                                        ? Color32{255, 255, 255, 255}
                                        : Color32{static_cast<std::uint8_t>(20 + c * 2), static_cast<std::uint8_t>(200 - c),
                                                  static_cast<std::uint8_t>((c * 37) % 256), 255};
        }
    }
    return pixels;
}

std::shared_ptr<engine::Texture2D> Picture(const std::vector<Color32>& pixels) {
    auto texture = std::make_shared<engine::Texture2D>(kSide, kSide);
    texture->SetPixels32(pixels);
    return texture;
}

void UseOwnFolders() { benchsupport::UseBenchFolders("tesselka-board-bench"); }

// A board on its own object, with the visit's models.
struct Board {
    engine::Runtime runtime;
    tesselka::NumberColoring* board = nullptr;

    explicit Board(bool gl = false) {
        UseOwnFolders();
        engine::Graphics::Init(540, 960, gl);
        tesselka::WorkbookModel::Init();
        board = engine::GameObject::Create("NumberColoring")->AddComponent<tesselka::NumberColoring>();
        board->InitObject();
        board->CreateHighLightedGrid();
        runtime.StepFrames(1);
    }
    ~Board() {
        engine::Graphics::Shutdown();
        tesselka::WorkbookModel::ResetForTesting();
    }
    // Builds the board and runs frames until every tile exists; the
    // slowest of those frames in `slowest`.
    void Open(const std::shared_ptr<engine::Texture2D>& picture, double* slowest = nullptr) {
        board->Init(std::make_shared<tesselka::ImageInfo>("bench"), tesselka::ImageOpenType::New, picture);
        while (!board->TilesReady()) {
            const auto start = Clock::now();
            runtime.StepFrames(1);
            if (slowest) *slowest = std::max(*slowest, Ms(Clock::now() - start));
        }
    }
};

bool OpenGlContext() {
    static bool tried = false, ok = false;
    if (tried) return ok;
    tried = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ok = window && SDL_GL_CreateContext(window);
    return ok;
}

void BM_BoardBuild(benchmark::State& state) {
    const int cell = static_cast<int>(state.range(0));
    tesselka::MainMenuState::isSmallMemory = cell == tesselka::tiles::kCellSmall;
    const std::vector<Color32> pixels = ManyColours();
    const auto picture = Picture(pixels);
    const std::vector<tesselka::tiles::Tile> layout = tesselka::tiles::Layout(kSide, kSide, cell);
    Board board;
    board.Open(picture);  // the digit art is loaded and cached once
    double slowest = 0.0, bytesOnce = 0.0, total = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        board.Open(picture, &slowest);
        total += Ms(Clock::now() - start);
        // The floor: every tile's bytes written once, into memory of its own.
        state.PauseTiming();
        const auto floorStart = Clock::now();
        for (const auto& tile : layout) {
            std::vector<Color32> bytes(static_cast<std::size_t>(tile.width) * tile.height);
            benchmark::DoNotOptimize(bytes.data());
            benchmark::ClobberMemory();
        }
        bytesOnce += Ms(Clock::now() - floorStart);
        state.ResumeTiming();
    }
    state.counters["ratio_to_bytes_once"] = total / std::max(bytesOnce, 1e-9);
    state.counters["bytes_once_ms"] = bytesOnce / static_cast<double>(state.iterations());
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["tiles"] = static_cast<double>(board.board->Tiles().size());
}
BENCHMARK(BM_BoardBuild)->Arg(tesselka::tiles::kCellLarge)->Arg(tesselka::tiles::kCellSmall)
    ->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RightPaint(benchmark::State& state) {
    if (!OpenGlContext()) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    tesselka::MainMenuState::isSmallMemory = false;
    const std::vector<Color32> pixels = ManyColours();
    Board board(true);
    board.Open(Picture(pixels));
    engine::Texture2D& progress = *board.board->GetResTexture();
    engine::detail::GlDevice::Upload(progress);
    glFinish();
    int next = 0;
    for (auto _ : state) {
        // The next numbered cell; all painted, the board starts again.
        while (next < kSide * kSide && pixels[next] == Color32{255, 255, 255, 255}) ++next;
        if (next == kSide * kSide) {
            state.PauseTiming();
            board.Open(Picture(pixels));
            engine::detail::GlDevice::Upload(*board.board->GetResTexture());
            glFinish();
            next = 0;
            state.ResumeTiming();
            continue;
        }
        const int x = next % kSide, y = next / kSide;
        board.board->SetPixelColor({x + 0.5f, y + 0.5f}, engine::Color::FromBytes(pixels[next]));
        engine::detail::GlDevice::Upload(*board.board->GetResTexture());
        glFinish();
        ++next;
    }
}
BENCHMARK(BM_RightPaint)->Unit(benchmark::kMicrosecond);

void BM_Lasso10000(benchmark::State& state) {
    tesselka::MainMenuState::isSmallMemory = false;
    const Color32 colour{40, 120, 200, 255};
    const std::vector<Color32> pixels(kSide * kSide, colour);
    Board board;
    board.Open(Picture(pixels));
    const std::vector<Color32> blank(kSide * kSide, Color32{255, 255, 255, 0});
    auto& boosters = tesselka::WorkbookModel::Instance()->SpecBoostersModel();
    for (auto _ : state) {
        state.PauseTiming();
        board.board->GetResTexture()->SetPixels32(blank);
        board.board->GetResTexture()->Apply();
        board.board->CheckColor(engine::Color::FromBytes(colour), blank, pixels, false);
        boosters.SetLassoMode(true);
        state.ResumeTiming();
        board.board->SetPixelColor({50.5f, 50.5f}, engine::Color::FromBytes(colour));
    }
    if (board.board->CountOf(engine::Color::FromBytes(colour)) != 0) state.SkipWithError("the lasso left cells");
}
BENCHMARK(BM_Lasso10000)->Unit(benchmark::kMicrosecond);

void BM_TileMemory(benchmark::State& state) {
    const int cell = static_cast<int>(state.range(0));
    double bytes = 0.0;
    std::size_t tiles = 0;
    for (auto _ : state) {
        bytes = 0.0;
        const auto layout = tesselka::tiles::Layout(kSide, kSide, cell);
        for (const auto& tile : layout) bytes += 4.0 * tile.width * tile.height;
        tiles = layout.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["tile_MiB"] = bytes / (1024.0 * 1024.0);
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_TileMemory)->Arg(tesselka::tiles::kCellLarge)->Arg(tesselka::tiles::kCellSmall);

}  // namespace

BENCHMARK_MAIN();
