#pragma once
// The rectangle of a UI object, laid over the object's Transform: anchors
// in the parent's rectangle, a pivot, an anchored position and a size
// delta. The rectangle and the object's local position follow from these
// and the parent's rectangle, computed on demand: a read after a change
// (here, in an ancestor, through the Transform or on the screen) gives the
// new geometry at once. Changes are also pushed down to the children, so
// their Transforms stay right for code that reads Transforms only.

#include <array>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Canvas;

class RectTransform : public UiBehaviour {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform();
    ~RectTransform() override;

    // The object's rectangle, added when it has none.
    static RectTransform* Of(GameObject& object);

    glm::vec2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(glm::vec2 value);
    glm::vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return m_pivot; }
    void SetPivot(glm::vec2 value);
    glm::vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(glm::vec2 value);
    // The pivot's position relative to the anchors' reference point.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    glm::vec3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(glm::vec3 value);
    // The lower-left and upper-right corners relative to the anchors.
    glm::vec2 OffsetMin() const;
    void SetOffsetMin(glm::vec2 value);
    glm::vec2 OffsetMax() const;
    void SetOffsetMax(glm::vec2 value);

    // The rectangle in the object's own space (the pivot at the origin).
    Rect GetRect() const;
    // Corners bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> LocalCorners() const;
    std::array<glm::vec3, 4> WorldCorners() const;

    // Sets the anchors, size delta and anchored position at once (one
    // recomputation instead of four), as layout groups place children.
    void SetLayoutValues(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta, glm::vec2 anchoredPosition);

    // Keeps the anchors; sets the size along one axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent at `inset` from it,
    // with the given size along that edge's axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The nearest rectangle above (none for a root or under a plain Transform).
    RectTransform* ParentRect() const;
    // Counts changes of the rectangle (position in the parent included).
    std::uint64_t RectStamp() const;

    // Internal: the canvas that drives a root canvas's rectangle.
    void SetDriver(Canvas* canvas);
    Canvas* Driver() const { return m_driver; }
    // Internal: layout components on this object announce themselves, so
    // size changes reach the layout pass.
    void AddLayoutListener() { ++m_layoutListeners; }
    void RemoveLayoutListener() { --m_layoutListeners; }
    // Pushes pending changes into the Transform and down the tree.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Canvas;
    void Validate() const;
    void Recompute(const RectTransform* parent, Transform* parentTransform) const;
    void Changed();
    void Commit();
    void TakeOverExternalChanges() const;
    void PropagateToChildren() const;
    void DimensionsChanged() const;
    const RectTransform* LookupParent(Transform* parent) const;
    // A root canvas sets its rectangle from the screen.
    void Drive(glm::vec2 size, glm::vec2 position, float scale);

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_sizeDelta{100.0f};
    mutable glm::vec2 m_anchoredPosition{0.0f};
    Canvas* m_driver = nullptr;
    int m_layoutListeners = 0;
    bool m_awake = false;
    mutable bool m_first = true;
    mutable bool m_fromValues = false;

    // Derived state.
    mutable Rect m_rect{-50.0f, -50.0f, 100.0f, 100.0f};
    mutable std::uint64_t m_rectStamp = 0;
    mutable std::uint64_t m_parentStamp = ~0ull;
    mutable Transform* m_layoutParent = nullptr;
    mutable bool m_dirty = true;
    mutable glm::vec2 m_written{0.0f};
    mutable Transform* m_lookupParent = nullptr;
    mutable std::uint64_t m_lookupEpoch = 0;
    mutable const RectTransform* m_lookupResult = nullptr;
};

// A new object under `parent` with a rectangle.
GameObject* CreateUiObject(std::string name, GameObject* parent = nullptr, bool active = true);

}  // namespace engine::ui
