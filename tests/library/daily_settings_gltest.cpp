// The daily picture window and the settings page as the player sees them,
// drawn by GL on a set clock: today's slot downloaded (its picture drawn
// grey), the other two waiting, the countdown and the best time; and the
// settings page with its switches as a fresh install has them.

#include <gtest/gtest.h>

#include "engine/host/DeviceInfo.h"
#include "engine/runtime/GameObject.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "src/core/settings/StoredSettingsWrapper.h"
#include "src/library/DailyTemplates.h"
#include "src/library/GetNameScript.h"
#include "src/library/LevelProgressControl.h"
#include "src/library/MainMenu.h"
#include "src/ui/WindowManager.h"
#include "src/ui/WindowTemplateLoader.h"
#include "tests/library/library_fakes.h"
#include "tests/support/library/LibraryGlScene.h"

namespace {

using namespace tesselka;
using namespace librarytest;

// Every picture is the sample butterfly.
class ButterflyServices : public FakeServices {
public:
    std::shared_ptr<engine::Texture2D> butterfly;
    void GetImageAsset(const ImageInfo&, PictureHandler handler) override { handler(butterfly != nullptr, butterfly); }
};

class DailySettingsGlTest : public testsupport::LibraryGlTest {
protected:
    DailySettingsGlTest() : m_scope(services) {
        engine::storage::Settings::SetString(engine::host::DeviceInfo::kLanguageKey, "en_US");
        services.butterfly = testsupport::LoadSamplePicture(testsupport::GeneratedFolder() / "content" / "pictures" /
                                                            "animals" / "butterfly.png");
        services.catalog = std::make_shared<ImagesInfo>();
        for (int i = 0; i < 20; ++i) services.catalog->Add(Picture("b" + std::to_string(i)));
        library_templates::RegisterDailyTemplates();
        engine::GameObject::Create("WindowTemplateLoader")->AddComponentWith<WindowTemplateLoader>(
            [](WindowTemplateLoader& l) { l.windows = WindowTemplateLoader::TesselkaWindowTemplates(); });
        engine::GameObject::Create("LevelProgressControl")->AddComponent<LevelProgressControl>();
        // 12:00 UTC on 5 January 2026 less a few frames: 04:00 at UTC-8.
        testsupport::BuildLibraryMenu({ImageTheme::Animal},
                                      *engine::DateTime::FromParts(2026, 1, 5, 11, 59, 30, engine::DateTimeKind::Utc));
        menu = OpenMenu(MainMenuPage::Library, 4);
    }

    ButterflyServices services;
    MainMenu* menu = nullptr;

private:
    ServicesScope m_scope;
};

TEST_F(DailySettingsGlTest, DailyWindowWithTodaysPictureDownloaded) {
    ASSERT_TRUE(services.butterfly) << "the build generates the sample pictures";
    StoredSettingsWrapper::SetBool("Daily-005-2026", true);
    menu->OpenDailyArt();
    Frames(12);
    GetNameScript* daily = GetNameScript::Instance();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->rolloverTimeText->GetText(), "New Daily Puzzle in 20:00");
    ExpectMatchesReference(Grab(), "daily_window");
}

TEST_F(DailySettingsGlTest, SettingsPageOfAFreshInstall) {
    menu->QuestionButtonClick();
    Frames(30);
    ExpectMatchesReference(Grab(), "settings_page");
}

}  // namespace
