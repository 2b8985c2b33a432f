/*
 * Checks how materials store values and how renderers and mesh filters move from a shared asset to
 * one of their own. A material answers from its own values first and then from its shader's
 * defaults. Renderers and filters hand out the shared object until material() or mesh() is called;
 * that call makes a private copy, which later calls then return. Changing the copy must leave the
 * shared object as it was.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Color;
using engine::Material;

class Materials : public testsupport::RuntimeTest {};

TEST_F(Materials, ValuesReadBackAndUnsetOnesComeFromTheShader) {
    Material m("Unlit/Texture");
    ASSERT_NE(m.GetShader(), nullptr);
    EXPECT_EQ(m.color(), (Color{1, 1, 1, 1}));  // the shader's default
    // Neither set here nor declared by the shader, so it reads as zero rather than failing.
    EXPECT_EQ(m.GetFloat("_Undeclared"), 0.0f);
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasProperty("_Blend"));

    m.SetColor({0.2f, 0.4f, 0.6f, 1});
    // The shader does not declare this name, yet the value is stored, and from then on HasProperty
    // reports it.
    m.SetFloat("_Blend", 0.25f);
    m.SetInt("_Highlighted", 1);
    m.SetVector("_Offset", {1, 2, 3, 4});
    EXPECT_EQ(m.GetColor("_Color"), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(m.GetFloat("_Blend"), 0.25f);
    EXPECT_EQ(m.GetInt("_Highlighted"), 1);
    EXPECT_EQ(m.GetVector("_Offset"), glm::vec4(1, 2, 3, 4));
    EXPECT_TRUE(m.HasProperty("_Blend"));

    EXPECT_EQ(m.mainTexture(), nullptr);
    EXPECT_EQ(m.mainTextureScale(), glm::vec2(1, 1));
    EXPECT_EQ(m.mainTextureOffset(), glm::vec2(0, 0));
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    m.SetMainTexture(texture);
    m.SetMainTextureScale({30, 20});
    // Setting by the name "_MainTex" and through the main texture calls reaches the same slot, so
    // each can read what the other wrote.
    m.SetTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_EQ(m.mainTexture(), texture);
    EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(30, 20));
    EXPECT_EQ(m.mainTextureOffset(), glm::vec2(0.5f, 0));
    EXPECT_EQ(m.renderQueue(), engine::RenderQueue::kGeometry);
    m.SetRenderQueue(3100);
    EXPECT_EQ(m.renderQueue(), 3100);
}

// Values live in the material and not in the shader, so they can be set and read without one. The
// queue falls back to the geometry queue.
TEST_F(Materials, AMaterialWhoseShaderIsMissingStillKeepsItsValues) {
    testsupport::LogCapture log(engine::LogType::Error);
    Material m("Custom/NotWrittenYet");
    EXPECT_EQ(m.GetShader(), nullptr);
    EXPECT_TRUE(log.Contains("Custom/NotWrittenYet"));
    m.SetFloat("_Alpha", 0.3f);
    EXPECT_EQ(m.GetFloat("_Alpha"), 0.3f);
    EXPECT_TRUE(m.HasProperty("_Alpha"));
    EXPECT_EQ(m.renderQueue(), engine::RenderQueue::kGeometry);
}

TEST_F(Materials, ACopyIsANewMaterialWithTheSameValues) {
    Material a("Unlit/Texture");
    a.SetColor({1, 0, 0, 1});
    Material b(a);
    EXPECT_EQ(b.GetShader(), a.GetShader());
    EXPECT_EQ(b.color(), (Color{1, 0, 0, 1}));
    b.SetColor({0, 1, 0, 1});
    EXPECT_EQ(a.color(), (Color{1, 0, 0, 1}));
    // Once the copy has changed, its revision must not be mistaken for its source's.
    EXPECT_NE(a.Revision(), b.Revision());
}

TEST_F(Materials, EachRendererGetsItsOwnMaterialUnlessSharedOnPurpose) {
    auto shared = std::make_shared<Material>("Unlit/Texture");
    shared->SetColor({0.5f, 0.5f, 0.5f, 1});
    auto make = [&](const char* name) {
        auto* r = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(shared);
        return r;
    };
    auto* first = make("first");
    auto* second = make("second");
    EXPECT_EQ(first->sharedMaterial(), shared);

    // First use of material() makes the renderer's own copy, once.
    auto own = first->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(first->material(), own);
    // The copy also takes the shared slot, so both getters now agree on this renderer while the
    // second one still holds the original.
    EXPECT_EQ(first->sharedMaterial(), own);
    EXPECT_EQ(own->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
    own->SetColor({1, 0, 0, 1});
    EXPECT_EQ(shared->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(second->sharedMaterial(), shared);
    // The second renderer makes its own copy in turn; it does not pick up the first one's.
    EXPECT_NE(second->material(), own);

    // A material set as the renderer's own is used as it is.
    auto given = std::make_shared<Material>("Unlit/Texture");
    first->SetMaterial(given);
    // No copy is made on this first use, since the material was handed over as the renderer's own.
    EXPECT_EQ(first->material(), given);
    // No material: none.
    auto* bare = engine::GameObject::Create("bare")->AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(bare->material(), nullptr);
}

TEST_F(Materials, AMeshFilterCopiesASharedMeshOnFirstUseOfItsOwn) {
    auto quad = engine::Mesh::CreateQuad();
    auto* a = engine::GameObject::Create("a")->AddComponent<engine::MeshFilter>();
    auto* b = engine::GameObject::Create("b")->AddComponent<engine::MeshFilter>();
    a->SetSharedMesh(quad);
    b->SetSharedMesh(quad);
    auto own = a->mesh();
    EXPECT_NE(own, quad);
    EXPECT_EQ(own->Vertices(), quad->Vertices());
    // Emptying the copy must not touch the quad, which the other filter still shows with its four
    // vertices.
    own->SetVertices({});
    EXPECT_EQ(b->sharedMesh()->VertexCount(), 4);
    auto* empty = engine::GameObject::Create("c")->AddComponent<engine::MeshFilter>();
    // A filter without a mesh gives an empty one here, unlike a renderer without a material, which
    // gives null.
    EXPECT_EQ(empty->mesh()->VertexCount(), 0);
}

}  // namespace
