/*
 * Turns a click into a link id: the screen point is converted to the rectangle's local space,
 * matched against the laid-out characters, and the id found goes to the listeners. Clicks that hit
 * no linked character are ignored.
 */
#include "engine/ui/LinkText.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

std::optional<std::string> LinkText::LinkAt(glm::vec2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    if (!rect) return std::nullopt;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, nullptr);
    if (!local) return std::nullopt;
    const ParsedText& parsed = Parsed();
    const TextLayout& layout = GetLayout();
    for (const LaidOutChar& c : layout.characters) {
        const LaidOutLine& line = layout.lines[static_cast<std::size_t>(c.line)];
        if (local->x < c.cursor.x || local->x > c.cursor.x + c.width) continue;
        // Local y grows upwards, so a line with top 10 and height 20 covers -10 to 10, edges
        // included.
        if (local->y > line.top || local->y < line.top - line.height) continue;
        // The character's index leads back into the parsed text, where a negative entry means no
        // link. The search then goes on, as a neighbour may share the edge.
        const int link = parsed.links[static_cast<std::size_t>(c.index)];
        if (link >= 0) return parsed.linkIds[static_cast<std::size_t>(link)];
    }
    return std::nullopt;
}

void LinkText::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    if (auto id = LinkAt(data.position)) m_onLinkClicked.Invoke(*id);
}

}  // namespace engine::ui
