#pragma once
// The rectangle of the first object from `start` upward (itself included)
// that carries a canvas; null when there is none.

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

namespace tesselka {

engine::ui::RectTransform* FindCanvasRect(engine::GameObject& start);

}  // namespace tesselka
