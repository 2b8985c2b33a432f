// The dialog layer of the HueGarden scene: buying against the balance,
// the daily video limits, the completion reward, which notice closes what,
// the confirmations' messages, the save result and the privacy notice,
// whose every link opens the privacy page.

#include <gtest/gtest.h>

#include "engine/host/DesktopAds.h"
#include "engine/host/SystemBrowser.h"
#include "engine/runtime/Transform.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/LinkText.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "src/huegarden/catalog/TipsPanel.h"
#include "src/huegarden/catalog/WebPanel.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

using engine::GameObject;
using engine::storage::Settings;
using huegarden::MessageArgs;
using huegarden::MessageDelegate;
using huegarden::MethodName;
using huegarden::TipsPanel;
using tesselka::ShowRewardVideoEventsName;

// Tests the dialogs on the real scene root, with the desktop ads in place of a real ad service.
// The constructor builds the scene, finds the dialog layer and listens to the messages the dialogs
// send, so a test can show a dialog, press its buttons and compare the messages, the balance and
// the open nodes. Messages and balance carry over from step to step within a test; loops over
// cases therefore reset what they compare at the start of a turn.
class TipsDialogs : public hgtest::CatalogTest {
protected:
    TipsDialogs() {
        RegisterPanel("SelectionPanel");
        BuildScene();
        // Looked up after BuildScene, because the layer is part of the scene. The scene owns it;
        // this is a plain pointer.
        tips = TipsPanel::Of(*root);
        // Registers one recorder for each message id these tests expect. A message outside this
        // list does not show up in messages.
        for (MethodName id : {MethodName::UpdateTapBarTopUI, MethodName::UpdateAlonePanel,
                              MethodName::GamePanelJumpsToCompletedPanel, MethodName::HistoricalObject_Delete,
                              MethodName::HistoricalObject_Replay, MethodName::CompletedPanelGoBack, MethodName::PlayGame})
            root->AddListener(id, MessageDelegate([this, id](const MessageArgs& args) {
                                  // The ids pile up in the order sent, while lastArgs keeps the
                                  // arguments of the latest message alone.
                                  messages.push_back(id);
                                  lastArgs = args;
                              }));
        // Rewarded videos answer at once through the named callbacks.
        ads = engine::host::DesktopAds::Install(tesselka::AdsManager::PluginClassName());
        Settings::SetString("host.ads.reward", "none");
        Settings::SetFloat("host.ads.reward_delay", 0.0f);
    }
    // Lets pending work finish before the members go: the recorders write to messages and
    // lastArgs, and ads is still needed.
    ~TipsDialogs() override { Settle(); }

    GameObject* Layer() { return &tips->gameObject(); }
    bool Open(const engine::Ref<GameObject>& node) { return TipsPanel::IsOpen(node); }
    // Null both when the path leads nowhere and when the object there has no button.
    engine::ui::Button* ButtonOf(const engine::Ref<GameObject>& node, const char* path) {
        engine::Transform* t = node->transform().Find(path);
        return t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr;
    }
    // Runs the listeners directly, so it also works on a button that is switched off or whose
    // dialog has closed. Tests that care about this check Interactable or Open themselves.
    void Press(const engine::Ref<GameObject>& node, const char* path) {
        engine::ui::Button* button = ButtonOf(node, path);
        ASSERT_NE(button, nullptr) << path;
        button->OnClick().Invoke();
    }
    std::string TextOf(const engine::Ref<GameObject>& node, const char* path) {
        engine::Transform* t = node->transform().Find(path);
        auto* text = t ? t->gameObject().GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // UpdateNumberOfDiamonds takes a change and not a total, so this passes the difference: from
    // 30 to 0 it sends -30.
    void SetDiamonds(int n) { root->UpdateNumberOfDiamonds(n - root->GetNumberOfDiamonds()); }
    // The theme's name is always "garden", the name the purchase checks ask for; only the price
    // varies.
    std::shared_ptr<huegarden::ThemeItem> Theme(int price) {
        return std::make_shared<huegarden::ThemeItem>("Themes", "themes", "garden", "g", "gb", price, nullptr);
    }

    TipsPanel* tips = nullptr;
    std::shared_ptr<engine::host::DesktopAds> ads;
    std::vector<MethodName> messages;
    MessageArgs lastArgs;
};

TEST_F(TipsDialogs, ABuyWithEnoughDiamondsSpendsThemAndOneShortOpensTheAddDiamondsDialogOverIt) {
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(Layer()->ActiveSelf());

    // Price 31 against a balance of 30: nothing spent, the offer over the buy dialog.
    SetDiamonds(30);
    auto dear = Theme(31);
    tips->ShowWhetherToBuyThemes(dear);
    EXPECT_EQ(TextOf(tips->node_whetherToBuyThemes, "node_price"), "31");
    Press(tips->node_whetherToBuyThemes, "btn_buy");
    // A buy that falls short leaves its dialog open below the offer, so the player can come back
    // to it.
    EXPECT_TRUE(Open(tips->node_whetherToBuyThemes));
    EXPECT_TRUE(Open(tips->node_addDiamonds));
    EXPECT_EQ(root->GetNumberOfDiamonds(), 30);
    EXPECT_FALSE(root->GetThemePurchased("garden"));
    // A refused buy has to leave no trace: the balance, the purchase and the messages are each
    // checked.
    EXPECT_TRUE(messages.empty());
    // The offer's cancel leaves the buy dialog; the buy dialog's closes the layer.
    Press(tips->node_addDiamonds, "btn_close");
    EXPECT_FALSE(Open(tips->node_addDiamonds));
    EXPECT_TRUE(Open(tips->node_whetherToBuyThemes));
    Press(tips->node_whetherToBuyThemes, "btn_close");
    EXPECT_FALSE(Layer()->ActiveSelf());

    // Price 30 against 30: bought, the balance 0, the page told, the layer closed.
    auto theme = Theme(30);
    tips->ShowWhetherToBuyThemes(theme);
    Press(tips->node_whetherToBuyThemes, "btn_buy");
    EXPECT_EQ(root->GetNumberOfDiamonds(), 0);
    EXPECT_TRUE(root->GetThemePurchased("garden"));
    // The full list is compared, so a second message or one of another kind would fail too.
    ASSERT_EQ(messages, (std::vector<MethodName>{MethodName::UpdateAlonePanel}));
    ASSERT_EQ(lastArgs.size(), 1u);
    // Compares pointers: the message must carry the very theme that was bought and not a copy.
    // any_cast throws when the argument has another type.
    EXPECT_EQ(std::any_cast<std::shared_ptr<huegarden::ThemeItem>>(lastArgs[0]), theme);
    EXPECT_FALSE(Layer()->ActiveSelf());
    EXPECT_FALSE(Open(tips->node_whetherToBuyThemes)) << "closing the layer closes its dialogs";
    bool reported = false;
    // Asks count before at, because at throws for records that lack the attribute.
    for (const auto& r : engine::host::Analytics::Records())
        if (r.kind == "event" && r.name == "subject" && r.attributes.count("subject_pay") && r.attributes.at("subject_pay") == "garden")
            reported = true;
    EXPECT_TRUE(reported);
}

TEST_F(TipsDialogs, ACellOfAThemeNotBoughtOffersThatThemeForItsPrice) {
    auto album = std::make_shared<huegarden::Album>(huegarden::AlbumType::Themes, "Themes", "themes", false, engine::DateTime{});
    auto theme = Theme(45);
    // The theme is put into its album, and the album into the root's dictionary, before the click,
    // as in a loaded catalog.
    album->Dict_ThemeItem[theme->themeName] = theme;
    root->GetAlbumDict()["Themes"] = album;
    auto picture = std::make_shared<huegarden::TextureItem>("Themes", "g", "rose", false, 0, false, false, false);
    // A bare pointer that owns nothing; theme has to live for as long as the picture uses it. The
    // message checked at the end carries the shared pointer again.
    picture->ThisTheme = theme.get();
    picture->TextureItemClick();
    ASSERT_TRUE(Open(tips->node_whetherToBuyThemes));
    EXPECT_EQ(TextOf(tips->node_whetherToBuyThemes, "node_price"), "45");
    // Set only after the dialog is open, so the buy has to go by the balance at the moment of the
    // press.
    SetDiamonds(45);
    Press(tips->node_whetherToBuyThemes, "btn_buy");
    EXPECT_TRUE(root->GetThemePurchased("garden"));
    ASSERT_EQ(lastArgs.size(), 1u);
    EXPECT_EQ(std::any_cast<std::shared_ptr<huegarden::ThemeItem>>(lastArgs[0]), theme);
}

TEST_F(TipsDialogs, ABoughtPictureIsUnlockedAndWithIsPlayLeavesTheCompletionScreenForTheBoard) {
    auto picture = std::make_shared<huegarden::TextureItem>("Animals", "animals", "cat", true, 40, false, false, false);
    picture->textureInfo = std::make_shared<huegarden::TextureInfo>();
    // One diamond short of the price of 40: the offer opens and the picture stays locked.
    SetDiamonds(39);
    tips->ShowWhetherToBuyTextureItem(picture, true);
    EXPECT_EQ(TextOf(tips->node_whetherToBuyTextureItem, "node_price"), "40");
    Press(tips->node_whetherToBuyTextureItem, "btn_buy");
    EXPECT_TRUE(Open(tips->node_addDiamonds));
    EXPECT_TRUE(picture->GetIsLock());

    // Closes the buy dialog and the offer together, so the second attempt starts from an empty
    // layer.
    tips->Close();
    SetDiamonds(40);
    tips->ShowWhetherToBuyTextureItem(picture, true);
    Press(tips->node_whetherToBuyTextureItem, "btn_buy");
    EXPECT_EQ(root->GetNumberOfDiamonds(), 0);
    EXPECT_FALSE(picture->GetIsLock());
    // The order counts: the top bar shows the new balance, the completion screen is left, and only
    // then does the board open. The true passed above as isPlay asks for the last two.
    EXPECT_EQ(messages, (std::vector<MethodName>{MethodName::UpdateTapBarTopUI, MethodName::CompletedPanelGoBack,
                                                 MethodName::PlayGame}));
    EXPECT_FALSE(Layer()->ActiveSelf());
}

// Each kind of video has its own daily count, 5 for diamonds and 10 for hints. The cases stand
// just below and exactly at the limit, where an off-by-one would show.
TEST_F(TipsDialogs, TheVideoOffersShowTodaysCountAndCannotBePressedAtTheLimit) {
    struct Case {
        const char* what;
        bool diamonds;
        int watched;
        bool pressable;
    };
    const Case cases[] = {
        {"diamonds, none yet", true, 0, true},  {"diamonds, 4 of 5", true, 4, true},  {"diamonds, 5 of 5", true, 5, false},
        {"hints, 9 of 10", false, 9, true},     {"hints, 10 of 10", false, 10, false},
    };
    for (const Case& c : cases) {
        // Closes what the turn before left open, such as a dialog still showing its old count.
        tips->Close();
        ads->Poll();
        const engine::Ref<GameObject>& node = c.diamonds ? tips->node_addDiamonds : tips->node_addProps;
        if (c.diamonds) root->SetAddDiamondsCount(c.watched);
        else root->SetAddPropsCount(c.watched);
        if (c.diamonds) tips->ShowAddDiamonds();
        else tips->ShowAddProps();
        const char* key = c.diamonds ? TipsPanel::kAddDiamondsKey : TipsPanel::kAddPropsKey;
        // Checks the sentence as the localization gives it for this count, for instance with 4
        // filled in.
        EXPECT_NE(TextOf(node, "text_description").find(TipsPanel::FormatCount(root->GetLocalizationContent(key), c.watched)),
                  std::string::npos)
            << c.what;
        // Checks the plain digits as well, such as "4/5" or "9/10", so the test does not rest on
        // the formatter alone.
        EXPECT_NE(TextOf(node, "text_description").find(std::to_string(c.watched) + (c.diamonds ? "/5" : "/10")),
                  std::string::npos)
            << c.what;
        EXPECT_EQ(ButtonOf(node, "btn_watch")->Interactable(), c.pressable) << c.what;
        const auto purpose = c.diamonds ? ShowRewardVideoEventsName::AddDiamonds : ShowRewardVideoEventsName::AddPromptProps;
        if (c.pressable) {
            Press(node, "btn_watch");
            // The press must have started a request for this very purpose; diamonds and hints are
            // told apart by it.
            EXPECT_TRUE(root->IsRewardPending(purpose)) << c.what;
            // Ends the request as a failed load, so that it does not stay open into the next case.
            root->RewardVideoFailsToLoad(tesselka::ToString(purpose));
        }
    }
    // A new day counts from 0 again.
    root->SetAddDiamondsCount(5);
    // The count of 5 belongs to the day before; once the clock is on 11 May it no longer holds.
    hgtest::SetNow(2024, 5, 11, 9);
    tips->Close();
    tips->ShowAddDiamonds();
    EXPECT_TRUE(ButtonOf(tips->node_addDiamonds, "btn_watch")->Interactable());
    EXPECT_NE(TextOf(tips->node_addDiamonds, "text_description").find("0/5"), std::string::npos);
}

TEST_F(TipsDialogs, AWatchedVideoPaysAndClosesEveryOpenDialog) {
    Settings::SetString("host.ads.reward", "reward");
    tips->ShowWhetherToBuyThemes(Theme(100));
    // Opened over the buy dialog, so that two dialogs are open when the reward comes and both have
    // to go.
    tips->ShowAddDiamonds();
    Frames(1);  // the layer's first active frame: it listens for the close
    Press(tips->node_addDiamonds, "btn_watch");
    Frames(3);
    // One watched video pays 20 diamonds and adds one to the day's count.
    EXPECT_EQ(root->GetNumberOfDiamonds(), 20);
    EXPECT_EQ(root->GetAddDiamondsCount(), 1);
    EXPECT_FALSE(Layer()->ActiveSelf());
    EXPECT_FALSE(Open(tips->node_whetherToBuyThemes));
    EXPECT_FALSE(Open(tips->node_addDiamonds));
}

TEST_F(TipsDialogs, TheCompletionRewardPays50OrThroughTheVideo100NotBoth) {
    struct Case {
        ShowRewardVideoEventsName purpose;
        bool video;
        int diamonds;
        std::vector<MethodName> messages;
    };
    // The plain button pays 50 for either purpose, and only the finished game also sends the jump
    // to the completed panel. The third case takes the video instead, for 100.
    const Case cases[] = {
        {ShowRewardVideoEventsName::AddDiamondsWithActivityPuzzleCompleted, false, 50, {MethodName::UpdateTapBarTopUI}},
        {ShowRewardVideoEventsName::AddDiamondsWithGameCompleted, false, 50,
         {MethodName::UpdateTapBarTopUI, MethodName::GamePanelJumpsToCompletedPanel}},
        {ShowRewardVideoEventsName::AddDiamondsWithActivityPuzzleCompleted, true, 100, {MethodName::UpdateTapBarTopUI}},
    };
    Settings::SetString("host.ads.reward", "reward");
    for (const Case& c : cases) {
        SetDiamonds(0);
        // Cleared after SetDiamonds, so that the list holds only what the dialog itself causes.
        messages.clear();
        tips->ShowColoringCompleted(c.purpose);
        Frames(1);
        Press(tips->node_coloringCompleted, c.video ? "btn_doubleReceipt" : "btn_receive");
        Frames(3);
        // An exact balance: 150 would mean that the plain and the doubled reward were both paid.
        EXPECT_EQ(root->GetNumberOfDiamonds(), c.diamonds) << tesselka::ToString(c.purpose) << " video " << c.video;
        EXPECT_EQ(messages, c.messages) << tesselka::ToString(c.purpose) << " video " << c.video;
        EXPECT_FALSE(Layer()->ActiveSelf());
    }
}

TEST_F(TipsDialogs, TheVideoUnavailableNoticeClosesItselfOrForTheSignInTheWholeLayer) {
    // Makes the videos fail, which brings up the notice in place of a reward.
    Settings::SetString("host.ads.reward", "fail");
    // A diamond video that cannot play: the notice over the offer, which stays.
    tips->ShowAddDiamonds();
    Press(tips->node_addDiamonds, "btn_watch");
    Frames(3);
    ASSERT_TRUE(Open(tips->node_rewardVideoFailsToLoad_normal));
    EXPECT_TRUE(Open(tips->node_addDiamonds));
    Press(tips->node_rewardVideoFailsToLoad_normal, "btn_close");
    EXPECT_FALSE(Open(tips->node_rewardVideoFailsToLoad_normal));
    EXPECT_TRUE(Open(tips->node_addDiamonds));
    EXPECT_TRUE(Layer()->ActiveSelf());

    // The doubled sign-in reward: the notice's close ends the whole layer.
    root->ShowRewardVideo(ShowRewardVideoEventsName::DoubleSignIn);
    Frames(3);
    ASSERT_TRUE(Open(tips->node_rewardVideoFailsToLoad_normal));
    Press(tips->node_rewardVideoFailsToLoad_normal, "btn_close");
    EXPECT_FALSE(Layer()->ActiveSelf());
    EXPECT_FALSE(Open(tips->node_addDiamonds));
    EXPECT_EQ(root->GetNumberOfDiamonds(), 0);
}

TEST_F(TipsDialogs, TheConfirmationsAndTheTomorrowNoticeSendTheirMessageAndClose) {
    // Holds pointers to members, the function that shows a dialog and the field with its node, so
    // one loop can run the same steps for all three dialogs.
    struct Case {
        void (TipsPanel::*show)();
        engine::Ref<GameObject> TipsPanel::*node;
        const char* button;
        MethodName message;
    };
    const Case cases[] = {
        {&TipsPanel::ShowDeleteSelectedHistorical, &TipsPanel::node_deleteSelectedHistorical, "btn_delete",
         MethodName::HistoricalObject_Delete},
        {&TipsPanel::ShowReplaySelectedHistorical, &TipsPanel::node_replaySelectedHistorical, "btn_replay",
         MethodName::HistoricalObject_Replay},
        {&TipsPanel::ShowNextPuzzleOpensTomorrow, &TipsPanel::node_nextPuzzleOpensTomorrow, "btn_goBack",
         MethodName::CompletedPanelGoBack},
    };
    for (const Case& c : cases) {
        messages.clear();
        (tips->*c.show)();
        EXPECT_TRUE(Open(tips->*c.node)) << c.button;
        Press(tips->*c.node, c.button);
        // The layer is closed already, but Press still reaches the listeners. Two presses must
        // give two messages; a button bound twice would give four.
        Press(tips->*c.node, c.button);  // bound once, however often opened
        EXPECT_EQ(messages, (std::vector<MethodName>{c.message, c.message})) << c.button;
        EXPECT_FALSE(Layer()->ActiveSelf()) << c.button;
        // Opened again: still one listener.
        messages.clear();
        (tips->*c.show)();
        (tips->*c.show)();
        Press(tips->*c.node, c.button);
        // Shown twice in a row and pressed once: a listener added on each show would send more
        // than one message.
        EXPECT_EQ(messages.size(), 1u) << c.button;
    }
    // The cancel buttons send nothing.
    messages.clear();
    tips->ShowDeleteSelectedHistorical();
    Press(tips->node_deleteSelectedHistorical, "btn_cancel");
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(Layer()->ActiveSelf());
}

TEST_F(TipsDialogs, TheSaveResultShowsTheTextOfItsOutcome) {
    // Success comes a second time after the failure, so a text left on from the turn before would
    // be caught.
    for (bool isError : {false, true, false}) {
        tips->ShowSavePicture(isError);
        EXPECT_EQ(tips->node_savePicture->transform().Find("text_success")->gameObject().ActiveSelf(), !isError);
        EXPECT_EQ(tips->node_savePicture->transform().Find("text_fail")->gameObject().ActiveSelf(), isError);
    }
    Press(tips->node_savePicture, "btn_ok");
    EXPECT_FALSE(Layer()->ActiveSelf());
}

TEST_F(TipsDialogs, TheLayerDrawsAboveItsSiblingsAndListensOnlyFromItsFirstActiveFrame) {
    {
        // The capture lives in its own block, so it ends before the dialog is shown.
        testsupport::LogCapture log(engine::LogType::Error);
        root->SendEvent(MethodName::TipsPanelClose);
        // The layer has not been active yet, so nobody listens for the close and the root logs it
        // as unregistered.
        EXPECT_TRUE(log.Contains("unregistered:TipsPanelClose"));
    }
    tips->ShowSavePicture(false);
    const engine::Transform* canvas = tips->transform().Parent();
    // Later siblings are drawn over earlier ones, so to be on top the layer must be the canvas's
    // last child.
    EXPECT_EQ(canvas->GetChild(canvas->ChildCount() - 1), &tips->transform());
    // The frame in which the layer first runs and registers for the close; without it the message
    // below would find no listener again.
    Frames(1);
    root->SendEvent(MethodName::TipsPanelClose);
    EXPECT_FALSE(Layer()->ActiveSelf());
}

TEST_F(TipsDialogs, AnyLinkOfThePrivacyNoticeOpensThePrivacyPage) {
    std::vector<std::string> opened;
    // Records the address, the last argument of the browser command, and returns true as if a
    // browser had started. The lambda refers to the local list, so the launcher is put back before
    // the test ends.
    engine::host::SystemBrowser::SetLauncherForTesting([&opened](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    tips->ShowPrivacyPolicy();
    auto* text = tips->node_privacyPolicy->transform().Find("text_description")->gameObject().GetComponent<engine::ui::LinkText>();
    ASSERT_NE(text, nullptr);
    // The text is fitted to its box in all languages but zh-CN.
    EXPECT_EQ(text->ResizeTextForBestFit(), root->GetCurrentSystemLanguage() != "zh-CN");
    auto* web = root->GetWebPanel()->GetComponent<huegarden::WebPanel>();
    // Three different names, one of them made up: the page that opens must not depend on which
    // link was pressed.
    for (const char* link : {"privacy", "terms", "anything"}) {
        text->OnLinkClicked().Invoke(link);
        ASSERT_NE(web->CurrentWebView(), nullptr) << link;
        const std::string address = web->CurrentWebView()->Address();
        // Compares only the end of the address, so the test holds whatever host comes before the
        // path.
        EXPECT_EQ(address.substr(address.size() - std::string(huegarden::WebPanel::kPrivacyPath).size()),
                  huegarden::WebPanel::kPrivacyPath)
            << link;
        Frames(3);
    }
    // Without this check an empty list would pass the loop below with nothing tested.
    ASSERT_FALSE(opened.empty());
    for (const std::string& address : opened) EXPECT_NE(address.find("/PrivacyPolicy.html"), std::string::npos) << address;
    // Shown again the notice has the one listener still.
    tips->ShowPrivacyPolicy();
    EXPECT_EQ(text->OnLinkClicked().ListenerCount(), 1);
    engine::host::SystemBrowser::SetLauncherForTesting(nullptr);
}

}  // namespace
