#pragma once
// The catalog screen's daily sign-in panel and banner strip as the scene
// lays them out, and the banner templates "SelectionPrefabs/item_Banner"
// (a rounded picture frame with its loading look, the picture "img_banner"
// and a button) and "SelectionPrefabs/item_BannerMark" (a page mark whose
// first child is its lit state). Sizes are at the canvas reference
// resolution (1080 x 1920).

namespace engine {
class GameObject;
}

namespace huegarden {

class SignInBannerTemplates {
public:
    static constexpr const char* kItemBanner = "SelectionPrefabs/item_Banner";
    static constexpr const char* kItemBannerMark = "SelectionPrefabs/item_BannerMark";
    static constexpr float kBannerWidth = 1080;
    static constexpr float kBannerStripHeight = 432;
    static constexpr float kMarkPitch = 40;
    static constexpr int kSignInDays = 5;

    static void Register();

    // "panel_SignIn" over the catalog (inactive): the card with its title
    // and close button, "content" with the five days (each with its "done"
    // mark), "text_signInDays", "btn_Receive" and "btn_DoubleReceipt".
    static engine::GameObject* BuildSignInPanel(engine::GameObject* panel);
    // "scroll_Banner" at the top of the album page (inactive until banners
    // come): a BannerScroll with its content and "markcontent".
    static engine::GameObject* BuildBannerStrip(engine::GameObject* albumPage);
    // Shows the strip and moves the album tabs and pages below it.
    static void MakeRoomForBanners(engine::GameObject* albumPage);
    // Places the i-th banner and the i-th of n marks.
    static void PlaceBanner(engine::GameObject* banner, int index);
    static void PlaceMark(engine::GameObject* mark, int index, int count);

    static engine::GameObject* BuildBanner(engine::GameObject* parent);
    static engine::GameObject* BuildBannerMark(engine::GameObject* parent);
};

}  // namespace huegarden
