// The null back end: everything but drawing runs, so batching, culling and
// read-back shapes can be checked without GL.

#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiDrawList.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Graphics;
using testsupport::MakeColorMaterial;
using testsupport::MakeMeshObject;
using testsupport::MakeOrthoCamera;

// Runs each test on a 100 x 100 screen without a GL device. The UI list and the user layers are
// global, so the destructor empties both; otherwise commands or layer names would leak into the
// next test.
class NullFrame : public testsupport::RuntimeTest {
protected:
    NullFrame() { Graphics::Init(100, 100, false); }
    ~NullFrame() override {
        engine::CurrentUiDrawList().Clear();
        engine::LayerMask::ResetUserLayers();
    }
    // Draws the scene as it stands at the call, then returns that frame's counts, so a test can
    // change objects between two calls and compare.
    static const engine::FrameStats& Render() {
        Graphics::RenderFrame();
        return Graphics::LastFrameStats();
    }
};

TEST_F(NullFrame, ObjectsSharingMeshAndShaderDrawTogetherWithTheirOwnColours) {
    MakeOrthoCamera(20.0f);
    auto cube = engine::Mesh::CreateCube();
    for (int i = 0; i < 100; ++i) {
        // Each cube has a material object of its own, so batching cannot depend on sharing one.
        // Positions run from -5 to 4 both ways, well inside the view of -20 to 20, so culling
        // removes none of the 100.
        MakeMeshObject(cube, MakeColorMaterial({i / 100.0f, 0, 0, 1}), {i % 10 - 5.0f, i / 10 - 5.0f, 0});
    }
    const auto& stats = Render();
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_EQ(stats.instances, 100);
    EXPECT_EQ(stats.drawCalls, 1);
}

TEST_F(NullFrame, WhatABatchSharesSplitsBatchesWhenItDiffers) {
    MakeOrthoCamera(20.0f);
    auto cube = engine::Mesh::CreateCube();
    // Same shape as the first cube but a separate object: batches are split by mesh identity, not
    // by equal contents.
    auto other = engine::Mesh::CreateCube();
    auto textureA = std::make_shared<engine::Texture2D>(2, 2);
    auto textureB = std::make_shared<engine::Texture2D>(2, 2);
    auto withTexture = [](std::shared_ptr<engine::Texture2D> t, glm::vec2 scale = {1, 1}) {
        auto m = MakeColorMaterial({1, 1, 1, 1});
        m->SetMainTexture(std::move(t));
        m->SetMainTextureScale(scale);
        return m;
    };
    // The textures alternate in creation order, yet these six opaque objects need just two draws,
    // since they may be regrouped freely.
    for (int i = 0; i < 6; ++i) MakeMeshObject(cube, withTexture(i % 2 ? textureA : textureB));  // 2 batches
    MakeMeshObject(cube, withTexture(textureA, {2, 2}));                                           // + scale
    MakeMeshObject(other, withTexture(textureA));                                                 // + mesh
    MakeMeshObject(cube, MakeColorMaterial({1, 1, 1, 1}, "Custom/StandardVertex"));             // + shader
    EXPECT_EQ(Render().drawCalls, 5);
}

// Each object but "seen" fails for one reason of its own, so an instance count of 1 shows that
// every one of those reasons is honoured.
TEST_F(NullFrame, OnlyWhatTheCameraSeesIsDrawn) {
    // Opened before the scene is built, so that errors from making the material as well as from
    // drawing are caught.
    testsupport::LogCapture log(engine::LogType::Error);
    const int hidden = engine::LayerMask::AddLayer("Hidden");
    engine::Camera* camera = MakeOrthoCamera(5.0f);
    // All layer bits are set except the hidden one.
    camera->SetCullingMask(~engine::LayerMask::Bit(hidden));
    auto quad = engine::Mesh::CreateQuad();
    auto material = MakeColorMaterial({1, 1, 1, 1});
    MakeMeshObject(quad, material, {0, 0, 0}, "seen");
    MakeMeshObject(quad, material, {0, 0, 0}, "other layer")->gameObject().SetLayer(hidden);
    MakeMeshObject(quad, material, {0, 0, 0}, "inactive")->gameObject().SetActive(false);
    MakeMeshObject(quad, material, {0, 0, 0}, "disabled")->SetEnabled(false);
    // The view spans -5 to 5, so a unit quad at x = 20 lies wholly outside it.
    MakeMeshObject(quad, material, {20, 0, 0}, "beside the view");
    // The camera stands at z = -10 and looks along +z, so z = -20 is at its back.
    MakeMeshObject(quad, material, {0, 0, -20}, "behind the camera");
    MakeMeshObject(quad, nullptr, {0, 0, 0}, "no material");
    MakeMeshObject(nullptr, material, {0, 0, 0}, "no mesh");
    MakeMeshObject(quad, std::make_shared<engine::Material>("Custom/Missing"), {0, 0, 0}, "no shader");
    auto broken = std::make_shared<engine::Mesh>("broken");
    broken->SetVertices({{0, 0, 0}});
    // With a single vertex, indices 1 and 2 point at nothing. The mesh is skipped with an error
    // that carries its name.
    broken->SetTriangles({0, 1, 2});
    MakeMeshObject(broken, material, {0, 0, 0}, "broken mesh");
    EXPECT_EQ(Render().instances, 1);
    EXPECT_TRUE(log.Contains("broken"));
    // A second camera sees the other layer as well.
    MakeOrthoCamera(5.0f, {0, 0, 0, 1}, "everything");
    const auto& stats = Render();
    EXPECT_EQ(stats.cameras, 2);
    // Instances are summed over cameras: one for the first, and two for the second, which also
    // sees the other layer.
    EXPECT_EQ(stats.instances, 3);
}

TEST_F(NullFrame, TransparentObjectsDrawTogetherOnlyWhenNeighboursBackToFront) {
    MakeOrthoCamera(5.0f);
    auto quad = engine::Mesh::CreateQuad();
    // Colours travel per object; textures are shared by a batch.
    auto red = MakeColorMaterial({1, 0, 0, 0.5f}, "Custom/StandardVertex");
    auto blue = MakeColorMaterial({0, 0, 1, 0.5f}, "Custom/StandardVertex");
    // Two distinct textures are needed here: materials that differ in colour alone could share a
    // draw, and nothing would be left to split.
    red->SetMainTexture(std::make_shared<engine::Texture2D>(1, 1));
    blue->SetMainTexture(std::make_shared<engine::Texture2D>(1, 1));
    // Alternating by depth: every object is its own draw.
    for (int i = 0; i < 4; ++i) MakeMeshObject(quad, i % 2 ? red : blue, {0, 0, static_cast<float>(i)});
    // From back to front the order is red, blue, red, blue. Joining equal ones across a neighbour
    // would break the blending order, so there are four draws.
    EXPECT_EQ(Render().drawCalls, 4);
    // The same four, made in another order, but grouped by depth.
    for (auto* r : engine::Renderer::Enabled()) r->SetSharedMaterial(r->transform().Position().z < 2 ? red : blue);
    // Depths 3 and 2 are now blue, 1 and 0 red, so back to front there are two runs.
    EXPECT_EQ(Render().drawCalls, 2);
}

TEST_F(NullFrame, SpritesDrawTheirTexturesRectangle) {
    MakeOrthoCamera(5.0f);
    auto texture = std::make_shared<engine::Texture2D>(64, 32);
    // 32 pixels at 32 pixels per unit make a sprite of 1 x 1 unit, centred on its pivot.
    auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 32, 32), {0.5f, 0.5f}, 32.0f);
    ASSERT_NE(sprite, nullptr);
    auto* object = engine::GameObject::Create("sprite");
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(Render().instances, 0);  // no sprite yet
    renderer->SetSprite(sprite);
    EXPECT_EQ(Render().instances, 1);
    const engine::Bounds b = renderer->bounds();
    EXPECT_EQ(b.size(), glm::vec3(1, 1, 0));
    // The rectangle covers the left half of a 64 x 32 texture, so its upper-right corner has u =
    // 32 / 64 = 0.5 and v = 32 / 32 = 1.
    EXPECT_EQ(renderer->DrawMesh()->UVs()[3], glm::vec2(0.5f, 1.0f));
    testsupport::LogCapture log(engine::LogType::Error);
    // 40 + 32 = 72 reaches past the width of 64. A rectangle that does not fit is refused with an
    // error rather than cut, and so is a null texture, which makes two messages.
    EXPECT_EQ(engine::Sprite::Create(texture, engine::Rect(40, 0, 32, 32)), nullptr);
    EXPECT_EQ(engine::Sprite::Create(nullptr), nullptr);
    EXPECT_EQ(log.Messages().size(), 2u);
}

TEST_F(NullFrame, ReadBackGivesBlackPicturesOfTheSizeAsked) {
    const auto screen = Graphics::ReadScreen(engine::PixelFormat::RGB);
    EXPECT_EQ(screen.width, 100);
    EXPECT_EQ(screen.height, 100);
    EXPECT_EQ(screen.bytes.size(), 100u * 100u * 3u);
    // RGB data carries no alpha, so the conversion fills in 255.
    EXPECT_EQ(screen.Pixels32()[0], (engine::Color32{0, 0, 0, 255}));

    engine::RenderTexture target(40, 30, 24, 8);
    EXPECT_TRUE(target.Create());
    EXPECT_EQ(target.Samples(), 1);  // no device, no multisampling
    EXPECT_EQ(Graphics::ReadTarget(target).bytes.size(), 40u * 30u * 4u);

    // A rectangle reaching outside is cut to the part inside.
    engine::RenderTexture::SetActive(&target);
    testsupport::LogCapture log(engine::LogType::Warning);
    // x from 30 to 50 is cut at the width of 40, and y from 20 to 40 at the height of 30, leaving
    // 10 x 10.
    const auto part = Graphics::ReadPixels(engine::IntRect{30, 20, 20, 20});
    EXPECT_EQ(part.width, 10);
    EXPECT_EQ(part.height, 10);
    EXPECT_TRUE(log.Contains("outside"));
    engine::Texture2D into(8, 8, engine::TextureFormat::RGB24);
    // A mark that is not black, so the black found here afterwards proves that the read wrote this
    // pixel.
    into.SetPixel32(7, 7, {9, 9, 9, 255});
    EXPECT_TRUE(Graphics::ReadPixels(into, engine::Rect(0, 0, 4, 4), 6, 6));  // only 2 x 2 fit
    EXPECT_EQ(into.GetPixel32(6, 6), (engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(into.GetPixel32(7, 7), (engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(into.GetPixel32(5, 5), (engine::Color32{0, 0, 0, 255}));  // untouched, was black already
    // The last pixel is (7, 7), so starting at (8, 8) nothing fits and the call reports failure.
    EXPECT_FALSE(Graphics::ReadPixels(into, engine::Rect(0, 0, 4, 4), 8, 8));
    // The target is local to this test, so it must stop being the active one before it goes out of
    // scope.
    engine::RenderTexture::SetActive(nullptr);
}

TEST_F(NullFrame, UiCommandsAreCountedAndBrokenOnesSkipped) {
    auto& list = engine::CurrentUiDrawList();
    engine::UiDrawCommand good;
    good.vertices = {{{0, 0}, {0, 0}, {255, 255, 255, 255}},
                     {{10, 0}, {1, 0}, {255, 255, 255, 255}},
                     {{0, 10}, {0, 1}, {255, 255, 255, 255}}};
    good.indices = {0, 2, 1};
    engine::UiDrawCommand broken = good;
    // There are three vertices, so index 7 is out of range. The broken command sits between two
    // good ones to show that skipping it does not end the list.
    broken.indices = {0, 2, 7};
    list.commands = {good, broken, good};
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_EQ(Render().uiDrawCalls, 2);
    EXPECT_TRUE(log.Contains("does not have"));
}

}  // namespace
