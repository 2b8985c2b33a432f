#pragma once
// Turns a canvas's tree into draw commands (screen-space triangles in
// drawing order, batched while texture, material, clip and mask agree),
// and answers which graphics lie under a screen point. A canvas keeps the
// commands of its last build with a record of the tree it was built from;
// a frame in which neither the tree nor any UI component changed reuses
// them.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/UiDrawList.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

struct CanvasCache {
    struct Node {
        const Transform* transform;
        std::uint64_t revision;
        int childCount;
        bool stops;  // its subtree is not part of this canvas
    };
    std::vector<Node> nodes;
    std::uint64_t generation = 0;
    std::vector<UiDrawCommand> commands;
    bool valid = false;
};

struct UiRaycastHit {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    int depth = 0;  // drawing order within the canvas
    glm::vec2 screenPosition{0.0f};
    glm::vec3 worldPosition{0.0f};
};

class CanvasBuilder {
public:
    // Whether the canvas's cached commands still describe its tree.
    static bool IsUpToDate(Canvas& canvas);
    // Builds the canvas's commands into its cache.
    static void Build(Canvas& canvas);
    // The graphics under a screen point on this canvas that take hits, in
    // drawing order (the last drawn last).
    static void Raycast(Canvas& canvas, glm::vec2 screenPoint, std::vector<UiRaycastHit>& hits);
};

}  // namespace engine::ui
