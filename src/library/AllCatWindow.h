#pragma once
// The all categories page: one category at a time as a full-height list of
// picture tiles; the categories are the pages of a horizontal pager that
// snaps from page to page, with a strip of category buttons that follows it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Object.h"
#include "src/library/CatImages.h"
#include "src/library/CategoryListPage.h"
#include "src/library/SubScroll_Vert.h"

namespace engine::ui {
class Button;
}

namespace tesselka {

class AllCatWindow : public CategoryListPage {
public:
    static AllCatWindow* instance;
    static constexpr float kDelta = rows::kCatalogDelta;
    // The page height is the canvas height less these (top bar, button
    // strip, bottom bar).
    static constexpr float kTopBar = 150.0f;
    static constexpr float kButtonStrip = 168.0f;
    static constexpr float kBottomBar = 150.0f;

    std::optional<std::string> WindowName() const override { return "mainMenu_allCatTab"; }

    // Set in the scene.
    std::function<engine::ui::Button*(engine::GameObject* parent)> m_buttonTemplate;
    engine::Ref<engine::ui::ScrollRect> btnScroll;
    std::function<SubScroll_Vert*(engine::GameObject* parent)> m_pageTemplate;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    RowTemplate m_rowTemplate;

    void Awake() override;
    void OnDestroy() override;

    void Init(std::shared_ptr<ImagesInfo> catalog);
    void MoveToPage(int category);
    // Presses the category button at that place (as a tap would).
    void PressCategoryButton(int category);

    int PageCount() const { return static_cast<int>(m_catImagesScrolls.size()); }
    int CurrentPage() const { return curPageIndex; }
    const std::vector<engine::Ref<SubScroll_Vert>>& Pages() const { return m_catImagesScrolls; }
    const std::vector<engine::Ref<engine::ui::Button>>& Buttons() const { return m_catImagesButtons; }

protected:
    bool VerticalList() const override { return true; }
    // Counts the theme the picture was opened from.
    void OnWorkbookStarted(const ImageInfo& picture) override;
    engine::ui::ScrollRect* StripScroll(int strip) const override;

private:
    void InitCategory(struct Category& category, int place);

    std::vector<engine::Ref<SubScroll_Vert>> m_catImagesScrolls;
    std::vector<engine::Ref<engine::ui::Button>> m_catImagesButtons;
    engine::Ref<engine::ui::Button> lastClickBtn;
    int lastIndex = -1;
    int curPageIndex = 0;
};

}  // namespace tesselka
