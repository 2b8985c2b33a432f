/*
 * Builds the scene objects a grid board is drawn with and hands back pointers to them. Each quad
 * goes through one find-or-make step that looks its object up by name and gives it a renderer, a
 * filter and a new mesh; the calling method then parents it under the board and sets its material.
 * InitObject does not make the highlighted grid, which needs its own call. Nothing is stored
 * between calls.
 */
#include "src/workbook2d/NumberColoringHelper.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Layers.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Runtime.h"
#include "src/workbook2d/CameraManager.h"

namespace tesselka {
namespace {

void ParentTo(engine::GameObject& child, engine::GameObject& parent) {
    child.transform().SetParent(&parent.transform(), false);
}

// The first child of that name directly under the parent.
engine::GameObject* ChildNamed(engine::GameObject& parent, const std::string& name) {
    // Only direct children are compared, so an object of the same name deeper down or under
    // another parent is not taken. With no match the result is null and the callers make the
    // object.
    for (engine::Transform* child : parent.transform().Children()) {
        if (child->gameObject().IsAlive() && child->gameObject().Name() == name) return &child->gameObject();
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<engine::Mesh> NumberColoringHelper::CreateBoardQuad() {
    auto mesh = std::make_shared<engine::Mesh>("BoardQuad");
    mesh->SetVertices({{-1.0f, -1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}});
    mesh->SetUVs({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}});
    // Corners are 0 bottom left, 1 bottom right, 2 top left, 3 top right. Both triangles share the
    // diagonal 0-3 and run clockwise with x right and y up; reversing one would turn its face the
    // other way.
    mesh->SetTriangles({0, 3, 1, 2, 3, 0});
    return mesh;
}

NumberColoringHelper::MeshObject NumberColoringHelper::CreateOrResetObject(const std::string& name) {
    MeshObject out;
    // The lookup is not limited to the board: an object of this name elsewhere in the scene is
    // taken and then moved under the board by the caller, so the quad names must be unique in the
    // scene.
    out.object = engine::Runtime::Current().FindObjectIncludingInactive(name);
    if (!out.object) out.object = engine::GameObject::Create(name);
    out.renderer = out.object->GetComponent<engine::MeshRenderer>();
    if (!out.renderer) out.renderer = out.object->AddComponent<engine::MeshRenderer>();
    out.filter = out.object->GetComponent<engine::MeshFilter>();
    if (!out.filter) out.filter = out.object->AddComponent<engine::MeshFilter>();
    out.filter->SetMesh(CreateBoardQuad());
    return out;
}

BoardObjects NumberColoringHelper::InitObject(engine::GameObject& board) {
    BoardObjects out;
    // A negative layer index is not applied below: the object then stays on the layer it already
    // has.
    const int resLayer = engine::LayerMask::AddLayer(kResTextureLayer);
    const int loupeLayer = engine::LayerMask::AddLayer(kLoupeLayer);

    engine::GameObject* loupeBack = engine::GameObject::Create("loupeBack", &board);
    loupeBack->transform().SetLocalScale({20.0f, 20.0f, 1.0f});
    loupeBack->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Resources::LoadSprite("loupeBack"));
    if (loupeLayer >= 0) loupeBack->SetLayer(loupeLayer);

    MeshObject grid = CreateOrResetObject("grid");
    ParentTo(*grid.object, board);
    auto gridMaterial = std::make_shared<engine::Material>("Custom/TilingShader");
    gridMaterial->SetMainTexture(engine::Resources::LoadTexture("grid_cell"));
    grid.renderer->SetMaterial(gridMaterial);
    out.gridRenderer = grid.renderer;

    MeshObject gray = CreateOrResetObject("gray_texture");
    ParentTo(*gray.object, board);
    // A reused object may already carry its collider, so one is added only when missing.
    if (!gray.object->GetComponent<engine::BoxCollider>()) gray.object->AddComponent<engine::BoxCollider>();
    gray.renderer->SetMaterial(std::make_shared<engine::Material>("Custom/GrayShader"));
    out.grayRenderer = gray.renderer;

    engine::GameObject* numbers = ChildNamed(board, "numbers_content");
    if (!numbers) numbers = engine::GameObject::Create("numbers_content", &board);
    numbers->transform().SetLocalPosition({0.0f, 0.0f, -0.5f});
    out.numbersContent = numbers;

    out.numberTemplate = CreateTextTemplate(board);

    MeshObject res = CreateOrResetObject("res_texture");
    ParentTo(*res.object, board);
    res.object->transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
    // The result shares ownership of this material, while its other entries are plain pointers
    // that own nothing.
    out.resMaterial = std::make_shared<engine::Material>("Sprites/Default");
    res.renderer->SetMaterial(out.resMaterial);
    if (resLayer >= 0) res.object->SetLayer(resLayer);

    out.mainCamera = engine::Camera::main();
    out.cameraManager = engine::FindObjectOfType<CameraManager>();
    return out;
}

engine::MeshRenderer* NumberColoringHelper::CreateHighLightedGrid(engine::GameObject& board) {
    MeshObject grid = CreateOrResetObject("highlighted_grid");
    ParentTo(*grid.object, board);
    auto material = std::make_shared<engine::Material>("My/HighlightedGridShader2");
    // The cell picture goes in under _ResTex here, whereas the plain grid takes the same picture
    // as its main texture.
    material->SetTexture("_ResTex", engine::Resources::LoadTexture("grid_cell"));
    grid.renderer->SetMaterial(material);
    return grid.renderer;
}

engine::GameObject* NumberColoringHelper::CreateTextTemplate(engine::GameObject& parent) {
    engine::GameObject* label = ChildNamed(parent, "number_prefab");
    if (!label) {
        label = engine::GameObject::Create("number_prefab", &parent);
        label->transform().SetPosition({0.0f, 0.0f, 0.0f});
    }
    auto* text = label->GetComponent<engine::TextMesh>();
    if (!text) text = label->AddComponent<engine::TextMesh>();
    // The style is set again on a reused label too; only the world position is left as found.
    text->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    text->SetCharacterSize(0.005f);
    text->SetFontSize(50);
    text->SetAlignment(engine::TextMeshAlignment::Center);
    text->SetAnchor(engine::TextMeshAnchor::MiddleCenter);
    label->SetActive(false);
    return label;
}

}  // namespace tesselka
