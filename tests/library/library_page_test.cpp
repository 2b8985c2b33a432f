// The library page by category: sorting into strips, rebuilds, the
// starting row, the strips' rows following the real scroll offset, and the
// pager snap of the all categories page.

#include <set>

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/core/services/MainMenuState.h"
#include "src/library/CategoryManager.h"
#include "src/library/LibraryTemplates.h"
#include "src/library/NewLibraryWindow.h"
#include "src/library/SubScroll_Vert.h"
#include "tests/library/library_fakes.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace tesselka;
using namespace librarytest;

// Pictures go in one by one in list order, the order the sorting test expects to find again inside
// a strip.
std::shared_ptr<ImagesInfo> Catalog(const std::vector<ImageInfo>& pictures) {
    auto catalog = std::make_shared<ImagesInfo>();
    for (const ImageInfo& p : pictures) catalog->Add(p);
    return catalog;
}

// Ids count from zero, so Animals(3) gives a0, a1 and a2. Another prefix makes a catalog of the
// same size that can still be told apart.
std::vector<ImageInfo> Animals(int count, const std::string& prefix = "a") {
    std::vector<ImageInfo> out;
    for (int i = 0; i < count; ++i) out.push_back(Picture(prefix + std::to_string(i), ImageTheme::Animal));
    return out;
}

class LibraryPageTest : public testsupport::RuntimeTest {
protected:
    LibraryPageTest() : m_scope(services) {
        // Every picture request is answered inside the call, so these tests never have to call
        // Answer.
        services.answerAtOnce = glm::ivec2(4, 4);
        // ImageId is static and outlives a test. It is cleared here and in the destructor because
        // a leftover id would move a strip's starting row.
        MainMenuState::ImageId.reset();
        engine::GameObject* canvas = engine::ui::CreateUiObject("Canvas");
        engine::ui::RectTransform::Of(*canvas)->SetSizeDelta({1080.0f, 1920.0f});
        auto* manager = engine::GameObject::Create("CategoryManager")->AddComponent<CategoryManager>();
        // This order gives the strip numbers used below: 0 for animals, 1 for food, 2 for 3D
        // pictures.
        for (ImageTheme theme : {ImageTheme::Animal, ImageTheme::Food, ImageTheme::Image3D}) {
            Category category;
            category.name = theme;
            manager->categories.push_back(category);
        }
        page = library_templates::BuildLibraryPage(canvas);
    }
    ~LibraryPageTest() override { MainMenuState::ImageId.reset(); }

    engine::ui::ScrollRect* Scroll(int strip) const { return page->Strips()[strip]->scrollRect.Get(); }
    std::set<int> BoundRows(int strip) const {
        std::set<int> out;
        for (const auto& row : page->Rows(strip)) {
            // A reference to a destroyed row tests false, and a negative index marks a row object
            // that stands for no row at the moment. Both are left out.
            if (row && row->Index() >= 0) out.insert(row->Index());
        }
        return out;
    }
    // Every row index that shows in the strip's viewport has a row.
    void ExpectVisibleRowsBound(int strip) const {
        engine::ui::ScrollRect* scroll = Scroll(strip);
        // The content moves left as the strip scrolls, so its x is negative and the sign is turned
        // to get the distance scrolled. Reading the real position, not CurrentGroupIndex, lets the
        // check catch an index that has drifted from the view.
        const float offset = -scroll->Content()->AnchoredPosition().x;
        const float width = engine::ui::RectTransform::Of(scroll->gameObject())->GetRect().width;
        const float size = page->PreviewSize(strip);
        const std::set<int> bound = BoundRows(strip);
        // PairsCount is -1 for a strip without pictures, so the loop does not run and the check
        // passes.
        for (int k = 0; k < page->PairsCount(strip); ++k) {
            const float start = rows::RowOffset(k, size, NewLibraryWindow::kDelta);
            // Skips rows that lie wholly outside the view. One that merely touches an edge, ending
            // exactly at offset or starting exactly at offset + width, does not count as visible.
            if (start + size <= offset || start >= offset + width) continue;
            EXPECT_TRUE(bound.count(k)) << "row " << k << " shows at offset " << offset << " but is not bound";
        }
    }

    FakeServices services;
    NewLibraryWindow* page = nullptr;

private:
    // Declared after services so that it is constructed later and destroyed first; the fake is
    // thus uninstalled while it still exists.
    ServicesScope m_scope;
};

TEST_F(LibraryPageTest, SortsPicturesIntoTheScenesCategoriesInCatalogOrder) {
    ImageInfo unknown = Picture("x", ImageTheme::Cartoon);  // no category of the scene names it
    ImageInfo none = Picture("t0", static_cast<ImageTheme>(0));
    page->Init(Catalog({Picture("a1"), unknown, Picture("f1", ImageTheme::Food), Picture("a2"), none}));
    Frames(2);
    ASSERT_EQ(page->StripCount(), 3);
    std::vector<std::string> animals;
    for (const ImageInfo& p : page->Pictures(0)) animals.push_back(*p.Id);
    EXPECT_EQ(animals, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(page->Pictures(1).size(), 1u);
    // Two pictures share a row, so a1 and a2 need just one.
    EXPECT_EQ(page->PairsCount(0), 1);
    // A category without pictures keeps its strip hidden and has no rows.
    EXPECT_EQ(page->PairsCount(2), -1);
    EXPECT_TRUE(page->Rows(2).empty());
    EXPECT_FALSE(page->Strips()[2]->gameObject().ActiveSelf());
    EXPECT_TRUE(page->Strips()[0]->gameObject().ActiveSelf());
    EXPECT_TRUE(page->Inited());
}

TEST_F(LibraryPageTest, SameCountLeavesThePageAnotherCountRebuildsIt) {
    page->Init(Catalog(Animals(7)));
    Frames(2);
    EXPECT_EQ(page->PairsCount(0), 4);  // 7 pictures, 4 row indices
    // A copy of the list, so the old references can still be examined after the rebuild.
    const auto rowsBefore = page->Rows(0);
    page->Init(Catalog(Animals(7, "other")));
    Frames(1);
    EXPECT_EQ(page->Rows(0), rowsBefore);
    // Init compares only the number of pictures: the second catalog also has 7, so its ids are
    // ignored and the first is still a0, not other0.
    EXPECT_EQ(*page->Pictures(0).front().Id, "a0");

    page->Init(Catalog(Animals(9, "new")));
    Frames(2);
    for (const auto& row : rowsBefore) EXPECT_FALSE(row) << "a row of the earlier build is still there";
    // Nine pictures fill four rows and leave one picture for a fifth.
    EXPECT_EQ(page->PairsCount(0), 5);
    EXPECT_EQ(*page->Pictures(0).front().Id, "new0");
}

TEST_F(LibraryPageTest, StripStartsAtTheRowOfThePictureLastOpened) {
    MainMenuState::ImageId = "a13";
    std::vector<ImageInfo> pictures = Animals(40);
    pictures.push_back(Picture("f0", ImageTheme::Food));
    page->Init(Catalog(pictures));
    Frames(1);
    EXPECT_EQ(page->CurrentGroupIndex(0), 6);  // place 13 / 2
    EXPECT_FLOAT_EQ(Scroll(0)->Content()->AnchoredPosition().x, -6.0f * (page->PreviewSize(0) + 15.0f));
    // Ten of the 20 rows are bound, four before row 6 and five after it.
    EXPECT_EQ(BoundRows(0), (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The food strip does not hold a13, so it starts at its beginning.
    EXPECT_EQ(page->CurrentGroupIndex(1), 0);
}

TEST_F(LibraryPageTest, RowsAtTheEndOfAStripFollowTheRealScrollOffset) {
    // A lower strip than the template's: five and a half rows in view.
    page->Init(Catalog(Animals(1)));
    engine::ui::RectTransform::Of(Scroll(0)->gameObject())->SetSizeDelta({0.0f, 400.0f});
    // The count must differ from the Init above, since an equal count would leave the page as it
    // was. Going from 1 to 40 forces a rebuild at the new height.
    page->Init(Catalog(Animals(40)));
    Frames(2);
    // Checked first because the number of rows in view depends on it: with the gap of 15 a row
    // takes 192.5, so a view 1080 wide spans about 5.6 rows.
    ASSERT_FLOAT_EQ(page->PreviewSize(0), 177.5f);
    // The jumps go forward and back, skip many rows at once and touch both ends, so binding cannot
    // rely on small steps in one direction.
    for (float x : {0.3f, 0.9f, 0.77f, 1.0f, 0.0f}) {
        SCOPED_TRACE(x);
        Scroll(0)->SetHorizontalNormalizedPosition(x);
        Frames(2);
        ExpectVisibleRowsBound(0);
    }
}

TEST_F(LibraryPageTest, InternetRefreshBindsTheRowsWhereTheStripStands) {
    page->Init(Catalog(Animals(40)));
    Frames(2);
    Scroll(0)->SetHorizontalNormalizedPosition(0.5f);
    Frames(2);
    ExpectVisibleRowsBound(0);
    // Makes the stored index disagree with the view, which stands halfway along the strip. A
    // refresh that trusted the index would bind rows near the start and fail the check below.
    page->SetCurrentGroupIndex(0, 2);  // a tap on the row in place 2 of the row list
    page->OnInternetAppearedHandler();
    // No frame runs in between, so the handler itself has to have bound the rows.
    ExpectVisibleRowsBound(0);
}

TEST(PagerSnapTest, HorizontalDragEndsOnAWholePage) {
    // The positions from and to are normalized scroll offsets before and after the drag; to may
    // fall outside 0 to 1 when the view is pulled past an end.
    struct Case {
        const char* name;
        int pages;
        float from, to;
        int page;
    };
    // Nine pages have eight steps between them, so page 3 rests at 3/8 = 0.375.
    const float page3 = 3.0f / 8.0f;
    const float fifth = 1.0f / 40.0f;  // a fifth of a page of nine
    // A drag of a fifth of a page or more moves one page, however far it goes. A shorter one ends
    // on the page under the position: 0.375 - 0.015 = 0.36, and int(0.36 * 9) = 3. With one page
    // there is no step to measure by, and the result stays 0.
    const Case cases[] = {
        {"a fifth right", 9, page3, page3 + fifth, 4},
        {"a fifth left", 9, page3, page3 - fifth, 2},
        {"far right still one page", 9, page3, page3 + 0.4f, 4},
        {"far left still one page", 9, page3, page3 - 0.3f, 2},
        {"short right stays", 9, page3, page3 + fifth * 0.6f, 3},
        {"short left to the page under it", 9, page3, page3 - fifth * 0.6f, 3},
        {"short right over a page line", 9, 0.43f, 0.45f, 4},  // int(0.45 * 9) = 4
        {"last page cannot go further", 9, 1.0f, 1.0f + fifth, 8},
        {"first page cannot go back", 9, 0.0f, -fifth, 0},
        {"one page", 1, 0.0f, 0.3f, 0},
        {"one page back", 1, 0.0f, -0.3f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SnapPage(c.from, c.to, c.pages), c.page);
    }
    // The resting position maps back to its own page: 0.375 * 9 = 3.375, cut down to 3.
    EXPECT_EQ(PageAt(page3, 9), 3);
}

}  // namespace
