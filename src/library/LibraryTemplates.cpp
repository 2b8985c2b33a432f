#include "src/library/LibraryTemplates.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/library/CatImages.h"
#include "src/library/GroupOfPreviews.h"
#include "src/library/ImagePreview.h"
#include "src/library/NewLibraryWindow.h"
#include "src/library/RowPass.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/UiTheme.h"

namespace tesselka::library_templates {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;

RectTransform* Place(GameObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size,
                     glm::vec2 position = {0.0f, 0.0f}) {
    RectTransform* rect = RectTransform::Of(*object);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

GameObject* Filled(const std::string& name, GameObject* parent, float inset) {
    GameObject* object = engine::ui::CreateUiObject(name, parent);
    Place(object, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-2.0f * inset, -2.0f * inset});
    return object;
}

// A small square mark in a corner of the tile.
GameObject* Mark(const std::string& name, GameObject* parent, glm::vec2 corner, float side, engine::Color color) {
    GameObject* mark = engine::ui::CreateUiObject(name, parent, false);
    const glm::vec2 inward((corner.x > 0.5f ? -1.0f : 1.0f) * 16.0f, (corner.y > 0.5f ? -1.0f : 1.0f) * 16.0f);
    Place(mark, corner, corner, corner, {side, side}, inward);
    auto* image = mark->AddComponent<engine::ui::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return mark;
}

}  // namespace

ImagePreview* BuildImagePreview(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* tile = engine::ui::CreateUiObject("image_preview", parent);
    Place(tile, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {300.0f, 300.0f});
    auto* card = tile->AddComponent<engine::ui::Image>();
    card->SetColor(theme.surface);
    auto* button = tile->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(card);

    const float inset = theme.spacing * 2.0f;
    auto* picture = Filled("picture", tile, inset)->AddComponent<engine::ui::RawImage>();
    picture->SetRaycastTarget(false);
    picture->SetEnabled(false);
    auto* filter = Filled("filter", tile, inset)->AddComponent<engine::ui::RawImage>();
    filter->SetRaycastTarget(false);
    filter->SetEnabled(false);

    GameObject* waiter = engine::ui::CreateUiObject("image_waiter", tile, false);
    Place(waiter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {theme.spacing * 3.0f, theme.spacing * 3.0f});
    auto* dot = waiter->AddComponent<engine::ui::Image>();
    dot->SetColor(theme.textSecondary);
    dot->SetRaycastTarget(false);

    GameObject* completed = Mark("completed_mark", tile, {1.0f, 0.0f}, theme.spacing * 6.0f, theme.success);
    GameObject* voxel = Mark("3d_mark", tile, {0.0f, 0.0f}, theme.spacing * 6.0f, theme.text);

    auto* preview = tile->AddComponentWith<ImagePreview>([&](ImagePreview& p) {
        p.m_image = picture;
        p.m_filterImage = filter;
        p.m_imageWaiter = waiter;
        p.m_completedMark = completed;
        p.m_3dMark = voxel;
    });
    engine::Ref<ImagePreview> ref(preview);
    button->OnClick().AddListener([ref] {
        if (ref) ref->Click();
    });
    return preview;
}

GroupOfPreviews* BuildPreviewRow(GameObject* parent, bool vertical) {
    GameObject* row = engine::ui::CreateUiObject("group_of_previews", parent);
    // Library rows go left to right from the content's left edge; category
    // rows top to bottom from its top edge.
    if (vertical) {
        Place(row, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {300.0f, 300.0f});
    } else {
        Place(row, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {300.0f, 300.0f});
    }
    auto* group = row->AddComponent<GroupOfPreviews>();
    for (int i = 0; i < 2; ++i) {
        ImagePreview* tile = BuildImagePreview(row);
        // Each tile takes half the row less half the gap between them.
        const float half = rows::kCatalogDelta / 2.0f;
        RectTransform* rect = RectTransform::Of(tile->gameObject());
        if (vertical) {
            rect->SetAnchors({i * 0.5f, 0.0f}, {i * 0.5f + 0.5f, 1.0f});
            rect->SetOffsetMin({i == 0 ? 0.0f : half, 0.0f});
            rect->SetOffsetMax({i == 0 ? -half : 0.0f, 0.0f});
        } else {
            rect->SetAnchors({0.0f, 0.5f - i * 0.5f}, {1.0f, 1.0f - i * 0.5f});
            rect->SetOffsetMin({0.0f, i == 0 ? half : 0.0f});
            rect->SetOffsetMax({0.0f, i == 0 ? 0.0f : -half});
        }
        tile->gameObject().SetActive(false);
        group->m_previews.emplace_back(tile);
    }
    row->SetActive(false);
    return group;
}

CatImages* BuildCatImages(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    // Hidden until a category with pictures fills it.
    GameObject* strip = engine::ui::CreateUiObject("cat_images", parent, false);
    Place(strip, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, kStripHeader + kStripHeight});

    GameObject* iconObject = engine::ui::CreateUiObject("icon", strip);
    Place(iconObject, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {72.0f, 72.0f}, {theme.spacing * 5.0f, -theme.spacing * 2.0f});
    auto* icon = iconObject->AddComponent<engine::ui::Image>();
    icon->SetColor(theme.primary);
    icon->SetRaycastTarget(false);
    GameObject* titleObject = engine::ui::CreateUiObject("title", iconObject);
    Place(titleObject, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {600.0f, 0.0f}, {theme.spacing * 3.0f, 0.0f});
    auto* title = titleObject->AddComponent<engine::ui::Text>();
    title->SetFontByName(UiTemplates::kLabelFont);
    title->SetFontSize(theme.titleSize);
    title->SetColor(theme.text);
    title->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    title->SetRaycastTarget(false);

    GameObject* buttonObject = engine::ui::CreateUiObject("cat_button", strip);
    Place(buttonObject, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {200.0f, 72.0f},
          {-theme.spacing * 5.0f, -theme.spacing * 2.0f});
    auto* buttonCard = buttonObject->AddComponent<engine::ui::Image>();
    buttonCard->SetColor(theme.secondary);
    auto* button = buttonObject->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(buttonCard);
    GameObject* more = Filled("label", buttonObject, 0.0f);
    auto* moreText = more->AddComponent<engine::ui::Text>();
    moreText->SetFontByName(UiTemplates::kLabelFont);
    moreText->SetFontSize(theme.captionSize);
    moreText->SetColor(theme.text);
    moreText->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    moreText->SetText("All");
    moreText->SetRaycastTarget(false);

    GameObject* scrollObject = engine::ui::CreateUiObject("scroll", strip);
    Place(scrollObject, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, kStripHeight});
    scrollObject->AddComponent<engine::ui::Image>()->SetColor(theme.background);
    scrollObject->AddComponent<engine::ui::RectMask>();
    auto* scroll = scrollObject->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    GameObject* contentObject = engine::ui::CreateUiObject("content", scrollObject);
    RectTransform* content = Place(contentObject, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f});
    scroll->SetContent(content);

    return strip->AddComponentWith<CatImages>([&](CatImages& c) {
        c.icon = icon;
        c.title = title;
        c.parent_GroupPreview = content;
        c.scrollRect = scroll;
        c.rowTemplate = [](GameObject* rowParent) { return BuildPreviewRow(rowParent, false); };
        c.catButton = button;
    });
}

NewLibraryWindow* BuildLibraryPage(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* page = Filled("library_page", parent, 0.0f);
    page->AddComponent<engine::ui::Image>()->SetColor(theme.background);
    page->AddComponent<engine::ui::RectMask>();
    auto* scroll = page->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    GameObject* contentObject = engine::ui::CreateUiObject("content", page);
    RectTransform* content = Place(contentObject, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f});
    scroll->SetContent(content);

    return page->AddComponentWith<NewLibraryWindow>([&](NewLibraryWindow& w) {
        w.m_openStyle = WindowOpenStyle::None;
        w.parent_CatImages = content;
        engine::Ref<RectTransform> contentRef(content);
        // Strips one below the other; the content grows with them.
        w.m_stripTemplate = [contentRef](GameObject* stripParent) -> CatImages* {
            CatImages* strip = BuildCatImages(stripParent);
            RectTransform* rect = RectTransform::Of(strip->gameObject());
            const int place = static_cast<int>(stripParent->transform().Children().size()) - 1;
            const float height = kStripHeader + kStripHeight;
            rect->SetAnchoredPosition({0.0f, -height * static_cast<float>(place)});
            if (contentRef) contentRef->SetSizeDelta({0.0f, height * static_cast<float>(place + 1)});
            return strip;
        };
    });
}

}  // namespace tesselka::library_templates
