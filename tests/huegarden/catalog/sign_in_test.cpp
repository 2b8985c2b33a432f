// The daily sign-in on the catalog screen: the panel that opens on the
// first frame of a day, the reward of each day of a streak, the doubling
// after a rewarded video, and a doubled reward that arrives after today's
// sign-in was received.

#include <gtest/gtest.h>

#include "engine/host/DesktopAds.h"
#include "engine/runtime/Transform.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"
#include "src/huegarden/catalog/TipsPanel.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

using engine::GameObject;
using engine::storage::Settings;
using huegarden::SelectionPanel;

// Runs the real catalog panel through its daily sign-in. The constructor writes a small catalog
// and installs the desktop ads, a test calls Start to build the scene, and then it either presses
// buttons by path or calls the panel directly. Results are read back from the panel's texts and
// marks, the diamond balance, the stored streak and the recorded analytics events. Ad settings
// that differ from the constructor's are set before Start.
class SignIn : public hgtest::CatalogTest {
protected:
    SignIn() {
        huegarden::SelectionPanelTemplate::RegisterPanel();
        // Both files have to exist before BuildScene, since the catalog loads them: one category,
        // its picture list empty, and no banners.
        hgtest::WriteText(ContentFolder() / "Quorvex/album_config_v3.json",
                          R"({"AlbumCategory":[{"name":"Animals","folder":"animals"}],"BannerCategory":[]})");
        hgtest::WriteText(ContentFolder() / "Quorvex/TextureInfoFolder_v4/animals/images.json", R"({"TextureItems":[]})");
        ads = engine::host::DesktopAds::Install(tesselka::AdsManager::PluginClassName());
        Settings::SetString("host.ads.reward", "none");
        Settings::SetFloat("host.ads.reward_delay", 0.0f);
    }
    // The destructor's body runs before the members go, so whatever is still pending finishes
    // while ads is alive.
    ~SignIn() override { Settle(); }

    // A failed ASSERT leaves only Start itself; the test that called it goes on.
    void Start() {
        BuildScene();
        Frames(2);  // the catalog's first frame
        ASSERT_NE(Catalog(), nullptr);
    }
    // Null while the panel does not exist or is of another type, which is what Start checks.
    SelectionPanel* Catalog() {
        return dynamic_cast<SelectionPanel*>(Panels().GetPanel(huegarden::PanelType::SelectionPanel));
    }
    // The path is relative to the catalog's own transform. Catalog() is used unchecked, so Start
    // must have run.
    GameObject* Find(const std::string& path) {
        engine::Transform* t = Catalog()->gameObject().transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    engine::ui::Button* ButtonAt(const std::string& path) {
        GameObject* object = Find(path);
        return object ? object->GetComponent<engine::ui::Button>() : nullptr;
    }
    // Runs the click listeners directly instead of sending a pointer event. Whether a player could
    // press the button is a separate question, answered by ButtonsOn and ButtonsOff.
    void Press(const std::string& path) {
        engine::ui::Button* button = ButtonAt(path);
        ASSERT_NE(button, nullptr) << path;
        button->OnClick().Invoke();
    }
    bool PanelOpen() { return Find("panel_SignIn")->ActiveSelf(); }
    std::string DaysText() { return Find("panel_SignIn/text_signInDays")->GetComponent<engine::ui::Text>()->GetText(); }
    // Goes through the panel's localization and count formatting, so the comparison does not
    // depend on the language in use.
    std::string Expected(int shown) {
        return huegarden::TipsPanel::FormatCount(root->GetLocalizationContent("(已签到{0}/5天)"), shown);
    }
    // The days whose "done" mark shows, by position in the row.
    std::vector<int> Marked() {
        std::vector<int> marked;
        const engine::Transform& row = Find("panel_SignIn/content")->transform();
        // Positions count from 0: the mark of the first day reads as {0}, that of the fifth as
        // {4}.
        for (int i = 0; i < row.ChildCount(); ++i)
            if (row.GetChild(i)->Find("done")->gameObject().ActiveSelf()) marked.push_back(i);
        return marked;
    }
    bool ButtonsOn() {
        return ButtonAt("panel_SignIn/btn_Receive")->Interactable() && ButtonAt("panel_SignIn/btn_DoubleReceipt")->Interactable();
    }
    // Not the opposite of ButtonsOn: with one button on and the other off both return false, so a
    // half-switched pair fails either check.
    bool ButtonsOff() {
        return !ButtonAt("panel_SignIn/btn_Receive")->Interactable() &&
               !ButtonAt("panel_SignIn/btn_DoubleReceipt")->Interactable();
    }
    int StoredStreak() {
        std::int32_t days = 0;
        // Only the day count written to the out parameter matters here; the returned answer is
        // dropped.
        root->IsSignIn(days);
        return days;
    }

    std::shared_ptr<engine::host::DesktopAds> ads;
};

TEST_F(SignIn, TheFirstSignInEverOpensByItselfAndPaysTenOnReceive) {
    Start();
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(Find("panel_SignIn/content")->transform().ChildCount(), 5);
    // The count is of days already received, so it reads 0 until the button is pressed, although
    // the first day is on offer.
    EXPECT_EQ(DaysText(), Expected(0));
    EXPECT_TRUE(Marked().empty());
    EXPECT_TRUE(ButtonsOn());
    EXPECT_TRUE(Find("tapBar_bottom/btn_signIn")->ActiveSelf());

    Press("panel_SignIn/btn_Receive");
    EXPECT_EQ(root->GetNumberOfDiamonds(), 10);
    EXPECT_EQ(DaysText(), Expected(1));
    EXPECT_EQ(Marked(), (std::vector<int>{0}));
    EXPECT_TRUE(ButtonsOff());
    EXPECT_FALSE(Find("tapBar_bottom/btn_signIn")->ActiveSelf());
    EXPECT_TRUE(PanelOpen()) << "the panel stays open until its own close";
    EXPECT_EQ(hgtest::CountEvents("Sign", "sign_first"), 1);
    EXPECT_EQ(Find("tapBar_top/diamond")->GetComponentInChildren<engine::ui::Text>()->GetText(), "10");

    // Opened again the same day: the day reached, nothing to press.
    Press("panel_SignIn/card/btn_close");
    EXPECT_FALSE(PanelOpen());
    Press("tapBar_bottom/btn_signIn");
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(Marked(), (std::vector<int>{0}));
    EXPECT_TRUE(ButtonsOff());
    EXPECT_EQ(DaysText(), Expected(1));
}

TEST_F(SignIn, EachDayOfAStreakPaysItsRewardAndPastTheFifthTheLastDayIsMarked) {
    struct Day {
        int diamonds;
        const char* value;
        int shown;
        int marked;
    };
    // One row per day. The running balance goes 10, 30, 60, 110, 180, 280, 380; from the sixth day
    // on the reward stays at 100 while the count stays at 5 and the mark at position 4.
    const Day days[] = {{10, "sign_first", 1, 0}, {20, "sign_sec", 2, 1}, {30, "sign_thr", 3, 2}, {50, "sign_fou", 4, 3},
                        {70, "sign_fif", 5, 4},   {100, "sign_over", 5, 4}, {100, "sign_over", 5, 4}};
    Start();
    int total = 0;
    for (int i = 0; i < 7; ++i) {
        const Day& d = days[i];
        EXPECT_EQ(SelectionPanel::SignInRewardOf(i + 1).diamonds, d.diamonds);
        // Moves the clock to 9:00 on 10 May for i = 0 up to 16 May for i = 6, one calendar day a
        // turn, which keeps the streak unbroken.
        hgtest::SetNow(2024, 5, 10 + i, 9);
        Catalog()->ShowSignInPanel();
        EXPECT_TRUE(ButtonsOn()) << "day " << i + 1;
        // False asks for the plain reward, without the doubling.
        Catalog()->SignIn(false);
        total += d.diamonds;
        EXPECT_EQ(root->GetNumberOfDiamonds(), total) << "day " << i + 1;
        EXPECT_EQ(DaysText(), Expected(d.shown)) << "day " << i + 1;
        EXPECT_EQ(Marked(), (std::vector<int>{d.marked})) << "day " << i + 1;
    }
    EXPECT_EQ(hgtest::CountEvents("Sign", "sign_over"), 2);
    EXPECT_EQ(hgtest::CountEvents("Sign", "sign_fif"), 1);

    // Two whole days later the streak starts again and pays 10.
    hgtest::SetNow(2024, 5, 18, 10);
    // The last sign-in was on 16 May, so the 17th passed without one. The count is back at 0 as
    // soon as the panel is shown, before anything is received, and the balance then goes from 380
    // to 390.
    Catalog()->ShowSignInPanel();
    EXPECT_EQ(DaysText(), Expected(0));
    Catalog()->SignIn(false);
    EXPECT_EQ(root->GetNumberOfDiamonds(), total + 10);
    EXPECT_EQ(StoredStreak(), 1);
}

TEST_F(SignIn, TheDoubleButtonAsksForAVideoWhoseRewardPaysTwiceTheDay) {
    Settings::SetString("host.ads.reward", "reward");
    Start();
    Press("panel_SignIn/btn_DoubleReceipt");
    EXPECT_EQ(root->GetNumberOfDiamonds(), 0) << "nothing before the video was watched";
    // With a delay of 0 a few frames are enough for the video's answer to arrive.
    Frames(3);
    EXPECT_EQ(root->GetNumberOfDiamonds(), 20);
    // Doubling applies to the diamonds, 2 x 10, and not to the streak, which grows by one day.
    EXPECT_EQ(StoredStreak(), 1);
    EXPECT_TRUE(ButtonsOff());
    EXPECT_EQ(Marked(), (std::vector<int>{0}));
    // "Sign" twice: the day's value, then the doubling.
    std::vector<std::string> signs;
    for (const auto& r : engine::host::Analytics::Records())
        if (r.kind == "event" && r.name == "Sign") signs.push_back(r.value);
    // Comparing the whole list checks the order as well as the number of events.
    EXPECT_EQ(signs, (std::vector<std::string>{"sign_first", "sign_double"}));
}

TEST_F(SignIn, ADoubledRewardArrivingAfterTodaysReceiveChangesNothing) {
    Settings::SetString("host.ads.reward", "reward");
    Settings::SetFloat("host.ads.reward_delay", 0.5f);
    Start();
    // The video runs; meanwhile the player receives the plain reward.
    Press("panel_SignIn/btn_DoubleReceipt");
    Press("panel_SignIn/btn_Receive");
    EXPECT_EQ(root->GetNumberOfDiamonds(), 10);
    // Capturing starts after both presses, so a warning found below comes from the late reward and
    // not from the receive.
    testsupport::LogCapture log(engine::LogType::Warning);
    // Enough frames for the half second to pass; the warning checked below shows that the reward
    // did arrive and was turned away.
    Frames(60);
    EXPECT_EQ(root->GetNumberOfDiamonds(), 10);
    EXPECT_EQ(StoredStreak(), 1) << "today recorded twice";
    EXPECT_EQ(DaysText(), Expected(1));
    EXPECT_EQ(hgtest::CountEvents("Sign", "sign_double"), 0);
    EXPECT_TRUE(log.Contains("today's sign-in is already recorded"));
}

}  // namespace
