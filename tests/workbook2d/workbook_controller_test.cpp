// The 2D workbook's controller as far as it stands: it fetches the picture,
// builds the board, applies a handed-over saved work a frame later and
// frames the whole board; saves return the record and never write over a
// continued work before it is on the board.

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/render/Camera.h"
#include "engine/storage/Files.h"
#include "src/core/works/SavedWorksList.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoring.h"
#include "src/workbook2d/WorkbookModel.h"
#include "tests/core/content/content_fixture.h"

namespace {

using engine::Color32;
using tesselka::ImageOpenType;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kEmpty{255, 255, 255, 0};
constexpr Color32 kRed{200, 30, 30, 255};
constexpr Color32 kBlue{40, 70, 210, 255};

// The controller writing into a store of the test's own.
class StoreController : public tesselka::NewWorkbookManager {
public:
    tesselka::SavedWorksList* store = nullptr;

protected:
    tesselka::SavedWorksList* Store() const override { return store; }
};

class WorkbookControllerTest : public contenttest::ContentTest {
protected:
    WorkbookControllerTest() {
        std::filesystem::create_directories(tesselka::AppPathsConfig::SavesPath());
        m_store.Init();
        // A 3 x 2 picture: R R W / B B R (bottom row first).
        WritePicture("pictures/t.png", 3, 2, {kRed, kRed, kWhite, kBlue, kBlue, kRed});
        m_picture = std::make_shared<tesselka::ImageInfo>("t");
        m_picture->Url = "pictures/t.png";
        MakeDataManager();
    }
    ~WorkbookControllerTest() override { tesselka::WorkbookModel::ResetForTesting(); }

    void WritePicture(const std::string& relative, int w, int h, const std::vector<Color32>& pixels) {
        const auto file = ContentFolder() / relative;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::storage::WriteFileAtomic(file, engine::codec::EncodePng(w, h, pixels)));
    }

    // The scene's pieces: camera, camera manager, board, controller.
    void BuildScene() {
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        m_camera = engine::GameObject::Create("CameraManager")->AddComponentWith<tesselka::CameraManager>(
            [camera](tesselka::CameraManager& m) { m.m_camera = camera; });
        m_board = engine::GameObject::Create("NumberColoring")->AddComponent<tesselka::NumberColoring>();
        m_board->InitObject();
        m_controller = engine::GameObject::Create("NewWorkbookManager")->AddComponentWith<StoreController>(
            [this](StoreController& c) {
                c.m_numberColoring = m_board;
                c.m_cameraManager = m_camera;
                c.store = &m_store;
            });
        Frames(1);
    }

    std::shared_ptr<tesselka::SavedWorkData> SavedWork(int w, int h, const std::vector<Color32>& progress) {
        return m_store.Save(m_picture, engine::codec::EncodePng(w, h, progress), nullptr, false);
    }

    std::vector<std::uint8_t> RecordBytes(const tesselka::ISavedWorkData& work) const {
        return engine::storage::ReadFile(work.FullFileName()).value_or(std::vector<std::uint8_t>{});
    }

    tesselka::SavedWorksList m_store;
    std::shared_ptr<tesselka::ImageInfo> m_picture;
    tesselka::CameraManager* m_camera = nullptr;
    tesselka::NumberColoring* m_board = nullptr;
    StoreController* m_controller = nullptr;
};

TEST_F(WorkbookControllerTest, ANewWorkIsSavedOnlyOncePaintedAndItsRecordIsReturned) {
    BuildScene();
    m_controller->Init(m_picture, ImageOpenType::New, nullptr);
    ASSERT_TRUE(RunUntil([&] { return m_controller->BoardReady(); }));
    EXPECT_EQ(m_board->Width(), 3);
    EXPECT_EQ(m_controller->SaveWork(false), nullptr) << "an empty new work is not saved";
    EXPECT_TRUE(m_store.GetSaves().empty());
    // Framed: zoom 1, centred, the view at least as wide as the picture's longer side (2 units).
    engine::Camera* camera = m_camera->m_camera.Get();
    EXPECT_FLOAT_EQ(m_camera->Zoom(), 1.0f);
    EXPECT_EQ(camera->transform().Position(), glm::vec3(0.0f, 0.0f, -10.0f));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), m_camera->DefaultOrtoSize());
    EXPECT_GE(2.0f * camera->orthographicSize() * camera->aspect(), 2.0f - 1e-5f);

    m_board->SetPixelColor({0.5f, 0.5f}, engine::Color::FromBytes(kRed));
    ASSERT_EQ(m_store.GetSaves().size(), 1u) << "the first right paint made the record";
    const std::shared_ptr<tesselka::ISavedWorkData> record = m_controller->SavedWork();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(m_board->GetHistory(), record->History2());
    EXPECT_EQ(m_controller->SaveWork(false), record) << "later saves reuse it";
    const auto preview = engine::codec::DecodeImage(m_store.LoadById(record->Id())->Preview());
    ASSERT_TRUE(preview.has_value());
    EXPECT_EQ(preview->pixels[0], kRed);
}

TEST_F(WorkbookControllerTest, AContinuedWorkIsNeverSavedOverBeforeItIsOnTheBoard) {
    auto work = SavedWork(3, 2, {kRed, kEmpty, kWhite, kEmpty, kBlue, kEmpty});
    const std::vector<std::uint8_t> stored = RecordBytes(*work);
    ASSERT_FALSE(stored.empty());
    BuildScene();
    m_controller->Init(m_picture, ImageOpenType::Continued, work);
    // The frame the board is built in: the work is applied only in the next one.
    ASSERT_TRUE(RunUntil([&] { return m_board->Inited(); }));
    ASSERT_FALSE(m_controller->BoardReady());
    EXPECT_EQ(m_controller->SaveWork(false), work);
    EXPECT_EQ(m_controller->SaveWork(true), work);
    EXPECT_EQ(RecordBytes(*work), stored) << "nothing written over the saved work";
    Frames(1);
    ASSERT_TRUE(m_controller->BoardReady());
    EXPECT_EQ(m_board->GetResTexture()->GetPixel32(0, 0), kRed);
    EXPECT_EQ(m_board->GetResTexture()->GetPixel32(1, 1), kBlue);
    Frames(1);
    EXPECT_EQ(m_board->TotalNumbers(), 3);
    // From now on saves go into the same record.
    m_board->SetPixelColor({1.5f, 0.5f}, engine::Color::FromBytes(kRed));
    EXPECT_EQ(m_controller->SaveWork(false), work);
    EXPECT_EQ(m_store.GetSaves().size(), 1u);
    const auto preview = engine::codec::DecodeImage(m_store.LoadById(work->Id())->Preview());
    ASSERT_TRUE(preview.has_value());
    EXPECT_EQ(preview->pixels[1], kRed);
    EXPECT_EQ(preview->pixels[4], kBlue);
}

TEST_F(WorkbookControllerTest, AWorkWhosePreviewDoesNotFitStartsBlankAndKeepsItsRecordAndLog) {
    // The picture was replaced on the server: the saved preview is 2 x 2.
    auto work = SavedWork(2, 2, {kRed, kRed, kRed, kRed});
    work->InitHistory();
    tesselka::HistoryStep earlier;
    earlier.Add(tesselka::ShortVector2(0, 0));
    work->History2()->AddStep(earlier);
    work->History2()->Close();
    testsupport::LogCapture log(engine::LogType::Error);
    BuildScene();
    m_controller->Init(m_picture, ImageOpenType::Continued, work);
    ASSERT_TRUE(RunUntil([&] { return m_controller->BoardReady(); }));
    Frames(2);
    EXPECT_TRUE(log.Contains("does not fit the picture of 3x2"));
    EXPECT_EQ(m_board->TotalNumbers(), 5) << "blank";
    EXPECT_FALSE(m_board->Completed());
    ASSERT_NE(m_board->GetHistory(), nullptr);
    EXPECT_EQ(m_board->GetHistory(), work->History2());
    m_board->SetPixelColor({2.5f, 1.5f}, engine::Color::FromBytes(kRed));
    EXPECT_EQ(m_controller->SaveWork(false), work);
    EXPECT_EQ(m_store.GetSaves().size(), 1u) << "no second record";
    const auto preview = engine::codec::DecodeImage(m_store.LoadById(work->Id())->Preview());
    ASSERT_TRUE(preview.has_value());
    EXPECT_EQ(preview->width, 3) << "the new progress went into the same record";
    EXPECT_EQ(preview->pixels[5], kRed);
    m_board->GetHistory()->Save();
    const auto text = engine::storage::ReadFile(work->History2()->FileName());
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(std::string(text->begin(), text->end()), "0:0;\n2:1;\n") << "the work's own log goes on";
}

}  // namespace
