/*
 * Builds small pieces of user interface in code, so that templates need not repeat anchors,
 * colours and listeners. Place is the base: the block, fill and corner builders create a child
 * object and position it through Place. Card and Label add a graphic to an object that already
 * exists, and the button builders combine these with a Button and its click handler. LabelButton,
 * for instance, nests a Filled child with a Label over its Card.
 */
#include "src/library/WindowParts.h"

#include "engine/render/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/UiTemplates.h"

namespace tesselka::window_parts {

using engine::GameObject;
using engine::ui::RectTransform;

// The object must already have a RectTransform. With equal anchors the size is the rect's own;
// with anchors spread over the parent it is a difference from the parent's size.
RectTransform* Place(GameObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size,
                     glm::vec2 position) {
    RectTransform* rect = RectTransform::Of(*object);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

GameObject* TopBlock(const std::string& name, GameObject* parent, float top, glm::vec2 size) {
    GameObject* object = engine::ui::CreateUiObject(name, parent);
    // The y axis points up, so a distance down from the top is negated: top = 40 gives position
    // (0, -40), with the pivot on the block's own top edge.
    Place(object, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, size, {0.0f, -top});
    return object;
}

GameObject* Filled(const std::string& name, GameObject* parent, float inset, bool active) {
    GameObject* object = engine::ui::CreateUiObject(name, parent, active);
    // The inset is taken off both sides of each axis, hence the factor of two: inset 10 gives a
    // size delta of (-20, -20), and the centred pivot leaves 10 on every side.
    Place(object, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-2.0f * inset, -2.0f * inset});
    return object;
}

GameObject* CornerMark(const std::string& name, GameObject* parent, glm::vec2 corner, float side, engine::Color color,
                       std::string_view art) {
    GameObject* mark = engine::ui::CreateUiObject(name, parent, false);
    // The offset's sign points from the corner into the parent: corner (1, 1) gives (-16, -16) and
    // corner (0, 1) gives (16, -16). The corner also serves as pivot, so the gap doesn't depend on
    // side.
    const glm::vec2 inward((corner.x > 0.5f ? -1.0f : 1.0f) * 16.0f, (corner.y > 0.5f ? -1.0f : 1.0f) * 16.0f);
    Place(mark, corner, corner, corner, {side, side}, inward);
    auto* image = mark->AddComponent<engine::ui::Image>();
    // A plain square while the art is missing.
    image->SetSprite(engine::Resources::LoadSprite(art));
    image->SetColor(color);
    // The mark takes no touches, so it doesn't block the tile beneath it.
    image->SetRaycastTarget(false);
    return mark;
}

engine::ui::Image* Card(GameObject* object, engine::Color color) {
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetColor(color);
    return image;
}

engine::ui::Text* Label(GameObject* object, int size, engine::Color color, engine::ui::TextAnchor alignment,
                        const std::string& text) {
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetFontByName(UiTemplates::kLabelFont);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetText(text);
    // Text lies over buttons and cards; as a raycast target it would catch the taps meant for
    // them.
    label->SetRaycastTarget(false);
    return label;
}

engine::ui::Text* FilledLabel(const std::string& name, GameObject* parent, int size, engine::Color color,
                              engine::ui::TextAnchor alignment, const std::string& text) {
    return Label(Filled(name, parent), size, color, alignment, text);
}

engine::ui::Button* LabelButton(const std::string& name, GameObject* parent, engine::Color card, engine::Color text,
                                int size, const std::string& label, std::function<void()> click) {
    GameObject* object = engine::ui::CreateUiObject(name, parent);
    engine::ui::Image* image = Card(object, card);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    // An empty click adds no listener, so the caller can attach its own through the returned
    // button.
    if (click) button->OnClick().AddListener(std::move(click));
    Label(Filled("label", object), size, text, engine::ui::TextAnchor::MiddleCenter, label);
    return button;
}

engine::ui::Button* IconButton(const std::string& name, GameObject* parent, std::string_view art, engine::Color tint,
                               std::function<void()> click) {
    GameObject* object = engine::ui::CreateUiObject(name, parent);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(engine::Resources::LoadSprite(art));
    image->SetColor(tint);
    // Keeps the icon's proportions when the rect has a different shape.
    image->SetPreserveAspect(true);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    if (click) button->OnClick().AddListener(std::move(click));
    return button;
}

}  // namespace tesselka::window_parts
