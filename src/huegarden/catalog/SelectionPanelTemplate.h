#pragma once
// The catalog screen's templates: the panel "UIPanelPrefabs/SelectionPanel"
// with every object its behaviour finds by path, the pooled album page
// "SelectionPrefabs/scroll_Children", the album tab
// "SelectionPrefabs/btn_SlideToAlbum", the featured strip
// "SelectionPrefabs/item_FeaturedAlbum", and the buttons' two looks under
// "SelectionPrefabs/BtnImagesAsset". Sizes are at the canvas reference
// resolution (1080 x 1920): a top bar of 160, a bottom tab bar of 176, the
// album tab strip of 128 above pages one screen wide.

namespace engine {
class GameObject;
}

namespace huegarden {

class SelectionPanelTemplate {
public:
    static constexpr float kTopBarHeight = 160;
    static constexpr float kBottomBarHeight = 176;
    static constexpr float kTabStripHeight = 128;
    static constexpr float kAlbumTabWidth = 248;
    static constexpr float kAlbumTabHeight = 88;
    static constexpr float kFeaturedStripHeight = 520;
    static constexpr float kStripHeight = 965;
    // A bottom tab: its box, and the half size of the plate behind the
    // selected tab's icon (in texels of its two-a-unit picture).
    static constexpr float kTabWidth = 168;
    static constexpr float kTabHeight = 160;
    static constexpr float kTabPlateWidth = 96;
    static constexpr float kTabPlateHeight = 64;
    static constexpr float kAudioButtonSide = 104;

    // Registers the pooled templates and the button assets.
    static void Register();
    // Registers the panel template (the scene does; tests may put a panel
    // of their own there instead).
    static void RegisterPanel();

    static engine::GameObject* BuildSelectionPanel(engine::GameObject* parent);
    static engine::GameObject* BuildScrollChildren(engine::GameObject* parent);
    static engine::GameObject* BuildSlideToAlbum(engine::GameObject* parent);
    static engine::GameObject* BuildFeaturedAlbum(engine::GameObject* parent);
    static void RegisterButtonAssets();
};

}  // namespace huegarden
