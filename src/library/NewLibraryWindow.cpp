/*
 * Builds the library page as a stack of horizontal strips, one per category, from a picture
 * catalog. Init accepts the catalog, InitCategories sorts it and creates or reuses the strips, and
 * InitCategory fills each one that has pictures; the strips are then stacked and the page offset
 * restored. One index, the category's place, links the category, its strip, its pictures and its
 * measurements across parallel arrays, so their order must stay the same. The static entry points
 * reach the page through the instance pointer and do nothing while it is null.
 */
#include "src/library/NewLibraryWindow.h"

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
#include "src/library/AllCatWindow.h"
#include "src/library/CategoryManager.h"
#include "src/library/ImagePreview.h"
#include "src/library/MainMenu.h"

namespace tesselka {

NewLibraryWindow* NewLibraryWindow::instance = nullptr;

void NewLibraryWindow::Awake() {
    instance = this;
    CategoryListPage::Awake();
}

void NewLibraryWindow::OnDestroy() {
    // Cleared only by the page it points to, so destroying an older page does not unregister a
    // newer one.
    if (instance == this) instance = nullptr;
    CategoryListPage::OnDestroy();
}

// Returns null for an index out of range as well as for a strip that was never made or has been
// destroyed.
engine::ui::ScrollRect* NewLibraryWindow::StripScroll(int strip) const {
    if (strip < 0 || strip >= static_cast<int>(m_catImages.size())) return nullptr;
    const CatImages* images = m_catImages[static_cast<std::size_t>(strip)].Get();
    return images ? images->scrollRect.Get() : nullptr;
}

engine::ui::ScrollRect* NewLibraryWindow::PageScroll() const {
    // The scroll view nearest above the strips' content that moves it.
    const engine::ui::RectTransform* content = parent_CatImages.Get();
    // The content comparison skips a scroll view that lies above the strips but moves some other
    // content.
    for (const engine::Transform* t = content ? content->transform().Parent() : nullptr; t; t = t->Parent()) {
        if (auto* scroll = t->gameObject().GetComponent<engine::ui::ScrollRect>(); scroll && scroll->Content() == content)
            return scroll;
    }
    return nullptr;
}

void NewLibraryWindow::Init(std::shared_ptr<ImagesInfo> catalog) {
    if (!catalog) return;
    // A catalog with as many pictures as the current one is taken as already shown, so repeated
    // calls do not rebuild the strips.
    if (m_imagesInfo && m_imagesInfo->Images.size() == catalog->Images.size()) return;
    engine::Log::Info("New library Create categories");
    m_imagesInfo = std::move(catalog);
    InitCategories();
}

void NewLibraryWindow::InitCategories() {
    CategoryManager* manager = CategoryManager::instance();
    if (!manager) {
        engine::Log::Error("NewLibraryWindow: the scene holds no CategoryManager; the library stays empty");
        return;
    }
    manager->InitCategories(*m_imagesInfo);
    std::vector<Category>& categories = manager->categories;
    // Has to precede InitCategory, which writes into the per-strip arrays by index.
    MakeStripArrays(categories.size());
    // Strips are reused while the number of categories is unchanged; otherwise all are destroyed
    // and made anew.
    if (m_catImages.size() != categories.size()) {
        for (auto& strip : m_catImages) {
            if (strip) engine::Destroy(&strip->gameObject());
        }
        m_catImages.clear();
        engine::GameObject* parent = parent_CatImages ? &parent_CatImages->gameObject() : nullptr;
        for (std::size_t i = 0; i < categories.size(); ++i) {
            CatImages* strip = m_stripTemplate && parent ? m_stripTemplate(parent) : nullptr;
            // A null strip is stored too, which keeps every later strip at its category's index.
            m_catImages.emplace_back(strip);
        }
    }
    for (std::size_t i = 0; i < categories.size(); ++i) {
        if (categories[i].num > 0) {
            InitCategory(categories[i], static_cast<int>(i));
        } else if (CatImages* strip = m_catImages[i].Get()) {
            strip->gameObject().SetActive(false);
        }
    }
    // Runs after the loop because it skips the strips that were just hidden.
    StackStrips();
    RestorePageOffset();
}

// Places the strips downwards from zero and sizes the content to their sum. With heights 300,
// hidden, 200, the visible strips stand at 0 and -300 and the content becomes 500 high.
void NewLibraryWindow::StackStrips() {
    // A category without pictures takes no room between the others.
    float top = 0.0f;
    for (const auto& strip : m_catImages) {
        if (!strip || !strip->gameObject().ActiveSelf()) continue;
        engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(strip->gameObject());
        if (!rect) continue;
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -top});
        top += rect->GetRect().height;
    }
    if (engine::ui::RectTransform* content = parent_CatImages.Get()) {
        content->SetSizeDelta({content->SizeDelta().x, top});
    }
}

void NewLibraryWindow::InitCategory(Category& category, int place) {
    const auto s = static_cast<std::size_t>(place);
    CatImages* strip = m_catImages[s].Get();
    if (!strip || !strip->scrollRect) return;
    m_pairsCount[s] = rows::PairsCount(category.num);
    // The sort is made afresh for every build, so the strip takes its
    // pictures over instead of copying them (ten thousand records at scale).
    m_images[s] = std::move(category.imageInfos);

    strip->gameObject().SetActive(true);
    if (engine::ui::Image* icon = strip->icon.Get()) icon->SetSprite(category.iconOn);
    if (engine::ui::Text* title = strip->title.Get()) {
        const std::string key(ImageThemeName(category.name));
        title->SetText(LocalizationManager::Instance().GetString(key));
    }
    engine::Ref<NewLibraryWindow> self(this);
    if (engine::ui::Button* button = strip->catButton.Get()) {
        // A reused strip still carries the listener of the previous build, and without this one
        // click would run the handler once per build.
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener([self, place] {
            if (self) self->OnCatButtonClick(place);
        });
    }

    engine::ui::ScrollRect* scroll = strip->scrollRect.Get();
    m_delta = kDelta;
    const float height = engine::ui::RectTransform::Of(scroll->gameObject())->GetRect().height;
    const float side = rows::PreviewSize(height, m_delta);
    m_previewSize[s] = side;
    if (engine::ui::RectTransform* content = scroll->Content()) {
        // The margin is taken off at top and bottom: a height of 400 with a margin of 10 leaves
        // 380, the same height the rows get below.
        content->SetSizeDelta({rows::ContentLength(m_pairsCount[s], side, m_delta), height - 2.0f * m_delta});
    }
    engine::Ref<engine::ui::ScrollRect> scrollRef(scroll);
    scroll->OnValueChanged().RemoveAllListeners();
    scroll->OnValueChanged().AddListener([self, place, scrollRef](glm::vec2 position) {
        if (self) self->OnScrollRectScrolled(position, place, scrollRef.Get());
    });

    engine::GameObject* parent = strip->parent_GroupPreview ? &strip->parent_GroupPreview->gameObject() : nullptr;
    MakeRows(place, parent, strip->rowTemplate, {side, height - 2.0f * m_delta}, scroll);
    // Comes last, since it needs the rows made above and the pictures already moved into m_images.
    ShowGroupIndex(StartingRow(m_images[s]), place, scroll, true);
}

void NewLibraryWindow::OnCatButtonClick(int category) {
    if (onCatButton) onCatButton(category);
    if (AllCatWindow* all = AllCatWindow::instance) all->MoveToPage(category);
}

}  // namespace tesselka

namespace tesselka {

// Opens the picture without a source tile, hence the null second argument.
void NewLibraryWindow::ExecutePuzzle(const ImageInfo& picture) {
    if (NewLibraryWindow* page = instance) page->DrawAction(picture, nullptr);
}

void NewLibraryWindow::UpdateDailyClick(bool hasClick) {
    NewLibraryWindow* page = instance;
    MainMenu* menu = MainMenu::Instance;
    ImagePreview* tile = menu ? menu->todayArt.Get() : nullptr;
    if (!page || !tile) return;
    // The old handler is dropped first, so a call with hasClick false leaves the tile without an
    // action.
    tile->OnClick = nullptr;
    if (!hasClick) return;
    engine::Ref<NewLibraryWindow> self(page);
    tile->OnClick = [self](const ImageInfo& picture, ImagePreview& from) {
        if (self) self->OpenImage(picture, &from);
    };
}

}  // namespace tesselka
