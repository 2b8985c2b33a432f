#pragma once
// The pooled cell templates of the HueGarden catalog, registered by
// resource path: the picture cell, the theme row and the puzzle card, with
// the children the cells, their resets and the catalog reader address.
// Their sizes agree with the reader's layout numbers: picture cells 500 on
// a pitch of 520, theme rows 1080 x 433, puzzle cards 925.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture2D.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace huegarden {

class CatalogTemplates {
public:
    static constexpr const char* kItemTexture = "SelectionPrefabs/item_Texture";
    static constexpr const char* kItemTheme = "SelectionPrefabs/item_Theme";
    static constexpr const char* kItemPuzzle = "SelectionPrefabs/item_Puzzle";
    // Tile places on a puzzle card: a square grid with room for every
    // picture of the largest puzzle the content has (four) and never fewer
    // than three rows of three. Pictures beyond them have no tile.
    static constexpr int kPuzzleTiles = 9;
    // The progress chip of a work in progress: its height, the bar's
    // thickness and the room of its percentage.
    static constexpr float kProgressChipHeight = 64;
    static constexpr float kProgressBarHeight = 24;
    static constexpr float kProgressTextWidth = 96;

    static void Register();

    static engine::GameObject* BuildTextureItem(engine::GameObject* parent);
    static engine::GameObject* BuildThemeItem(engine::GameObject* parent);
    static engine::GameObject* BuildPuzzleItem(engine::GameObject* parent);

    // A puzzle card's tile places: the leading children of its "mask" that
    // are picture cells, in order. Empty for a card without a mask.
    static std::vector<engine::GameObject*> PuzzleTilePlaces(engine::GameObject& card);
    // Shows the first `used` places of the card as a square grid filling
    // its mask (two rows of two for four pictures, so the tiles line up with
    // the completion picture), hides the rest; returns the places used.
    static int ArrangePuzzleTiles(engine::GameObject& card, int used);

    // The shapes the catalog's templates are drawn with, for the screens'
    // templates too.
    static engine::ui::RectTransform* Place(engine::GameObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                            glm::vec2 pivot, glm::vec2 position, glm::vec2 sizeDelta);
    static engine::GameObject* Node(const char* name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 pivot,
                                    glm::vec2 position, glm::vec2 size);
    static engine::GameObject* Stretched(const char* name, engine::GameObject* parent, float inset = 0.0f);
    static engine::ui::Image* Rounded(engine::GameObject* object, engine::Color color, int radius, bool touches = false);
    static engine::ui::Image* Disc(engine::GameObject* object, engine::Color color);
    static engine::ui::Text* Label(engine::GameObject* parent, const char* name, const std::string& text, int size,
                                   engine::Color color,
                                   engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter,
                                   float inset = 0.0f);
};

}  // namespace huegarden
