// The catalog's nesting scroll views with synthetic drags: the album
// pager's snapping by a fifth of a page, its ends, the slide and the tab
// strip that follows it, a single page or none, the slow flick that stops,
// the half-edge page test, and a drag across a strip's axis handed to the
// page around it.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/VHScrollRect.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

using engine::GameObject;
using engine::ui::PointerEventData;
using engine::ui::RectTransform;
using huegarden::SelectionPanelEnum;
using huegarden::VHScrollRect;

TEST(PagerSnap, ADragEndMovesAtMostOnePageAndNeverPastTheEnds) {
    struct Case {
        const char* what;
        int current, pages;
        float d;
        int page;
    };
    // Four pages: a page is 1/3 of the position, a fifth of it 1/15.
    const Case cases[] = {
        {"a short drag forward slides back", 1, 4, 0.06f, 1},
        {"a fifth forward moves on", 1, 4, 1.0f / 15.0f, 2},
        {"a long drag moves one page only", 1, 4, 0.9f, 2},
        {"a short drag back slides back", 1, 4, -0.06f, 1},
        {"a fifth back moves back", 1, 4, -1.0f / 15.0f, 0},
        {"never past the last page", 3, 4, 0.5f, 3},
        {"never before the first", 0, 4, -0.5f, 0},
        {"no movement stays", 2, 4, 0.0f, 2},
        {"two pages: a fifth is 0.2", 0, 2, 0.2f, 1},
        {"one page stays on it", 0, 1, 0.5f, 0},
        {"no page stays at 0", 0, 0, -0.5f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VHScrollRect::PageAfterDrag(c.current, c.pages, c.d), c.page) << c.what;
}

TEST(PagerSnap, TheHalvedEdgeTestFillsTheNeighboursOfThePageInView) {
    struct Case {
        float x;
        bool shown;
    };
    // Pages of 1080 centred on x in a viewport [-540, 540].
    for (const Case& c : {Case{0, true}, Case{1080, true}, Case{-1080, true}, Case{1620, true}, Case{1620.5f, false},
                          Case{2160, false}, Case{-2160, false}}) {
        EXPECT_EQ(huegarden::SelectionPanel::PageInView(c.x, -540, 540, -540, 540), c.shown) << "page at " << c.x;
    }
}

class Pager : public hgtest::CatalogTest {
protected:
    Pager() {
        RegisterPanel("SelectionPanel");
        BuildScene();
    }
    // The root object's first-frame request answered before the server stops.
    ~Pager() override { Settle(); }

    // A horizontal pager of n pages of 1080 with a tab strip of `tabs`
    // tabs; a tab's press slides the pager to its page, as the catalog's do.
    VHScrollRect* MakePager(int pages, int tabs) {
        GameObject* canvas = GameObject::Find("Canvas");
        GameObject* view = engine::ui::CreateUiObject("pager", canvas);
        RectTransform::Of(*view)->SetAnchors({0, 0}, {1, 1});
        RectTransform::Of(*view)->SetSizeDelta({0, 0});
        GameObject* content = engine::ui::CreateUiObject("content", view);
        auto* rect = RectTransform::Of(*content);
        rect->SetAnchors({0, 0}, {0, 1});
        rect->SetPivot({0, 0.5f});
        rect->SetSizeDelta({1080.0f * static_cast<float>(std::max(pages, 1)), 0});
        pager = view->AddComponent<VHScrollRect>();
        pager->SetContent(rect);
        pager->SetViewport(RectTransform::Of(*view));
        pager->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
        pager->SetAsParent(SelectionPanelEnum::Normal, true);
        pager->InjectScroll_ParentDragEvent([this](SelectionPanelEnum) { ++passes; });
        for (int i = 0; i < pages; ++i) {
            GameObject* page = engine::ui::CreateUiObject("page" + std::to_string(i), content);
            auto* pageRect = RectTransform::Of(*page);
            pageRect->SetAnchors({0, 0}, {0, 1});
            pageRect->SetSizeDelta({1080, 0});
            pageRect->SetAnchoredPosition({1080.0f * (static_cast<float>(i) + 0.5f), 0});
            auto* child = page->AddComponent<VHScrollRect>();
            child->SetContent(RectTransform::Of(*engine::ui::CreateUiObject("content", page)));
            child->SetAsChildren(SelectionPanelEnum::Normal, pager);
            children.push_back(child);
        }
        GameObject* strip = engine::ui::CreateUiObject("tabs", canvas);
        RectTransform::Of(*strip)->SetSizeDelta({1080, 120});
        GameObject* tabContent = engine::ui::CreateUiObject("content", strip);
        RectTransform::Of(*tabContent)->SetAnchors({0, 0}, {0, 1});
        RectTransform::Of(*tabContent)->SetPivot({0, 0.5f});
        RectTransform::Of(*tabContent)->SetSizeDelta({2400, 0});
        tabStrip = strip->AddComponent<engine::ui::ScrollRect>();
        tabStrip->SetContent(RectTransform::Of(*tabContent));
        tabStrip->SetVertical(false);
        for (int i = 0; i < tabs; ++i) {
            GameObject* tab = engine::ui::CreateUiObject("tab" + std::to_string(i), tabContent);
            auto* button = tab->AddComponent<engine::ui::Button>();
            button->OnClick().AddListener([this, i] {
                pressed.push_back(i);
                if (i < static_cast<int>(children.size())) pager->SlideToPage(children[static_cast<std::size_t>(i)], true);
            });
        }
        pager->SetBtn_Scroll(tabStrip);
        return pager;
    }

    PointerEventData Event(glm::vec2 delta) {
        PointerEventData data;
        data.position = {540, 960};
        data.pressPosition = data.position;
        data.delta = delta;
        data.dragging = true;
        return data;
    }
    // A drag of the pager that moves its position by d.
    void DragBy(float d) {
        PointerEventData data = Event({-10, 0});
        pager->OnBeginDrag(data);
        pager->SetHorizontalNormalizedPosition(pager->HorizontalNormalizedPosition() + d);
        pager->OnEndDrag(data);
    }

    VHScrollRect* pager = nullptr;
    engine::ui::ScrollRect* tabStrip = nullptr;
    std::vector<VHScrollRect*> children;
    std::vector<int> pressed;
    int passes = 0;
};

TEST_F(Pager, ADragEndPressesTheTabOfItsPageAndTheSlideLerpsThereWithTheTabsFollowing) {
    MakePager(3, 3);
    Frames(1);
    DragBy(0.11f);  // a fifth of a page is 0.1
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_EQ(pressed, (std::vector<int>{1}));
    EXPECT_TRUE(pager->IsSliding());
    EXPECT_FALSE(pager->IsDragged());

    const float before = pager->HorizontalNormalizedPosition();
    passes = 0;
    Frames(1);
    EXPECT_NEAR(pager->HorizontalNormalizedPosition(), before + (0.5f - before) * 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(tabStrip->HorizontalNormalizedPosition(), pager->HorizontalNormalizedPosition());
    EXPECT_EQ(passes, 0) << "no page pass while sliding";

    Frames(60);
    EXPECT_FALSE(pager->IsSliding());
    EXPECT_FLOAT_EQ(pager->HorizontalNormalizedPosition(), 0.5f);
    EXPECT_GT(passes, 0) << "the pass resumes once the slide ends";

    // Under a fifth back: the same page again, its tab pressed again.
    DragBy(-0.05f);
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_EQ(pressed.back(), 1);
    Frames(60);
    EXPECT_FLOAT_EQ(pager->HorizontalNormalizedPosition(), 0.5f);
}

TEST_F(Pager, ADragBeginStopsASlide) {
    MakePager(3, 3);
    Frames(1);
    pager->SlideToPage(children[2], true);
    Frames(2);
    PointerEventData data = Event({-10, 0});
    pager->OnBeginDrag(data);
    EXPECT_FALSE(pager->IsSliding());
    EXPECT_TRUE(pager->IsDragged());
    pager->OnEndDrag(data);
}

// One album page: nothing to snap between. The slide ends at once and the
// page pass goes on; with no page a drag end presses no tab.
TEST_F(Pager, OnePageOrNoneNeverSlidesForever) {
    MakePager(1, 1);
    Frames(1);
    DragBy(0.3f);
    EXPECT_EQ(pager->CurrentPage(), 0);
    passes = 0;
    Frames(3);
    EXPECT_FALSE(pager->IsSliding());
    EXPECT_FALSE(std::isnan(pager->HorizontalNormalizedPosition()));
    EXPECT_GT(passes, 0) << "the page pass stopped behind an endless slide";
}

TEST_F(Pager, WithNoPageADragEndPressesNoTab) {
    MakePager(0, 1);
    Frames(1);
    DragBy(0.3f);
    EXPECT_EQ(pager->CurrentPage(), 0);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(Pager, AChildStopsAFlickSlowerThan888AndRunsItsPass) {
    MakePager(2, 2);
    int childPasses = 0;
    children[0]->InjectScroll_ChildrenDragEvent([&](SelectionPanelEnum e) {
        EXPECT_EQ(e, SelectionPanelEnum::Normal);
        ++childPasses;
    });
    children[0]->SetVelocity({0, 700});
    Frames(1);
    EXPECT_EQ(children[0]->Velocity(), glm::vec2(0.0f));
    EXPECT_EQ(childPasses, 1);
    children[0]->SetVelocity({0, 3000});
    Frames(1);
    EXPECT_GT(glm::length(children[0]->Velocity()), 888.0f);
}

TEST_F(Pager, ADragAcrossAChildsAxisMovesTheParent) {
    MakePager(2, 2);
    VHScrollRect* page = children[0];
    EXPECT_FALSE(page->Horizontal());
    EXPECT_TRUE(page->Vertical());

    struct Case {
        glm::vec2 delta;
        bool self;
    };
    for (const Case& c : {Case{{0, -12}, true}, Case{{12, 3}, false}, Case{{-5, 5}, false}}) {
        PointerEventData data = Event(c.delta);
        page->OnBeginDrag(data);
        EXPECT_EQ(page->IsSelf(), c.self) << c.delta.x << "," << c.delta.y;
        EXPECT_EQ(pager->IsDragged(), !c.self) << "the pager takes the drag";
        page->OnDrag(data);
        page->OnEndDrag(data);
        EXPECT_FALSE(pager->IsDragged());
    }
}

}  // namespace
