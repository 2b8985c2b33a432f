/*
 * Shows the picture catalogue as one vertically scrolling page per category, with a strip of
 * buttons to switch between them. Init has CategoryManager sort the catalogue, creates pages and
 * buttons when their number no longer fits, and passes each category that has pictures to
 * InitCategory. A category's index also selects its page, its button and its slot in the per-strip
 * arrays, so all of them must keep the same order. A button click ends in MoveToPage, which swaps
 * the icons and moves both scroll views.
 */
#include "src/library/AllCatWindow.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/core/services/LocalizationManager.h"
#include "src/library/CategoryManager.h"
#include "src/library/LibraryServices.h"

namespace tesselka {

AllCatWindow* AllCatWindow::instance = nullptr;

void AllCatWindow::Awake() {
    instance = this;
    CategoryListPage::Awake();
}

void AllCatWindow::OnDestroy() {
    // Cleared only if it still points here, so a window that has since taken over the pointer
    // keeps it.
    if (instance == this) instance = nullptr;
    CategoryListPage::OnDestroy();
}

// Gives null for an index out of range as well as for a strip whose page is missing.
engine::ui::ScrollRect* AllCatWindow::StripScroll(int strip) const {
    if (strip < 0 || strip >= static_cast<int>(m_catImagesScrolls.size())) return nullptr;
    return m_catImagesScrolls[static_cast<std::size_t>(strip)].Get();
}

// Does nothing for a null catalogue or one with as many pictures as the current one, so repeated
// calls do not rebuild the page.
void AllCatWindow::Init(std::shared_ptr<ImagesInfo> catalog) {
    if (!catalog) return;
    if (m_imagesInfo && m_imagesInfo->Images.size() == catalog->Images.size()) return;
    engine::Log::Info("New library Create categories");
    m_imagesInfo = std::move(catalog);
    CategoryManager* manager = CategoryManager::instance();
    if (!manager) {
        engine::Log::Error("AllCatWindow: the scene holds no CategoryManager; the page stays empty");
        return;
    }
    manager->InitCategories(*m_imagesInfo);
    std::vector<Category>& categories = manager->categories;
    // Comes before the InitCategory calls, which index the per-strip arrays by place without a
    // bounds check.
    MakeStripArrays(categories.size());
    // With an unchanged number of categories the existing pages and buttons are kept, and
    // InitCategory only refills them.
    if (m_catImagesScrolls.size() != categories.size()) {
        for (auto& page : m_catImagesScrolls) {
            if (page) engine::Destroy(&page->gameObject());
        }
        for (auto& button : m_catImagesButtons) {
            if (button) engine::Destroy(&button->gameObject());
        }
        m_catImagesScrolls.clear();
        m_catImagesButtons.clear();
        engine::GameObject* canvasObject = engine::GameObject::Find("Canvas");
        const engine::ui::RectTransform* canvas = canvasObject ? engine::ui::RectTransform::Of(*canvasObject) : nullptr;
        const engine::Rect canvasRect = canvas ? canvas->GetRect() : engine::Rect{};
        const glm::vec2 pageSize(canvasRect.width, canvasRect.height - kTopBar - kButtonStrip - kBottomBar);
        engine::GameObject* pager = scrollRect && scrollRect->Content() ? &scrollRect->Content()->gameObject() : nullptr;
        engine::GameObject* strip = btnScroll && btnScroll->Content() ? &btnScroll->Content()->gameObject() : nullptr;
        for (std::size_t i = 0; i < categories.size(); ++i) {
            SubScroll_Vert* page = m_pageTemplate && pager ? m_pageTemplate(pager) : nullptr;
            if (page) {
                if (auto* rect = engine::ui::RectTransform::Of(page->gameObject())) rect->SetSizeDelta(pageSize);
            }
            // An entry is added even when the page or button could not be made, so index i still
            // means category i in both lists.
            m_catImagesScrolls.emplace_back(page);
            m_catImagesButtons.emplace_back(m_buttonTemplate && strip ? m_buttonTemplate(strip) : nullptr);
        }
    }
    for (std::size_t i = 0; i < categories.size(); ++i) {
        // An empty category keeps its place in the lists but gets no rows, which leaves the
        // indexes of the others unshifted.
        if (categories[i].num > 0) InitCategory(categories[i], static_cast<int>(i));
    }
}

// Fills one page and its button from a category. It leaves before taking the pictures if the page
// or its content is missing. Afterwards the pictures are in m_images and no longer in the
// category, so later code must read them there.
void AllCatWindow::InitCategory(Category& category, int place) {
    const auto s = static_cast<std::size_t>(place);
    SubScroll_Vert* page = m_catImagesScrolls[s].Get();
    if (!page || !page->Content()) return;
    m_pairsCount[s] = rows::PairsCount(category.num);
    // The sort is made afresh for every build, so the strip takes its
    // pictures over instead of copying them (ten thousand records at scale).
    m_images[s] = std::move(category.imageInfos);

    engine::Ref<AllCatWindow> self(this);
    if (engine::ui::Button* button = m_catImagesButtons[s].Get()) {
        if (auto* image = button->gameObject().GetComponent<engine::ui::Image>()) image->SetSprite(category.iconOff);
        if (auto* title = button->gameObject().GetComponentInChildren<engine::ui::Text>(true)) {
            title->SetText(LocalizationManager::Instance().GetString(ImageThemeName(category.name)));
        }
        // Init can run again over kept buttons, so old listeners are dropped first; otherwise one
        // click would call MoveToPage several times.
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener([self, place] {
            if (self) self->MoveToPage(place);
        });
    }

    m_delta = kDelta;
    const float width = engine::ui::RectTransform::Of(page->gameObject())->GetRect().width;
    const float side = rows::PreviewSize(width, m_delta);
    m_previewSize[s] = side;
    // The content is narrower than the page by one margin on each side: a page 1000 wide with a
    // margin of 20 leaves 960, the same width the rows get below.
    page->Content()->SetSizeDelta({width - 2.0f * m_delta, rows::ContentLength(m_pairsCount[s], side, m_delta)});
    engine::Ref<engine::ui::ScrollRect> scrollRef(page);
    page->OnValueChanged().RemoveAllListeners();
    page->OnValueChanged().AddListener([self, place, scrollRef](glm::vec2 position) {
        if (self) self->OnScrollRectScrolled(position, place, scrollRef.Get());
    });

    engine::GameObject* content = &page->Content()->gameObject();
    // The child list is copied first, so the loop does not depend on a list that destroying
    // children may change. Rows of an earlier build must go before MakeRows adds new ones.
    for (engine::Transform* child : std::vector<engine::Transform*>(content->transform().Children())) {
        engine::Destroy(&child->gameObject());
    }
    MakeRows(place, content, m_rowTemplate, {width - 2.0f * m_delta, side}, page);
    // Needs the rows made above and the pictures already in m_images, from which the starting row
    // is worked out.
    ShowGroupIndex(StartingRow(m_images[s]), place, page, true);
}

void AllCatWindow::OnWorkbookStarted(const ImageInfo& picture) {
    // The event carries the theme of the picture's own Type, whichever page is currently open.
    LibraryServices::Current().SendEvent("PixelThemes", std::string(ImageThemeName(picture.Type)));
}

// Makes a category the current one. An index without both a button and a category is ignored,
// leaving the selection unchanged.
void AllCatWindow::MoveToPage(int category) {
    CategoryManager* manager = CategoryManager::instance();
    const int buttons = static_cast<int>(m_catImagesButtons.size());
    if (category < 0 || category >= buttons || !manager ||
        static_cast<std::size_t>(category) >= manager->categories.size()) {
        return;
    }
    auto imageOf = [](const engine::Ref<engine::ui::Button>& button) -> engine::ui::Image* {
        return button ? button->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    };
    // The previous icon is switched off before the new one goes on, so choosing the current
    // category again still ends with its icon on. lastIndex is checked afresh because the category
    // list may have become shorter since.
    if (lastClickBtn && lastIndex >= 0 && static_cast<std::size_t>(lastIndex) < manager->categories.size()) {
        if (engine::ui::Image* image = imageOf(lastClickBtn)) image->SetSprite(manager->categories[lastIndex].iconOff);
    }
    const engine::Ref<engine::ui::Button>& button = m_catImagesButtons[static_cast<std::size_t>(category)];
    if (engine::ui::Image* image = imageOf(button)) image->SetSprite(manager->categories[category].iconOn);
    lastClickBtn = button;
    lastIndex = category;
    curPageIndex = category;
    const int pages = PageCount();
    if (engine::ui::ScrollRect* strip = btnScroll.Get()) {
        // Spreads the buttons evenly over 0 to 1: with 5 buttons, category 2 gives 2 / 4 = 0.5. A
        // single button would divide by zero, hence the fixed 0.
        strip->SetHorizontalNormalizedPosition(buttons > 1 ? static_cast<float>(category) / static_cast<float>(buttons - 1) : 0.0f);
    }
    if (engine::ui::ScrollRect* pager = scrollRect.Get()) {
        // Stops any scrolling still under way, which could otherwise carry the pager off the
        // position set next.
        pager->StopMovement();
        pager->SetHorizontalNormalizedPosition(pages > 1 ? static_cast<float>(category) / static_cast<float>(pages - 1) : 0.0f);
    }
}

// Goes through the button's own click, so its listeners run as for a tap; without a button it
// moves to the page directly.
void AllCatWindow::PressCategoryButton(int category) {
    if (category < 0 || category >= static_cast<int>(m_catImagesButtons.size())) return;
    if (engine::ui::Button* button = m_catImagesButtons[static_cast<std::size_t>(category)].Get()) {
        button->OnClick().Invoke();
    } else {
        MoveToPage(category);
    }
}

}  // namespace tesselka
