// The touch input on a real board and camera: a tap paints the cell under
// the finger, a pinch zooms the camera, and fingers on one point leave the
// view as it was.

#include <cmath>

#include "engine/ui/PointerInput.h"
#include "src/workbook2d/InputReceiver.h"
#include "tests/workbook2d/BoardFixture.h"
#include "tests/workbook2d/WorkbookViewFixture.h"

namespace {

using engine::Input;

class InputOnBoard : public viewtest::WorkbookView<> {
protected:
    InputOnBoard() {
        tesselka::AppPathsConfig::Init();
        std::filesystem::create_directories(tesselka::AppPathsConfig::SavesPath());
        engine::ui::PointerInput::Clear();
        camera->gameObject().SetTag("MainCamera");
        engine::GameObject* area = HitArea("PictureArea");
        receiver = area->AddComponentWith<tesselka::InputReceiver>([this](tesselka::InputReceiver& r) {
            r.m_canvas = canvas;
        });

        board = engine::GameObject::Create("NumberColoring")->AddComponent<tesselka::NumberColoring>();
        board->InitObject();
        board->CreateHighLightedGrid();
        controller = engine::GameObject::Create("NewWorkbookManager")->AddComponentWith<boardtest::FakeController>(
            [this](boardtest::FakeController& m) {
                m.m_numberColoring = board;
                m.m_cameraManager = manager;
            });
        controller->board = board;
        board->Init(std::make_shared<tesselka::ImageInfo>("fixture"), tesselka::ImageOpenType::New,
                    Quarters());
        manager->Init(kSide, kSide);
        Frames(3);
        tesselka::WorkbookModel::Instance()->CurrentColorModel().UpdateColor(boardtest::C(boardtest::kBlue));
    }
    ~InputOnBoard() override {
        if (controller->record && controller->record->History2()) controller->record->History2()->Close();
        engine::ui::PointerInput::Clear();
        tesselka::WorkbookModel::ResetForTesting();
    }

    // The screen point of a world point at zoom 1: the view is 2 units wide
    // over 1080 pixels, centred on the viewport (420..1770 pixels high).
    static glm::vec2 Screen(glm::vec2 world) { return {540.0f + world.x * 540.0f, 1095.0f + world.y * 540.0f}; }
    // The centre of cell (x, y).
    static glm::vec2 Cell(int x, int y) {
        const float cell = 2.0f / kSide;
        return Screen({-1.0f + cell * (x + 0.5f), -1.0f + cell * (y + 0.5f)});
    }
    // 40 x 40 cells (large enough to zoom into), a colour a quarter: red,
    // green along the bottom, blue, yellow along the top.
    static constexpr int kSide = 40;
    static std::shared_ptr<engine::Texture2D> Quarters() {
        std::vector<engine::Color32> pixels(kSide * kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                pixels[x + y * kSide] = y < kSide / 2 ? (x < kSide / 2 ? boardtest::kRed : boardtest::kGreen)
                                                      : (x < kSide / 2 ? boardtest::kBlue : boardtest::kYellow);
        return boardtest::Picture(kSide, kSide, pixels);
    }

    void Frame() { Frames(1, 0.01f); }

    tesselka::InputReceiver* receiver = nullptr;
    tesselka::NumberColoring* board = nullptr;
    boardtest::FakeController* controller = nullptr;
};

TEST_F(InputOnBoard, ATapPaintsTheCellUnderTheFinger) {
    Input::QueueTouchDown(0, Cell(7, 31));
    Frame();
    Input::QueueTouchUp(0, Cell(7, 31));
    Frame();
    EXPECT_EQ(board->GetResTexture()->GetPixel32(7, 31), boardtest::kBlue);
    for (glm::ivec2 other : {glm::ivec2(6, 31), glm::ivec2(8, 31), glm::ivec2(7, 30), glm::ivec2(7, 32)})
        EXPECT_EQ(board->GetResTexture()->GetPixel32(other.x, other.y).a, 0) << other.x << "," << other.y;
}

TEST_F(InputOnBoard, PinchZoomsTheCameraAndFingersOnOnePointDoNot) {
    Input::QueueTouchDown(0, {540.0f, 1095.0f});
    Input::QueueTouchDown(1, {540.0f, 1095.0f});
    Frame();
    Input::QueueTouchMove(0, {440.0f, 1095.0f});
    Input::QueueTouchMove(1, {640.0f, 1095.0f});
    Frame();
    EXPECT_FLOAT_EQ(manager->Zoom(), 1.0f);
    EXPECT_TRUE(std::isfinite(camera->orthographicSize()));
    Input::QueueTouchMove(0, {390.0f, 1095.0f});
    Input::QueueTouchMove(1, {690.0f, 1095.0f});
    Frame();
    EXPECT_FLOAT_EQ(manager->Zoom(), 1.5f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), manager->DefaultOrtoSize() / 1.5f);
    Input::QueueTouchUp(0, {390.0f, 1095.0f});
    Input::QueueTouchUp(1, {690.0f, 1095.0f});
    Frame();
    EXPECT_EQ(receiver->CurrentTapState(), tesselka::InputReceiver::TapState::None);
    // Nothing was painted.
    for (const engine::Color& p : board->GetResTexture()->GetPixels()) EXPECT_EQ(p.a, 0.0f);
}

}  // namespace
