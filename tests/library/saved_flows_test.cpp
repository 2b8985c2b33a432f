// Opening works from the my works and photos pages, in the library scene's
// menu: what reaches the root object for each tile and sheet answer, the
// statics written, the interstitials asked for, the lock; a second tap
// while a sheet is open; the creation window's new photo; and saved works
// that cannot be read.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/RectTransform.h"
#include "src/core/services/MainMenuState.h"
#include "src/library/BigPreview.h"
#include "src/library/CreationWindow.h"
#include "src/library/MainMenu.h"
#include "src/library/MyPhotosWindow.h"
#include "src/library/NewLibraryWindow.h"
#include "src/library/NewMyWorksWindow.h"
#include "src/ui/WindowTemplateLoader.h"
#include "tests/library/library_fakes.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace tesselka;
using namespace librarytest;

// Taps tiles on the real menu's two saved pages and reads from a fake service object what came of
// it. A test fills the services, shows the pages so that their rows exist, clicks a tile and then
// answers the sheet by hand. What was opened, which sheets were asked for and how many
// interstitials ran are read back from the services, and the page to return to from the
// MainMenuState statics. Those statics outlive a case, so they are given known values before each
// tap in the table test.
class SavedFlowsTest : public testsupport::RuntimeTest {
protected:
    SavedFlowsTest() : m_scope(services) {
        services.answerAtOnce = glm::ivec2(4, 4);
        // A static flag shared by every test in the process, so it is cleared here before the menu
        // is opened and again in the destructor.
        MainMenu::FirstOpen = false;
        // The creation window as a bare window: the test plays its part.
        engine::Templates::Register(WindowTemplateLoader::kCreationWindow, [](engine::GameObject* parent) {
            engine::GameObject* root = engine::ui::CreateUiObject(WindowTemplateLoader::kCreationWindow, parent, false);
            engine::ui::RectTransform::Of(*root)->SetAnchors({0, 0}, {1, 1});
            root->AddComponentWith<CreationWindow>([](CreationWindow& w) { w.m_openStyle = WindowOpenStyle::None; });
            return root;
        });
        engine::GameObject::Create("WindowTemplateLoader")->AddComponentWith<WindowTemplateLoader>(
            [](WindowTemplateLoader& loader) { loader.windows = {WindowTemplateLoader::kCreationWindow}; });
        BuildMenuScene({ImageTheme::Animal});
        menu = dynamic_cast<MainMenu*>(WindowManager::Instance()->OpenMainMenu());
        works = dynamic_cast<NewMyWorksWindow*>(menu->m_myWorksWindow.Get());
        photos = dynamic_cast<MyPhotosWindow*>(menu->m_photosWindow.Get());
    }
    ~SavedFlowsTest() override { MainMenu::FirstOpen = false; }

    // A saved work under its own identifier, known to the test by name.
    void Give(const std::string& name, const ImageInfo& picture) {
        auto work = Work(picture, false);
        // The work makes its own identifier, which the test cannot choose, so ids maps the test's
        // name to it.
        const std::string saveId = work->Id();
        ids[name] = saveId;
        services.works[saveId] = work;
        services.saves.push_back(saveId);
        // The list runs newest first, so the first work given for a picture is its latest and
        // later ones must not replace it. With "a" and then "b" given for the cat picture,
        // lastSave keeps the identifier of "a".
        if (picture.Id && !services.lastSave.contains(*picture.Id)) services.lastSave[*picture.Id] = saveId;
    }
    // A photo's picture has an identifier and a source but no Url, unlike the catalog pictures
    // made by Picture.
    static ImageInfo PhotoPicture(const std::string& id) {
        ImageInfo picture(id, "camera");
        return picture;
    }
    // The page shown by the menu, filled.
    void ShowPage(MainMenuPage page) {
        // Init alone does not fill the rows; the frames after it do. A tile looked up before they
        // have run would come back null.
        menu->Init(page);
        Frames(3);
    }
    // Takes a name passed to Give, or a raw identifier if the name is unknown. Hidden rows and
    // tiles are passed over, so null means that the work is not on show, which the delete check
    // relies on.
    MyWorkPreview* WorkTile(const std::string& name) {
        const std::string saveId = ids.contains(name) ? ids.at(name) : name;
        for (const auto& row : works->Rows()) {
            if (!row || !row->gameObject().ActiveSelf()) continue;
            for (const auto& tile : row->m_previews) {
                if (tile && tile->gameObject().ActiveSelf() && tile->SaveId() == saveId) return tile.Get();
            }
        }
        return nullptr;
    }
    // An empty id finds the new-photo tile. A tile that has no id at all does not match it,
    // because an empty optional differs from an empty string.
    PhotoPreview* PhotoTile(const std::string& photoId) {
        for (const auto& row : photos->Rows()) {
            if (!row || !row->gameObject().ActiveSelf()) continue;
            for (const auto& tile : row->m_previews) {
                if (tile && tile->gameObject().ActiveSelf() && tile->PhotoId() == photoId) return tile.Get();
            }
        }
        return nullptr;
    }
    // The preview is reached through the my works page but is also checked after taps on photos,
    // so this holds only while both pages share one BigPreview.
    bool PreviewShown() const {
        BigPreview* preview = works->m_bigPreview.Get();
        return preview && preview->gameObject().ActiveSelf();
    }
    // Values that no case in the table produces, so a static left alone can be told from one that
    // was written.
    static void ResetStatics() {
        MainMenuState::LastPage = MainMenuPage::Library;
        MainMenuState::ImageId = "earlier picture";
        MainMenuState::WorkId = "earlier work";
    }

    FakeServices services;
    std::map<std::string, std::string> ids;
    MainMenu* menu = nullptr;
    NewMyWorksWindow* works = nullptr;
    MyPhotosWindow* photos = nullptr;

private:
    // Declared after services, so it is constructed once they exist and goes before they do.
    ServicesScope m_scope;
};

TEST_F(SavedFlowsTest, WhatATapHandsTheRootObjectByPageTileAndChoice) {
    Give("w-cat", Picture("cat"));
    Give("w-p2", PhotoPicture("p2"));
    services.photos = {{"p1", PhotoSource::Selfie}, {"p2", PhotoSource::Camera}};
    // Each page is shown once to get its rows. The cases then tap tiles of either page without
    // showing it again, so the photos tiles are tapped although my works was shown last.
    ShowPage(MainMenuPage::Photos);
    ShowPage(MainMenuPage::MyWorks);
    ASSERT_NE(works, nullptr);
    ASSERT_NE(photos, nullptr);

    enum class Tap { Work, NewPhotoTile, PhotoWithoutWork, PhotoWithWork };
    struct Case {
        const char* name;
        Tap tap;
        // Empty only when no sheet is expected. It is dereferenced whenever sheet is set, so a row
        // with a sheet must also have a choice.
        std::optional<ActionSheetResult> choice;
        const char* sheet;             // the sheet shown, none for the creation window
        bool continues;                // a saved work is handed over, not a picture
        ImageOpenType openType;
        MainMenuPage page;             // the page to come back to
        std::string pictureId;         // the picture or the work's picture
        // Left empty for a catalog picture, whose Url is compared instead. Rows that continue a
        // work do not read it.
        std::string pictureSource;     // of a picture handed over
        int interstitials;
    };
    // The answer New gives Reopened when the picture already has a work and New when it has none:
    // p2 has the work w-p2 and is reopened, while p1 has no work and is opened as new. The taps on
    // my works expect one interstitial, those on photos none.
    const Case cases[] = {
        {"my works, New", Tap::Work, ActionSheetResult::New, "saved work", false, ImageOpenType::Reopened,
         MainMenuPage::MyWorks, "cat", "", 1},
        {"my works, Continue", Tap::Work, ActionSheetResult::Continue, "saved work", true, ImageOpenType::Continued,
         MainMenuPage::MyWorks, "cat", "", 1},
        {"photos, new-photo tile", Tap::NewPhotoTile, std::nullopt, nullptr, false, ImageOpenType::New,
         MainMenuPage::Photos, "made", "camera", 0},
        {"photos, no work, New", Tap::PhotoWithoutWork, ActionSheetResult::New, "empty photo", false,
         ImageOpenType::New, MainMenuPage::Photos, "p1", "selfie", 0},
        {"photos, with work, New", Tap::PhotoWithWork, ActionSheetResult::New, "saved work", false,
         ImageOpenType::Reopened, MainMenuPage::Photos, "p2", "camera", 0},
        {"photos, with work, Continue", Tap::PhotoWithWork, ActionSheetResult::Continue, "saved work", true,
         ImageOpenType::Continued, MainMenuPage::Photos, "p2", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake keeps adding to its records, and each case expects exactly one opening and at
        // most one sheet, so they are emptied before the tap.
        services.opened.clear();
        services.interstitials = 0;
        services.sheetKinds.clear();
        ResetStatics();
        // The two pages are different classes, so one side is cast to their shared base for the
        // conditional to have a type.
        SavedListPage* page = c.tap == Tap::Work ? static_cast<SavedListPage*>(works) : photos;

        switch (c.tap) {
            case Tap::Work: ASSERT_NE(WorkTile("w-cat"), nullptr); WorkTile("w-cat")->Click(); break;
            case Tap::NewPhotoTile: ASSERT_NE(PhotoTile(""), nullptr); PhotoTile("")->Click(); break;
            case Tap::PhotoWithoutWork: ASSERT_NE(PhotoTile("p1"), nullptr); PhotoTile("p1")->Click(); break;
            case Tap::PhotoWithWork: ASSERT_NE(PhotoTile("p2"), nullptr); PhotoTile("p2")->Click(); break;
        }
        if (c.sheet) {
            ASSERT_EQ(services.sheetKinds, std::vector<std::string>{c.sheet});
            EXPECT_TRUE(page->Locked()) << "while the sheet is open";
            EXPECT_TRUE(PreviewShown());
            // Nothing is opened by the tap itself; the flow goes on only from this answer.
            ASSERT_TRUE(services.AnswerSheet(*c.choice));
        } else {
            EXPECT_TRUE(services.sheetKinds.empty());
            ASSERT_TRUE(menu->isOpenCamera);
            // The last entry of the opened windows is the topmost one.
            auto* creation = dynamic_cast<CreationWindow*>(WindowManager::Instance()->OpenedWindows().back());
            ASSERT_NE(creation, nullptr) << "the creation window is open on top";
            ASSERT_TRUE(creation->OnCreate);
            // Stands in for the user making a photo. The handler was set by the page that opened
            // the window, and its photo must come out as a picture with the id "made" and the
            // source "camera".
            creation->OnCreate(PhotoInfo("made", PhotoSource::Camera));
        }

        ASSERT_EQ(services.opened.size(), 1u);
        const FakeServices::Opened& opened = services.opened.front();
        EXPECT_EQ(opened.openType, c.openType);
        EXPECT_FALSE(opened.badHandler) << "these pages pass no failure handler";
        EXPECT_EQ(services.interstitials, c.interstitials);
        if (c.continues) {
            ASSERT_NE(opened.work, nullptr);
            EXPECT_EQ(opened.work->GetImageInfo()->Id, c.pictureId);
            // A continue writes the statics itself.
            EXPECT_EQ(MainMenuState::LastPage, c.page);
            EXPECT_EQ(MainMenuState::ImageId, c.pictureId);
            // Compared with the work that was handed over, which shows that "earlier work" was
            // replaced.
            EXPECT_EQ(MainMenuState::WorkId, opened.work->Id());
        } else {
            ASSERT_NE(opened.picture, nullptr);
            EXPECT_EQ(opened.picture->Id, c.pictureId);
            EXPECT_EQ(opened.page, c.page);
            if (!c.pictureSource.empty()) {
                EXPECT_EQ(opened.picture->Source, c.pictureSource);
                EXPECT_FALSE(opened.picture->Url) << "a photo is read from the downloads, not the server";
            } else {
                EXPECT_EQ(opened.picture->Url, Picture(c.pictureId).Url) << "the picture as stored in the work";
            }
            // Here the page travels with the call, in opened.page, and the static is still the
            // value set by ResetStatics.
            EXPECT_EQ(MainMenuState::WorkId, "earlier work") << "StartWorkbook writes the statics of a new picture";
        }
        if (c.sheet) {
            EXPECT_FALSE(page->Locked()) << "the sheet's answer frees the page";
        }
        // The lock is not checked after the creation window, so it is lifted here. The next case
        // taps the same photos page, and a locked page would ignore that tap.
        page->SetLock(false);
    }
}

TEST_F(SavedFlowsTest, ASecondTapWhileASheetIsOpenIsIgnored) {
    Give("w1", Picture("cat"));
    Give("w2", Picture("owl"));
    services.photos = {{"p1", PhotoSource::Album}, {"p2", PhotoSource::Album}};
    ShowPage(MainMenuPage::Photos);
    ShowPage(MainMenuPage::MyWorks);

    WorkTile("w1")->Click();
    WorkTile("w2")->Click();
    // Counts the sheets still waiting for an answer. An answered sheet leaves the list, which is
    // why the photos half below expects one again and not two.
    EXPECT_EQ(services.sheets.size(), 1u);
    ASSERT_TRUE(services.AnswerSheet(ActionSheetResult::Cancel));
    EXPECT_FALSE(works->Locked());
    EXPECT_FALSE(PreviewShown());

    PhotoTile("p1")->Click();
    PhotoTile("p2")->Click();
    // The new-photo tile asks for no sheet, so the sheet count cannot show whether this tap was
    // ignored. The topmost window is checked for that.
    PhotoTile("")->Click();
    EXPECT_EQ(services.sheets.size(), 1u);
    EXPECT_EQ(WindowManager::Instance()->OpenedWindows().back(), static_cast<BaseWindow*>(menu))
        << "no creation window over the sheet";
    ASSERT_TRUE(services.AnswerSheet(ActionSheetResult::Cancel));
    EXPECT_FALSE(photos->Locked());
    EXPECT_TRUE(services.opened.empty());
}

// A double tap on the new-photo tile opens the creation window once, so
// one back key closes it and the next goes back to the library.
TEST_F(SavedFlowsTest, TheNewPhotoTileTappedTwiceOpensTheCreationWindowOnce) {
    // Needed for the queued Escape keys below. It is undone by Reset on the last line, which an
    // ASSERT that fails in between would skip, so this test uses only EXPECT.
    engine::Input::Install(Rt());
    ShowPage(MainMenuPage::Photos);
    const auto creationWindows = [] {
        int count = 0;
        // The comparison adds 1 for a creation window and 0 for another window.
        for (BaseWindow* open : WindowManager::Instance()->OpenedWindows()) count += dynamic_cast<CreationWindow*>(open) != nullptr;
        return count;
    };
    PhotoTile("")->Click();
    PhotoTile("")->Click();
    EXPECT_EQ(creationWindows(), 1);
    EXPECT_EQ(services.opened.size(), 0u);

    // The key goes down and up in separate frames, so that the next call counts as a fresh press
    // and not as a key still held.
    const auto pressBack = [this] {
        engine::Input::QueueKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::QueueKey(engine::KeyCode::Escape, false);
        Frames(1);
    };
    pressBack();
    EXPECT_EQ(creationWindows(), 0);
    EXPECT_EQ(WindowManager::Instance()->OpenedWindows().back(), static_cast<BaseWindow*>(menu));
    pressBack();
    EXPECT_EQ(menu->CurrentWindow(), static_cast<BaseWindow*>(menu->m_newLibraryWindow.Get()))
        << "the second back leaves the photos page";

    // Closed, the tile opens it again.
    ShowPage(MainMenuPage::Photos);
    PhotoTile("")->Click();
    EXPECT_EQ(creationWindows(), 1);
    engine::Input::Reset();
}

// A work whose record is missing or cannot be read opens nothing and
// leaves its page free; it can still be deleted.
TEST_F(SavedFlowsTest, AnUnreadableWorkOpensNothingAndFreesThePage) {
    Give("w-gone", Picture("cat"));
    // Only the record goes. The identifier stays in the list of saves, so the page still has a
    // tile for it to tap.
    services.works.erase(ids["w-gone"]);
    Give("w-p1", PhotoPicture("p1"));
    services.photos = {{"p1", PhotoSource::Camera}};
    ShowPage(MainMenuPage::Photos);
    ShowPage(MainMenuPage::MyWorks);

    struct Case {
        const char* name;
        bool photo;
        ActionSheetResult choice;
    };
    // The photos case comes last because it removes the record of w-p1 for good.
    for (const Case& c : {Case{"my works, New", false, ActionSheetResult::New},
                          Case{"my works, Continue", false, ActionSheetResult::Continue},
                          Case{"photos, Continue", true, ActionSheetResult::Continue}}) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a warning logged by an earlier case cannot satisfy the
        // check below.
        testsupport::LogCapture log(engine::LogType::Warning);
        services.interstitials = 0;
        if (c.photo) {
            PhotoTile("p1")->Click();
            // The record goes while the sheet is open.
            services.works.erase(ids["w-p1"]);
        } else {
            ASSERT_NE(WorkTile("w-gone"), nullptr);
            WorkTile("w-gone")->Click();
        }
        ASSERT_TRUE(PreviewShown());
        ASSERT_TRUE(services.AnswerSheet(c.choice));
        // The list of openings is not cleared between cases, so one opening in an earlier case
        // would fail the later ones too.
        EXPECT_TRUE(services.opened.empty()) << "no workbook for a work that cannot be read";
        EXPECT_EQ(services.interstitials, 0);
        EXPECT_FALSE(c.photo ? photos->Locked() : works->Locked());
        EXPECT_FALSE(PreviewShown());
        EXPECT_TRUE(log.Contains("cannot be read")) << "logged";
    }

    WorkTile("w-gone")->Click();
    ASSERT_TRUE(services.AnswerSheet(ActionSheetResult::Delete));
    ASSERT_TRUE(services.AnswerDelete(true));
    // The identifier is enough to delete by, as there is no record behind it.
    EXPECT_EQ(services.deleted, std::vector<std::string>{ids["w-gone"]});
    // The tile leaves when the page is rebuilt, which takes frames after the answer.
    Frames(2);
    EXPECT_EQ(WorkTile("w-gone"), nullptr);
}

}  // namespace
