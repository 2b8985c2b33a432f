#pragma once
// The base of the toolkit's components. Each says which roles it plays, so
// the layout and drawing passes sort components with one cast, and any
// change to one of them moves a process-wide counter that tells the passes
// their cached results are out of date.

#include <cstdint>

#include "engine/runtime/Component.h"

namespace engine::ui {

enum UiRole : std::uint32_t {
    kRoleRect = 1u << 0,
    kRoleGraphic = 1u << 1,
    kRoleCanvas = 1u << 2,
    kRoleCanvasGroup = 1u << 3,
    kRoleRectMask = 1u << 4,
    kRoleMask = 1u << 5,
    kRoleLayoutGroup = 1u << 6,
    kRoleLayoutElement = 1u << 7,
    kRoleLayoutController = 1u << 8,
};

class UiBehaviour : public Component {
public:
    std::uint32_t Roles() const { return m_roles; }
    bool HasRole(UiRole role) const { return (m_roles & role) != 0; }

    ~UiBehaviour() override;

protected:
    explicit UiBehaviour(std::uint32_t roles);

private:
    std::uint32_t m_roles;
};

// Moves whenever anything that is drawn or laid out changes.
std::uint64_t UiGeneration();
void MarkUiChanged();

}  // namespace engine::ui
