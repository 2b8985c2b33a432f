// The 2D workbook's controller: it fetches the picture, builds the board,
// applies a handed-over saved work a frame later and frames the whole
// board; saves return the record and never write over a continued work
// before it is on the board. A visit writes one record, only once painted,
// autosaves every 30 s and at pause; the tutorial waits for a short frame;
// a failed fetch leads back to the library page the visit came from.

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/core/root/MainManager.h"
#include "src/core/services/MainMenuState.h"
#include "src/core/settings/AppData.h"
#include "src/core/works/SavedWorksList.h"
#include "src/ui/ActionSheetUI.h"
#include "src/ui/ActionSheetWrapper.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/WindowManager.h"
#include "src/ui/WindowTemplateLoader.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/ColoringVideo.h"
#include "src/workbook2d/IWorkbookWindow.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoring.h"
#include "src/workbook2d/WorkbookModel.h"
#include "tests/core/content/content_fixture.h"

namespace {

using engine::Color32;
using tesselka::ImageOpenType;

// White marks a cell without a number: the test picture has six cells, and a blank board of it
// counts five to paint. An unpainted cell has the same red, green and blue but alpha 0, so the two
// differ in alpha alone.
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kEmpty{255, 255, 255, 0};
constexpr Color32 kRed{200, 30, 30, 255};
constexpr Color32 kBlue{40, 70, 210, 255};

// The controller writing into a store of the test's own.
class StoreController : public tesselka::NewWorkbookManager {
public:
    // Not owned. BuildScene points it at the fixture's store when it creates the controller.
    tesselka::SavedWorksList* store = nullptr;

protected:
    tesselka::SavedWorksList* Store() const override { return store; }
};

// Holds a one-picture content folder, a store of saved works and, after BuildScene, the board with
// its controller. Tests save works and read them back through the same store that the controller
// writes to.
class WorkbookControllerTest : public contenttest::ContentTest {
protected:
    WorkbookControllerTest() {
        std::filesystem::create_directories(tesselka::AppPathsConfig::SavesPath());
        m_store.Init();
        // A 3 x 2 picture: R R W / B B R (bottom row first).
        WritePicture("pictures/t.png", 3, 2, {kRed, kRed, kWhite, kBlue, kBlue, kRed});
        m_picture = std::make_shared<tesselka::ImageInfo>("t");
        // The path is relative to the content folder, where WritePicture put the file.
        m_picture->Url = "pictures/t.png";
        MakeDataManager();
    }
    ~WorkbookControllerTest() override { tesselka::WorkbookModel::ResetForTesting(); }

    // Pixels run row by row from the bottom, so pixel i is cell (i mod w, i / w). In the 3 x 2
    // picture pixel 2 is cell (2, 0), the white one, pixel 4 is (1, 1), blue, and pixel 5 is (2,
    // 1), red.
    void WritePicture(const std::string& relative, int w, int h, const std::vector<Color32>& pixels) {
        const auto file = ContentFolder() / relative;
        std::filesystem::create_directories(file.parent_path());
        // A failed ASSERT leaves this helper only; the caller goes on.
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
        // The board and the camera manager exist by now, and the controller receives both, with
        // the store, in the set-up callback. The frame after it lets the scene's objects start
        // before a test calls Init on the controller.
        m_controller = engine::GameObject::Create("NewWorkbookManager")->AddComponentWith<StoreController>(
            [this](StoreController& c) {
                c.m_numberColoring = m_board;
                c.m_cameraManager = m_camera;
                c.store = &m_store;
            });
        Frames(1);
    }

    // Stores a work for the picture whose preview is the given progress, one pixel per cell,
    // marked as unfinished by the last argument. The size is free, so a test can save a preview
    // that does not match the picture.
    std::shared_ptr<tesselka::SavedWorkData> SavedWork(int w, int h, const std::vector<Color32>& progress) {
        return m_store.Save(m_picture, engine::codec::EncodePng(w, h, progress), nullptr, false);
    }

    // An unreadable file gives an empty vector, and two of those would compare equal. A test that
    // compares bytes must first check that the stored ones are not empty.
    std::vector<std::uint8_t> RecordBytes(const tesselka::ISavedWorkData& work) const {
        return engine::storage::ReadFile(work.FullFileName()).value_or(std::vector<std::uint8_t>{});
    }

    // The controller and its records work on this object through a plain pointer, so it belongs to
    // the fixture and not to the scene.
    tesselka::SavedWorksList m_store;
    std::shared_ptr<tesselka::ImageInfo> m_picture;
    tesselka::CameraManager* m_camera = nullptr;
    tesselka::NumberColoring* m_board = nullptr;
    StoreController* m_controller = nullptr;
};

// The workbook window as the controller sees it. Like the real window it
// counts a completion when it is given the palette of a finished board and
// at the board's completion.
class FakeWorkbookWindow : public tesselka::BaseWindow, public tesselka::IWorkbookWindow {
public:
    std::optional<std::string> WindowName() const override { return "gameScreen"; }
    // Overriding this one overload hides the others of the base class, so the using declaration
    // below brings them back.
    bool Close() override { return false; }
    using BaseWindow::Close;
    // Reads the board from the controller singleton. A board that is already complete counts at
    // once, and a completion from now on counts through the listener. A work that was both found
    // complete here and announced again later would give 2, which is what the completion tests
    // guard against.
    void Init(const std::vector<engine::Color>& palette) override {
        colors = palette;
        tesselka::NewWorkbookManager* controller = tesselka::NewWorkbookManager::Instance();
        tesselka::NumberColoring* board = controller ? controller->GetNumberColoring() : nullptr;
        if (!board) return;
        if (board->Completed()) ++completions;
        // The listener holds a plain pointer to this window, so the window has to live as long as
        // the board can still complete.
        board->OnComplete.AddListener([this] { ++completions; });
    }
    void RemoveVideoWaiter() override { ++waiterRemoved; }

    std::vector<engine::Color> colors;
    int completions = 0;
    int waiterRemoved = 0;
};

// Records how it was prepared and, like the real one, marks the tutorial seen.
class FakeTutorialWindow : public tesselka::BaseWindow, public tesselka::ITutorialWindow {
public:
    std::optional<std::string> WindowName() const override { return "tutorialWindow"; }
    // Notes the two arguments as one string, such as "picture 2D", and the length of the frame in
    // which the tutorial was opened. The test uses that length to prove which frame let it
    // through.
    void Init(std::string_view placement, std::string_view type) override {
        inits.push_back(std::string(placement) + " " + std::string(type));
        frameTime = engine::Time::deltaTime();
        tesselka::AppData::SetTutorialCompleted(true);
    }
    std::vector<std::string> inits;
    // Stays negative until Init runs, a value that no frame length can have.
    float frameTime = -1.0f;
};

// The library screens above the core, as the root object reaches them.
class RecordingScreens : public tesselka::IGameScreens {
public:
    void InitShare() override {}
    // Nothing is opened: the page is noted so that a test can compare where a visit led, and in
    // which order.
    bool OpenMainMenu(tesselka::MainMenuPage page) override {
        pages.push_back(page);
        return true;
    }
    void UpdateLibrary(std::shared_ptr<tesselka::ImagesInfo>) override {}
    bool IsWorkbook2DReady() const override { return false; }
    void StartWorkbook2D(std::shared_ptr<tesselka::ImageInfo>, ImageOpenType,
                         std::shared_ptr<tesselka::ISavedWorkData>) override {}
    void StartWorkbook3D(std::shared_ptr<tesselka::ImageInfo>, std::shared_ptr<tesselka::CashImage3D>,
                         std::shared_ptr<tesselka::SavedWorkData3D>, ImageOpenType) override {}
    void ShowNoInternetDialog() override {}
    std::vector<tesselka::MainMenuPage> pages;
};

// A whole visit: the scene with its window manager, the workbook window and
// a tutorial template, and a store whose clock notes the game time of every
// save it writes.
class WorkbookVisitTest : public WorkbookControllerTest {
protected:
    // Well under the tenth of a second that the tutorial waits for, so visits run at this rate are
    // not held up by it.
    static constexpr float kFrame = 1.0f / 30.0f;

    WorkbookVisitTest() {
        // The store asks this clock when it saves, so the length of m_saveTimes is the number of
        // saves so far. The returned time grows by 10,000,000 with each one, so no two saves share
        // a time.
        tesselka::SavedWorksList::SetClockForTesting([this] {
            m_saveTimes.push_back(engine::Time::time());
            return tesselka::DateTime{static_cast<std::int64_t>(m_saveTimes.size()) * 10'000'000,
                                      tesselka::DateTimeKind::Local};
        });
        // The usual case is a player who has seen the tutorial. The test of a first visit sets
        // this back to false before it builds the scene.
        tesselka::AppData::SetTutorialCompleted(true);
    }
    ~WorkbookVisitTest() override {
        // The clock captures this fixture and the root object points at m_screens. Both are
        // process-wide, so they must be let go before the members are destroyed.
        tesselka::SavedWorksList::SetClockForTesting(nullptr);
        tesselka::MainManager::SetGameScreens(nullptr);
        tesselka::MainManager::ResetProcessStateForTesting();
    }

    void BuildVisitScene() {
        engine::GameObject* canvasObject = engine::ui::CreateUiObject("Canvas");
        auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        engine::GameObject* uiParent = Stretched("ui", canvasObject);
        // Created inactive and under the name the window manager uses for the workbook window; it
        // is shown when a visit opens it.
        m_window = Stretched(tesselka::WindowManager::kWorkbookChild, uiParent, false)
                       ->AddComponentWith<FakeWorkbookWindow>(
                           [](FakeWorkbookWindow& w) { w.m_openStyle = tesselka::WindowOpenStyle::None; });
        // The template is registered before the loader that names it is created. m_tutorial is set
        // only when the template is built, so a null pointer later means that the tutorial was not
        // opened at all.
        engine::Templates::Register(tesselka::WindowTemplateLoader::kTutorialWindow2D, [this](engine::GameObject* parent) {
            engine::GameObject* root = Stretched("tutorial", parent, false);
            m_tutorial = root->AddComponentWith<FakeTutorialWindow>(
                [](FakeTutorialWindow& w) { w.m_openStyle = tesselka::WindowOpenStyle::None; });
            return root;
        });
        engine::GameObject::Create("WindowTemplateLoader")->AddComponentWith<tesselka::WindowTemplateLoader>(
            [](tesselka::WindowTemplateLoader& loader) { loader.windows = {tesselka::WindowTemplateLoader::kTutorialWindow2D}; });
        // The canvas and the parent of the windows are handed over here, so both had to be created
        // first.
        engine::GameObject::Create("WindowManager")->AddComponentWith<tesselka::WindowManager>(
            [uiParent, canvas](tesselka::WindowManager& m) {
                m.m_uiParent = engine::ui::RectTransform::Of(*uiParent);
                m.m_canvas = canvas;
            });
        // Last, because it ends by running a frame: by then the windows, the loader and the window
        // manager are all in place for the controller.
        BuildScene();
    }

    // Anchors at the corners of the parent and a size delta of zero make the object fill its
    // parent.
    static engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent, bool active = true) {
        engine::GameObject* object = engine::ui::CreateUiObject(name, parent, active);
        auto* rect = engine::ui::RectTransform::Of(*object);
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        return object;
    }

    // The root object with the screens above the core, through its start-up.
    tesselka::MainManager* MakeRoot() {
        tesselka::MainManager::ResetProcessStateForTesting();
        // The screens are set before the root is created, so that its start-up already finds them.
        tesselka::MainManager::SetGameScreens(&m_screens);
        auto* root = engine::GameObject::Create("MainManager")->AddComponent<tesselka::MainManager>();
        Frames(5, kFrame);
        // Pages opened during start-up are dropped, so what is recorded afterwards comes from the
        // visit.
        m_screens.pages.clear();
        return root;
    }

    // Starts a visit and runs frames until the board is ready. With a handed-over work that is a
    // frame later than the board's own Inited(), since the work has to be applied first.
    void Open(ImageOpenType type, std::shared_ptr<tesselka::ISavedWorkData> work) {
        m_controller->Init(m_picture, type, std::move(work));
        ASSERT_TRUE(RunUntil([&] { return m_controller->BoardReady(); }, 5.0, kFrame));
    }

    // Game seconds, frame by frame.
    void Run(float seconds, float dt = kFrame) { Frames(static_cast<int>(std::lround(seconds / dt)), dt); }

    // Game time of each save in the order written, including one that a test makes itself with
    // m_store.
    std::vector<float> m_saveTimes;
    RecordingScreens m_screens;
    FakeWorkbookWindow* m_window = nullptr;
    FakeTutorialWindow* m_tutorial = nullptr;
};

TEST_F(WorkbookControllerTest, ANewWorkIsSavedOnlyOncePaintedAndItsRecordIsReturned) {
    BuildScene();
    m_controller->Init(m_picture, ImageOpenType::New, nullptr);
    ASSERT_TRUE(RunUntil([&] { return m_controller->BoardReady(); }));
    EXPECT_EQ(m_board->Width(), 3);
    // Asking for a save is allowed at any time once the board is ready; with nothing painted it
    // gives null and leaves the store as it was.
    EXPECT_EQ(m_controller->SaveWork(false), nullptr) << "an empty new work is not saved";
    EXPECT_TRUE(m_store.GetSaves().empty());
    // Framed: zoom 1, centred, the view at least as wide as the picture's longer side (2 units).
    engine::Camera* camera = m_camera->m_camera.Get();
    EXPECT_FLOAT_EQ(m_camera->Zoom(), 1.0f);
    EXPECT_EQ(camera->transform().Position(), glm::vec3(0.0f, 0.0f, -10.0f));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), m_camera->DefaultOrtoSize());
    // The orthographic size is half the visible height, so twice the size times the aspect is the
    // visible width. The small margin is for float rounding.
    EXPECT_GE(2.0f * camera->orthographicSize() * camera->aspect(), 2.0f - 1e-5f);

    // Positions are in cells with the origin at the bottom left, so (0.5, 0.5) is the middle of
    // cell (0, 0), which is red in the picture.
    m_board->SetPixelColor({0.5f, 0.5f}, engine::Color::FromBytes(kRed));
    ASSERT_EQ(m_store.GetSaves().size(), 1u) << "the first right paint made the record";
    const std::shared_ptr<tesselka::ISavedWorkData> record = m_controller->SavedWork();
    ASSERT_NE(record, nullptr);
    // The board logs its steps into the record's own history, not into a copy.
    EXPECT_EQ(m_board->GetHistory(), record->History2());
    EXPECT_EQ(m_controller->SaveWork(false), record) << "later saves reuse it";
    // Loaded from the store by its id and decoded, so the check is on what was saved and not on
    // what the controller holds in memory.
    const auto preview = engine::codec::DecodeImage(m_store.LoadById(record->Id())->Preview());
    ASSERT_TRUE(preview.has_value());
    EXPECT_EQ(preview->pixels[0], kRed);
}

TEST_F(WorkbookControllerTest, AContinuedWorkIsNeverSavedOverBeforeItIsOnTheBoard) {
    // Cells (0, 0) and (1, 1) are painted, three more are still empty and the white one needs no
    // paint.
    auto work = SavedWork(3, 2, {kRed, kEmpty, kWhite, kEmpty, kBlue, kEmpty});
    const std::vector<std::uint8_t> stored = RecordBytes(*work);
    ASSERT_FALSE(stored.empty());
    BuildScene();
    m_controller->Init(m_picture, ImageOpenType::Continued, work);
    // The frame the board is built in: the work is applied only in the next one.
    ASSERT_TRUE(RunUntil([&] { return m_board->Inited(); }));
    ASSERT_FALSE(m_controller->BoardReady());
    // Both kinds of save hand the record back, so a caller sees no difference, but the bytes on
    // disk must stay the same.
    EXPECT_EQ(m_controller->SaveWork(false), work);
    EXPECT_EQ(m_controller->SaveWork(true), work);
    EXPECT_EQ(RecordBytes(*work), stored) << "nothing written over the saved work";
    Frames(1);
    ASSERT_TRUE(m_controller->BoardReady());
    EXPECT_EQ(m_board->GetResTexture()->GetPixel32(0, 0), kRed);
    EXPECT_EQ(m_board->GetResTexture()->GetPixel32(1, 1), kBlue);
    Frames(1);
    // Five numbered cells less the two restored ones.
    EXPECT_EQ(m_board->TotalNumbers(), 3);
    // From now on saves go into the same record.
    m_board->SetPixelColor({1.5f, 0.5f}, engine::Color::FromBytes(kRed));
    EXPECT_EQ(m_controller->SaveWork(false), work);
    EXPECT_EQ(m_store.GetSaves().size(), 1u);
    const auto preview = engine::codec::DecodeImage(m_store.LoadById(work->Id())->Preview());
    ASSERT_TRUE(preview.has_value());
    // Pixel 1 is the cell just painted and pixel 4 one that came from the saved work, so the new
    // save holds both the old progress and the new.
    EXPECT_EQ(preview->pixels[1], kRed);
    EXPECT_EQ(preview->pixels[4], kBlue);
}

TEST_F(WorkbookControllerTest, AWorkWhosePreviewDoesNotFitStartsBlankAndKeepsItsRecordAndLog) {
    // The picture was replaced on the server: the saved preview is 2 x 2.
    auto work = SavedWork(2, 2, {kRed, kRed, kRed, kRed});
    // Gives the work a log with one step, cell (0, 0), from before this visit. It is closed again
    // so that the file is complete and free when the controller opens the same history.
    work->InitHistory();
    tesselka::HistoryStep earlier;
    earlier.Add(tesselka::ShortVector2(0, 0));
    work->History2()->AddStep(earlier);
    work->History2()->Close();
    // Started before the scene, because the message is logged while the work is being applied.
    testsupport::LogCapture log(engine::LogType::Error);
    BuildScene();
    m_controller->Init(m_picture, ImageOpenType::Continued, work);
    ASSERT_TRUE(RunUntil([&] { return m_controller->BoardReady(); }));
    Frames(2);
    EXPECT_TRUE(log.Contains("does not fit the picture of 3x2"));
    // Nothing of the 2 x 2 preview was carried over, though its red pixel would have been right
    // for cell (0, 0): all five numbered cells are still to be painted.
    EXPECT_EQ(m_board->TotalNumbers(), 5) << "blank";
    EXPECT_FALSE(m_board->Completed());
    ASSERT_NE(m_board->GetHistory(), nullptr);
    EXPECT_EQ(m_board->GetHistory(), work->History2());
    m_board->SetPixelColor({2.5f, 1.5f}, engine::Color::FromBytes(kRed));
    EXPECT_EQ(m_controller->SaveWork(false), work);
    EXPECT_EQ(m_store.GetSaves().size(), 1u) << "no second record";
    const auto preview = engine::codec::DecodeImage(m_store.LoadById(work->Id())->Preview());
    ASSERT_TRUE(preview.has_value());
    // The record's preview was 2 pixels wide before; it now has the size of the current picture,
    // and pixel 5 is the cell (2, 1) painted above.
    EXPECT_EQ(preview->width, 3) << "the new progress went into the same record";
    EXPECT_EQ(preview->pixels[5], kRed);
    // Writes the steps out, so that the file read next has the new one in it.
    m_board->GetHistory()->Save();
    const auto text = engine::storage::ReadFile(work->History2()->FileName());
    ASSERT_TRUE(text.has_value());
    // One line for a step, with its cell as x:y. The earlier step stays although its paint was not
    // restored, and the new one is added after it.
    EXPECT_EQ(std::string(text->begin(), text->end()), "0:0;\n2:1;\n") << "the work's own log goes on";
}

}  // namespace

namespace {

using tesselka::MainMenuPage;

TEST_F(WorkbookVisitTest, AnUntouchedVisitWritesNothingThroughAutosavesPauseAndExit) {
    BuildVisitScene();
    MakeRoot();
    tesselka::MainMenuState::LastPage = MainMenuPage::MyWorks;
    Open(ImageOpenType::New, nullptr);
    // Long enough for two autosaves, at 30 and 60 s, so the empty result shows that they ran
    // without writing.
    Run(65.0f);
    ASSERT_TRUE(m_controller->AutosaveRunning());
    Rt().SetPaused(true);
    Rt().SetPaused(false);
    m_controller->Exit();
    Frames(2, kFrame);
    EXPECT_TRUE(m_saveTimes.empty());
    EXPECT_TRUE(m_store.GetSaves().empty());
    EXPECT_FALSE(m_store.LastSaveOfImageId("t").has_value());
    EXPECT_EQ(m_screens.pages, std::vector<MainMenuPage>{MainMenuPage::MyWorks}) << "back to the page the visit came from";
}

TEST_F(WorkbookVisitTest, APaintedVisitSavesOneRecordAtTheFirstPaintEvery30SecondsAtPauseAndAtExit) {
    BuildVisitScene();
    MakeRoot();
    tesselka::MainMenuState::LastPage = MainMenuPage::Library;
    Open(ImageOpenType::New, nullptr);
    // The frames are short and the tutorial is done: the autosave starts at once.
    ASSERT_TRUE(m_controller->AutosaveRunning());
    EXPECT_EQ(m_tutorial, nullptr) << "no tutorial once it has been seen";
    // The autosave is already running, so its 30 s intervals are measured from here and not from
    // the first paint a second later.
    const float start = engine::Time::time();
    Run(1.0f);
    // Cell (0, 0) is red in the picture, so blue neither makes a record nor, as the check on the
    // history at the end shows, leaves a step in the log.
    m_board->SetPixelColor({0.5f, 0.5f}, engine::Color::FromBytes(kBlue));  // wrong: no record
    EXPECT_TRUE(m_saveTimes.empty());
    m_board->SetPixelColor({0.5f, 0.5f}, engine::Color::FromBytes(kRed));
    ASSERT_EQ(m_saveTimes.size(), 1u) << "the first right paint made the record";
    Run(64.0f);
    // 1 + 64 s have passed: one save at the first right paint and two from the timer, at 30 and 60
    // s. The tolerance is one and a half frames, since a save can only fall on a frame.
    ASSERT_EQ(m_saveTimes.size(), 3u);
    EXPECT_NEAR(m_saveTimes[1] - start, 30.0f, 1.5f * kFrame);
    EXPECT_NEAR(m_saveTimes[2] - start, 60.0f, 1.5f * kFrame);
    Rt().SetPaused(true);
    EXPECT_EQ(m_saveTimes.size(), 4u) << "pause saves";
    Rt().SetPaused(false);
    EXPECT_EQ(m_saveTimes.size(), 4u) << "resume does not";
    m_controller->Exit();
    EXPECT_EQ(m_saveTimes.size(), 5u) << "leaving saves";
    Frames(2, kFrame);
    EXPECT_EQ(m_screens.pages, std::vector<MainMenuPage>{MainMenuPage::Library});
    ASSERT_EQ(m_store.GetSaves().size(), 1u) << "one record for the visit";
    ASSERT_NE(m_controller->SavedWork(), nullptr);
    EXPECT_EQ(m_store.GetSaves().front(), m_controller->SavedWork()->Id());
    // The one right paint.
    EXPECT_EQ(m_controller->SavedWork()->History2()->Steps.size(), 1u);
}

TEST_F(WorkbookVisitTest, TheTutorialOfAFirstVisitWaitsForAFrameOfATenthOfASecondOrLess) {
    tesselka::AppData::SetTutorialCompleted(false);
    BuildVisitScene();
    m_controller->Init(m_picture, ImageOpenType::New, nullptr);
    ASSERT_TRUE(RunUntil([&] { return m_controller->BoardReady(); }, 5.0, 0.25f));
    // Ten frames of 0.11 s add up to more than a second, so it is the length of a single frame
    // that counts and not the time waited.
    Frames(10, 0.11f);
    EXPECT_EQ(m_tutorial, nullptr) << "not while the frames are long";
    EXPECT_FALSE(m_controller->AutosaveRunning()) << "the autosave starts after the tutorial";
    Frames(1, 0.09f);
    ASSERT_NE(m_tutorial, nullptr);
    EXPECT_EQ(m_tutorial->inits, std::vector<std::string>{"picture 2D"});
    EXPECT_FLOAT_EQ(m_tutorial->frameTime, 0.09f);
    // The autosave starts in the same frame, while the tutorial window is still open: the fake
    // marks the tutorial as seen as soon as it is prepared.
    EXPECT_TRUE(m_controller->AutosaveRunning());
    EXPECT_EQ(tesselka::WindowManager::Instance()->OpenedWindowsCount(), 2) << "the workbook and the tutorial";
}

TEST_F(WorkbookVisitTest, AFailedFetchGoesBackToTheLastPageWithTheNoInternetDialog) {
    // The dialog is shown through the action sheet, which has to exist before the fetch fails.
    tesselka::UiTemplates::BuildActionSheet(nullptr);
    BuildVisitScene();
    MakeRoot();
    tesselka::MainMenuState::LastPage = MainMenuPage::Photos;
    SetNetwork(false);
    // No file was written for this picture, and with the network off its fetch has to fail.
    auto gone = std::make_shared<tesselka::ImageInfo>("gone");
    gone->Url = "pictures/gone.png";
    m_controller->Init(gone, ImageOpenType::New, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !m_screens.pages.empty(); }, 5.0, kFrame));
    EXPECT_EQ(m_screens.pages, std::vector<MainMenuPage>{MainMenuPage::Photos});
    ASSERT_NE(tesselka::ActionSheetWrapper::actionSheet.Get(), nullptr);
    EXPECT_TRUE(tesselka::ActionSheetWrapper::actionSheet->IsShown());
    // One more second, to show that a visit that has failed does not build its board or start
    // saving afterwards.
    Run(1.0f);
    EXPECT_FALSE(m_board->Inited());
    EXPECT_EQ(tesselka::WindowManager::Instance()->OpenedWindowsCount(), 0) << "the visit ends there";
    EXPECT_FALSE(m_controller->AutosaveRunning());
}

TEST_F(WorkbookVisitTest, AReopenedFinishedWorkCountsOneCompletion) {
    // The preview is the finished picture itself, and the last argument marks the work as
    // completed. It is saved before the scene exists, so it reaches the controller like a work
    // from an earlier visit.
    auto work = m_store.Save(m_picture, engine::codec::EncodePng(3, 2, std::vector<Color32>{kRed, kRed, kWhite, kBlue, kBlue, kRed}), nullptr,
                             true);
    BuildVisitScene();
    Open(ImageOpenType::Reopened, work);
    Run(2.0f);
    EXPECT_TRUE(m_board->Completed());
    EXPECT_EQ(m_window->completions, 1);
    EXPECT_EQ(m_window->waiterRemoved, 1);
    // Red and blue; white is in the picture but gets no number and no place in the palette.
    EXPECT_EQ(m_window->colors.size(), 2u) << "the board's palette";
    EXPECT_EQ(tesselka::WindowManager::Instance()->OpenedWindowsCount(), 1);
}

TEST_F(WorkbookVisitTest, AWorkFinishedInTheVisitCountsOneCompletion) {
    BuildVisitScene();
    Open(ImageOpenType::New, nullptr);
    EXPECT_EQ(m_window->completions, 0);
    // The three red cells and then the two blue ones. Cell (2, 0) is white and is left out, and
    // the board must still count as complete.
    for (const glm::vec2 cell : {glm::vec2{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 1.5f}})
        m_board->SetPixelColor(cell, engine::Color::FromBytes(kRed));
    for (const glm::vec2 cell : {glm::vec2{0.5f, 1.5f}, {1.5f, 1.5f}})
        m_board->SetPixelColor(cell, engine::Color::FromBytes(kBlue));
    Run(1.0f);
    EXPECT_TRUE(m_board->Completed());
    EXPECT_EQ(m_window->completions, 1);
}

TEST_F(WorkbookVisitTest, PlayVideoSavesAndReplaysOnlyAWorkThatHasARecord) {
    BuildVisitScene();
    tesselka::ColoringVideo* video = tesselka::ColoringVideo::CreateInScene();
    engine::GameObject* videoObject = &video->gameObject();
    ASSERT_NE(video->m_videoCamera.Get(), nullptr);
    engine::Camera* videoCamera = video->m_videoCamera.Get();
    EXPECT_EQ(&videoCamera->transform().Parent()->gameObject(), videoObject) << "hidden with the replay";
    // Set before the visit opens, since the controller has no replay to start without it.
    m_controller->m_coloringVideo = video;
    Open(ImageOpenType::New, nullptr);

    m_controller->PlayVideo();
    EXPECT_FALSE(videoObject->ActiveSelf()) << "nothing painted, nothing saved: no replay";
    EXPECT_TRUE(m_saveTimes.empty());

    m_board->SetPixelColor({0.5f, 0.5f}, engine::Color::FromBytes(kRed));
    m_board->SetPixelColor({0.5f, 1.5f}, engine::Color::FromBytes(kBlue));
    // The first paint made the record and the second did not save, so the next entry can come only
    // from PlayVideo.
    ASSERT_EQ(m_saveTimes.size(), 1u);
    m_controller->PlayVideo();
    EXPECT_EQ(m_saveTimes.size(), 2u) << "saved first";
    EXPECT_TRUE(videoObject->ActiveSelf());
    // The replay uses the default size and view rectangle of the board's camera, so it shows the
    // whole picture whatever the player's zoom.
    EXPECT_FLOAT_EQ(videoCamera->orthographicSize(), m_camera->DefaultOrtoSize());
    EXPECT_EQ(videoCamera->rect(), m_camera->DefaultRect());
    // The replay hides its own object when it has finished; after that the texture holds its last
    // state.
    ASSERT_TRUE(RunUntil([&] { return !videoObject->ActiveSelf(); }, 5.0, kFrame));
    const auto replayed = video->ProgressTexture()->Pixels32();
    EXPECT_EQ(replayed[0], kRed);
    EXPECT_EQ(replayed[3], kBlue);
    EXPECT_EQ(replayed[1], kEmpty) << "never painted";
    // White is there from the start although nobody painted it, while pixel 1, a red cell still to
    // be painted, stays empty.
    EXPECT_EQ(replayed[2], kWhite);
}

}  // namespace
