#pragma once
// The pooled cell templates of the HueGarden catalog, registered by
// resource path: the picture cell, the theme row and the puzzle card, with
// the children the cells, their resets and the catalog reader address.
// Their sizes agree with the reader's layout numbers: picture cells 500 on
// a pitch of 520, theme rows 1080 x 433, puzzle cards 925.

namespace engine {
class GameObject;
}

namespace huegarden {

class CatalogTemplates {
public:
    static constexpr const char* kItemTexture = "SelectionPrefabs/item_Texture";
    static constexpr const char* kItemTheme = "SelectionPrefabs/item_Theme";
    static constexpr const char* kItemPuzzle = "SelectionPrefabs/item_Puzzle";
    // Tile places on a puzzle card (three rows of three); pictures beyond
    // them have no tile.
    static constexpr int kPuzzleTiles = 9;

    static void Register();

    static engine::GameObject* BuildTextureItem(engine::GameObject* parent);
    static engine::GameObject* BuildThemeItem(engine::GameObject* parent);
    static engine::GameObject* BuildPuzzleItem(engine::GameObject* parent);
};

}  // namespace huegarden
