#pragma once
// Small scene builders shared by the renderer's tests.

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"

namespace testsupport {

// An orthographic camera at (0, 0, -10) looking along +z that shows the
// square -size..size (for a square viewport), clearing to `background`.
inline engine::Camera* MakeOrthoCamera(float size = 1.0f, engine::Color background = {0, 0, 0, 1},
                                       const std::string& name = "Camera") {
    auto* object = engine::GameObject::Create(name);
    object->transform().SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(size);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(background);
    return camera;
}

// An object drawing `mesh` with `material` at `position`.
inline engine::MeshRenderer* MakeMeshObject(const std::shared_ptr<engine::Mesh>& mesh,
                                            const std::shared_ptr<engine::Material>& material,
                                            glm::vec3 position = {0, 0, 0}, const std::string& name = "Object") {
    auto* object = engine::GameObject::Create(name);
    object->transform().SetPosition(position);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
}

// A material of the given shader with the colour set.
inline std::shared_ptr<engine::Material> MakeColorMaterial(engine::Color color,
                                                           const char* shader = "Unlit/Texture") {
    auto material = std::make_shared<engine::Material>(shader);
    material->SetColor(color);
    return material;
}

}  // namespace testsupport
