/*
 * Shows a theme as a row of the themes list, in a cell lent by a pool, and works out the figures
 * the row depends on. A show takes a cell, fills in the texts, starts the banner load and binds
 * the tap; a hide gives the cell back. In between, themeItemCell and isThemeItemShow mark the row
 * as shown. The banner answer and the tap arrive later through callbacks, which test m_alive
 * before they touch the record.
 */
#include "src/huegarden/catalog/ThemeItem.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/PoolManager.h"
#include "src/huegarden/catalog/PrefabsObject.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/data/GlobalControl.h"
#include "src/huegarden/data/HueGardenDates.h"

namespace huegarden {
namespace {

void SetChildText(engine::GameObject& root, const char* path, const std::string& text) {
    if (engine::Transform* child = root.transform().Find(path))
        if (auto* label = child->gameObject().GetComponent<engine::ui::Text>()) label->SetText(text);
}

engine::ui::RawImage* BannerImage(engine::GameObject& cell) {
    engine::Transform* child = cell.transform().Find("img_themeBanner");
    return child ? child->gameObject().GetComponent<engine::ui::RawImage>() : nullptr;
}

}  // namespace

// No slash is added after the server address, so DefaultServer() has to end with one. The names
// are joined as given, without escaping.
std::string ThemeItem::BannerUrl(std::string_view albumFolder, std::string_view themeFolder, std::string_view banner) {
    std::string url = GlobalControl::DefaultServer() + "Quorvex/TextureInfoFolder_v4/";
    url.append(albumFolder).append("/").append(themeFolder).append("/").append(banner).append(".png");
    return url;
}

ThemeItem::ThemeItem(std::string albumName_, std::string albumFolderName_, std::string themeName_,
                     std::string themeFolderName_, std::string bannerName_, std::int32_t price_,
                     engine::GameObject* themeParent_)
    : albumName(std::move(albumName_)),
      albumFolderName(std::move(albumFolderName_)),
      themeName(std::move(themeName_)),
      themeFolderName(std::move(themeFolderName_)),
      bannerName(std::move(bannerName_)),
      price(price_),
      themeParent(themeParent_) {}

bool ThemeItem::SetOnlineUserData(float cardinality_, float increment0_, float increment1_, float increment2_,
                                  std::string_view updateTimeText) {
    auto when = dates::Parse(updateTimeText);
    if (!when) return false;
    cardinality = cardinality_;
    increment0 = increment0_;
    increment1 = increment1_;
    increment2 = increment2_;
    updateTime = *when;
    return true;
}

// The count grows in straight pieces: increment0 per minute up to 72 hours, increment1 up to 168,
// increment2 after that; the factor 60 turns hours into minutes. With cardinality 100 and
// increments 1, 0.5 and 0.1, 100 hours give 100 + 4320 + 28 * 0.5 * 60 = 5260.
std::int32_t ThemeItem::GetOnlineUser() const {
    const double h = dates::Now().SecondsSince(updateTime) / 3600.0;
    float value = 0;
    if (h <= 72) {
        value = cardinality + static_cast<float>(h) * increment0 * 60.0f;
    } else if (h <= 168) {
        value = cardinality + increment0 * 60.0f * 72.0f + static_cast<float>(h - 72) * increment1 * 60.0f;
    } else {
        // Both finished pieces are added in full, the second being 168 - 72 = 96 hours long, so
        // the count does not jump at the borders. The same figures at 200 hours give 100 + 4320 +
        // 2880 + 192 = 7492.
        value = cardinality + increment0 * 60.0f * 72.0f + increment1 * 60.0f * 96.0f +
                static_cast<float>(h - 168) * increment2 * 60.0f;
    }
    // The range test below is written as a negation so that NaN, which fails both comparisons,
    // also takes the early return and gives 0. Casting a float that does not fit in an int32 would
    // be undefined behaviour.
    const float floored = std::floor(value);
    // Server numbers may be anything; the label shows a bounded count.
    if (!(floored > -2.0e9f && floored < 2.0e9f)) return floored > 0 ? 2'000'000'000 : 0;
    return static_cast<std::int32_t>(floored);
}

// Without a GlobalControl a theme with a price counts as not bought, while a free one needs no
// lookup.
bool ThemeItem::IsPurchased() const {
    if (price <= 0) return true;
    GlobalControl* control = GlobalControl::Instance();
    return control && control->GetThemePurchased(themeName);
}

void ThemeItem::ThemeItemShow() {
    if (isThemeItemShow || themeItemCell) return;
    GlobalControl* control = GlobalControl::Instance();
    PoolManager* pools = control ? PoolManager::Of(*control) : nullptr;
    if (!pools || !themeParent) return;
    engine::GameObject* cell = pools->Spawn(kTemplatePath, themeParent.Get());
    if (!cell) return;
    // Marked as shown only once the pool has delivered, so a failed attempt can be repeated. The
    // cell is stored before the load starts, since the callback looks for it in themeItemCell.
    isThemeItemShow = true;
    themeItemCell = cell;
    if (auto* rect = engine::ui::RectTransform::Of(*cell)) {
        rect->SetSizeDelta({themeSizeW, themeSizeH});
        rect->SetAnchors(themeanchors, themeanchors);
        rect->SetAnchoredPosition(ThemeAnchoredPosition);
    }
    SetChildText(*cell, "img_themeDescriptionBg/text_themeName", control->GetLocalizationContent(themeName));
    SetChildText(*cell, "img_themeDescriptionBg/node_onlineUser/Text", std::to_string(GetOnlineUser()));

    // The answer lands on whatever cell the theme holds then: none after a
    // hide (the pooled object may serve another theme by now).
    control->LoadTexture2D("", BannerUrl(albumFolderName, themeFolderName, bannerName),
                           [this, alive = std::weak_ptr<char>(m_alive)](const ResourceLoaderManager::Error& error,
                                                                        std::shared_ptr<engine::Texture2D> texture) {
                               if (alive.expired()) return;
                               if (error && !error->empty()) {
                                   engine::Log::Error(*error);
                                   return;
                               }
                               if (!themeItemCell || !texture) return;
                               if (engine::ui::RawImage* image = BannerImage(*themeItemCell)) {
                                   image->gameObject().SetActive(true);
                                   image->SetTexture(std::move(texture));
                               }
                           });
    if (auto* button = cell->GetComponent<engine::ui::Button>()) {
        button->OnClick().AddListener([this, alive = std::weak_ptr<char>(m_alive)] {
            if (!alive.expired()) ThemeItemClick();
        });
    }
}

// The banner is null when the cell is gone or has no image, and the page is opened all the same.
// With no opener set, the tap is just reported.
void ThemeItem::ThemeItemClick() {
    std::shared_ptr<engine::Texture2D> banner;
    if (themeItemCell) {
        if (engine::ui::RawImage* image = BannerImage(*themeItemCell)) banner = image->GetTexture();
    }
    if (showAlonePanel) showAlonePanel(*this, std::move(banner));
    if (GlobalControl* control = GlobalControl::Instance()) control->UMEvent("subject", {{"subject_click", themeName}});
}

void ThemeItem::ThemeItemHide() {
    if (!isThemeItemShow || !themeItemCell) return;
    // The cell is told to recycle and handed to the pool while the reference still holds it, so
    // Reset must come after both. Clearing the two fields lets a later show take a new cell.
    themeItemCell->SendMessage(PrefabsObject::kItemRecycling);
    GlobalControl* control = GlobalControl::Instance();
    if (PoolManager* pools = control ? PoolManager::Of(*control) : nullptr) pools->UnSpawn(themeItemCell.Get());
    themeItemCell.Reset();
    isThemeItemShow = false;
}

}  // namespace huegarden
