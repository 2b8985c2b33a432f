// The catalog screen's banners: one page of the banner strip and one page
// mark per banner of the registry, and the jump of a tapped banner.

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Button.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/SignInBannerTemplates.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "src/huegarden/data/GlobalControl.h"

namespace huegarden {

// Builds the banner strip from the registry and turns a tap on a banner into the screen it leads
// to. InitBannerItems creates a page and a mark for a banner in the same step, so both share one
// index, and binds the page's button to BannerItemClick. That handler reports the tap, then opens
// a panel directly or first looks up an album and one of its pictures or themes by name.
BannerScroll* SelectionPanel::Banners() const { return bannerScroll ? bannerScroll->GetComponent<BannerScroll>() : nullptr; }

void SelectionPanel::InitBannerItems() {
    GlobalControl* control = globalControl;
    if (!control || !bannerScroll) return;
    const auto& banners = control->GetBannerItemDict();
    // No banner: the strip stays hidden and the album page keeps its room.
    if (banners.empty()) return;
    SignInBannerTemplates::MakeRoomForBanners(panel_Normal.Get());
    BannerScroll* strip = Banners();
    engine::GameObject* marks = strip ? strip->MarkContent() : nullptr;
    if (!strip || !strip->Content() || !marks) {
        engine::Log::Error("SelectionPanel: the banner strip has no content or marks");
        return;
    }
    engine::GameObject* content = &strip->Content()->gameObject();
    const int count = static_cast<int>(banners.size());
    int index = 0;
    for (const auto& [name, banner] : banners) {
        engine::GameObject* node = engine::Templates::Instantiate(SignInBannerTemplates::kItemBanner, content);
        engine::GameObject* mark = engine::Templates::Instantiate(SignInBannerTemplates::kItemBannerMark, marks);
        if (!node || !mark) return;
        SignInBannerTemplates::PlaceBanner(node, index);
        SignInBannerTemplates::PlaceMark(mark, index, count);
        ++index;
        if (auto* button = node->GetComponent<engine::ui::Button>()) {
            // The listener holds the banner weakly, so a button that outlives its record does not
            // keep it alive; a tap then finds lock() empty and does nothing. The captured panel
            // pointer has no such check, so the panel must outlive the button's listener.
            const std::weak_ptr<BannerItem> weak = banner;
            button->OnClick().AddListener([this, weak] {
                if (auto b = weak.lock()) BannerItemClick(b);
            });
        }
        banner->Init(node);
    }
}

void SelectionPanel::BannerItemClick(const std::shared_ptr<BannerItem>& bannerItem) {
    GlobalControl* control = globalControl;
    if (!control || !bannerItem) return;
    control->UMEvent(UMManger::banner_click, bannerItem->bannerName);
    // Runs only in the cases that need an album. A banner without an album name and a name missing
    // from the dictionary both give null, so callers have one test to make.
    auto album = [&]() -> std::shared_ptr<Album> {
        auto& albums = control->GetAlbumDict();
        auto it = bannerItem->albumName ? albums.find(*bannerItem->albumName) : albums.end();
        return it == albums.end() ? nullptr : it->second;
    };
    switch (bannerItem->bannerJumpType) {
        case BannerJumpType::SignIn: ShowSignInPanel(); return;
        case BannerJumpType::PlayGame: {
            std::shared_ptr<Album> a = album();
            if (!a || !bannerItem->textureInfoName) return;
            auto it = a->Dict_TextureItem.find(*bannerItem->textureInfoName);
            if (it == a->Dict_TextureItem.end() || !it->second) return;
            if (it->second->HistoricalObj()->IsCompleted()) it->second->ShowCompletedPanel();
            else it->second->PlayGame();
            return;
        }
        case BannerJumpType::Discover: ShowDiscoverPanel(); return;
        case BannerJumpType::Themes: {
            // The themes list opens before the lookup, so a banner whose album or theme cannot be
            // found still leads somewhere. When the theme is found, ShowAlonePanel hides that list
            // again and puts the theme's page in its place.
            ShowThemesPanel();
            std::shared_ptr<Album> a = album();
            if (!a || !bannerItem->themeName) return;
            auto it = a->Dict_ThemeItem.find(*bannerItem->themeName);
            if (it == a->Dict_ThemeItem.end() || !it->second) return;
            ShowAlonePanel(*it->second, bannerItem->Picture());
            return;
        }
        case BannerJumpType::Normal: return;
    }
}

}  // namespace huegarden
