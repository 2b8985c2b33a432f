#pragma once
// Small builders the library's window templates share: placing a rect,
// a label, a card, a corner mark, a filled button with a label, an icon
// button. Sizes
// at the canvas reference resolution; colours from the theme.

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Texture2D.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace tesselka::window_parts {

engine::ui::RectTransform* Place(engine::GameObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                 glm::vec2 size, glm::vec2 position = {0.0f, 0.0f});
// A child object anchored at the parent's top centre, size wide and
// high, its top edge `top` below the parent's top.
engine::GameObject* TopBlock(const std::string& name, engine::GameObject* parent, float top, glm::vec2 size);
// A child stretched over the whole parent, less inset on every side.
engine::GameObject* Filled(const std::string& name, engine::GameObject* parent, float inset = 0.0f,
                           bool active = true);
// A small mark in a corner of a tile (corner (1, 1) is the top right), 16
// units in from both edges: its icon from the built-in art, tinted; hidden
// until the tile shows it.
engine::GameObject* CornerMark(const std::string& name, engine::GameObject* parent, glm::vec2 corner, float side,
                               engine::Color color, std::string_view art);
engine::ui::Image* Card(engine::GameObject* object, engine::Color color);
engine::ui::Text* Label(engine::GameObject* object, int size, engine::Color color, engine::ui::TextAnchor alignment,
                        const std::string& text);
// A label on a child of its own, stretched over the whole parent.
engine::ui::Text* FilledLabel(const std::string& name, engine::GameObject* parent, int size, engine::Color color,
                              engine::ui::TextAnchor alignment, const std::string& text);
// A button of the given colour with a centred label over its whole rect.
engine::ui::Button* LabelButton(const std::string& name, engine::GameObject* parent, engine::Color card,
                                engine::Color text, int size, const std::string& label, std::function<void()> click);
// A square button showing a tinted icon from the built-in art.
engine::ui::Button* IconButton(const std::string& name, engine::GameObject* parent, std::string_view art,
                               engine::Color tint, std::function<void()> click);

}  // namespace tesselka::window_parts
