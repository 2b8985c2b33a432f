#pragma once
// The library page: one horizontal strip of picture tiles per category,
// stacked, each with the category's icon and title and a button to the
// category on the all categories page; categories without pictures have
// no strip in the stack. A catalog with as many pictures as
// the one shown leaves the page as it is; any other rebuilds every strip.
// Back from a picture, the page stands scrolled as it was, and so does the
// strip that held the picture.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Object.h"
#include "src/library/CatImages.h"
#include "src/library/CategoryListPage.h"

namespace tesselka {

class NewLibraryWindow : public CategoryListPage {
public:
    static NewLibraryWindow* instance;
    static constexpr float kDelta = rows::kCatalogDelta;

    std::optional<std::string> WindowName() const override { return "mainMenu_libraryTab"; }

    // Set in the scene.
    std::function<CatImages*(engine::GameObject* parent)> m_stripTemplate;
    engine::Ref<engine::ui::RectTransform> parent_CatImages;
    // What a strip's button does before the all categories page turns to
    // its category (the main menu's all categories button).
    std::function<void(int category)> onCatButton;

    void Awake() override;
    void OnDestroy() override;

    void Init(std::shared_ptr<ImagesInfo> catalog);
    void OnCatButtonClick(int category);

    // The daily picture's ways in: opens the picture through the library
    // page, without a tile; and connects the menu's daily tile to that
    // page's opening (or only clears it).
    using CategoryListPage::ExecutePuzzle;
    static void ExecutePuzzle(const ImageInfo& picture);
    static void UpdateDailyClick(bool hasClick);

    const std::vector<engine::Ref<CatImages>>& Strips() const { return m_catImages; }

protected:
    bool VerticalList() const override { return false; }
    engine::ui::ScrollRect* StripScroll(int strip) const override;
    // The scroll view whose content holds the strips.
    engine::ui::ScrollRect* PageScroll() const override;

private:
    void InitCategories();
    void InitCategory(struct Category& category, int place);
    void StackStrips();

    std::vector<engine::Ref<CatImages>> m_catImages;
};

}  // namespace tesselka
