#pragma once
// Small value types shared by the UI toolkit: rectangles, anchors for text
// and layout, and the listener lists the controls raise.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/log/Log.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Event.h"

namespace engine::ui {

// The engine's rectangle (x, y of the lower-left corner, width, height)
// with the vector accessors the layout code reads.
struct Rect : engine::Rect {
    using engine::Rect::Rect;
    constexpr Rect() = default;
    constexpr Rect(const engine::Rect& r) : engine::Rect(r) {}

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return Rect(min.x, min.y, max.x - min.x, max.y - min.y); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Where text (or a layout group's children) sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along x (left to right) for an anchor.
inline float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0, 0.5 or 1 from the top down for an anchor.
inline float VerticalFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// Spacing inside a rectangle, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

inline Color MultiplyColor(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The listener lists the controls raise.
template <class... Args>
using UiEvent = engine::Event<Args...>;

}  // namespace engine::ui
