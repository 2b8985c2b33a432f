/*
 * Runs a WindowManager in a small UI scene and checks which windows it opens, how they stand on
 * its list and which one takes a back action. Windows come by two routes: the main menu and the
 * workbook are scene children found by name, the rest are copies built from registered templates.
 * The fixture therefore registers the builders, creates the registry that offers them, adds the
 * two children, and creates the manager last. Opening and closing may slide, and a slide moves on
 * only when a test runs frames, so list checks come right after a call and position or visibility
 * checks often after Frames.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/Templates.h"
#include "src/ui/MainMenuBase.h"
#include "src/ui/WindowManager.h"
#include "src/ui/WindowTemplateLoader.h"
#include "tests/ui/UiTestScene.h"

namespace tesselka::testing {
namespace {

// Six of these frames make 0.15 s, which the tests take as enough for a slide to end. A shorter
// frame could leave a window halfway when its position or active flag is checked.
constexpr float kFrame = 0.025f;

// The root window of the library scene: stays on the list and counts its
// back actions.
class TestMainMenu : public MainMenuBase {
public:
    void Init(MainMenuPage page) override { lastPage = page; }
    void UpdateLibrary(std::shared_ptr<ImagesInfo>) override {}
    // Answering false refuses the close: after a back key the menu is still on the list with a
    // count of 1, and only the counter shows that the action ran.
    bool Close() override {
        ++backActions;
        return false;
    }
    using BaseWindow::Close;
    // Counts the calls instead of sending anything. The tests read it to learn when the manager
    // tells this window that it is the top one.
    void SendActiveScreenEvent() override { ++activeScreenCalls; }

    int backActions = 0;
    int activeScreenCalls = 0;
    MainMenuPage lastPage = MainMenuPage::Library;
};

// A workbook window: a root window too.
class TestWorkbook : public TestWindow {
public:
    // Refuses to close, as the menu does, so the count separates a back key that reached the
    // workbook from one taken by a window above it.
    bool Close() override {
        ++backActions;
        return false;
    }
    using BaseWindow::Close;
    int backActions = 0;
};

// Adds nothing to TestWindow but a type of its own. The typed open calls check the class of the
// built window, so two unrelated classes are needed to show a mismatch.
class ShareTestWindow : public TestWindow {};
class OtherWindow : public TestWindow {};

class WindowManagerTest : public UiSceneTest {
protected:
    WindowManagerTest() {
        // PressBack queues its keys through this input, so it has to be installed before a test
        // runs its first frame.
        engine::Input::Install(Rt());
        RegisterWindowTemplate<ShareTestWindow>(WindowTemplateLoader::kShareWindow, WindowOpenStyle::FromRight);
        RegisterWindowTemplate<TestWindow>(WindowTemplateLoader::kDailyArt, WindowOpenStyle::FromBottom);
        RegisterWindowTemplate<OtherWindow>(WindowTemplateLoader::kHelpWindow, WindowOpenStyle::FromBottom);

        engine::GameObject* registryObject = engine::GameObject::Create("WindowTemplateLoader");
        registryObject->AddComponentWith<WindowTemplateLoader>([](WindowTemplateLoader& loader) {
            // Being offered and being buildable are separate things. The 2D tutorial is listed
            // here with no builder registered for it, while the creation window is not listed at
            // all; the tests for missing windows use both cases.
            loader.windows = {WindowTemplateLoader::kShareWindow, WindowTemplateLoader::kDailyArt,
                              WindowTemplateLoader::kHelpWindow, WindowTemplateLoader::kTutorialWindow2D};
        });

        m_uiParent = StretchedChild("ui", m_canvasObject);
        // The child must carry the manager's own constant as its name, because OpenMainMenu looks
        // it up by that name under the UI parent. It starts inactive, and opening it has to switch
        // it on.
        m_mainMenu = StretchedChild(WindowManager::kMainMenuChild, m_uiParent, false)
                         ->AddComponentWith<TestMainMenu>([](TestMainMenu& m) { m.m_openStyle = WindowOpenStyle::None; });
        m_workbook = StretchedChild(WindowManager::kWorkbookChild, m_uiParent, false)
                         ->AddComponentWith<TestWorkbook>([](TestWorkbook& w) { w.m_openStyle = WindowOpenStyle::None; });

        m_manager = engine::GameObject::Create("WindowManager")->AddComponentWith<WindowManager>([this](WindowManager& m) {
            m.m_uiParent = engine::ui::RectTransform::Of(*m_uiParent);
            m.m_canvas = m_canvas;
        });
    }

    template <class W>
    static void RegisterWindowTemplate(const std::string& name, WindowOpenStyle style) {
        // The builder runs long after this function has returned, so name and style are captured
        // by value; references would dangle by then.
        engine::Templates::Register(name, [name, style](engine::GameObject* parent) {
            engine::GameObject* root = engine::ui::CreateUiObject(name, parent, false);
            auto* rect = engine::ui::RectTransform::Of(*root);
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetSizeDelta({300, 200});  // the manager fits it to the parent
            // An offset that must not survive opening: the share window is expected at (1024, 0)
            // and later at (0, 0), with no trace of 7 or 9.
            rect->SetAnchoredPosition({7, 9});
            root->AddComponentWith<W>([style](W& w) { w.m_openStyle = style; });
            return root;
        });
    }

    // Presses the key and runs the one frame that delivers it. The release is only queued, so a
    // test has to run another frame before it presses again, or the release and the new press
    // would arrive together.
    void PressBack() {
        engine::Input::QueueKey(engine::KeyCode::Escape, true);
        Frames(1, kFrame);
        engine::Input::QueueKey(engine::KeyCode::Escape, false);
    }

    int ChildrenNamed(const std::string& name) const {
        int count = 0;
        for (engine::Transform* child : m_uiParent->transform().Children()) {
            // A destroyed child may still be listed under the parent, so only live ones count.
            // This lets a test check for a rejected copy without running a frame first.
            if (child->gameObject().IsAlive() && child->gameObject().Name() == name) ++count;
        }
        return count;
    }

    engine::GameObject* m_uiParent = nullptr;
    TestMainMenu* m_mainMenu = nullptr;
    TestWorkbook* m_workbook = nullptr;
    WindowManager* m_manager = nullptr;
};

TEST_F(WindowManagerTest, OpenMainMenuFindsTheNamedChildFitsItAndRecordsIt) {
    EXPECT_EQ(WindowManager::Instance(), m_manager);
    EXPECT_EQ(m_manager->GetMainMenu(), nullptr);
    EXPECT_EQ(m_manager->OpenedWindowsCount(), 0);

    MainMenuBase* menu = m_manager->OpenMainMenu();
    ASSERT_EQ(menu, m_mainMenu);
    EXPECT_EQ(m_manager->GetMainMenu(), m_mainMenu);
    EXPECT_EQ(menu->GetCanvas(), m_canvas);
    EXPECT_TRUE(menu->gameObject().ActiveSelf());
    EXPECT_EQ(m_manager->OpenedWindowsCount(), 1);
    EXPECT_EQ(m_mainMenu->activeScreenCalls, 1);  // from its Open

    // Opening again finds the same menu and stands it on the list twice.
    EXPECT_EQ(m_manager->OpenMainMenu(), m_mainMenu);
    // The list records openings, not distinct windows, so one menu opened twice gives 2.
    EXPECT_EQ(m_manager->OpenedWindowsCount(), 2);
}

TEST_F(WindowManagerTest, TemplateWindowIsCopiedOnceFilledIntoTheParentAndPutInFront) {
    ShareTestWindow* share = m_manager->OpenShareWindow<ShareTestWindow>();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->transform().Parent(), &m_uiParent->transform());
    auto* rect = share->rectTransform();
    // With anchors from (0, 0) to (1, 1) the size is the parent's size plus this delta. The
    // template's 300 would make the window 300 units wider than the canvas; 0 makes it fit
    // exactly.
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(0, 0));
    EXPECT_EQ(rect->GetRect().width, kCanvasWidth);
    EXPECT_EQ(rect->transform().LocalScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(share->transform().GetSiblingIndex(), m_uiParent->transform().ChildCount() - 1);
    // Opened with its own style from its closed position.
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(1024, 0));
    Frames(6, kFrame);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, 0));

    // The daily picture goes in front, then the share window again.
    TestWindow* daily = m_manager->OpenDailyArtWindow<TestWindow>();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->transform().GetSiblingIndex(), m_uiParent->transform().ChildCount() - 1);
    EXPECT_EQ(m_manager->OpenShareWindow<ShareTestWindow>(), share);
    EXPECT_EQ(share->transform().GetSiblingIndex(), m_uiParent->transform().ChildCount() - 1);

    EXPECT_EQ(ChildrenNamed(WindowTemplateLoader::kShareWindow), 1);
    // The second opening of the share window adds a third entry but no second copy, and the
    // earlier entry keeps its place.
    const std::vector<BaseWindow*> expected{share, daily, share};
    EXPECT_EQ(m_manager->OpenedWindows(), expected);
}

TEST_F(WindowManagerTest, BackKeyWithTheMainMenuAloneRunsItsBackActionAndKeepsIt) {
    m_manager->OpenMainMenu();
    PressBack();
    EXPECT_EQ(m_mainMenu->backActions, 1);
    EXPECT_EQ(m_manager->OpenedWindowsCount(), 1);
    Frames(1, kFrame);  // the key is no longer down
    // One press gives one action: the frame that delivers the release adds none.
    EXPECT_EQ(m_mainMenu->backActions, 1);
    PressBack();
    EXPECT_EQ(m_mainMenu->backActions, 2);
}

TEST_F(WindowManagerTest, BackKeyOverTheWorkbookClosesTheShareWindowAndShowsTheBoardAgain) {
    engine::GameObject* board = engine::GameObject::Create("GameScene");
    // The locator is static and outlives this test's objects, so the test clears it at its end.
    // The IsAlive check keeps it from handing out a board that has been destroyed.
    WindowManager::SetGameSceneLocator([board] { return engine::IsAlive(board) ? board : nullptr; });

    TestWorkbook* workbook = m_manager->OpenWorkbook3D<TestWorkbook>();
    ASSERT_EQ(workbook, m_workbook);
    ShareTestWindow* share = m_manager->OpenShareWindow<ShareTestWindow>();
    ASSERT_NE(share, nullptr);
    Frames(6, kFrame);  // opened: the board is hidden
    EXPECT_FALSE(board->ActiveSelf());
    // Opening may already have sent calls, so the back key is measured from here.
    const int callsBefore = workbook->activeScreenCalls;

    PressBack();
    // The entry leaves the list at once, while the window itself stays active until its slide
    // ends. The workbook is told immediately that it is on top, but the board waits for the slide.
    EXPECT_EQ(m_manager->OpenedWindowsCount(), 1);
    EXPECT_EQ(workbook->activeScreenCalls, callsBefore + 1);
    EXPECT_EQ(workbook->backActions, 0);
    EXPECT_FALSE(board->ActiveSelf());  // still sliding out
    Frames(6, kFrame);
    EXPECT_FALSE(share->gameObject().ActiveSelf());
    EXPECT_TRUE(board->ActiveSelf());

    // The next back key reaches the workbook.
    PressBack();
    EXPECT_EQ(workbook->backActions, 1);
    EXPECT_EQ(m_manager->OpenedWindowsCount(), 1);
    WindowManager::SetGameSceneLocator({});
}

TEST_F(WindowManagerTest, CloseMeOfAWindowOffTheListClosesItAndTellsTheTopWindow) {
    m_manager->OpenMainMenu();
    // Built directly and opened with FastOpen, so the manager has never listed it.
    TestWindow* tab = MakeWindow(WindowOpenStyle::FromRight, false, "tab");
    tab->InitCanvas(m_canvas, true);
    tab->FastOpen();
    const int before = m_mainMenu->activeScreenCalls;

    // The style given here wins over the tab's own. FromLeft takes it out to -1024, where its own
    // FromRight would have ended at 1024.
    m_manager->CloseMe(tab, WindowOpenStyle::FromLeft);
    EXPECT_EQ(m_manager->OpenedWindowsCount(), 1);
    EXPECT_EQ(m_mainMenu->activeScreenCalls, before + 1);
    Frames(6, kFrame);
    EXPECT_FALSE(tab->gameObject().ActiveSelf());
    EXPECT_EQ(PositionOf(tab), glm::vec2(-1024, 0));
}

TEST_F(WindowManagerTest, CloseMeRemovesOnlyTheFirstOccurrence) {
    m_manager->OpenMainMenu();
    TestWindow* daily = m_manager->OpenDailyArtWindow<TestWindow>();
    m_manager->OpenDailyArtWindow<TestWindow>();
    EXPECT_EQ(m_manager->OpenedWindowsCount(), 3);
    m_manager->CloseMe(daily);
    // The list goes from menu, daily, daily to menu, daily: one CloseMe takes one entry, even when
    // both stand for the same window.
    const std::vector<BaseWindow*> expected{m_mainMenu, daily};
    EXPECT_EQ(m_manager->OpenedWindows(), expected);
}

TEST_F(WindowManagerTest, MissingTutorialAnswersNoneQuietlyAndLeavesTheList) {
    testsupport::LogCapture log(engine::LogType::Error);
    m_manager->OpenMainMenu();
    EXPECT_EQ(m_manager->OpenTutorial(), nullptr);      // offered but never registered
    EXPECT_EQ(m_manager->OpenTutorial3D(), nullptr);    // not offered
    EXPECT_EQ(m_manager->OpenedWindowsCount(), 1);
    // Only the manager's own name is looked for, so an error logged under another name does not
    // fail the test.
    EXPECT_FALSE(log.Contains("WindowManager"));
}

TEST_F(WindowManagerTest, MissingOrWrongTemplatesOpenNothingAndAreLogged) {
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_EQ(m_manager->OpenCreationWindow(), nullptr);  // not offered by the registry
    EXPECT_TRUE(log.Contains("creation_window"));

    // "help_window" builds an OtherWindow, not a ShareTestWindow.
    EXPECT_EQ(m_manager->OpenHelpWindow<ShareTestWindow>(), nullptr);
    EXPECT_TRUE(log.Contains("is not a"));
    // The copy of the wrong class must not stay under the parent, hidden or not, and it never
    // reaches the list.
    EXPECT_EQ(ChildrenNamed(WindowTemplateLoader::kHelpWindow), 0);
    EXPECT_EQ(m_manager->OpenedWindowsCount(), 0);

    // The right class opens it.
    EXPECT_NE(m_manager->OpenHelpWindow<OtherWindow>(), nullptr);
}

TEST_F(WindowManagerTest, MissingSceneChildIsLogged) {
    testsupport::LogCapture log(engine::LogType::Error);
    // No frame runs before the lookup, so a destroyed child has to count as missing straight away.
    engine::Destroy(&m_workbook->gameObject());
    EXPECT_EQ(m_manager->OpenWorkbook(), nullptr);
    EXPECT_TRUE(log.Contains("workbook"));
    EXPECT_EQ(m_manager->OpenedWindowsCount(), 0);
}

TEST_F(WindowManagerTest, RegistryIsKeptAcrossScenesAndTheManagerIsNot) {
    // The next scene builds nothing, so a registry found there can only be the one kept from
    // before.
    Rt().Scenes().Register("Next", [] {});
    m_manager->OpenDailyArtWindow<TestWindow>();
    Rt().Scenes().LoadScene("Next");
    Frames(1, kFrame);
    // From here m_manager points at an object of the scene that is gone, so the checks go through
    // the static accessors only.
    EXPECT_EQ(WindowManager::Instance(), nullptr);
    ASSERT_NE(WindowTemplateLoader::instance(), nullptr);
    EXPECT_TRUE(WindowTemplateLoader::instance()->Has(WindowTemplateLoader::kDailyArt));
}

}  // namespace
}  // namespace tesselka::testing
