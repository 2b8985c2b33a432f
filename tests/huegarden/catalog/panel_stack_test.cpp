// The HueGarden panel stack: the start-up push, push and pop with pause
// and resume, reuse of a made panel, the back key, and a push whose panel
// cannot be made.

#include <gtest/gtest.h>

#include "engine/host/SystemBrowser.h"
#include "engine/input/Input.h"
#include "src/huegarden/catalog/LoadingPanel.h"
#include "src/huegarden/catalog/WebPanel.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

using huegarden::BasePanel;
using huegarden::PanelType;
using Trace = std::vector<std::string>;

class PanelStack : public hgtest::CatalogTest {
protected:
    PanelStack() {
        engine::Input::Install(Rt());
        RegisterPanel("SelectionPanel");
        RegisterPanel("GamePanel");
        BuildScene();
    }
    BasePanel* Catalog() { return Panels().GetPanel(PanelType::SelectionPanel); }
    BasePanel* Board() { return Panels().GetPanel(PanelType::GamePanel); }
    static bool Shown(BasePanel* panel) { return panel && panel->IsVisiblePanel(); }
    huegarden::LoadingPanel* Loading() { return huegarden::LoadingPanel::Of(*root); }
};

TEST_F(PanelStack, StartUpMakesTheCatalogOnTheCanvasAsTheOnlyPanel) {
    EXPECT_EQ(Panels().StackCount(), 1u);
    ASSERT_NE(Catalog(), nullptr);
    EXPECT_EQ(Panels().TopPanel(), Catalog());
    EXPECT_EQ(Catalog()->transform().Parent(), &engine::GameObject::Find("Canvas")->transform());
    EXPECT_TRUE(Shown(Catalog()));
    Frames(2);
    // Its first frame follows its entry.
    EXPECT_EQ(trace, (Trace{"SelectionPanel.OnCreated", "SelectionPanel.OnEnter", "SelectionPanel.OnFirstFrame"}));
}

TEST_F(PanelStack, PushPausesTheTopAndPopResumesIt) {
    trace.clear();
    ASSERT_TRUE(Panels().PushPanel(PanelType::GamePanel));
    EXPECT_EQ(trace, (Trace{"SelectionPanel.OnPause", "SelectionPanel.RecyclingResources", "GamePanel.OnCreated",
                            "GamePanel.OnEnter"}));
    EXPECT_FALSE(Shown(Catalog()));
    EXPECT_EQ(Catalog()->canvasGroup()->Alpha(), 0.0f);
    EXPECT_TRUE(Shown(Board()));
    EXPECT_EQ(Panels().TopPanel(), Board());

    trace.clear();
    Panels().PopPanel();
    EXPECT_EQ(trace, (Trace{"GamePanel.OnExit", "GamePanel.RecyclingResources", "SelectionPanel.OnResume"}));
    EXPECT_TRUE(Shown(Catalog()));
    EXPECT_FALSE(Shown(Board()));
    EXPECT_EQ(Panels().StackCount(), 1u);

    // Popping the last panel, then popping an empty stack.
    Panels().PopPanel();
    EXPECT_EQ(Panels().StackCount(), 0u);
    trace.clear();
    Panels().PopPanel();
    EXPECT_TRUE(trace.empty());
}

TEST_F(PanelStack, APanelIsMadeOnceAndPushingTheTopAgainStacksItTwice) {
    Panels().PushPanel(PanelType::GamePanel);
    Panels().PopPanel();
    trace.clear();
    Panels().PushPanel(PanelType::GamePanel);
    EXPECT_EQ(builds["GamePanel"], 1);
    EXPECT_EQ(trace, (Trace{"SelectionPanel.OnPause", "SelectionPanel.RecyclingResources", "GamePanel.OnEnter"}));

    trace.clear();
    Panels().PushPanel(PanelType::GamePanel);
    EXPECT_EQ(trace, (Trace{"GamePanel.OnPause", "GamePanel.RecyclingResources", "GamePanel.OnEnter"}));
    EXPECT_EQ(Panels().StackCount(), 3u);
    Panels().PopPanel();
    EXPECT_EQ(Panels().TopPanel(), Board());
    EXPECT_TRUE(Shown(Board()));
    EXPECT_EQ(builds["GamePanel"], 1);
    EXPECT_EQ(builds["SelectionPanel"], 1);
}

TEST_F(PanelStack, TheBackKeyReachesEveryPanelButOnlyTheVisibleOneActs) {
    Panels().PushPanel(PanelType::GamePanel);
    Frames(1);
    trace.clear();
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    Frames(1);
    EXPECT_EQ(trace, (Trace{"GamePanel.GoBack"}));

    Panels().PopPanel();
    trace.clear();
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    Frames(1);
    EXPECT_EQ(trace, (Trace{"SelectionPanel.GoBack"}));
}

TEST_F(PanelStack, APushWithoutItsTemplateChangesNothingAndHidesTheLoadingOverlay) {
    ASSERT_NE(Loading(), nullptr);
    Loading()->ShowLoading();
    trace.clear();
    testsupport::LogCapture log(engine::LogType::Error);

    EXPECT_FALSE(Panels().PushPanel(PanelType::CompletedPanel));
    EXPECT_TRUE(log.Contains("UIPanelPrefabs/CompletedPanel"));
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(Shown(Catalog()));
    EXPECT_EQ(Panels().TopPanel(), Catalog());
    EXPECT_EQ(Panels().StackCount(), 1u);
    EXPECT_FALSE(Loading()->GetIsShowLoading());

    // The stack still works afterwards.
    EXPECT_TRUE(Panels().PushPanel(PanelType::GamePanel));
    EXPECT_TRUE(Shown(Board()));
}

// A scene whose catalog template is missing: the start-up push fails, the
// overlay that covers the start-up is not left up.
using PanelStackStartUp = hgtest::CatalogTest;

TEST_F(PanelStackStartUp, WithoutTheCatalogTemplateLeavesNoOverlayUp) {
    testsupport::LogCapture log(engine::LogType::Error);
    BuildScene();
    EXPECT_EQ(Panels().StackCount(), 0u);
    EXPECT_TRUE(log.Contains("UIPanelPrefabs/SelectionPanel"));
    ASSERT_NE(huegarden::LoadingPanel::Of(*root), nullptr);
    EXPECT_FALSE(huegarden::LoadingPanel::Of(*root)->GetIsShowLoading());
}

// The privacy page beside the stack: a second show replaces the first
// view, and the view's close (the desktop view asks for it a frame after it
// handed the page to the browser) deactivates the panel and drops the view.
TEST_F(PanelStack, ThePrivacyPageReplacesItsViewAndClosingDropsIt) {
    std::vector<std::string> opened;
    engine::host::SystemBrowser::SetLauncherForTesting([&opened](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    auto* web = engine::GameObject::Find("GamePanelCanvas")->transform().Find("webPanel")->gameObject().GetComponent<huegarden::WebPanel>();
    ASSERT_NE(web, nullptr);
    EXPECT_FALSE(web->gameObject().ActiveSelf());

    web->ShowWeb();
    engine::Ref<engine::host::WebView> first = web->CurrentWebView();
    ASSERT_TRUE(first);
    EXPECT_TRUE(web->gameObject().ActiveSelf());
    // Drawn above its siblings, the loading overlay included.
    EXPECT_EQ(web->transform().GetSiblingIndex(), web->transform().Parent()->ChildCount() - 1);
    web->ShowWeb();
    EXPECT_FALSE(first);
    engine::Ref<engine::host::WebView> second = web->CurrentWebView();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Address(), tesselka::AppConfig::PrivacyHost() + "/PrivacyPolicy.html");

    Frames(3);
    EXPECT_FALSE(web->gameObject().ActiveSelf());
    EXPECT_FALSE(second);
    EXPECT_EQ(web->CurrentWebView(), nullptr);
    EXPECT_FALSE(opened.empty());
    engine::host::SystemBrowser::SetLauncherForTesting(nullptr);
}

}  // namespace
