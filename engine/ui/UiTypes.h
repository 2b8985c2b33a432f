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

// A list of listeners raised in the order they were added. Listeners may
// add or remove listeners while the list is raised; a failing listener is
// logged and the others still run.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a token for RemoveListener.
    int AddListener(Listener listener) {
        const int token = ++m_nextToken;
        m_listeners.emplace_back(token, std::move(listener));
        return token;
    }
    void RemoveListener(int token) {
        std::erase_if(m_listeners, [token](const auto& entry) { return entry.first == token; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(m_listeners.size()); }

    void Invoke(Args... args) const {
        const auto listeners = m_listeners;
        for (const auto& [token, listener] : listeners) {
            if (!listener) continue;
            try {
                listener(args...);
            } catch (const std::exception& e) {
                Log::Exception(std::string("UI event listener failed: ") + e.what());
            }
        }
    }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextToken = 0;
};

}  // namespace engine::ui
