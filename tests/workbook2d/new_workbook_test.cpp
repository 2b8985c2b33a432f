// The 2D workbook window: its panels slide in from outside the screen and
// end exactly in place; every completion counts once into "completedNum"
// (a reopened finished work too) and the fifth asks the host once for the
// rating prompt; the plate waits for a lifted finger and fades its parts in
// to their own opacity; OK makes a forced save whether or not a filter
// window takes the work, and hides the board while one stands open; the
// back key and the back button save and return to the page the visit came
// from, the window staying on the window manager's list.

#include <gtest/gtest.h>

#include "engine/host/HostActivity.h"
#include "engine/input/Input.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Templates.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/core/root/IGameScreens.h"
#include "src/core/root/MainManager.h"
#include "src/core/services/MainMenuState.h"
#include "src/ui/WindowManager.h"
#include "src/ui/WindowTemplateLoader.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook2d/IFilterWindow.h"
#include "src/workbook2d/NewWorkbook.h"
#include "src/workbook2d/WorkbookTemplates.h"
#include "tests/core/content/content_fixture.h"
#include "tests/workbook2d/BoardFixture.h"

namespace {

using boardtest::kBlue;
using boardtest::kRed;
using engine::storage::Settings;
using tesselka::MainMenuPage;
using tesselka::NewWorkbook;

// Keeps the page of each OpenMainMenu call in call order, so a test can compare the whole list and
// catch a page opened twice. The other calls do nothing.
class RecordingScreens : public tesselka::IGameScreens {
public:
    void InitShare() override {}
    bool OpenMainMenu(MainMenuPage page) override {
        pages.push_back(page);
        return true;
    }
    void UpdateLibrary(std::shared_ptr<tesselka::ImagesInfo>) override {}
    bool IsWorkbook2DReady() const override { return false; }
    void StartWorkbook2D(std::shared_ptr<tesselka::ImageInfo>, tesselka::ImageOpenType,
                         std::shared_ptr<tesselka::ISavedWorkData>) override {}
    void StartWorkbook3D(std::shared_ptr<tesselka::ImageInfo>, std::shared_ptr<tesselka::CashImage3D>,
                         std::shared_ptr<tesselka::SavedWorkData3D>, tesselka::ImageOpenType) override {}
    void ShowNoInternetDialog() override {}
    std::vector<MainMenuPage> pages;
};

// A filter window that slides in from the right, as the library's does.
class FakeFilterWindow : public tesselka::BaseWindow, public tesselka::IFilterWindow {
public:
    std::optional<std::string> WindowName() const override { return std::string("filtersWindow"); }
    void Init(std::shared_ptr<tesselka::ISavedWorkData> savedWorkData, float maxZoom, engine::Rect uvRect) override {
        record = std::move(savedWorkData);
        zoom = maxZoom;
        uv = uvRect;
        ++inits;
    }
    std::shared_ptr<tesselka::ISavedWorkData> record;
    float zoom = 0.0f;
    // Starts at ones because the test expects a zero rectangle: a default of zeros would pass even
    // if Init had handed nothing over.
    engine::Rect uv{1, 1, 1, 1};
    int inits = 0;
};

// The constructor builds root, board, controller, window and window manager in that order, and a
// test then calls OpenWindow when it wants the window. Painting before or after that call is what
// separates a reopened finished work from one finished during the visit.
class NewWorkbookTest : public contenttest::ContentTest {
protected:
    // At this step the half-second panel slide takes 15 frames (0.5 * 30), the figure that the
    // frame counts in the tests are built on.
    static constexpr float kFrame = 1.0f / 30.0f;

    NewWorkbookTest() {
        engine::Input::Install(Rt());
        m_host = engine::host::HostActivity::Install();
        std::filesystem::create_directories(tesselka::AppPathsConfig::SavesPath());
        MakeDataManager();
        // Process-wide state outlives a single test, so it is reset before this fixture's screens
        // are put in and the root is created.
        tesselka::MainManager::ResetProcessStateForTesting();
        tesselka::MainManager::SetGameScreens(&m_screens);
        m_root = engine::GameObject::Create("MainManager")->AddComponent<tesselka::MainManager>();
        Frames(5, kFrame);
        // Drops any page opened while the root started up, since the tests compare the full list
        // with only the pages they caused themselves.
        m_screens.pages.clear();

        // The board: one red and one blue cell.
        m_board = engine::GameObject::Create("NumberColoring")->AddComponent<tesselka::NumberColoring>();
        m_board->InitObject();
        m_board->CreateHighLightedGrid();
        m_controller = engine::GameObject::Create("NewWorkbookManager")->AddComponent<boardtest::FakeController>();
        m_controller->board = m_board;
        m_controller->m_numberColoring = m_board;
        // Two cells in one row: red covers x from 0 to 1 and blue x from 1 to 2. PaintAll relies
        // on this layout.
        m_board->Init(std::make_shared<tesselka::ImageInfo>("two"), tesselka::ImageOpenType::New,
                      boardtest::Picture(2, 1, {kRed, kBlue}));

        engine::GameObject* canvasObject = engine::ui::CreateUiObject("Canvas");
        m_canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        engine::GameObject* uiParent = engine::ui::CreateUiObject("ui", canvasObject);
        engine::ui::RectTransform::Of(*uiParent)->SetAnchors({0, 0}, {1, 1});
        engine::ui::RectTransform::Of(*uiParent)->SetSizeDelta({0, 0});
        m_built = tesselka::WorkbookTemplates::BuildWorkbookWindow(*uiParent, *m_canvas, m_board);
        // The manager gets the same parent the window was built under. OpenWindow expects it to
        // return that very window instead of making a second one.
        m_windows = engine::GameObject::Create("WindowManager")
                        ->AddComponentWith<tesselka::WindowManager>([&](tesselka::WindowManager& m) {
                            m.m_uiParent = engine::ui::RectTransform::Of(*uiParent);
                            m.m_canvas = m_canvas;
                        });
        Frames(1, kFrame);
    }
    ~NewWorkbookTest() override {
        // The screens were registered by address and are a member of this fixture, so the pointer
        // has to be cleared before the members are destroyed.
        tesselka::MainManager::SetGameScreens(nullptr);
        tesselka::MainManager::ResetProcessStateForTesting();
        engine::Input::Reset();
    }

    // As the controller does once the board is built.
    NewWorkbook& OpenWindow() {
        // The window must already be built and the board initialised: GetColors supplies the
        // palette for the colour strip. Init also looks at the state of the board, so a picture
        // finished earlier gets its completion counted here.
        NewWorkbook* window = m_windows->OpenWorkbook<NewWorkbook>();
        EXPECT_EQ(window, m_built.window);
        window->RemoveVideoWaiter();
        window->Init(m_board->GetColors());
        return *window;
    }
    // Paints the centre of each cell in its right colour, (0.5, 0.5) red and (1.5, 0.5) blue. The
    // second paint completes the picture within the call, so the completion count can be checked
    // as soon as this returns.
    void PaintAll() {
        tesselka::WorkbookModel::Instance()->CurrentColorModel().SetColor(boardtest::C(kRed));
        m_board->SetPixelColor({0.5f, 0.5f}, boardtest::C(kRed));
        tesselka::WorkbookModel::Instance()->CurrentColorModel().SetColor(boardtest::C(kBlue));
        m_board->SetPixelColor({1.5f, 0.5f}, boardtest::C(kBlue));
        ASSERT_TRUE(m_board->Completed());
    }
    // Returns the first button under the window whose object bears the name, or nullptr when there
    // is none.
    engine::ui::Button* ButtonNamed(const std::string& name) const {
        for (auto* button : m_built.window->gameObject().GetComponentsInChildren<engine::ui::Button>(true))
            if (button->gameObject().Name() == name) return button;
        return nullptr;
    }
    bool PlateShown() const { return m_built.window->m_completedPlane->ActiveSelf(); }
    // One opacity per plate element, in the order of the window's list, so two snapshots can be
    // compared index by index.
    std::vector<float> PlateAlphas() const {
        std::vector<float> alphas;
        for (const auto& g : m_built.window->m_completePlateElements) alphas.push_back(g->GetColor().a);
        return alphas;
    }

    RecordingScreens m_screens;
    std::shared_ptr<engine::host::HostActivity> m_host;
    // The raw pointers here refer to components that belong to their game objects. Once a test
    // destroys the root object, m_root must not be used again.
    tesselka::MainManager* m_root = nullptr;
    tesselka::NumberColoring* m_board = nullptr;
    boardtest::FakeController* m_controller = nullptr;
    engine::ui::Canvas* m_canvas = nullptr;
    tesselka::WindowManager* m_windows = nullptr;
    tesselka::WorkbookTemplates::Built m_built;
};

TEST_F(NewWorkbookTest, ThePanelsSlideInFromOutsideTheScreenAndEndExactlyInPlace) {
    NewWorkbook& window = OpenWindow();
    engine::ui::RectTransform* content = window.m_content.Get();
    EXPECT_TRUE(window.m_blockPlane->ActiveSelf()) << "touches are blocked until the slide begins";
    EXPECT_FALSE(m_built.videoWaiter->ActiveSelf());
    // The slide does not begin in the first frame: after these three frames just one of its 15
    // steps has been made, which is why the expected values below are 14/15 of the starting
    // offset.
    Frames(3, kFrame);  // 0.1 s
    ASSERT_FALSE(window.m_blockPlane->ActiveSelf());
    const float top = window.m_topPanels[0]->SizeDelta().y;
    const float bottom = window.m_bottomPanels[0]->SizeDelta().y;
    EXPECT_EQ(top, tesselka::WorkbookTemplates::kTopPanelHeight);
    // The strip holds its two colours in one row: the bottom panel took its height.
    EXPECT_EQ(bottom, engine::ui::RectTransform::Of(window.m_colorsPanel->gameObject())->SizeDelta().y +
                          tesselka::WorkbookTemplates::kToolsRowHeight);
    // At the start the content is taller than its place by both panel heights, which pushes each
    // panel just past its own edge. After one step the factor is 1 - (1/30) / 0.5 = 14/15, about
    // 0.933.
    EXPECT_NEAR(content->SizeDelta().y, (top + bottom) * (1.0f - kFrame / 0.5f), 0.01f);
    // The shift makes up for unequal panels. With a top of 100 and a bottom of 200 the content is
    // 300 taller and moved by -50, so it reaches 100 past the upper edge and 200 past the lower
    // one.
    EXPECT_NEAR(content->AnchoredPosition().y, (top - bottom) / 2.0f * (1.0f - kFrame / 0.5f), 0.01f);
    // 3 + 13 = 16 frames have now passed, which makes 14 slide steps.
    Frames(13, kFrame);
    EXPECT_GT(content->SizeDelta().y, 0.0f) << "still sliding after 14 of its 15 steps";
    Frames(2, kFrame);
    EXPECT_FALSE(window.Sliding());
    // Compared exactly and not with a tolerance: the last step has to land on zero, without a
    // remainder from adding up float steps.
    EXPECT_EQ(content->SizeDelta(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(content->AnchoredPosition(), glm::vec2(0.0f, 0.0f));
    // The picture area is the band between the panels.
    const engine::ui::RectTransform& space = *m_built.workspace;
    const float canvasHeight = m_canvas->GetRectTransform()->GetRect().height;
    // The area hangs from the top edge by the height of the top panel. On a canvas 1000 high with
    // panels of 100 and 200 it starts at -100 and is 700 high.
    EXPECT_EQ(space.AnchoredPosition().y, -top);
    EXPECT_EQ(space.SizeDelta().y, canvasHeight - top - bottom);
}

TEST_F(NewWorkbookTest, EveryCompletionCountsOnceAndOnlyTheFifthAsksForTheRatingPrompt) {
    // Starting from 3 makes the completion in PaintAll the fourth, one short of the prompt, so the
    // test sees both sides of the limit.
    m_root->completedNum = 3;
    OpenWindow();
    PaintAll();
    EXPECT_EQ(m_root->completedNum, 4);
    EXPECT_EQ(Settings::GetInt(NewWorkbook::kCompletedNumKey), 4);
    EXPECT_EQ(m_host->CallCount("GoRate"), 0u);
    EXPECT_FALSE(Settings::HasKey(NewWorkbook::kHasRatedKey));

    // The board is already complete and would not raise the event by itself again, so the event is
    // invoked directly.
    m_board->OnComplete.Invoke();  // as a second picture of the session would
    EXPECT_EQ(Settings::GetInt(NewWorkbook::kCompletedNumKey), 5);
    ASSERT_EQ(m_host->CallCount("GoRate"), 1u);
    EXPECT_EQ(m_host->Calls().back().args.at(0).ToString(), "1");
    EXPECT_EQ(Settings::GetInt(NewWorkbook::kHasRatedKey), 1);

    // The next completion is the tenth, again a multiple of five. Asking at every fifth completion
    // would show up here as a second call.
    m_root->completedNum = 9;
    m_board->OnComplete.Invoke();
    EXPECT_EQ(Settings::GetInt(NewWorkbook::kCompletedNumKey), 10);
    EXPECT_EQ(m_host->CallCount("GoRate"), 1u) << "asked once only";
}

// A workbook scene played without the root object (as in tests of the
// scene alone) carries the stored count on instead of writing 1 over it.
TEST_F(NewWorkbookTest, WithoutTheRootObjectTheStoredCountGoesOn) {
    Settings::SetInt(NewWorkbook::kCompletedNumKey, 7);
    // The frame after Destroy lets the removal take effect. The assertion then makes sure that the
    // window really runs without a root and cannot read the count from it.
    engine::Destroy(&m_root->gameObject());
    Frames(1, kFrame);
    ASSERT_EQ(tesselka::MainManager::Instance(), nullptr);
    OpenWindow();
    PaintAll();
    EXPECT_EQ(Settings::GetInt(NewWorkbook::kCompletedNumKey), 8);
    // A second completion shows that the count goes on from the value just written, 7 to 8 to 9,
    // and does not start from the first reading again.
    m_board->OnComplete.Invoke();
    EXPECT_EQ(Settings::GetInt(NewWorkbook::kCompletedNumKey), 9);
}

TEST_F(NewWorkbookTest, AReopenedFinishedWorkCountsOneCompletionAndShowsThePlate) {
    // The board's completion event fires here, before the window is opened, so the window has to
    // find the finished picture when it is given the palette.
    PaintAll();  // the saved work on the board before the window is given the palette
    OpenWindow();
    EXPECT_EQ(m_root->completedNum, 1);
    // Ten frames give the plate time to appear and would also bring out a second count, had the
    // completion been noticed both in Init and in a later frame.
    Frames(10, kFrame);
    EXPECT_TRUE(PlateShown());
    EXPECT_EQ(m_root->completedNum, 1) << "a completed board completes no more";
    ButtonNamed("CloseButton")->OnClick().Invoke();
    EXPECT_FALSE(PlateShown());
}

TEST_F(NewWorkbookTest, ThePlateFadesInOverSlowFramesToEachPartsOwnOpacity) {
    NewWorkbook& window = OpenWindow();
    // Guards the index used below and makes sure that there are several parts whose opacities can
    // differ.
    ASSERT_GE(window.m_completePlateElements.size(), 3u);
    engine::ui::Graphic* faint = window.m_completePlateElements[1].Get();
    engine::Color colour = faint->GetColor();
    // One part gets an opacity of its own before the picture is completed. A fade that drove every
    // part to 1 would otherwise pass unnoticed.
    colour.a = 0.6f;
    faint->SetColor(colour);
    const std::vector<float> before = PlateAlphas();

    PaintAll();
    ASSERT_TRUE(PlateShown());
    for (float a : PlateAlphas()) EXPECT_EQ(a, 0.0f);
    // One frame of 0.2 s is half of the 0.4 s fade, so the part with opacity 0.6 should stand at
    // 0.3. Steps this long also show that the fade goes by elapsed time and not by a number of
    // frames.
    Frames(1, 0.2f);
    std::vector<float> half = PlateAlphas();
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(half[i], before[i] / 2.0f, 0.003f) << i;
    Frames(1, 0.2f);
    std::vector<float> full = PlateAlphas();
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(full[i], before[i], 0.003f) << i;
    // The opacities have arrived, yet the fade ends only in the next frame, which puts back the
    // remembered values. That is why the last comparison can be exact.
    EXPECT_TRUE(window.PlateAppearing());
    Frames(1, 0.2f);
    EXPECT_FALSE(window.PlateAppearing());
    EXPECT_EQ(PlateAlphas(), before) << "exactly the opacity each had";
}

TEST_F(NewWorkbookTest, AFingerOnTheScreenDelaysThePlateUntilItIsLifted) {
    OpenWindow();
    // Twenty frames are more than the 18 after which the slide test finds the panels at rest, so
    // the slide is over before the finger comes down.
    Frames(20, kFrame);
    // The finger rests 20 pixels below the upper edge of the screen, over the top panel and away
    // from the picture.
    const glm::vec2 topPanel(100.0f, static_cast<float>(engine::Screen::Height()) - 20.0f);
    engine::Input::QueueTouchDown(0, topPanel);
    Frames(1, kFrame);
    // Paints straight through the board and not by touch, so the finger held down plays no part in
    // the painting.
    PaintAll();
    EXPECT_EQ(m_root->completedNum, 1) << "counted at once";
    // A third of a second with the finger still down: time alone must not bring the plate up.
    Frames(10, kFrame);
    EXPECT_FALSE(PlateShown());
    engine::Input::QueueTouchUp(0, topPanel);
    Frames(2, kFrame);
    EXPECT_TRUE(PlateShown());
}

TEST_F(NewWorkbookTest, TheBackKeyAndTheBackButtonSaveAndReturnToTheLastPage) {
    tesselka::MainMenuState::LastPage = MainMenuPage::MyWorks;
    NewWorkbook& window = OpenWindow();
    Frames(20, kFrame);

    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Frames(1, kFrame);
    // The release is queued after the frame that handled the press, so the key counts as down for
    // that one frame and does not stay held for the frames that follow.
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    ASSERT_EQ(m_controller->saves.size(), 1u);
    EXPECT_FALSE(m_controller->saves[0].force);
    // The save is there in the frame of the key press, while the menu page is given a few frames
    // to open.
    Frames(3, kFrame);
    EXPECT_EQ(m_screens.pages, std::vector<MainMenuPage>{MainMenuPage::MyWorks});
    EXPECT_EQ(m_windows->OpenedWindowsCount(), 1) << "the back key leaves the window on the list";
    EXPECT_TRUE(window.gameObject().ActiveSelf());

    // The page is changed while the window stands open, which shows that it is read at the moment
    // of leaving and not remembered from when the window was opened.
    tesselka::MainMenuState::LastPage = MainMenuPage::Photos;
    ButtonNamed("BackButton")->OnClick().Invoke();
    ASSERT_EQ(m_controller->saves.size(), 2u);
    EXPECT_FALSE(m_controller->saves[1].force);
    Frames(3, kFrame);
    // Two exits, two pages: comparing the whole list also rules out an extra page from either way
    // out.
    EXPECT_EQ(m_screens.pages, (std::vector<MainMenuPage>{MainMenuPage::MyWorks, MainMenuPage::Photos}));
}

TEST_F(NewWorkbookTest, OkMakesAForcedSaveAlsoWithoutAFilterWindow) {
    OpenWindow();
    PaintAll();
    Frames(10, kFrame);
    // Painting has already caused a forced save through the board's first right cell, so the click
    // is measured against this count and not against zero.
    const std::size_t saves = m_controller->saves.size();
    testsupport::LogCapture log(engine::LogType::Log);
    ButtonNamed("OkButton")->OnClick().Invoke();
    ASSERT_EQ(m_controller->saves.size(), saves + 1);
    EXPECT_TRUE(m_controller->saves.back().force);
    EXPECT_TRUE(log.Contains("no filter window"));
    // Only the workbook window itself is on the list; the failed attempt leaves no entry behind.
    EXPECT_EQ(m_windows->OpenedWindowsCount(), 1);
}

TEST_F(NewWorkbookTest, OkHandsTheSavedWorkToTheFilterWindowWhichHidesTheBoardWhileOpen) {
    FakeFilterWindow* filter = nullptr;
    // The template runs when the filter window is needed and passes the new component out through
    // the captured pointer, which is null until then. The later assertion on it therefore also
    // proves that OK opened the window.
    engine::Templates::Register(tesselka::WindowTemplateLoader::kFilterWindow, [&filter](engine::GameObject* parent) {
        engine::GameObject* root = engine::ui::CreateUiObject("filter", parent, false);
        filter = root->AddComponentWith<FakeFilterWindow>(
            [](FakeFilterWindow& w) { w.m_openStyle = tesselka::WindowOpenStyle::FromRight; });
        return root;
    });
    // The loader's list names the filter window as available. The test before this one has no
    // loader, and there OK finds no window to open.
    engine::GameObject::Create("WindowTemplateLoader")->AddComponentWith<tesselka::WindowTemplateLoader>(
        [](tesselka::WindowTemplateLoader& loader) { loader.windows = {tesselka::WindowTemplateLoader::kFilterWindow}; });
    OpenWindow();
    PaintAll();
    Frames(10, kFrame);
    ButtonNamed("OkButton")->OnClick().Invoke();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->inits, 1);
    // The window receives the same record object that the controller holds, not a second one with
    // equal contents.
    EXPECT_EQ(filter->record, m_controller->record);
    EXPECT_TRUE(m_controller->saves.back().force);
    EXPECT_EQ(filter->uv, engine::Rect(0, 0, 0, 0));
    // Six frames, 0.2 s, let the window finish sliding in. The same time is allowed after closing
    // before the board is expected back.
    Frames(6, kFrame);
    EXPECT_FALSE(m_board->gameObject().ActiveSelf()) << "hidden once the filter window stands open";
    m_windows->CloseMe(filter);
    Frames(6, kFrame);
    EXPECT_TRUE(m_board->gameObject().ActiveSelf());
    // The workbook has to drop its listeners when the filter window closes. If they stayed,
    // reopening the same window would run them again beside the new ones.
    EXPECT_FALSE(filter->OnClose.HasListeners());
    EXPECT_FALSE(filter->OnStartOpen.HasListeners());
}

}  // namespace
