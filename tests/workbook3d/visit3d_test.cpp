// A 3D visit through its scene: the window opens on the loaded model and
// restores the progress; the autosave writes a snapshot and the cube flags
// 30 and 60 seconds after the restore, at pause, at completion (already
// marked completed) and before every button that leaves or shares; the
// completion counts once per run of the plate, asks for the rating prompt
// at the fifth, and the plate waits for a lifted finger.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/HostActivity.h"
#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "src/core/services/NavigationService.h"
#include "src/core/settings/AppData.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/SavedWorksList.h"
#include "src/ui/WindowManager.h"
#include "src/ui/WindowTemplateLoader.h"
#include "src/workbook3d/IShareWindow.h"
#include "src/workbook3d/CamShot.h"
#include "src/workbook3d/GameController.h"
#include "src/workbook3d/GameScene.h"
#include "src/workbook3d/Loader3D.h"
#include "src/workbook3d/NewWorkbook3D.h"
#include "src/workbook3d/ProgressManager.h"
#include "src/workbook3d/Workbook3DScene.h"
#include "tests/support/TestRuntime.h"
#include "tests/workbook3d/VoxTestFile.h"

namespace {

using engine::storage::Settings;
using tesselka::GameController;
using tesselka::NewWorkbook3D;
using namespace voxtest;

// A row of four cubes, two of each of two colours.
Bytes Row() {
    // The voxels differ only in x and are listed in that order, so entry i of a progress vector is
    // the cube at x = i. Colour bytes 2 and 3 become numbers 1 and 2, which makes cubes 0 and 1
    // share one number and cubes 2 and 3 the other.
    return File(Concat({Size(4, 1, 1), Xyzi({{0, 0, 0, 2}, {1, 0, 0, 2}, {2, 0, 0, 3}, {3, 0, 0, 3}})}));
}

// What the replaced render step returns as the picture. Finding these bytes in a record's
// Preview() proves that the snapshot reached the saved file.
const Bytes kShot{0xFF, 0xD8, 0xFF, 0xD9};

// Fixture that runs the real scene, store and window but replaces the snapshot rendering and the
// exit with hooks that log into `events` and `shots`. The hooks are static and point into the
// fixture, so they are set before a visit opens and cleared in the destructor.
class Visit3DTest : public testsupport::RuntimeTest {
protected:
    static constexpr float kFrame = 0.1f;

    Visit3DTest() {
        engine::Input::Install(Rt());
        m_host = engine::host::HostActivity::Install();
        tesselka::NavigationService::ResetForTesting();
        tesselka::AppPathsConfig::Init();
        std::filesystem::create_directories(tesselka::AppPathsConfig::SavesPath());
        m_store.Init();
        tesselka::ProgressManager::SetStoreForTesting(&m_store);
        // Stands in for the camera's rendering: each call is one save, logged with its game time.
        // modelShownAtShot tells something only because Find passes over inactive objects.
        tesselka::CamShot::SetRenderStep([this](engine::Camera&, int side, bool antialiasing) {
            events.push_back("save");
            modelShownAtShot = engine::GameObject::Find(tesselka::GameScene::kModelParent) != nullptr;
            shots.push_back(engine::Time::time());
            EXPECT_EQ(side, 400);
            EXPECT_TRUE(antialiasing);
            return kShot;
        });
        NewWorkbook3D::ExitForTesting = [this] { events.push_back("exit"); };
        // A start that fails leaves a "failed" entry, so the tests that compare the whole of
        // `events` also notice it.
        RecordFailedStarts();
        tesselka::AppData::SetTutorialCompleted(true);
        tesselka::RegisterWorkbook3DScene(Rt());
    }
    ~Visit3DTest() override {
        // The hooks capture `this` and the store pointer leads to a member, so they must be gone
        // before the members are destroyed.
        tesselka::CamShot::SetRenderStep(nullptr);
        tesselka::ProgressManager::SetStoreForTesting(nullptr);
        NewWorkbook3D::ExitForTesting = nullptr;
        tesselka::GameScene::LeaveAfterFailure = nullptr;
        tesselka::NavigationService::ResetForTesting();
        engine::Input::Reset();
    }
    void RecordFailedStarts() {
        tesselka::GameScene::LeaveAfterFailure = [this] { events.push_back("failed"); };
    }

    // Opens the row, continuing `saved` when given; answers the time of
    // the restore (the window's Init).
    float Open(std::shared_ptr<tesselka::SavedWorkData3D> saved = nullptr) {
        tesselka::CashImage image;
        image.Bytes = Row();
        auto model = std::make_shared<tesselka::CashImage3D>(std::move(image));
        tesselka::NavigationService::Navigate(
            std::make_shared<tesselka::GameNavigationArgs>(std::make_shared<tesselka::ImageInfo>("row"), model, saved,
                                                           saved ? tesselka::ImageOpenType::Continued
                                                                 : tesselka::ImageOpenType::New),
            true);
        float restored = -1.0f;
        // Polls for at most 20 frames (2 s of game time). If the restore doesn't happen by then,
        // -1 is returned, which the first test checks with ASSERT_GE.
        for (int i = 0; i < 20 && restored < 0.0f; ++i) {
            Frames(1, kFrame);
            GameController* controller = GameController::Instance();
            // On a second Open the previous visit's controller may still be the instance.
            // Comparing the model pointer, which is new for each Open, keeps the old visit from
            // being taken for the new one. The time is read after the frame, so it is exact only
            // to a frame.
            if (controller && controller->Vox() == model && controller->VoxCubeProgress()) restored = engine::Time::time();
        }
        Frames(10, kFrame);  // the slide ends
        return restored;
    }
    NewWorkbook3D* Window() const { return engine::FindObjectOfType<NewWorkbook3D>(true); }
    // Searches inactive buttons too and gives the first match, or null when no button has the
    // name. Window() is dereferenced unchecked, so a visit must be open.
    engine::ui::Button* ButtonNamed(const std::string& name) const {
        for (auto* button : Window()->gameObject().GetComponentsInChildren<engine::ui::Button>(true))
            if (button->gameObject().Name() == name) return button;
        return nullptr;
    }
    bool PlateShown() const { return Window()->m_completedPlane->ActiveSelf(); }
    // Taps every uncolored cube with its own number selected.
    void ColorAll() {
        // Taps go straight to the controller and need no frame. Taking each cube's own ColorIndex
        // first rules out a wrong-number tap; the last cube's number stays selected afterwards.
        // The completion save happens inside the last TapCube.
        for (const auto& cube : GameController::Instance()->VoxCubeItems()) {
            tesselka::Loader3D::CurrentIndex = cube->ColorIndex;
            GameController::Instance()->TapCube(cube->gameObject(), true);
        }
    }
    // The record written last, read back from its file.
    std::shared_ptr<tesselka::SavedWorkData3D> Saved() {
        std::vector<std::filesystem::path> records;
        for (const auto& entry : std::filesystem::directory_iterator(tesselka::AppPathsConfig::SavesPath()))
            if (entry.path().extension() == ".dat") records.push_back(entry.path());
        // Null means that nothing has been saved yet.
        if (records.empty()) return nullptr;
        // Oldest first, so back() is the newest. This matters when one test opens several new
        // works, each with a record of its own.
        std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
            return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
        });
        return std::dynamic_pointer_cast<tesselka::SavedWorkData3D>(m_store.Load(records.back().string()));
    }

    tesselka::SavedWorksList m_store;
    std::shared_ptr<engine::host::HostActivity> m_host;
    std::vector<std::string> events;
    // Game time of each snapshot; its size is the number of saves so far.
    std::vector<float> shots;
    bool modelShownAtShot = false;
};

TEST_F(Visit3DTest, TheAutosaveWritesAt30And60SecondsAfterTheRestoreAndAtPause) {
    const float restored = Open();
    ASSERT_GE(restored, 0.0f);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->gameObject().ActiveSelf());
    EXPECT_TRUE(shots.empty()) << "no save before the first 30 s";

    // Cubes 0 and 1 have the same number, so this one selection also serves the second tap further
    // down.
    tesselka::Loader3D::CurrentIndex = GameController::Instance()->VoxCubeItems()[0]->ColorIndex;
    GameController::Instance()->TapCube(GameController::Instance()->VoxCubeItems()[0]->gameObject(), true);
    // 650 frames. With the ten that Open runs after the restore this ends about 66 s after it:
    // past the second autosave at 60 s, with room before a third could come at 90 s.
    Frames(static_cast<int>(65.0f / kFrame), kFrame);
    ASSERT_EQ(shots.size(), 2u);
    // Two frames of tolerance, because both the restore and the autosave are seen only at frame
    // steps of 0.1 s.
    EXPECT_NEAR(shots[0] - restored, 30.0f, 2.0f * kFrame);
    EXPECT_NEAR(shots[1] - restored, 60.0f, 2.0f * kFrame);
    auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Progress(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(saved->Preview(), kShot);
    EXPECT_FALSE(saved->Completed());

    // A paused application may be ended without being resumed.
    GameController::Instance()->TapCube(GameController::Instance()->VoxCubeItems()[1]->gameObject(), true);
    // No frame runs between the pause and the check, so the save has to be finished inside
    // SetPaused. The second cube was tapped after the 60 s autosave, so only this save can have
    // recorded it.
    Rt().SetPaused(true);
    EXPECT_EQ(shots.size(), 3u);
    Rt().SetPaused(false);
    EXPECT_EQ(Saved()->Progress(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(Visit3DTest, CompletionSavesTheWorkCompletedAndAReopenedWorkCompletesAgain) {
    Open();
    ColorAll();
    // Checked before any frame runs: the save belongs to the last tap and doesn't wait for the
    // plate.
    ASSERT_EQ(shots.size(), 1u) << "the completion save";
    auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->Completed());
    EXPECT_EQ(saved->Progress(), std::vector<bool>(4, true));
    Frames(5, kFrame);
    EXPECT_TRUE(PlateShown());
    EXPECT_EQ(Settings::GetInt("completedNum"), 1);

    // Reopened: the restore completes it again, saves it again, still completed.
    Open(saved);
    // One save from the first run and one from the restore: all four flags are set in `saved`, so
    // the work completes without a tap.
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_TRUE(Saved()->Completed());
    EXPECT_EQ(Saved()->Id(), saved->Id()) << "the reopened work saves into its own record";
    EXPECT_TRUE(PlateShown());
    EXPECT_EQ(Settings::GetInt("completedNum"), 2);
}

TEST_F(Visit3DTest, TheFifthCompletionAsksOnceForTheRatingPrompt) {
    // Starting from 3, the first run makes the count 4, which must not ask, and reopening the
    // completed work makes it 5, which must.
    Settings::SetInt("completedNum", 3);
    Open();
    ColorAll();
    Frames(3, kFrame);
    EXPECT_EQ(m_host->CallCount("GoRate"), 0u);
    Open(Saved());
    ASSERT_EQ(Settings::GetInt("completedNum"), 5);
    ASSERT_EQ(m_host->CallCount("GoRate"), 1u);
    EXPECT_EQ(m_host->Calls().back().args.at(0).ToString(), "1");
    EXPECT_TRUE(Settings::HasKey("HasRated"));
    // The next completion makes 10, again a multiple of five, so a prompt repeated at every fifth
    // completion would show up here.
    Settings::SetInt("completedNum", 9);
    Open(Saved());
    EXPECT_EQ(Settings::GetInt("completedNum"), 10);
    EXPECT_EQ(m_host->CallCount("GoRate"), 1u) << "asked once only";
}

TEST_F(Visit3DTest, AHeldFingerDelaysThePlateUntilItLifts) {
    Open();
    const glm::vec2 topPanel{10.0f, 5.0f};
    // The touch goes down a frame before the coloring, so it is already held when the work
    // completes. ColorAll bypasses the input, so the finger itself colors nothing.
    engine::Input::QueueTouchDown(0, topPanel);
    Frames(1, kFrame);
    ColorAll();
    // Twice the five frames after which the plate is up in the completion test, so its absence
    // here is due to the finger.
    Frames(10, kFrame);
    EXPECT_FALSE(PlateShown());
    engine::Input::QueueTouchUp(0, topPanel);
    Frames(5, kFrame);
    EXPECT_TRUE(PlateShown());
}

TEST_F(Visit3DTest, EveryButtonThatLeavesOrSharesSavesFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{"OkButton", {"save"}}, Case{"ShareButton", {"save"}}, Case{"BackButton", {"save", "exit"}},
                          Case{"back key", {"save", "exit"}}}) {
        SCOPED_TRACE(c.name);
        Open();
        // Drops what the opening and the previous case logged, leaving only what this button
        // causes.
        events.clear();
        testsupport::LogCapture log(engine::LogType::Log);
        if (std::string(c.name) == "back key") {
            // Press and release get a frame each, so that the key is seen going down and is up
            // again afterwards.
            engine::Input::QueueKey(engine::KeyCode::Escape, true);
            Frames(1, kFrame);
            engine::Input::QueueKey(engine::KeyCode::Escape, false);
            Frames(1, kFrame);
            EXPECT_EQ(tesselka::WindowManager::Instance()->OpenedWindowsCount(), 1) << "the window stays on the list";
        } else {
            ASSERT_NE(ButtonNamed(c.name), nullptr);
            ButtonNamed(c.name)->OnClick().Invoke();
            Frames(1, kFrame);
        }
        EXPECT_EQ(events, c.expected);
        // The cases without "exit" are the two that want the share window. This test registers no
        // template for it, so the request ends in a log line, after the save.
        if (c.expected.size() == 1) {
            EXPECT_TRUE(log.Contains("no share window")) << "a missing share window is logged";
        }
        EXPECT_EQ(Saved()->Preview(), kShot);
    }
}

// A share window that slides in from the right, as the library's does.
class FakeShareWindow : public tesselka::BaseWindow, public tesselka::IShareWindow {
public:
    std::optional<std::string> WindowName() const override { return std::string("shareWindow"); }
    void Init(std::shared_ptr<tesselka::ISavedWorkData> savedWorkData) override { record = std::move(savedWorkData); }
    // Stays null until Init hands over the work, which is how the test tells that the window was
    // really given it.
    std::shared_ptr<tesselka::ISavedWorkData> record;
};

// Share saves, then hands the saved work to the share window, which hides
// the model while it stands; the back key closes it and the model shows
// again. A snapshot taken while the model is hidden shows it all the same.
TEST_F(Visit3DTest, TheShareWindowTakesTheSavedWorkAndTheModelComesBackAfterIt) {
    Open();
    FakeShareWindow* share = nullptr;
    // The factory writes the new window into the local `share`, which stays null until the
    // template is instantiated. Both the template and the loader that lists it must exist before
    // the button is pressed.
    engine::Templates::Register(tesselka::WindowTemplateLoader::kShareWindow, [&share](engine::GameObject* parent) {
        engine::GameObject* root = engine::ui::CreateUiObject("share", parent, false);
        share = root->AddComponentWith<FakeShareWindow>(
            [](FakeShareWindow& w) { w.m_openStyle = tesselka::WindowOpenStyle::FromRight; });
        return root;
    });
    engine::GameObject::Create("WindowTemplateLoader")->AddComponentWith<tesselka::WindowTemplateLoader>(
        [](tesselka::WindowTemplateLoader& loader) { loader.windows = {tesselka::WindowTemplateLoader::kShareWindow}; });
    // Looked up while the model is still visible and kept, because Find could not return it once
    // it is hidden.
    engine::GameObject* model = engine::GameObject::Find(tesselka::GameScene::kModelParent);
    ASSERT_NE(model, nullptr);

    events.clear();
    ButtonNamed("ShareButton")->OnClick().Invoke();
    Frames(10, kFrame);
    ASSERT_NE(share, nullptr);
    ASSERT_NE(share->record, nullptr) << "the share window has the work";
    EXPECT_EQ(share->record->Preview(), kShot);
    EXPECT_EQ(events, std::vector<std::string>{"save"});
    EXPECT_FALSE(model->ActiveSelf()) << "hidden behind the share window";

    // A save while it stands still shows the model in its snapshot.
    modelShownAtShot = false;
    // Called directly, with no frame before the checks: the model has to be shown for the snapshot
    // and hidden again within this one call.
    tesselka::ProgressManager::Instance()->SaveWork(nullptr);
    EXPECT_TRUE(modelShownAtShot);
    EXPECT_FALSE(model->ActiveSelf());

    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Frames(1, kFrame);
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    // Two seconds, which leaves time for the window to slide out, since the model returns only
    // after the closing.
    Frames(20, kFrame);
    EXPECT_TRUE(model->ActiveSelf()) << "shown again once the share window has closed";
}

}  // namespace
