#pragma once
// Settings for a whole subtree: an alpha multiplied into everything drawn
// below, whether its controls are interactable, and whether it takes
// pointer hits at all. Groups multiply down the tree unless one ignores
// the groups above it.

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class CanvasGroup : public UiBehaviour {
public:
    CanvasGroup() : UiBehaviour(kRoleCanvasGroup) {}

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    void OnEnable() override;
    void OnDisable() override;

    // The combined settings of the enabled groups at and above an object.
    struct Combined {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Combined CombinedFor(const Component& component);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine::ui
