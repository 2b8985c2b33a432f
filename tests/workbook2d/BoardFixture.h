#pragma once
// A grid board built in code for the board's tests: a picture given as rows
// of letters (bottom row first), the board objects under one object, a
// stand-in controller that records the saves the board forces, and a log
// of the board's events.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/runtime/GameObject.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/SavedWorkData.h"
#include "src/core/works/SavedWorksList.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoring.h"
#include "src/workbook2d/WorkbookModel.h"
#include "tests/support/TestRuntime.h"

namespace boardtest {

using engine::Color;
using engine::Color32;

inline constexpr Color32 kWhite{255, 255, 255, 255};
inline constexpr Color32 kEmpty{255, 255, 255, 0};
inline constexpr Color32 kRed{200, 30, 30, 255};
inline constexpr Color32 kGreen{30, 160, 60, 255};
inline constexpr Color32 kBlue{40, 70, 210, 255};
inline constexpr Color32 kYellow{240, 200, 20, 255};

inline Color C(Color32 c) { return Color::FromBytes(c); }

// Letters: W white, E empty, R G B Y the colours above.
inline Color32 Letter(char c) {
    switch (c) {
        case 'W': return kWhite;
        case 'E': return kEmpty;
        case 'R': return kRed;
        case 'G': return kGreen;
        case 'B': return kBlue;
        case 'Y': return kYellow;
    }
    ADD_FAILURE() << "unknown letter " << c;
    return kEmpty;
}

// Rows bottom row first.
inline std::shared_ptr<engine::Texture2D> Picture(const std::vector<std::string>& rows) {
    const int w = static_cast<int>(rows.front().size()), h = static_cast<int>(rows.size());
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) texture->SetPixel32(x, y, Letter(rows[y][x]));
    return texture;
}

inline std::shared_ptr<engine::Texture2D> Picture(int w, int h, const std::vector<Color32>& pixels) {
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    texture->SetPixels32(pixels);
    return texture;
}

// The controller as the board sees it: every save is recorded with the
// progress the board had at that moment, and answers one record whose
// painting log lives in the saves folder.
class FakeController : public tesselka::NewWorkbookManager {
public:
    std::shared_ptr<tesselka::ISavedWorkData> SaveWork(bool force) override {
        saves.push_back({force, board ? board->GetResTexture()->GetPixels() : std::vector<Color>{}});
        if (!record) record = std::make_shared<tesselka::SavedWorkData>();
        return record;
    }
    struct Save {
        bool force;
        std::vector<Color> progress;
    };
    std::vector<Save> saves;
    std::shared_ptr<tesselka::SavedWorkData> record;
    tesselka::NumberColoring* board = nullptr;
};

class BoardTest : public testsupport::RuntimeTest {
protected:
    BoardTest() {
        tesselka::AppPathsConfig::Init();
        std::filesystem::create_directories(tesselka::AppPathsConfig::SavesPath());
        tesselka::WorkbookModel::Init();
    }
    ~BoardTest() override {
        if (m_controller && m_controller->record && m_controller->record->History2())
            m_controller->record->History2()->Close();
        tesselka::WorkbookModel::ResetForTesting();
    }

    // The board objects, the controller stand-in and the picture on the board.
    tesselka::NumberColoring& Build(std::shared_ptr<engine::Texture2D> picture) {
        engine::GameObject* object = engine::GameObject::Create("NumberColoring");
        m_board = object->AddComponent<tesselka::NumberColoring>();
        m_board->InitObject();
        m_board->CreateHighLightedGrid();
        m_controller = engine::GameObject::Create("NewWorkbookManager")->AddComponent<FakeController>();
        m_controller->board = m_board;
        Listen();
        m_board->Init(std::make_shared<tesselka::ImageInfo>("fixture"), tesselka::ImageOpenType::New, std::move(picture));
        return *m_board;
    }

    // Destroys the board and the controller, so that the next Build starts afresh.
    void TearDownBoard() {
        if (m_controller && m_controller->record && m_controller->record->History2())
            m_controller->record->History2()->Close();
        engine::Destroy(&m_board->gameObject());
        engine::Destroy(&m_controller->gameObject());
        m_board = nullptr;
        m_controller = nullptr;
        Frames(1);
        events.clear();
    }

    void Listen() {
        m_board->OnCountLeft.AddListener([this](Color c, int left) { events.push_back("left " + Name(c) + " " + std::to_string(left)); });
        m_board->OnColorComplete.AddListener([this](Color c) { events.push_back("complete " + Name(c)); });
        m_board->OnPaintedPixel.AddListener([this](Color c) { events.push_back("painted " + Name(c)); });
        m_board->OnComplete.AddListener([this] { events.push_back("picture complete"); });
    }

    static std::string Name(Color c) {
        const Color32 b = c.ToBytes();
        for (auto [name, value] : std::map<std::string, Color32>{{"R", kRed}, {"G", kGreen}, {"B", kBlue}, {"Y", kYellow}})
            if (b == value) return name;
        return std::to_string(b.r) + "," + std::to_string(b.g) + "," + std::to_string(b.b);
    }

    Color32 Progress(int x, int y) const { return m_board->GetResTexture()->GetPixel32(x, y); }
    std::size_t LogSteps() const {
        return m_board->GetHistory() ? m_board->GetHistory()->Steps.size() : 0;
    }
    tesselka::WorkbookModel& Model() { return *tesselka::WorkbookModel::Instance(); }

    tesselka::NumberColoring* m_board = nullptr;
    FakeController* m_controller = nullptr;
    std::vector<std::string> events;
};

}  // namespace boardtest
