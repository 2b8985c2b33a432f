#pragma once
// The catalog's single-collection page "panel_ShowAlone": one node per kind
// of collection ("node_theme", "node_puzzle", "node_featured",
// "node_activityAlbum"), each with its back button "btn_GoBack" in a header
// and a vertical scroll view below it whose content starts at the top left
// and is one screen (1080) wide. The theme's node also holds its banner
// "themeBanner", and under "description" the name "text_ThemeName" and the
// buy button "btn_buy" with the price in its child "Text". The page covers
// the catalog below its top bar (the counters stay in view), the bottom tab
// bar included: the way out is the back button.

namespace engine {
class GameObject;
}

namespace huegarden {

class ShowAlonePanelTemplate {
public:
    static constexpr float kHeaderHeight = 120;
    static constexpr float kBannerHeight = 433;
    static constexpr float kDescriptionHeight = 136;

    // Builds the page, inactive with every node inactive, under the panel.
    static engine::GameObject* Build(engine::GameObject* panel);
};

}  // namespace huegarden
