// One drag event of a brush stroke on the grid board: the touch input's
// 100 samples of a 100-pixel move, each a ray cast against the board and a
// paint under it, then the loupe moved. The board is 100 x 100 cells (a
// colour a row) on the 540 x 960 window at zoom 1, where a cell is 5.4
// pixels, so a stroke along a row paints about 19 cells right and its other
// samples find cells already painted; every right paint recounts its colour
// and appends to the painting log, as in play. The null back end: texture
// uploads are not part of it.
//
//   BrushDragEvent   one event; "cells_painted" a stroke
//
// The board starts afresh once every row has been stroked, outside the
// timing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchFolders.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/PointerEventData.h"
#include "src/core/services/MainMenuState.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/SavedWorkData.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/InputReceiver.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoring.h"
#include "src/workbook2d/WorkbookModel.h"

namespace {

using engine::Color32;

constexpr int kSide = 100;
constexpr float kStroke = 100.0f;

Color32 RowColour(int y) {
    return {static_cast<std::uint8_t>(10 + 2 * y), static_cast<std::uint8_t>(250 - 2 * y),
            static_cast<std::uint8_t>((y * 53) % 256), 255};
}

// The store's part: one record, whose painting log lives in the saves folder.
class BenchController : public tesselka::NewWorkbookManager {
public:
    std::shared_ptr<tesselka::ISavedWorkData> SaveWork(bool) override {
        if (!record) record = std::make_shared<tesselka::SavedWorkData>();
        return record;
    }
    std::shared_ptr<tesselka::SavedWorkData> record;
};

class RowStrokes {
public:
    RowStrokes() {
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / "tesselka-input-bench");
        benchsupport::UseBenchFolders("tesselka-input-bench");
        tesselka::AppPathsConfig::Init();
        std::filesystem::create_directories(tesselka::AppPathsConfig::SavesPath());
        tesselka::MainMenuState::isSmallMemory = false;
        engine::Screen::SetSize(540, 960);
        engine::Graphics::Init(540, 960, false);

        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        m_camera = engine::GameObject::Create("CameraManager")->AddComponentWith<tesselka::CameraManager>(
            [camera](tesselka::CameraManager& m) { m.m_camera = camera; });
        m_board = engine::GameObject::Create("NumberColoring")->AddComponent<tesselka::NumberColoring>();
        m_board->InitObject();
        m_board->CreateHighLightedGrid();
        m_controller = engine::GameObject::Create("NewWorkbookManager")->AddComponentWith<BenchController>(
            [this](BenchController& m) {
                m.m_numberColoring = m_board;
                m.m_cameraManager = m_camera;
            });
        m_receiver = engine::GameObject::Create("InputReceiver")->AddComponent<tesselka::InputReceiver>();
        Open();
    }
    ~RowStrokes() {
        Close();
        engine::Graphics::Shutdown();
        tesselka::WorkbookModel::ResetForTesting();
    }

    // Strokes the next row from the left; false once every row is painted.
    bool Next(int& painted) {
        if (m_row == kSide) return false;
        // At zoom 1 the board's 2 units span the window's 540 pixels,
        // centred on the window.
        const float y = 480.0f + (-1.0f + (static_cast<float>(m_row) + 0.5f) * 2.0f / kSide) * 270.0f;
        tesselka::WorkbookModel::Instance()->CurrentColorModel().SetColor(engine::Color::FromBytes(RowColour(m_row)));
        const int before = m_board->CountOf(engine::Color::FromBytes(RowColour(m_row)));
        m_receiver->SetCurrentTapState(tesselka::InputReceiver::TapState::BrushMode);
        m_event.position = {20.0f + kStroke, y};
        m_event.delta = {kStroke, 0.0f};
        m_receiver->OnDrag(m_event);
        painted = before - m_board->CountOf(engine::Color::FromBytes(RowColour(m_row)));
        ++m_row;
        return true;
    }

    void Restart() {
        Close();
        Open();
    }

private:
    void Open() {
        std::vector<Color32> pixels(kSide * kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) pixels[x + y * kSide] = RowColour(y);
        auto picture = std::make_shared<engine::Texture2D>(kSide, kSide);
        picture->SetPixels32(pixels);
        m_board->Init(std::make_shared<tesselka::ImageInfo>("bench"), tesselka::ImageOpenType::New, picture);
        while (!m_board->TilesReady()) m_runtime.StepFrames(1);
        m_runtime.StepFrames(2);
        m_camera->Init(kSide, kSide);
        m_runtime.StepFrames(1);
        // As while brushing.
        tesselka::WorkbookModel::Instance()->ColorizationModeModel().SetCurrentSpaceType(tesselka::BrushType::Plural);
        m_row = 0;
    }
    void Close() {
        if (m_controller->record && m_controller->record->History2()) m_controller->record->History2()->Close();
        m_controller->record.reset();
    }

    engine::Runtime m_runtime;
    tesselka::CameraManager* m_camera = nullptr;
    tesselka::NumberColoring* m_board = nullptr;
    BenchController* m_controller = nullptr;
    tesselka::InputReceiver* m_receiver = nullptr;
    engine::ui::PointerEventData m_event;
    int m_row = 0;
};

void BM_BrushDragEvent(benchmark::State& state) {
    RowStrokes strokes;
    long long painted = 0, events = 0;
    for (auto _ : state) {
        int cells = 0;
        if (!strokes.Next(cells)) {
            state.PauseTiming();
            strokes.Restart();
            state.ResumeTiming();
            strokes.Next(cells);
        }
        painted += cells;
        ++events;
    }
    state.counters["cells_painted"] = static_cast<double>(painted) / static_cast<double>(std::max(1LL, events));
}
BENCHMARK(BM_BrushDragEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
