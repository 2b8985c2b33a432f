#pragma once
// Makes (or completes) the objects the grid board draws with, under the
// board's own object:
//   "res_texture"      the progress quad, z -1, layer "ResTexture", an
//                      alpha-blending vertex-colour material (the progress material)
//   "numbers_content"  the template the number tiles copy, z -0.5
//   "grid"             the grid quad, "Custom/TilingShader" with "grid_cell"
//   "gray_texture"     the picture quad, "Custom/GrayShader", the board's
//                      only collider (taps hit it)
//   "highlighted_grid" the highlighted grid, "My/HighlightedGridShader2"
//   "loupeBack"        the loupe's backdrop, scale 20, layer "Loupe"
//   "number_prefab"    a hidden text label template
// Every quad is the board quad: (-1, -1)..(1, 1) at z 0 with texture
// coordinates 0..1, so with the board's scale it covers the picture, one
// texel per cell.

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"

namespace tesselka {

class CameraManager;

struct BoardObjects {
    engine::MeshRenderer* gridRenderer = nullptr;
    engine::MeshRenderer* grayRenderer = nullptr;
    engine::GameObject* numbersContent = nullptr;
    std::shared_ptr<engine::Material> resMaterial;
    engine::Camera* mainCamera = nullptr;
    CameraManager* cameraManager = nullptr;
    engine::GameObject* numberTemplate = nullptr;
};

class NumberColoringHelper {
public:
    // The layers the board's objects sit on.
    static constexpr const char* kResTextureLayer = "ResTexture";
    static constexpr const char* kLoupeLayer = "Loupe";

    static BoardObjects InitObject(engine::GameObject& board);
    static engine::MeshRenderer* CreateHighLightedGrid(engine::GameObject& board);

    struct MeshObject {
        engine::GameObject* object = nullptr;
        engine::MeshRenderer* renderer = nullptr;
        engine::MeshFilter* filter = nullptr;
    };
    // Finds the object by name anywhere in the scene (active or not) or
    // makes it at the world origin, adds a mesh renderer and a mesh filter
    // when missing and gives the filter a new board quad.
    static MeshObject CreateOrResetObject(const std::string& name);
    static engine::GameObject* CreateTextTemplate(engine::GameObject& parent);

    // A new board quad.
    static std::shared_ptr<engine::Mesh> CreateBoardQuad();
};

}  // namespace tesselka
