#pragma once
// A label with links: the parts of its text inside <link=id> ... </link>
// tags report their id to the listeners when tapped.

#include <optional>
#include <string>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class LinkText : public Text, public IPointerClickHandler {
public:
    UiEvent<const std::string&>& OnLinkClicked() { return m_onLinkClicked; }
    // The id of the link drawn at this screen point, if any.
    std::optional<std::string> LinkAt(glm::vec2 screenPoint) const;

    void OnPointerClick(PointerEventData& data) override;

private:
    UiEvent<const std::string&> m_onLinkClicked;
};

}  // namespace engine::ui
