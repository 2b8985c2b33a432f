// The my works and photos pages: what they list and in which rows, the
// notice for no works, deletes that take rows away, the taps a fling
// blocks, and a page shown again after its list was scrolled.

#include <functional>

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/library/BigPreview.h"
#include "src/library/LibraryTemplates.h"
#include "src/library/MyPhotosWindow.h"
#include "src/library/NewMyWorksWindow.h"
#include "src/library/SavedPageTemplates.h"
#include "tests/library/library_fakes.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace tesselka;
using namespace librarytest;

// Checks the two saved pages on a bare canvas, without the menu around them. A test puts works and
// photos into the fake services, shows or refreshes a page, lets some frames run and reads the
// visible rows back as a map from row index to item names. Sheets and delete dialogs are answered
// by hand through the services. Each page is built when first asked for and then kept, so repeated
// calls in a test act on the same page, and both pages share one big preview.
class SavedPagesTest : public testsupport::RuntimeTest {
protected:
    SavedPagesTest() : m_scope(services) {
        services.answerAtOnce = glm::ivec2(4, 4);
        canvas = engine::ui::CreateUiObject("Canvas");
        // The width decides the tile size that the layout checks expect: (1080 - 60) / 2 = 510.
        engine::ui::RectTransform::Of(*canvas)->SetSizeDelta({1080.0f, 1920.0f});
        preview = library_templates::BuildBigPreview(canvas);
    }

    // The template does not know the preview built by the fixture, so it is linked here, before
    // the page is switched on.
    NewMyWorksWindow* Works() {
        if (!works) {
            works = library_templates::BuildMyWorksPage(canvas);
            works->m_bigPreview = preview;
            works->gameObject().SetActive(true);
        }
        return works;
    }
    MyPhotosWindow* Photos() {
        if (!photos) {
            photos = library_templates::BuildPhotosPage(canvas);
            photos->m_bigPreview = preview;
            photos->gameObject().SetActive(true);
        }
        return photos;
    }
    // Shown as the menu shows it: Init, then the next frames fill it.
    template <class Page>
    Page* Show(Page* page) {
        page->Init();
        Frames(3);
        return page;
    }
    // A saved work of a picture, listed newest first in the order given.
    void AddWork(const std::string& saveId, const std::string& pictureId) {
        services.works[saveId] = Work(Picture(pictureId), false);
        services.saves.push_back(saveId);
        // Keeps the first work added for a picture, which is its newest. With w3 and then w1 added
        // for "cat", lastSave["cat"] stays w3.
        if (!services.lastSave.contains(pictureId)) services.lastSave[pictureId] = saveId;
    }

    // What each shown row shows, by row index: the items of its shown tiles.
    template <class Row, class Name>
    static std::map<int, std::vector<std::string>> Shown(const std::vector<engine::Ref<Row>>& rows, Name name) {
        std::map<int, std::vector<std::string>> shown;
        for (const auto& row : rows) {
            // A negative index marks a row that is bound to nothing, so it is left out along with
            // the hidden ones.
            if (!row || row->Index() < 0 || !row->gameObject().ActiveSelf()) continue;
            // Makes the entry even if no tile is shown, so a visible but empty row appears as an
            // empty list and fails a comparison instead of going unnoticed.
            auto& items = shown[row->Index()];
            for (const auto& tile : row->m_previews) {
                if (tile && tile->gameObject().ActiveSelf()) items.push_back(name(*tile));
            }
        }
        return shown;
    }
    std::map<int, std::vector<std::string>> WorkRows() {
        return Shown(Works()->Rows(), [](const MyWorkPreview& t) { return t.SaveId(); });
    }
    std::map<int, std::vector<std::string>> PhotoRows() {
        return Shown(Photos()->Rows(), [](const PhotoPreview& t) {
            const auto id = t.PhotoId();
            // The new-photo tile has an empty id and reads as "new". A visible tile with no id
            // reads as "?", which no expected row contains.
            return id ? (id->empty() ? std::string("new") : *id) : std::string("?");
        });
    }
    // Looks only at visible rows and tiles, so null means that the page does not show the work.
    MyWorkPreview* WorkTile(const std::string& saveId) {
        for (const auto& row : Works()->Rows()) {
            if (!row || !row->gameObject().ActiveSelf()) continue;
            for (const auto& tile : row->m_previews) {
                if (tile && tile->gameObject().ActiveSelf() && tile->SaveId() == saveId) return tile.Get();
            }
        }
        return nullptr;
    }
    // Pass an empty id to get the new-photo tile.
    PhotoPreview* PhotoTile(const std::string& photoId) {
        for (const auto& row : Photos()->Rows()) {
            if (!row || !row->gameObject().ActiveSelf()) continue;
            for (const auto& tile : row->m_previews) {
                if (tile && tile->gameObject().ActiveSelf() && tile->PhotoId() == photoId) return tile.Get();
            }
        }
        return nullptr;
    }
    bool NoticeShown() { return Works()->m_noWorksBlock->ActiveSelf(); }

    FakeServices services;
    engine::GameObject* canvas = nullptr;
    BigPreview* preview = nullptr;
    NewMyWorksWindow* works = nullptr;
    MyPhotosWindow* photos = nullptr;

private:
    // Comes after services in the class, so it is set up once they exist and taken down before
    // them.
    ServicesScope m_scope;
};

using Rows = std::map<int, std::vector<std::string>>;

TEST_F(SavedPagesTest, MyWorksListsEachWorkOnceNewestFirstTwoToARow) {
    // Three works of two pictures; the store lists the newest twice.
    AddWork("w3", "cat");
    AddWork("w2", "owl");
    AddWork("w1", "cat");
    // The list becomes w3, w2, w3, w1. The repeat sits between other works, so dropping only
    // neighbouring repeats would not pass.
    services.saves.insert(services.saves.begin() + 2, "w3");
    Show(Works());

    EXPECT_EQ(Works()->SaveIds(), (std::vector<std::string>{"w3", "w2", "w1"})) << "repeats go, the first stays";
    EXPECT_EQ(WorkRows(), (Rows{{0, {"w3", "w2"}}, {1, {"w1"}}}));
    EXPECT_FALSE(NoticeShown());
    // Tiles of (1080 - 60) / 2, rows one below the other with gaps of 20.
    EXPECT_FLOAT_EQ(Works()->PreviewSize(), 510.0f);
    // Two tiles of 510 and one gap of 20 make the width of 1040. The height is a top gap of 20 and
    // two rows of 510 + 20, which is 1080.
    const glm::vec2 content = Works()->m_groupOfPreviewsParent->SizeDelta();
    EXPECT_FLOAT_EQ(content.x, 1040.0f);
    EXPECT_FLOAT_EQ(content.y, 20.0f + 2.0f * 530.0f);
    for (const auto& row : Works()->Rows()) {
        // The row is picked by its index, not by its place in Rows(). Its top lies one gap and one
        // whole row down: 20 + 530 = 550, negative because y points up.
        if (row->Index() != 1) continue;
        EXPECT_EQ(engine::ui::RectTransform::Of(row->gameObject())->AnchoredPosition(), glm::vec2(0.0f, -550.0f));
    }
}

TEST_F(SavedPagesTest, MyWorksWithoutWorksShowsTheNoticeAndNoRows) {
    Show(Works());
    EXPECT_TRUE(NoticeShown());
    EXPECT_TRUE(WorkRows().empty());
    // An empty page does not count as filled.
    EXPECT_FALSE(Works()->Inited());
}

TEST_F(SavedPagesTest, DeletingAWorkRebuildsThePageWithoutIt) {
    struct Case {
        const char* name;
        std::vector<std::string> works;
        std::string deleted;
        Rows after;
        bool notice;
    };
    const Case cases[] = {
        {"the last work", {"w1"}, "w1", {}, true},
        {"one of three: the second row goes", {"w3", "w2", "w1"}, "w2", {{0, {"w3", "w1"}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.saves.clear();
        services.works.clear();
        services.lastSave.clear();
        // Each work gets a picture of its own, so no two works share an entry in lastSave.
        for (const std::string& id : c.works) AddWork(id, "pic_" + id);
        // Reads the changed store again. In the first case this is also the page's first fill, as
        // Show is not called.
        Works()->Reinit();
        Frames(2);

        ASSERT_NE(WorkTile(c.deleted), nullptr);
        WorkTile(c.deleted)->Click();
        ASSERT_EQ(services.sheetKinds.back(), "saved work");
        ASSERT_TRUE(services.AnswerSheet(ActionSheetResult::Delete));
        EXPECT_FALSE(preview->gameObject().ActiveSelf()) << "the big preview closes before the dialog";
        // "cancel" keeps the work.
        ASSERT_TRUE(services.AnswerDelete(false));
        EXPECT_TRUE(services.deleted.empty());
        EXPECT_NE(WorkTile(c.deleted), nullptr);

        // After "cancel" the page must take taps again, or this one would bring up no second sheet
        // to answer.
        WorkTile(c.deleted)->Click();
        ASSERT_TRUE(services.AnswerSheet(ActionSheetResult::Delete));
        ASSERT_TRUE(services.AnswerDelete(true));
        EXPECT_EQ(services.deleted, std::vector<std::string>{c.deleted});
        Frames(2);
        // Three works take two rows. With w2 gone, w1 moves up beside w3 and row 1 must no longer
        // be shown.
        EXPECT_EQ(WorkRows(), c.after);
        EXPECT_EQ(NoticeShown(), c.notice);
        EXPECT_FALSE(Works()->Locked());
        // The next case expects no deletion after its "cancel", so this one's must not remain.
        services.deleted.clear();
    }
}

TEST_F(SavedPagesTest, AFastFlingBlocksTapsOnMyWorks) {
    // Thirty works make 15 rows, far more than the canvas is high, so the list has room to move.
    for (int i = 0; i < 30; ++i) AddWork("w" + std::to_string(i), "p" + std::to_string(i));
    Show(Works());
    engine::GameObject* plane = Works()->m_blockPlane.Get();
    ASSERT_NE(plane, nullptr);
    EXPECT_FALSE(plane->ActiveSelf());
    // The speed counts in both directions and must be above 500: -501 blocks taps, while 500 and
    // -500 do not. The cases alternate, so the plane must also go away again.
    const struct {
        float speed;
        bool blocked;
    } cases[] = {{600.0f, true}, {500.0f, false}, {-501.0f, true}, {-500.0f, false}, {0.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // Halfway down, so that the list can move either way.
        Works()->m_scrollRect->SetVerticalNormalizedPosition(0.5f);
        Works()->m_scrollRect->SetVelocity({0.0f, c.speed});
        Frames(1);
        EXPECT_EQ(plane->ActiveSelf(), c.blocked);
    }
}

// Shown again, a page scrolled down keeps its rows in view: the rows at
// its scroll position stay bound.
TEST_F(SavedPagesTest, APageShownAgainAfterAScrollStillShowsTheRowsInView) {
    // Two to a row, the works fill 20 rows. The photos need 21, because the new-photo tile takes
    // the first place.
    for (int i = 0; i < 40; ++i) {
        AddWork("w" + std::to_string(i), "p" + std::to_string(i));
        services.photos.emplace_back("ph" + std::to_string(i), PhotoSource::Album);
    }
    struct Page {
        const char* name;
        SavedListPage* page;
        // A function, because the rows are read twice, before and after the page is shown again.
        std::function<Rows()> rows;
    };
    Show(Works());
    Show(Photos());
    for (const Page& p : {Page{"my works", Works(), [this] { return WorkRows(); }},
                          Page{"photos", Photos(), [this] { return PhotoRows(); }}}) {
        SCOPED_TRACE(p.name);
        auto* scroll = p.page->m_scrollRect.Get();
        scroll->SetVerticalNormalizedPosition(0.5f);
        Frames(2);
        const int top = p.page->ScrollRowIndex();
        ASSERT_GE(top, 8) << "scrolled well past the first rows";
        const Rows before = p.rows();
        // Three rows from the top one on are compared. Other rows may be bound differently after
        // the second Init.
        ASSERT_TRUE(before.contains(top) && before.contains(top + 1) && before.contains(top + 2));

        // The table holds base pointers, and Init is called on the page's own class. Just one of
        // the two casts succeeds for each page.
        if (auto* w = dynamic_cast<NewMyWorksWindow*>(p.page)) w->Init();
        if (auto* ph = dynamic_cast<MyPhotosWindow*>(p.page)) ph->Init();
        Frames(2);
        EXPECT_EQ(p.page->ScrollRowIndex(), top) << "the list keeps its place";
        const Rows after = p.rows();
        for (int k = top; k <= top + 2; ++k) {
            ASSERT_TRUE(after.contains(k)) << "row " << k << " is in view";
            EXPECT_EQ(after.at(k), before.at(k));
        }
    }
}

TEST_F(SavedPagesTest, PhotosPutTheNewPhotoTileFirst) {
    struct Case {
        const char* name;
        PhotoList photos;
        Rows rows;
    };
    // The new-photo tile shifts the photos by one place: with three photos there are four tiles,
    // so p1 shares row 0 with it and p2 begins row 1.
    const Case cases[] = {
        {"no photos", {}, {{0, {"new"}}}},
        {"three photos",
         {{"p1", PhotoSource::Camera}, {"p2", PhotoSource::Album}, {"p3", PhotoSource::Selfie}},
         {{0, {"new", "p1"}}, {1, {"p2", "p3"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.photos = c.photos;
        Photos()->Reinit();
        Frames(3);
        EXPECT_EQ(PhotoRows(), c.rows);
        PhotoPreview* tile = PhotoTile("");
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->m_plus->ActiveSelf()) << "the new-photo tile shows its plus";
        EXPECT_FALSE(tile->Loaded()) << "and no picture";
        // The new-photo tile must ask for nothing, so the count equals the number of photos: 0 in
        // the first case and 3 in the second.
        EXPECT_EQ(services.photoRequests, static_cast<int>(c.photos.size())) << "every photo asked for once";
        services.photoRequests = 0;
        services.pending.clear();
    }
}

TEST_F(SavedPagesTest, ADeletedPhotoLeavesThePageButItsWorkStaysOnMyWorks) {
    services.photos = {{"p1", PhotoSource::Camera}, {"p2", PhotoSource::Album}, {"p3", PhotoSource::Camera}};
    AddWork("w-p2", "p2");
    // Picture gives a Url, which a photo does not have. The change is made through the pointer to
    // the stored work's own picture, so the page sees it.
    services.works["w-p2"]->GetImageInfo()->Url.reset();  // a photo picture
    Show(Photos());
    Show(Works());

    ASSERT_NE(PhotoTile("p2"), nullptr);
    PhotoTile("p2")->Click();
    // The sheet depends on the photo having a saved work, which AddWork noted under "p2" above.
    ASSERT_EQ(services.sheetKinds.back(), "saved work") << "a photo with a work offers to continue it";
    ASSERT_TRUE(services.AnswerSheet(ActionSheetResult::Delete));
    ASSERT_TRUE(services.AnswerDelete(true));
    EXPECT_EQ(services.deletedPhotos, std::vector<std::string>{"p2"});
    EXPECT_TRUE(services.deleted.empty()) << "its work is not deleted";
    Frames(2);
    // Before the delete, row 1 held p2 and p3. Now p3 takes the first place in it.
    EXPECT_EQ(PhotoRows(), (Rows{{0, {"new", "p1"}}, {1, {"p3"}}}));
    EXPECT_FALSE(Photos()->Locked());

    // Fills the page from the store again, so the row checked next is not just left over from the
    // first showing.
    Works()->Reinit();
    Frames(2);
    EXPECT_EQ(WorkRows(), (Rows{{0, {"w-p2"}}}));
}

}  // namespace
