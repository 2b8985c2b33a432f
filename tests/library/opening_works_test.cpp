// Opening pictures from the library and all categories pages: what reaches
// the root object for each tile state and sheet answer, the interstitials
// asked for, the statics written, offline pictures with and without a copy
// on the device, the failure handler of a voxel picture, and saved works
// that cannot be read.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/ui/RectTransform.h"
#include "src/core/services/MainMenuState.h"
#include "src/library/AllCatWindow.h"
#include "src/library/BigPreview.h"
#include "src/library/CategoryManager.h"
#include "src/library/LibraryTemplates.h"
#include "src/library/NewLibraryWindow.h"
#include "tests/library/library_fakes.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace tesselka;
using namespace librarytest;

// Builds the library page and the all categories page over one catalog of three pictures and one
// shared big preview, with FakeServices recording what the pages ask for. A test plants saved
// works or copies, taps a tile, answers the sheet if one opened, and reads the openings, the page
// lock and MainMenuState. The records add up over a test, so one that runs several cases clears
// them in between. MainMenuState is static and outlives a test, so the fixture resets it at both
// ends.
class OpeningWorksTest : public testsupport::RuntimeTest {
protected:
    OpeningWorksTest() : m_scope(services) {
        services.answerAtOnce = glm::ivec2(4, 4);
        ResetStatics();
        engine::GameObject* canvas = engine::ui::CreateUiObject("Canvas");
        engine::ui::RectTransform::Of(*canvas)->SetSizeDelta({1080.0f, 1920.0f});
        Category animals;
        animals.name = ImageTheme::Animal;
        engine::GameObject::Create("CategoryManager")->AddComponent<CategoryManager>()->categories.push_back(animals);
        auto catalog = std::make_shared<ImagesInfo>();
        // The order counts: "cat" comes first, and the last test expects it from
        // Pictures(0).front(). "car" is the voxel picture.
        for (const ImageInfo& p : {Picture("cat"), Picture("owl"), Picture("car", ImageTheme::Animal, true)}) {
            catalog->Add(p);
        }
        BigPreview* preview = library_templates::BuildBigPreview(canvas);
        library = library_templates::BuildLibraryPage(canvas);
        library->m_bigPreview = preview;
        library->Init(catalog);
        allCategories = library_templates::BuildAllCatPage(canvas);
        allCategories->m_bigPreview = preview;
        allCategories->Init(catalog);
        Frames(2);
    }
    ~OpeningWorksTest() override { ResetStatics(); }

    // No opening in these tests writes these values, so a test that finds one unchanged knows the
    // page left that static alone.
    static void ResetStatics() {
        MainMenuState::LastPage = MainMenuPage::Photos;
        MainMenuState::ImageId = "earlier picture";
        MainMenuState::WorkId = "earlier work";
    }
    // Skips empty row slots and tiles that are switched off, since their picture is not on show.
    // Returns null when no active tile has the id.
    static ImagePreview* TileOf(CategoryListPage& page, const std::string& id) {
        for (const auto& row : page.Rows(0)) {
            if (!row) continue;
            for (const auto& tile : row->m_previews) {
                if (tile && tile->gameObject().ActiveSelf() && tile->Picture() && tile->Picture()->Id == id) return tile.Get();
            }
        }
        return nullptr;
    }
    // A player's tap on the picture's tile.
    static void Tap(CategoryListPage& page, const std::string& id) {
        ImagePreview* tile = TileOf(page, id);
        ASSERT_NE(tile, nullptr) << id;
        tile->Click();
    }
    // A work is found in two steps, from picture id to save id in lastSave and from save id to
    // record in works. Filling the first map without the second gives a work that cannot be read.
    void GiveWork(const std::string& id, const std::string& saveId) {
        services.lastSave[id] = saveId;
        services.works[saveId] = Work(Picture(id), false);
    }
    bool PreviewShown() const {
        BigPreview* preview = library->m_bigPreview.Get();
        return preview && preview->gameObject().ActiveSelf();
    }

    FakeServices services;
    NewLibraryWindow* library = nullptr;
    AllCatWindow* allCategories = nullptr;

private:
    ServicesScope m_scope;
};

TEST_F(OpeningWorksTest, WhatATapHandsTheRootObjectByTileStateAndChoice) {
    struct Case {
        const char* name;
        bool hasWork;
        // Empty means that no sheet is expected: the tap itself must open the picture.
        std::optional<ActionSheetResult> choice;
        bool continues;  // a saved work is handed over, not the picture
        ImageOpenType openType;
        // Counted from the tap to the opening, sheet answer included: starting anew over a saved
        // work comes to 2, the other two ways to 1.
        int interstitials;
        bool lockedAfter;
    };
    const Case cases[] = {
        {"no saved work", false, std::nullopt, false, ImageOpenType::New, 1, true},
        {"saved work, New", true, ActionSheetResult::New, false, ImageOpenType::Reopened, 2, false},
        {"saved work, Continue", true, ActionSheetResult::Continue, true, ImageOpenType::Continued, 1, false},
    };
    for (CategoryListPage* page : std::initializer_list<CategoryListPage*>{library, allCategories}) {
        const bool all = page == allCategories;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(all ? "all categories: " : "library: ") + c.name);
            services.opened.clear();
            services.events.clear();
            services.lastSave.clear();
            services.works.clear();
            services.interstitials = 0;
            // The case without a work leaves the page locked, and a locked page ignores taps, so
            // the next case would open nothing.
            page->SetLock(false);
            ResetStatics();
            if (c.hasWork) GiveWork("owl", "w-owl");

            Tap(*page, "owl");
            // The sheets are not cleared in this loop, so a count of 1 in the third case also
            // relies on AnswerSheet having removed the sheet of the second.
            ASSERT_EQ(services.sheets.size(), c.choice ? 1u : 0u);
            if (c.choice) {
                EXPECT_TRUE(PreviewShown()) << "the big preview stands over the page while the sheet is open";
                services.AnswerSheet(*c.choice);
            }
            ASSERT_EQ(services.opened.size(), 1u);
            const FakeServices::Opened& opened = services.opened.front();
            EXPECT_EQ(opened.openType, c.openType);
            EXPECT_EQ(services.interstitials, c.interstitials);
            EXPECT_TRUE(opened.badHandler) << "a failed voxel fetch frees the page";
            EXPECT_EQ(page->Locked(), c.lockedAfter);
            if (c.continues) {
                ASSERT_NE(opened.work, nullptr);
                EXPECT_EQ(opened.work, services.works["w-owl"]) << "the picture's last saved work";
                EXPECT_EQ(MainMenuState::LastPage, MainMenuPage::Library) << "also from all categories";
                EXPECT_EQ(MainMenuState::ImageId, std::optional<std::string>("owl"));
                EXPECT_EQ(MainMenuState::WorkId, std::optional<std::string>(opened.work->Id()));
                EXPECT_TRUE(services.events.empty());
            } else {
                ASSERT_NE(opened.picture, nullptr);
                EXPECT_EQ(opened.picture->Id, std::optional<std::string>("owl"));
                EXPECT_EQ(opened.page, std::optional<MainMenuPage>(MainMenuPage::Library));
                // The root object writes the statics of a picture it opens.
                EXPECT_EQ(MainMenuState::WorkId, std::optional<std::string>("earlier work"));
                using Events = std::vector<std::pair<std::string, std::string>>;
                // The theme event goes with a picture opened from the all categories page; the
                // library sends none, and a continued work sends none from either page.
                const Events expected = all ? Events{{"PixelThemes", "Animal"}} : Events{};
                EXPECT_EQ(services.events, expected);
            }
        }
    }
}

// The first tap locks the page until the sheet is answered, so neither the same tile nor another
// one gets through. Cancel must undo both the lock and the big preview, or later taps would be
// lost.
TEST_F(OpeningWorksTest, ASecondTapWhileTheSheetIsOpenIsIgnored) {
    GiveWork("owl", "w-owl");
    Tap(*library, "owl");
    Tap(*library, "owl");
    Tap(*library, "cat");
    EXPECT_EQ(services.sheets.size(), 1u);
    EXPECT_TRUE(services.opened.empty());
    services.AnswerSheet(ActionSheetResult::Cancel);
    EXPECT_FALSE(PreviewShown());
    EXPECT_FALSE(library->Locked());
    Tap(*library, "cat");
    EXPECT_EQ(services.opened.size(), 1u);
}

// Calls DrawAction directly with pictures made up on the spot, because they are in no row; the
// tile of "cat" merely fills the tile argument.
TEST_F(OpeningWorksTest, OfflineAPictureOpensOnlyWithACopyOnTheDevice) {
    const std::filesystem::path builtin = engine::storage::Paths::BuiltinFolder();
    struct Case {
        const char* name;
        std::function<void(const ImageInfo&)> give;
        bool opens;
    };
    const Case cases[] = {
        {"no copy", [](const ImageInfo&) {}, false},
        {"downloaded", [this](const ImageInfo& p) { services.downloaded.insert(*p.Id); }, true},
        {"built-in record", [&](const ImageInfo& p) {
             // A record lies directly in the built-in folder under the picture's id, here
             // offline2.png; the plain file of the next case is found by its Url.
             ASSERT_TRUE(engine::storage::WriteFileAtomic(builtin / (*p.Id + ".png"), std::string_view("record")));
         }, true},
        {"built-in plain file", [&](const ImageInfo& p) {
             std::filesystem::create_directories((builtin / *p.Url).parent_path());
             ASSERT_TRUE(engine::storage::WriteFileAtomic(builtin / *p.Url, std::string_view("png")));
         }, true},
    };
    services.internet = false;
    const std::vector<ImageInfo>& pictures = library->Pictures(0);
    // Four cases share three catalog pictures: at i = 3 the remainder is 0, and the first picture
    // serves again under a new id.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // A picture of its own for each case, so no copy is left from another.
        ImageInfo picture = pictures[i % pictures.size()];
        picture.Id = "offline" + std::to_string(i);
        picture.Url = "pictures/offline" + std::to_string(i) + ".png";
        services.opened.clear();
        services.noInternetDialogs = 0;
        library->SetLock(false);
        c.give(picture);
        library->DrawAction(picture, TileOf(*library, "cat"));
        EXPECT_EQ(services.opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(services.noInternetDialogs, c.opens ? 0 : 1);
        if (!c.opens) {
            EXPECT_FALSE(library->Locked()) << "a refused picture takes no lock";
        }
    }
    // An asset path that climbs out of the built-in folder is no copy.
    ImageInfo outside = pictures.front();
    outside.Id = "outside";
    outside.Url = "../outside.png";
    // The file is really written where the Url leads, one level above the built-in folder, so the
    // refusal comes from the path and not from a missing file.
    ASSERT_TRUE(engine::storage::WriteFileAtomic(builtin.parent_path() / "outside.png", std::string_view("png")));
    EXPECT_FALSE(CategoryListPage::HasBuiltinCopy(outside));
}

// Plays the root object's part by calling the stored handler by hand. The openings are not cleared
// in this test, so the sizes 1, 2 and 3 count them from its start.
TEST_F(OpeningWorksTest, FailedVoxelFetchClosesThePreviewAndFreesThePage) {
    // Without a work: the page stays locked while the model is fetched.
    Tap(*library, "car");
    ASSERT_EQ(services.opened.size(), 1u);
    EXPECT_TRUE(library->Locked());
    Tap(*library, "car");
    EXPECT_EQ(services.opened.size(), 1u);
    services.opened.front().badHandler();
    EXPECT_FALSE(library->Locked());

    // With a work restarted from the sheet: the big preview goes too.
    GiveWork("car", "w-car");
    Tap(*library, "car");
    ASSERT_TRUE(PreviewShown());
    services.AnswerSheet(ActionSheetResult::New);
    ASSERT_EQ(services.opened.size(), 2u);
    // Answering New has already freed the page, so without this line the check of Locked below
    // would pass even if the handler did nothing.
    library->SetLock(true);  // the routine holds it until the scene changes
    services.opened.back().badHandler();
    EXPECT_FALSE(PreviewShown());
    EXPECT_FALSE(library->Locked());
    Tap(*library, "cat");
    EXPECT_EQ(services.opened.size(), 3u) << "the next tap opens again";
}

// The missing record is met at two moments: at the tap, before any sheet, and at the Continue
// answer, when the preview is up and the page locked and both have to be taken back.
TEST_F(OpeningWorksTest, UnreadableSavedWorkOpensNothingAndFreesThePage) {
    testsupport::LogCapture log;
    // The store names a last work whose record does not read.
    services.lastSave["owl"] = "w-broken";
    Tap(*library, "owl");
    EXPECT_TRUE(services.sheets.empty()) << "no sheet for a work that is not there";
    EXPECT_TRUE(services.opened.empty());
    EXPECT_FALSE(PreviewShown());
    EXPECT_FALSE(library->Locked());
    EXPECT_TRUE(log.Contains("cannot be read; nothing opens"));

    // The record goes unreadable while the sheet is open.
    GiveWork("owl", "w-owl");
    Tap(*library, "owl");
    ASSERT_EQ(services.sheets.size(), 1u);
    services.works.clear();
    services.AnswerSheet(ActionSheetResult::Continue);
    EXPECT_TRUE(services.opened.empty());
    EXPECT_FALSE(PreviewShown());
    EXPECT_FALSE(library->Locked());
    EXPECT_EQ(MainMenuState::WorkId, std::optional<std::string>("earlier work"));
}

TEST_F(OpeningWorksTest, DailyEntriesOpenThroughTheLibraryPage) {
    // Without a tile: the page opens the picture and is free at once.
    NewLibraryWindow::ExecutePuzzle(library->Pictures(0).front());
    ASSERT_EQ(services.opened.size(), 1u);
    EXPECT_EQ(services.opened.front().picture->Id, std::optional<std::string>("cat"));
    EXPECT_FALSE(library->Locked());
}

}  // namespace
