// The library's main menu: the page buttons (close and open slides, the
// library button's state, the tabs), a double press, the back key's chain,
// the touch-blocking plane, the daily countdown on a set clock, and a
// changed catalog that arrives after the player left the library page.

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/library/AllCatWindow.h"
#include "src/library/CategoryManager.h"
#include "src/library/LibraryTabButton.h"
#include "src/library/LibraryTemplates.h"
#include "src/library/MainMenu.h"
#include "src/library/NewLibraryWindow.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/WindowManager.h"
#include "tests/library/library_fakes.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace tesselka;
using namespace librarytest;

// Presses the buttons of a real main menu, built on fake services, and checks which window is
// current, where the windows lie and what the fakes recorded. The fixture installs the services
// and builds the scene, Open creates and initialises the menu, and the tests then press, let
// frames run and look again. A press changes the current window at once while the slides need
// frames, so checks made before Settle and after it see different things. MainMenu keeps ImageId
// and FirstOpen as statics shared by the whole process, so the fixture resets them before and
// after each test.
enum class Page { Library, AllCategories, MyWorks, Photos, Settings };
const char* NameOf(Page page) {
    switch (page) {
        case Page::Library: return "library";
        case Page::AllCategories: return "all categories";
        case Page::MyWorks: return "my works";
        case Page::Photos: return "photos";
        case Page::Settings: return "settings";
    }
    return "?";
}

// The ids run a0, a1 and so on, so none repeats within a catalog. Tests tell one catalog from
// another by its size alone.
std::shared_ptr<ImagesInfo> Animals(int count) {
    auto catalog = std::make_shared<ImagesInfo>();
    for (int i = 0; i < count; ++i) catalog->Add(Picture("a" + std::to_string(i)));
    return catalog;
}

class MainMenuTest : public testsupport::RuntimeTest {
protected:
    // The scope takes the services before the scene is built. The statics are set here too, since
    // a test that ran earlier may have left them changed.
    MainMenuTest() : m_scope(services) {
        // While this is set, picture requests are answered at once; a test that needs pictures to
        // stay away resets it before opening the menu.
        services.answerAtOnce = glm::ivec2(4, 4);
        services.catalog = Animals(3);
        MainMenu::ImageId.reset();
        MainMenu::FirstOpen = false;
        BuildMenuScene({ImageTheme::Animal});
    }
    ~MainMenuTest() override {
        MainMenu::FirstOpen = false;
        MainMenu::ImageId.reset();
    }

    // Returns null if the window manager yields no MainMenu. The two frames let the menu do its
    // first-frame work, such as writing the countdown text, before a test looks at it.
    MainMenu* Open(MainMenuPage page = MainMenuPage::Library) {
        auto* menu = dynamic_cast<MainMenu*>(WindowManager::Instance()->OpenMainMenu());
        if (menu) menu->Init(page);
        Frames(2);
        return menu;
    }
    BaseWindow* Window(MainMenu& menu, Page page) const {
        switch (page) {
            case Page::Library: return menu.m_newLibraryWindow.Get();
            case Page::AllCategories: return menu.allCatWindow.Get();
            case Page::MyWorks: return menu.m_myWorksWindow.Get();
            case Page::Photos: return menu.m_photosWindow.Get();
            case Page::Settings: return menu.m_settingsWindow.Get();
        }
        return nullptr;
    }
    LibraryTabButton* Tab(MainMenu& menu, Page page) const {
        switch (page) {
            case Page::Library: return menu.m_libraryTab.Get();
            case Page::AllCategories: return menu.m_allCatTab.Get();
            case Page::MyWorks: return menu.m_myWorksTab.Get();
            case Page::Photos: return menu.m_photosTab.Get();
            case Page::Settings: return menu.m_settingsTab.Get();
        }
        return nullptr;
    }
    // The methods behind two of the pages are named differently: Photos is reached by
    // CreateButtonClick and Settings by QuestionButtonClick.
    static void Press(MainMenu& menu, Page button) {
        switch (button) {
            case Page::Library: menu.LibraryButtonClick(); break;
            case Page::AllCategories: menu.AllCatButtonClick(); break;
            case Page::MyWorks: menu.MyWorkButtonClick(); break;
            case Page::Photos: menu.CreateButtonClick(); break;
            case Page::Settings: menu.QuestionButtonClick(); break;
        }
    }
    // Long enough for a slide out, the delay and a slide in.
    void Settle() { Frames(30); }
    // Skips the press when the page is already current, because that page's own button does
    // nothing. A failed ASSERT here leaves only this helper; the calling test runs on.
    void GoTo(MainMenu& menu, Page page) {
        if (menu.CurrentWindow() == Window(menu, page)) return;
        Press(menu, page);
        Settle();
        ASSERT_EQ(menu.CurrentWindow(), Window(menu, page));
    }
    // An open window rests at (0, 0); a closed one rests at GetClosedPosition for the side it went
    // to.
    static glm::vec2 Position(BaseWindow& window) { return window.rectTransform()->AnchoredPosition(); }

    // Declared before m_scope, so it is constructed earlier and destroyed later than the scope
    // that refers to it.
    FakeServices services;

private:
    ServicesScope m_scope;
};

// Covers every ordered pair of different pages, 5 x 4 = 20 cases, then each page's own button.
TEST_F(MainMenuTest, PageButtonsSlideByTheTableAndSetTheLibraryButton) {
    constexpr auto L = WindowOpenStyle::FromLeft;
    constexpr auto R = WindowOpenStyle::FromRight;
    // closeStyle is the side the old page leaves on, openStyle the side the new one comes from,
    // and libraryBtn whether the library button can be pressed afterwards.
    struct Case {
        Page button, from;
        WindowOpenStyle closeStyle, openStyle;
        bool libraryBtn;
    };
    // The two styles of a row are always opposite, so both pages move the same way. The sides do
    // not follow one fixed page order: all categories opens from the left over my works, and my
    // works also opens from the left over all categories. The library button is enabled only when
    // all categories is the target.
    const Case cases[] = {
        {Page::Library, Page::AllCategories, R, L, false},
        {Page::Library, Page::MyWorks, R, L, false},
        {Page::Library, Page::Photos, R, L, false},
        {Page::Library, Page::Settings, R, L, false},
        {Page::AllCategories, Page::Library, L, R, true},
        {Page::AllCategories, Page::MyWorks, R, L, true},
        {Page::AllCategories, Page::Photos, R, L, true},
        {Page::AllCategories, Page::Settings, R, L, true},
        {Page::MyWorks, Page::Library, L, R, false},
        {Page::MyWorks, Page::AllCategories, R, L, false},
        {Page::MyWorks, Page::Photos, R, L, false},
        {Page::MyWorks, Page::Settings, R, L, false},
        {Page::Photos, Page::Library, L, R, false},
        {Page::Photos, Page::MyWorks, L, R, false},
        {Page::Photos, Page::AllCategories, R, L, false},
        {Page::Photos, Page::Settings, R, L, false},
        {Page::Settings, Page::Library, L, R, false},
        {Page::Settings, Page::AllCategories, L, R, false},
        {Page::Settings, Page::MyWorks, L, R, false},
        {Page::Settings, Page::Photos, L, R, false},
    };
    MainMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.button)) + " button on " + NameOf(c.from));
        // Going through the library gives each case the same start, whatever page the previous one
        // ended on.
        GoTo(*menu, Page::Library);
        GoTo(*menu, c.from);
        BaseWindow* from = Window(*menu, c.from);
        BaseWindow* target = Window(*menu, c.button);
        // Read after GoTo, whose own presses also count as clicks.
        const int clicks = services.clicks;
        Press(*menu, c.button);
        // No frame has run since the press: the target is already current but still lies at its
        // closed position.
        EXPECT_EQ(menu->CurrentWindow(), target);
        EXPECT_EQ(Position(*target), target->GetClosedPosition(c.openStyle)) << "waits where it slides in from";
        EXPECT_EQ(menu->libraryBtn->Interactable(), c.libraryBtn);
        EXPECT_EQ(services.clicks, clicks + 1);
        Settle();
        EXPECT_FALSE(from->gameObject().ActiveSelf());
        EXPECT_EQ(Position(*from), from->GetClosedPosition(c.closeStyle)) << "slid out on that side";
        EXPECT_TRUE(target->gameObject().ActiveSelf());
        EXPECT_EQ(Position(*target), glm::vec2(0.0f, 0.0f));
        // All categories is not in this list, so when it is the target none of these four tabs may
        // be highlighted.
        for (Page tab : {Page::Library, Page::MyWorks, Page::Photos, Page::Settings}) {
            EXPECT_EQ(Tab(*menu, tab)->Highlighted(), tab == c.button) << NameOf(tab) << " tab";
        }
        EXPECT_FALSE(menu->ButtonsBlocked());
    }
    // The button of the page shown does nothing.
    for (Page page : {Page::Library, Page::AllCategories, Page::MyWorks, Page::Photos, Page::Settings}) {
        SCOPED_TRACE(NameOf(page));
        GoTo(*menu, page);
        const int clicks = services.clicks;
        Press(*menu, page);
        EXPECT_FALSE(menu->ButtonsBlocked());
        EXPECT_EQ(services.clicks, clicks);
    }
}

// The three presses come without a frame between them. The third asks for a different page, which
// shows that the block holds for other buttons too and not just for a repeat of the first.
TEST_F(MainMenuTest, ASecondPressWaitsUntilTheTargetStartsOpening) {
    MainMenu* menu = Open();
    menu->AllCatButtonClick();
    menu->AllCatButtonClick();
    menu->MyWorkButtonClick();
    EXPECT_EQ(menu->CurrentWindow(), menu->allCatWindow.Get());
    EXPECT_EQ(services.clicks, 1) << "one switch";
    EXPECT_TRUE(menu->ButtonsBlocked());
    // The target starts its slide after 0.1 s; from then on a press counts.
    Frames(8);
    // Eight frames of 1/60 s make about 0.13 s, just past the 0.1 s delay.
    EXPECT_FALSE(menu->ButtonsBlocked());
    menu->MyWorkButtonClick();
    EXPECT_EQ(menu->CurrentWindow(), menu->m_myWorksWindow.Get());
}

// Close stands for the back key. It returns false in every case, whether it switches to the
// library or minimizes the application.
TEST_F(MainMenuTest, BackKeyReturnsToTheLibraryOrLeavesTheApplication) {
    struct Case {
        Page from;
        bool leaves;
        WindowOpenStyle closeStyle;
    };
    // Settings leaves the application just as the library does, instead of going back to the
    // library first. closeStyle is not read in the leaving cases, hence None.
    const Case cases[] = {
        {Page::MyWorks, false, WindowOpenStyle::FromRight},
        {Page::Photos, false, WindowOpenStyle::FromRight},
        {Page::AllCategories, false, WindowOpenStyle::FromRight},
        {Page::Library, true, WindowOpenStyle::None},
        {Page::Settings, true, WindowOpenStyle::None},
    };
    MainMenu* menu = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.from));
        GoTo(*menu, c.from);
        const int minimizes = services.minimizes;
        EXPECT_FALSE(menu->Close()) << "the menu stays on the window list";
        Settle();
        EXPECT_EQ(services.minimizes, minimizes + (c.leaves ? 1 : 0));
        if (c.leaves) {
            // Leaving only minimizes; the page that was shown stays current.
            EXPECT_EQ(menu->CurrentWindow(), Window(*menu, c.from));
        } else {
            BaseWindow* from = Window(*menu, c.from);
            EXPECT_EQ(menu->CurrentWindow(), menu->m_newLibraryWindow.Get());
            EXPECT_TRUE(menu->m_newLibraryWindow->gameObject().ActiveSelf());
            EXPECT_FALSE(from->gameObject().ActiveSelf());
            EXPECT_EQ(Position(*from), from->GetClosedPosition(c.closeStyle));
            EXPECT_TRUE(menu->m_libraryTab->Highlighted());
            // Back on the library, its own button does nothing.
            const int clicks = services.clicks;
            menu->LibraryButtonClick();
            EXPECT_EQ(services.clicks, clicks);
        }
        // Does nothing except after Settings, the one case that ends away from the library.
        GoTo(*menu, Page::Library);
    }
}

// Does not use Open, because the m_myWorksInit hook has to be in place before Init runs.
TEST_F(MainMenuTest, InitShowsTheAskedPageAndItsTab) {
    int worksFilled = 0;
    MainMenu* menu = dynamic_cast<MainMenu*>(WindowManager::Instance()->OpenMainMenu());
    menu->m_myWorksInit = [&] { ++worksFilled; };
    menu->Init(MainMenuPage::MyWorks);
    Frames(2);
    EXPECT_EQ(menu->CurrentWindow(), menu->m_myWorksWindow.Get());
    EXPECT_TRUE(menu->m_myWorksWindow->gameObject().ActiveSelf());
    EXPECT_FALSE(menu->m_newLibraryWindow->gameObject().ActiveSelf()) << "the catalog does not show the library over it";
    EXPECT_TRUE(menu->m_myWorksTab->Highlighted());
    EXPECT_FALSE(menu->m_libraryTab->Highlighted());
    EXPECT_EQ(worksFilled, 1);
    // Each request for the catalog leaves a handler in this list, so its size counts the requests.
    EXPECT_EQ(services.catalogHandlers.size(), 1u);
    menu->Init(MainMenuPage::Library);
    EXPECT_EQ(services.catalogHandlers.size(), 1u) << "the catalog is asked for once per menu";
    // A value outside the pages changes nothing.
    menu->Init(static_cast<MainMenuPage>(7));
    // The library was set by the Init before, so the value 7 has left it current.
    EXPECT_EQ(menu->CurrentWindow(), menu->m_newLibraryWindow.Get());
}

// The fake keeps the catalog handler after its first answer, so the test can call it again to play
// a later delivery.
TEST_F(MainMenuTest, LateChangedCatalogRebuildsTheLibraryWithoutShowingIt) {
    MainMenu* menu = Open();
    NewLibraryWindow* library = menu->m_newLibraryWindow.Get();
    // The first catalog has already arrived during Open.
    ASSERT_EQ(library->Catalog()->Images.size(), 3u);
    GoTo(*menu, Page::AllCategories);
    ASSERT_FALSE(library->gameObject().ActiveSelf());

    // The content server's copy arrives now, with more pictures.
    ASSERT_EQ(services.catalogHandlers.size(), 1u);
    services.catalogHandlers.front()(Animals(9));
    Frames(2);
    EXPECT_FALSE(library->gameObject().ActiveSelf()) << "the library page does not cover all categories";
    EXPECT_TRUE(menu->allCatWindow->gameObject().ActiveSelf());
    EXPECT_EQ(menu->CurrentWindow(), menu->allCatWindow.Get());
    EXPECT_EQ(library->Catalog()->Images.size(), 9u);
    EXPECT_EQ(menu->Catalog()->Images.size(), 9u);

    // Back on the library page, its strip shows the new catalog.
    menu->LibraryButtonClick();
    Settle();
    ASSERT_TRUE(library->gameObject().ActiveSelf());
    // A row holds two pictures, so nine make five rows, the last with a single picture.
    EXPECT_EQ(library->PairsCount(0), 5);
    std::set<int> bound;
    for (const auto& row : library->Rows(0)) {
        // Rows without a catalog position have a negative index and are skipped. The set ignores
        // order and duplicates, so the check asks only that rows 0 to 4 are all bound.
        if (row && row->Index() >= 0) bound.insert(row->Index());
    }
    EXPECT_EQ(bound, (std::set<int>{0, 1, 2, 3, 4}));

    // On the library page itself a changed catalog shows at once.
    services.catalogHandlers.front()(Animals(4));
    // Checked without running a frame, so the handler itself must have swapped the catalog.
    EXPECT_TRUE(library->gameObject().ActiveSelf());
    EXPECT_EQ(library->Catalog()->Images.size(), 4u);
}

// FirstOpen and the missing pictures must be set up before Open. With Open's two frames counted,
// the checks fall at 22/60 = 0.37 s and 34/60 = 0.57 s, on either side of the half second.
TEST_F(MainMenuTest, FirstLibraryOfTheProcessBlocksTouchesAtMostHalfASecond) {
    MainMenu::FirstOpen = true;
    services.answerAtOnce.reset();  // no picture ever arrives
    MainMenu* menu = Open();
    engine::GameObject* plane = menu->m_blockPlane.Get();
    ASSERT_NE(plane, nullptr);
    Frames(20);  // 0.33 s
    EXPECT_TRUE(plane->ActiveSelf());
    Frames(12);  // 0.53 s
    EXPECT_FALSE(plane->ActiveSelf());
    EXPECT_FALSE(MainMenu::FirstOpen);
}

// Pictures stay away here as well, so the plane is off because FirstOpen is false and not because
// the pictures came.
TEST_F(MainMenuTest, LaterLibrariesDoNotBlockTouches) {
    services.answerAtOnce.reset();
    MainMenu* menu = dynamic_cast<MainMenu*>(WindowManager::Instance()->OpenMainMenu());
    menu->Init(MainMenuPage::Library);
    EXPECT_FALSE(menu->m_blockPlane->ActiveSelf());
}

TEST_F(MainMenuTest, CountdownToTheNextDailyPictureAtUtcMinusEight) {
    // 23:30 at UTC-8 is 07:30 UTC; midnight there is 08:00 UTC.
    const auto at = [](int hour, int minute) { return *engine::DateTime::FromParts(2026, 12, 27, hour, minute, 0, engine::DateTimeKind::Utc); };
    EXPECT_EQ(MainMenu::RolloverText(at(7, 30)), "New Puzzle in 00:30");
    EXPECT_EQ(MainMenu::RolloverText(at(8, 0)), "New Puzzle in 00:00") << "a whole day left shows no 24";
    // One minute past midnight there, so the text has wrapped to 23 hours and 59 minutes.
    EXPECT_EQ(MainMenu::RolloverText(at(8, 1)), "New Puzzle in 23:59");
    EXPECT_EQ(MainMenu::RolloverText(at(19, 45)), "New Puzzle in 12:15");

    // The menu writes it on its first frame and again every minute (the
    // frames move the clock on, so it starts half a minute earlier).
    engine::Time::clock().SetUtcNow(at(7, 29).AddSeconds(30.0));
    // At 07:29:30 there are 30 min 30 s left and the seconds are dropped, so the text still reads
    // 00:30 after Open's frames.
    MainMenu* menu = Open();
    EXPECT_EQ(menu->rolloverTimeText->GetText(), "New Puzzle in 00:30");
    // Sixty frames of one second bring the clock to about 07:30:30, with 29 and a half minutes
    // left, which reads 00:29.
    Frames(60, 1.0f);
    EXPECT_EQ(menu->rolloverTimeText->GetText(), "New Puzzle in 00:29");
    engine::Time::clock().SetUtcNow(at(8, 0));
    // Called directly, so the new clock shows without waiting for the next minute's update.
    menu->DailyRolloverCountdown();
    EXPECT_EQ(menu->rolloverTimeText->GetText(), "New Puzzle in 00:00");
}

}  // namespace
