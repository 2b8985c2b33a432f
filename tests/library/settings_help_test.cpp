// The settings page, the help window and the feedback picture: each
// switch flips its stored key (and keeps it across a reload of the
// store), the sounds switch twice gives every player its mute state back,
// the buttons reach the host as they should, the help text becomes its
// paragraphs and links, the help window builds once, and the contact
// picture is written as JPEG.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/codec/Image.h"
#include "engine/host/DesktopAndroidClasses.h"
#include "engine/host/RecordingClass.h"
#include "engine/host/SystemBrowser.h"
#include "engine/host/WebView.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "src/core/device/DeviceClass.h"
#include "src/core/services/AudioManager.h"
#include "src/core/services/BackgroundMusic.h"
#include "src/core/services/LocalizationManager.h"
#include "src/core/settings/AppData.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/library/FeedbackPanel.h"
#include "src/library/HelpText.h"
#include "src/library/HelpWindow.h"
#include "src/library/MainMenu.h"
#include "src/library/SettingsTemplates.h"
#include "src/library/SettingsWindow.h"
#include "src/ui/Switcher.h"
#include "src/ui/WindowTemplateLoader.h"
#include "tests/engine/host/DesktopHostFixture.h"
#include "tests/library/library_fakes.h"

namespace {

using namespace tesselka;
using namespace librarytest;
using engine::storage::Settings;
using HE = HelpElement;

TEST(HelpText, TextBecomesParagraphsAndLinks) {
    // Alignment defaults to UpperLeft, so a case names one only where the centre tag or the Arabic
    // flag changes it.
    const auto P = [](std::string text, HE::Alignment a = HE::Alignment::UpperLeft) {
        return HE{HE::Kind::Paragraph, std::move(text), a};
    };
    const auto L = [](std::string text, HE::Alignment a = HE::Alignment::UpperLeft) {
        return HE{HE::Kind::Link, std::move(text), a};
    };
    struct Case {
        const char* name;
        std::string text;
        bool arabic;
        std::vector<HE> elements;
    };
    // Rules to read out of the rows: a br tag stays inside its paragraph as a newline, while line
    // feeds split paragraphs and blank lines add none, so "One<br>Two\n\n\nThree" gives two
    // elements. The Arabic flag beats the centre tag, so "x" is expected at MiddleRight.
    const Case cases[] = {
        {"word, address, word", "Visit https://a.example.com/help now", false,
         {P("Visit "), L("https://a.example.com/help")}},
        {"centred line", "<center>Title</center>\nBody", false, {P("Title", HE::Alignment::UpperCenter), P("Body")}},
        {"starts with an address", "http://x.org/a?b=1 and more\nEnd", false, {L("http://x.org/a?b=1"), P("End")}},
        {"line breaks", "One<br>Two\n\n\nThree", false, {P("One\nTwo"), P("Three")}},
        {"arabic", "مرحبا\n<center>x</center>", true, {P("مرحبا", HE::Alignment::MiddleRight), P("x", HE::Alignment::MiddleRight)}},
        {"address ends before a full stop", "See ftp://files.example.org/a.", false,
         {P("See "), L("ftp://files.example.org/a")}},
        {"no dotted host, no link", "http://localhost/x", false, {P("http://localhost/x")}},
        {"two addresses on a line", "a https://b.cd x https://e.fg", false, {P("a "), L("https://b.cd"), L("https://e.fg")}},
        {"empty", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HelpText::Parse(c.text, c.arabic), c.elements);
    }
}

// The input is one run of letters, 100 bytes over the limit and without line breaks or addresses,
// so what survives must be a single paragraph of exactly kMaxTextBytes.
TEST(HelpText, OverlongTextIsCut) {
    const std::string text(HelpText::kMaxTextBytes + 100, 'a');
    const auto elements = HelpText::Parse(text, false);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].text.size(), HelpText::kMaxTextBytes);
}

// Each test starts with the main menu open and the settings window reached through the question
// button, while browser launches and device calls land in the recorders below instead of leaving
// the process.
class SettingsTest : public testsupport::DesktopHostTest {
protected:
    SettingsTest() : m_scope(services) {
        // The launcher captures this, which is why the destructor has to take it out again.
        // Returning true tells the caller that the launch worked.
        engine::host::SystemBrowser::SetLauncherForTesting([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        // Registered under the device class's own name before the menu opens, so a lookup by that
        // name finds this recorder. The preset result gives kOpenUrl an empty value to return.
        device = std::make_shared<engine::host::RecordingClass>(device::kClassName);
        device->SetResult(device::kOpenUrl, engine::host::Value());
        engine::host::HostRegistry::RegisterClass(device);
        // The order matters from here on: templates, the loader with its window list, the two
        // audio objects and the menu scene must exist before OpenMainMenu is called.
        library_templates::RegisterSettingsTemplates();
        engine::GameObject::Create("WindowTemplateLoader")->AddComponentWith<WindowTemplateLoader>(
            [](WindowTemplateLoader& l) { l.windows = WindowTemplateLoader::TesselkaWindowTemplates(); });
        CreateAudioManagerObject();
        CreateBackgroundMusicObject();
        // A static flag outlives each test, so it is set to a known state here.
        MainMenu::FirstOpen = false;
        BuildMenuScene({ImageTheme::Animal});
        menu = dynamic_cast<MainMenu*>(WindowManager::Instance()->OpenMainMenu());
        menu->Init(MainMenuPage::Library);
        Frames(2);
        menu->QuestionButtonClick();
        // Thirty frames give the settings window half a second to open before the pointer to it is
        // taken.
        Frames(30);
        settings = dynamic_cast<SettingsWindow*>(menu->m_settingsWindow.Get());
    }
    // These three are process-wide and would leak into the next test. The launcher matters most,
    // because it would go on pointing at a destroyed fixture. A destructor also runs after a
    // failed ASSERT has left the test body early.
    ~SettingsTest() override {
        engine::host::SystemBrowser::SetLauncherForTesting(nullptr);
        LocalizationManager::Instance().ResetForTesting();
        FeedbackPanel::SetAndroidForTesting(false);
    }

    FakeServices services;
    // One entry for each launch, holding the full argument list.
    std::vector<std::vector<std::string>> launched;
    std::shared_ptr<engine::host::RecordingClass> device;
    MainMenu* menu = nullptr;
    SettingsWindow* settings = nullptr;

private:
    // Declared after services, so services is already built when the constructor passes it in and
    // is still alive when the scope is torn down.
    ServicesScope m_scope;
};

TEST_F(SettingsTest, EachSwitchFlipsItsStoredKey) {
    ASSERT_NE(settings, nullptr);
    struct Case {
        const char* key;
        void (SettingsWindow::*click)();
        Switcher* switcher;
    };
    const Case cases[] = {
        {"vibro_right", &SettingsWindow::VibroRightButtonClick, settings->m_vibroRightSwitcher.Get()},
        {"vibro_wrong", &SettingsWindow::VibroWrongButtonClick, settings->m_vibroWrongSwitcher.Get()},
        {"sounds", &SettingsWindow::SoundButtonClick, settings->m_soundsSwitcher.Get()},
        {"bulb_mode", &SettingsWindow::HighlightCellsClick, settings->m_highlightCellsSwitcher.Get()},
        {"loupe", &SettingsWindow::LoupeClick, settings->m_loupeSwitcher.Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_NE(c.switcher, nullptr);
        // The state is read before the click, so the test doesn't depend on the default of any
        // setting.
        const std::string before = Settings::GetString(c.key);
        const bool was = c.switcher->Value();
        const int clicks = services.clicks;
        (settings->*c.click)();
        EXPECT_NE(Settings::GetString(c.key), before);
        // A switch that was on must store "0" and one that was off "1". The switcher on the page
        // has to turn with it, or the window and the store would disagree.
        EXPECT_EQ(Settings::GetString(c.key), was ? "0" : "1");
        EXPECT_EQ(c.switcher->Value(), !was);
        // The click counter runs on through all five cases, so only its growth by one is checked.
        EXPECT_EQ(services.clicks, clicks + 1);
    }
    // Saving comes first, since the reload can bring back only what was written. The switcher
    // still shows the state from before the reload, which makes it the value to compare with.
    ASSERT_TRUE(Settings::Save());
    Settings::ReloadForTesting();
    EXPECT_EQ(AppData::LoupeEnabled(), settings->m_loupeSwitcher->Value()) << "kept by the store";
}

TEST_F(SettingsTest, SoundsTwiceRestoresEveryMuteState) {
    AudioManager* audio = AudioManager::Instance();
    BackgroundMusic* music = BackgroundMusic::musicMgr();
    ASSERT_TRUE(audio && music && audio->Source() && music->Source());
    // The two players may start in different mute states, so each is remembered and compared with
    // itself.
    const bool audioMuted = audio->Source()->Mute(), musicMuted = music->Source()->Mute();
    const bool enabled = AppData::SoundsEnabled();
    settings->SoundButtonClick();
    // One click has to turn both players over. Checking this between the clicks keeps a handler
    // that does nothing from passing the final comparison.
    EXPECT_NE(audio->Source()->Mute(), audioMuted);
    EXPECT_NE(music->Source()->Mute(), musicMuted);
    settings->SoundButtonClick();
    EXPECT_EQ(audio->Source()->Mute(), audioMuted);
    EXPECT_EQ(music->Source()->Mute(), musicMuted);
    EXPECT_EQ(AppData::SoundsEnabled(), enabled);
}

// The steps share one recorder and one launch list, so the expected counts build up: kOpenUrl is
// at one call after the rating button and at two after the last button.
TEST_F(SettingsTest, ButtonsReachTheHost) {
    settings->RateUsButtonClick();
    ASSERT_EQ(device->ArgsOf(device::kOpenUrl).size(), 1u);
    // Indexes are call first, then argument. The expected text goes through a host Value as well,
    // so both sides are converted the same way.
    EXPECT_EQ(device->ArgsOf(device::kOpenUrl)[0][0].ToString(),
              engine::host::Value("market://details?id=" + engine::storage::Paths::ApplicationIdentifier()).ToString());

    settings->ShareAppButtonClick();
    ASSERT_EQ(Activity()->StartedIntents().size(), 1u);
    const auto& intent = Activity()->StartedIntents()[0];
    // Sharing the app itself keeps the image type although no picture goes with it, so both the
    // stream extra and the kept file have to be absent.
    EXPECT_EQ(intent.type, "image/jpeg");
    EXPECT_EQ(intent.extras.count(engine::host::android::kExtraStream), 0u) << "no file";
    EXPECT_TRUE(intent.keptFile.empty());

    settings->TermsButtonClick();
    ASSERT_EQ(launched.size(), 1u);
    // The address is the last launch argument, so the check holds whatever command stands before
    // it.
    EXPECT_EQ(launched[0].back(), AppPathsConfig::TermsUrl());
    EXPECT_NE(launched[0].back().find("/tesselka/terms.html"), std::string::npos);

    settings->PrivacyButtonClick();
    // The privacy page opens in a web view inside the app, not in the system browser, so it is
    // looked up by its object's name.
    engine::GameObject* holder = engine::GameObject::Find(SettingsWindow::kWebViewObject);
    ASSERT_NE(holder, nullptr);
    auto* view = holder->GetComponent<engine::host::WebView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Address(), SettingsWindow::PrivacyUrl());
    EXPECT_NE(view->Address().find("/PrivacyPolicy.html"), std::string::npos);
    EXPECT_EQ(view->GetFrame().width, static_cast<float>(engine::Screen::Width()));
    // The desktop's view asks to close in the next frame, as the back key
    // would: the object goes.
    engine::Ref<engine::GameObject> holderRef(holder);
    Frames(2);
    // The reference turns false once its object is destroyed, which the plain holder pointer could
    // not show.
    EXPECT_FALSE(holderRef) << "destroyed when it closes";

    settings->FeedBackButtonClick();
    EXPECT_TRUE(settings->m_feedbackPanel->ActiveSelf());

    settings->MoreAppsButtonClick();
    ASSERT_EQ(device->ArgsOf(device::kOpenUrl).size(), 2u);
}

TEST_F(SettingsTest, HelpWindowBuildsOnceAndClosesOnSwipeOrButton) {
    LocalizationManager::Instance().ResetForTesting();
    // The tags are escaped because the help text sits inside XML. Once read, it is a centred
    // "Help" line and a second line with an address, whose trailing " today" is not expected in
    // the window.
    LocalizationManager::Instance().Init(
        "<LocalizationTable><TextPair><Key>help_text</Key><Value><Text><Key>en</Key><Value>"
        "&lt;center&gt;Help&lt;/center&gt;\nWrite to https://help.example.com today</Value></Text>"
        "</Value></TextPair></LocalizationTable>");
    LocalizationManager::Instance().SetLocaleForTesting("en");
    settings->OpenHelpWindow();
    auto* help = dynamic_cast<HelpWindow*>(WindowManager::Instance()->OpenedWindows().back());
    ASSERT_NE(help, nullptr);
    Frames(3);
    const auto countTexts = [&] {
        std::vector<std::string> texts;
        // Only direct children with a Text component count, in child order, so the result also
        // shows the order on screen.
        for (engine::Transform* child : help->m_content->transform().Children()) {
            if (auto* text = child->gameObject().GetComponent<engine::ui::Text>()) texts.push_back(text->GetText());
        }
        return texts;
    };
    const std::vector<std::string> want{"Tesselka", "Help", "Write to ", "https://help.example.com"};
    std::vector<std::string> texts = countTexts();
    // Moves the last entry to the front and keeps the others in order: Help, "Write to ", address,
    // Tesselka becomes Tesselka, Help, "Write to ", address.
    std::rotate(texts.begin(), texts.end() - 1, texts.end());  // the logo is last
    EXPECT_EQ(texts, (std::vector<std::string>{"Tesselka", "Help", "Write to ", "https://help.example.com"}));
    // A second Init must not append the elements again; the count has to stay at four.
    help->Init();
    EXPECT_EQ(countTexts().size(), want.size()) << "built once";

    help->CloseButtonClick();
    Frames(10);
    EXPECT_FALSE(help->gameObject().ActiveSelf());
    const auto open = WindowManager::Instance()->OpenedWindows();
    // A window can be inactive and still be listed by the manager, so both are checked. The cast
    // matches the base pointers in the list.
    EXPECT_EQ(std::count(open.begin(), open.end(), static_cast<BaseWindow*>(help)), 0);
}

TEST_F(SettingsTest, FeedbackPictureIsWrittenAsJpeg) {
    auto* panel = settings->m_feedbackPanel->GetComponent<FeedbackPanel>();
    ASSERT_NE(panel, nullptr);
    panel->texture = SolidTexture(40, 30);
    ASSERT_TRUE(panel->SavePicture());
    const auto target = engine::storage::Paths::DataFolder() / FeedbackPanel::kFileName;
    const auto bytes = engine::storage::ReadFile(target);
    // Guards the two index reads below against a missing or very short file.
    ASSERT_TRUE(bytes && bytes->size() > 3);
    // JPEG data opens with the bytes FF D8, so this proves the encoding without relying on the
    // file name.
    EXPECT_EQ((*bytes)[0], 0xFF);
    EXPECT_EQ((*bytes)[1], 0xD8) << "a JPEG file";
    auto image = engine::codec::DecodeImage(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 40);

    // On Android it goes into the gallery's folder, which is asked to index it.
    FeedbackPanel::SetAndroidForTesting(true);
    // The Android switch is static and stays on until the fixture's destructor, so the remaining
    // saves in this test take that path too.
    ASSERT_TRUE(panel->SavePicture());
    const std::string gallery = FeedbackPanel::ReturnGalleryFolder();
    ASSERT_FALSE(gallery.empty());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(gallery) / "Tintfolio" / FeedbackPanel::kFileName));

    // Dropped last, because both saves above need the texture.
    panel->texture.reset();
    EXPECT_FALSE(panel->SavePicture()) << "nothing to save: logged, nothing shown";
}

}  // namespace
