#pragma once
// Triangles of one graphic in its own space (canvas units, the pivot at the
// origin), before they are placed on the screen.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/UiDrawList.h"

namespace engine::ui {

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    std::uint32_t AddVertex(glm::vec2 position, glm::vec2 uv, Color32 color) {
        vertices.push_back(UiVertex{position, uv, color});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // A quad from its lower-left and upper-right corners, clockwise.
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, Color32 color) {
        const std::uint32_t i = AddVertex(min, uvMin, color);
        AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
        AddVertex(max, uvMax, color);
        AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
        AddTriangle(i, i + 1, i + 2);
        AddTriangle(i + 2, i + 3, i);
    }
};

}  // namespace engine::ui
