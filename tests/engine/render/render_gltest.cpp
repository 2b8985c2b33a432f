// Pixels drawn by the GL back end under SDL's offscreen driver. Exact where
// the picture is made of flat areas; a small tolerance where it blends.

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/engine/render/RenderTestUtil.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Graphics;
using testsupport::MakeColorMaterial;
using testsupport::MakeMeshObject;
using testsupport::MakeOrthoCamera;

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

struct Picture {
    int width = 0, height = 0;
    std::vector<Color32> pixels;
    explicit Picture(const engine::PixelReadback& r) : width(r.width), height(r.height), pixels(r.Pixels32()) {}
    Color32 at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance) {
    const int d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                            std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
                                         << int(actual.a) << ") is not within " << tolerance << " of ("
                                         << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
                                         << int(expected.a) << ")";
}

std::shared_ptr<engine::Texture2D> Checker2x2(engine::FilterMode filter) {
    auto t = std::make_shared<engine::Texture2D>(2, 2);
    t->SetPixel32(0, 0, kRed);
    t->SetPixel32(1, 0, kGreen);
    t->SetPixel32(0, 1, kBlue);
    t->SetPixel32(1, 1, kWhite);
    t->SetFilter(filter);
    t->Apply();
    return t;
}

class GlRender : public testsupport::GlTest {
protected:
    GlRender() : GlTest(64, 64) {}
    void TearDown() override {
        engine::CurrentUiDrawList().Clear();
        engine::LayerMask::ResetUserLayers();
        GlTest::TearDown();
    }
    static Picture Frame() {
        Graphics::RenderFrame();
        return Picture(Graphics::ReadScreen());
    }
};

TEST_F(GlRender, EveryShippedShaderCompiles) {
    for (const std::string& name : engine::Shader::Names()) {
        const engine::Shader* shader = engine::Shader::Find(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_TRUE(shader->IsSupported()) << name;
    }
}

TEST_F(GlRender, ATexturedQuadShowsItsTexels) {
    MakeOrthoCamera(1.0f);
    auto material = MakeColorMaterial({1, 1, 1, 1});
    auto texture = Checker2x2(engine::FilterMode::Point);
    material->SetMainTexture(texture);
    MakeMeshObject(engine::Mesh::CreateQuad(), material);
    Picture p = Frame();
    // Rows bottom first: texel (0, 0) is the lower-left quarter.
    EXPECT_EQ(p.at(5, 5), kRed);
    EXPECT_EQ(p.at(58, 5), kGreen);
    EXPECT_EQ(p.at(5, 58), kBlue);
    EXPECT_EQ(p.at(58, 58), kWhite);
    EXPECT_EQ(p.at(31, 31), kRed);
    EXPECT_EQ(p.at(32, 32), kWhite);

    // The tint multiplies.
    material->SetColor({1, 1, 1, 1});
    material->SetColor({0.5f, 1, 1, 1});
    EXPECT_TRUE(Near(Frame().at(58, 58), {128, 255, 255, 255}, 1));
    material->SetColor({1, 1, 1, 1});

    // Changed pixels reach the screen at the next frame after Apply.
    texture->SetPixel32(1, 1, kBlack);
    texture->Apply();
    EXPECT_EQ(Frame().at(58, 58), kBlack);

    // Bilinear filtering blends between texel centres.
    texture->SetFilter(engine::FilterMode::Bilinear);
    texture->SetPixel32(1, 1, kWhite);
    texture->Apply();
    p = Frame();
    EXPECT_TRUE(Near(p.at(32, 32), {128, 128, 128, 255}, 4));  // all four, equally
    EXPECT_TRUE(Near(p.at(0, 0), {128, 123, 123, 255}, 4));    // repeating: the far texels blend in
    texture->SetWrap(engine::WrapMode::Clamp);
    EXPECT_EQ(Frame().at(0, 0), kRed);                           // clamped: the edge texel alone
}

TEST_F(GlRender, TilingRepeatsOrClampsTheTexture) {
    MakeOrthoCamera(1.0f);
    auto material = MakeColorMaterial({1, 1, 1, 1});
    auto texture = Checker2x2(engine::FilterMode::Point);
    material->SetMainTexture(texture);
    material->SetMainTextureScale({2, 2});
    MakeMeshObject(engine::Mesh::CreateQuad(), material);
    Picture p = Frame();
    EXPECT_EQ(p.at(5, 5), kRed);
    EXPECT_EQ(p.at(37, 5), kRed);   // the second repeat starts at the middle
    EXPECT_EQ(p.at(53, 53), kWhite);
    texture->SetWrap(engine::WrapMode::Clamp);
    p = Frame();
    EXPECT_EQ(p.at(37, 5), kGreen);  // the edge texel stretched
    EXPECT_EQ(p.at(53, 53), kWhite);
    EXPECT_EQ(p.at(5, 53), kBlue);
}

TEST_F(GlRender, MipmapsAreUsedOnlyWhenAsked) {
    engine::Camera* camera = MakeOrthoCamera(16.0f, {1, 0, 0, 1});  // the unit quad covers 4 x 4 pixels
    auto fine = [](bool mipmaps) {
        auto t = std::make_shared<engine::Texture2D>(64, 64, engine::TextureFormat::RGBA32, mipmaps);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) t->SetPixel32(x, y, (x + y) % 2 ? kWhite : kBlack);
        t->SetFilter(engine::FilterMode::Point);
        t->Apply();
        return t;
    };
    auto material = MakeColorMaterial({1, 1, 1, 1});
    MakeMeshObject(engine::Mesh::CreateQuad(), material);
    material->SetMainTexture(fine(false));
    const Color32 plain = Frame().at(32, 32);
    EXPECT_TRUE(plain == kBlack || plain == kWhite);
    material->SetMainTexture(fine(true));
    EXPECT_TRUE(Near(Frame().at(32, 32), {128, 128, 128, 255}, 8));
    (void)camera;
}

TEST_F(GlRender, APerspectiveCameraShowsNearerThingsLarger) {
    auto* object = engine::GameObject::Create("eye");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetFieldOfView(90.0f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0, 0, 0, 1});
    // Half a unit wide at two units away: a quarter of the view each side of the centre.
    MakeMeshObject(engine::Mesh::CreateQuad(0.5f, 0.5f), MakeColorMaterial({0, 1, 0, 1}), {0, 0, 2});
    Picture p = Frame();
    EXPECT_EQ(p.at(32, 32), kGreen);
    EXPECT_EQ(p.at(25, 38), kGreen);
    EXPECT_EQ(p.at(22, 32), kBlack);
    object->transform().SetPosition({0, 0, 1});  // closer: twice the size
    p = Frame();
    EXPECT_EQ(p.at(22, 32), kGreen);
    EXPECT_EQ(p.at(15, 32), kBlack);
}

TEST_F(GlRender, AVertexColourMeshBlendsItsCornersOverTheBackground) {
    MakeOrthoCamera(1.0f, {0, 0, 1, 1});
    auto mesh = engine::Mesh::CreateQuad();
    mesh->SetColors({{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}});  // black left, red right
    auto material = MakeColorMaterial({1, 1, 1, 1}, "Custom/StandardVertex");
    MakeMeshObject(mesh, material);
    Picture p = Frame();
    for (int x : {0, 16, 32, 48, 63}) {
        const int expected = static_cast<int>((x + 0.5f) / 64.0f * 255.0f + 0.5f);
        EXPECT_TRUE(Near(p.at(x, 20), {static_cast<std::uint8_t>(expected), 0, 0, 255}, 2)) << "column " << x;
    }
    // Half transparent: blended over the blue background by alpha.
    mesh->SetColors({{1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}});
    EXPECT_TRUE(Near(Frame().at(32, 32), {128, 0, 127, 255}, 1));
    // Both faces are drawn by this shader.
    material->SetColor({1, 1, 1, 1});
    mesh->SetColors({{0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}});
    mesh->SetTriangles({0, 1, 3, 0, 3, 2});  // counterclockwise
    EXPECT_EQ(Frame().at(32, 32), kGreen);
}

TEST_F(GlRender, AnOrthographicCameraWithANegativeNearPlaneDrawsWhatLiesBehindIt) {
    // A camera inside a model, at its centre: the half behind the camera's
    // plane is drawn too, and depth still orders it (nearer to the viewer
    // in front).
    engine::Camera* camera = MakeOrthoCamera(1.0f);
    camera->transform().SetPosition({0, 0, 0});
    MakeMeshObject(engine::Mesh::CreateQuad(), MakeColorMaterial({1, 0, 0, 1}), {0, 0, 3}, "ahead");
    MakeMeshObject(engine::Mesh::CreateQuad(0.5f, 0.5f), MakeColorMaterial({0, 1, 0, 1}), {0, 0, -3}, "behind");
    EXPECT_EQ(Frame().at(32, 32), kRed) << "behind the near plane of 0.3: not drawn";
    camera->SetNearClipPlane(-10.0f);
    Picture p = Frame();
    EXPECT_EQ(p.at(32, 32), kGreen);
    EXPECT_EQ(p.at(5, 5), kRed);
}

TEST_F(GlRender, OpaqueFacesAreCulledFromBehindAndHiddenByNearerOnes) {
    engine::Camera* camera = MakeOrthoCamera(1.0f);
    auto front = MakeMeshObject(engine::Mesh::CreateQuad(), MakeColorMaterial({1, 0, 0, 1}), {0, 0, 1}, "far");
    MakeMeshObject(engine::Mesh::CreateQuad(0.5f, 0.5f), MakeColorMaterial({0, 1, 0, 1}), {0, 0, 0}, "near");
    Picture p = Frame();
    EXPECT_EQ(p.at(32, 32), kGreen);  // nearer, though made later and drawn in any order
    EXPECT_EQ(p.at(5, 5), kRed);
    // Seen from behind, the clockwise quads face away and are not drawn.
    camera->transform().SetPosition({0, 0, 10});
    camera->transform().SetEulerAngles({0, 180, 0});
    EXPECT_EQ(Frame().at(32, 32), kBlack);
    (void)front;
}

TEST_F(GlRender, TransparentObjectsAreBlendedBackToFront) {
    MakeOrthoCamera(1.0f);
    auto quad = engine::Mesh::CreateQuad();
    // The nearer one is made first: the order of drawing must come from depth.
    MakeMeshObject(quad, MakeColorMaterial({1, 0, 0, 0.5f}, "Custom/StandardVertex"), {0, 0, 0}, "near red");
    MakeMeshObject(quad, MakeColorMaterial({0, 0, 1, 0.5f}, "Custom/StandardVertex"), {0, 0, 2}, "far blue");
    EXPECT_TRUE(Near(Frame().at(32, 32), {128, 0, 64, 255}, 1));
    EXPECT_EQ(Graphics::LastFrameStats().drawCalls, 1);  // neighbours of one batch, in order
}

TEST_F(GlRender, ManyObjectsDrawInOneCallEachInItsOwnColour) {
    MakeOrthoCamera(4.0f);
    auto quad = engine::Mesh::CreateQuad(0.9f, 0.9f);
    std::vector<Color32> expected;
    for (int i = 0; i < 16; ++i) {
        const Color32 c{static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 16),
                        static_cast<std::uint8_t>((i % 4) * 80), 255};
        expected.push_back(c);
        MakeMeshObject(quad, MakeColorMaterial(Color::FromBytes(c)), {(i % 4) * 2 - 3.0f, (i / 4) * 2 - 3.0f, 0});
    }
    Picture p = Frame();
    EXPECT_EQ(Graphics::LastFrameStats().drawCalls, 1);
    EXPECT_EQ(Graphics::LastFrameStats().instances, 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p.at((i % 4) * 16 + 8, (i / 4) * 16 + 8), expected[i]) << "cell " << i;
}

TEST_F(GlRender, TwoCamerasDrawTheirLayersIntoTheirViewports) {
    const int left = engine::LayerMask::AddLayer("Left");
    const int right = engine::LayerMask::AddLayer("Right");
    const int overlay = engine::LayerMask::AddLayer("Overlay");
    engine::Camera* a = MakeOrthoCamera(1.0f, {0, 0, 0, 1}, "left camera");
    a->SetRect({0, 0, 0.5f, 1});
    a->SetCullingMask(engine::LayerMask::Bit(left));
    engine::Camera* b = MakeOrthoCamera(1.0f, {1, 1, 1, 1}, "right camera");
    b->SetRect({0.5f, 0, 0.5f, 1});
    b->SetCullingMask(engine::LayerMask::Bit(right));
    b->SetDepth(1);
    auto quad = engine::Mesh::CreateQuad(0.5f, 0.5f);
    MakeMeshObject(quad, MakeColorMaterial({1, 0, 0, 1}), {0, 0, 0}, "red")->gameObject().SetLayer(left);
    MakeMeshObject(quad, MakeColorMaterial({0, 1, 0, 1}), {0, 0, 0}, "green")->gameObject().SetLayer(right);
    Picture p = Frame();
    // Each half is 32 x 64 pixels showing x -0.5..0.5 and y -1..1: the quad
    // spans its width and its middle half in height.
    EXPECT_EQ(p.at(2, 32), kRed);
    EXPECT_EQ(p.at(16, 5), kBlack);
    EXPECT_EQ(p.at(62, 32), kGreen);
    EXPECT_EQ(p.at(48, 60), kWhite);

    // A third camera over the whole screen, later by depth, clearing only depth.
    engine::Camera* c = MakeOrthoCamera(4.0f, {0, 0, 0, 1}, "overlay camera");
    c->SetDepth(2);
    c->SetClearFlags(engine::CameraClearFlags::Depth);
    c->SetCullingMask(engine::LayerMask::Bit(overlay));
    MakeMeshObject(engine::Mesh::CreateQuad(0.25f, 0.25f), MakeColorMaterial({0, 0, 1, 1}), {0, 0, 0}, "blue")
        ->gameObject()
        .SetLayer(overlay);
    p = Frame();
    EXPECT_EQ(p.at(32, 32), kBlue);
    EXPECT_EQ(p.at(16, 32), kRed);
    EXPECT_EQ(p.at(48, 60), kWhite);
    EXPECT_EQ(Graphics::LastFrameStats().cameras, 3);
}

TEST_F(GlRender, ACameraDrawsIntoATargetThatIsReadBackAndShownElsewhere) {
    const int offscreen = engine::LayerMask::AddLayer("Offscreen");
    auto target = std::make_shared<engine::RenderTexture>(32, 16);
    engine::Camera* toTarget = MakeOrthoCamera(1.0f, {0, 0, 1, 1}, "target camera");
    toTarget->SetTargetTexture(target);
    toTarget->SetCullingMask(engine::LayerMask::Bit(offscreen));
    auto* quad = MakeMeshObject(engine::Mesh::CreateQuad(0.5f, 0.5f), MakeColorMaterial({1, 0, 0, 1}));
    quad->gameObject().SetLayer(offscreen);

    // The screen shows the target's picture on a quad.
    engine::Camera* screen = MakeOrthoCamera(1.0f, {0, 0, 0, 1}, "screen camera");
    screen->SetCullingMask(~engine::LayerMask::Bit(offscreen));
    auto shown = MakeColorMaterial({1, 1, 1, 1});
    shown->SetMainTexture(target->ColorTexture());
    MakeMeshObject(engine::Mesh::CreateQuad(), shown, {0, 0, 0}, "screen quad");

    Picture s = Frame();
    Picture t(Graphics::ReadTarget(*target));
    ASSERT_EQ(t.width, 32);
    ASSERT_EQ(t.height, 16);
    // The target is 2:1, so its view spans x -2..2: the quad is the middle quarter across, half up.
    EXPECT_EQ(t.at(16, 8), kRed);
    EXPECT_EQ(t.at(12, 8), kRed);
    EXPECT_EQ(t.at(11, 8), kBlue);
    EXPECT_EQ(t.at(16, 2), kBlue);
    EXPECT_TRUE(Near(s.at(32, 32), kRed, 0));
    EXPECT_TRUE(Near(s.at(4, 32), kBlue, 0));

    // RGB read-back: three bytes a pixel.
    const auto rgb = Graphics::ReadTarget(*target, engine::PixelFormat::RGB);
    ASSERT_EQ(rgb.bytes.size(), 32u * 16u * 3u);
    EXPECT_EQ(rgb.bytes[(8 * 32 + 16) * 3], 255);

    // Drawn on demand and read into a texture while active (the way a
    // snapshot is taken), then the camera goes back to the screen.
    quad->material()->SetColor({0, 1, 0, 1});
    toTarget->Render();
    engine::RenderTexture::SetActive(target.get());
    engine::Texture2D into(32, 16, engine::TextureFormat::RGB24);
    ASSERT_TRUE(Graphics::ReadPixels(into, engine::Rect(0, 0, 32, 16), 0, 0));
    engine::RenderTexture::SetActive(nullptr);
    EXPECT_EQ(into.GetPixel32(16, 8), kGreen);
    EXPECT_EQ(into.GetPixel32(0, 0), kBlue);
}

// A diagonal edge: multisampling leaves blended pixels along it.
int BlendedPixelsAlongAnEdge(int samples, int* effective) {
    const int layer = engine::LayerMask::AddLayer("Edge");
    auto target = std::make_shared<engine::RenderTexture>(32, 32, 24, samples);
    engine::Camera* camera = MakeOrthoCamera(1.0f, {0, 0, 0, 1}, "edge camera");
    camera->SetTargetTexture(target);
    camera->SetCullingMask(engine::LayerMask::Bit(layer));
    auto triangle = std::make_shared<engine::Mesh>("triangle");
    triangle->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}});
    triangle->SetTriangles({0, 1, 2});
    MakeMeshObject(triangle, MakeColorMaterial({1, 1, 1, 1}), {0, 0, 0}, "triangle")->gameObject().SetLayer(layer);
    camera->Render();
    *effective = target->Samples();
    Picture p(Graphics::ReadTarget(*target));
    int blended = 0;
    for (const Color32& c : p.pixels) blended += (c.r > 10 && c.r < 245) ? 1 : 0;
    camera->gameObject().SetActive(false);
    return blended;
}

TEST_F(GlRender, AMultisampleRequestIsClampedToWhatTheDeviceOffers) {
    const int most = Graphics::MaxSamples();
    ASSERT_GE(most, 1);
    int effective = 0;
    EXPECT_EQ(BlendedPixelsAlongAnEdge(1, &effective), 0);
    EXPECT_EQ(effective, 1);
    const int blended = BlendedPixelsAlongAnEdge(8, &effective);
    EXPECT_EQ(effective, std::min(8, most));
    if (most > 1) {
        EXPECT_GT(blended, 20);
    }
    // Counts that are no power of two go down to one.
    BlendedPixelsAlongAnEdge(3, &effective);
    EXPECT_EQ(effective, std::min(2, most));
}

TEST_F(GlRender, SpritesShowTheirRectangleTinted) {
    MakeOrthoCamera(1.0f);
    auto texture = Checker2x2(engine::FilterMode::Point);
    // The sprite is the right column of the texture: green below, white above.
    auto sprite = engine::Sprite::Create(texture, engine::Rect(1, 0, 1, 2), {0.5f, 0.5f}, 1.0f);
    auto* renderer = engine::GameObject::Create("sprite")->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor({1, 0, 1, 1});
    Picture p = Frame();
    // One unit wide, two high: x from -0.5 to 0.5.
    EXPECT_EQ(p.at(32, 10), kBlack);    // green times magenta
    EXPECT_EQ(p.at(32, 50), (Color32{255, 0, 255, 255}));
    EXPECT_EQ(p.at(10, 50), kBlack);    // outside the sprite
}

engine::UiDrawCommand Rectangle(float x0, float y0, float x1, float y1, Color32 color) {
    engine::UiDrawCommand c;
    c.vertices = {{{x0, y0}, {0, 0}, color}, {{x1, y0}, {1, 0}, color}, {{x0, y1}, {0, 1}, color},
                  {{x1, y1}, {1, 1}, color}};
    c.indices = {0, 3, 1, 2, 3, 0};
    return c;
}

TEST_F(GlRender, TheUiListIsDrawnOverTheCamerasWithClipsAndMasks) {
    MakeOrthoCamera(1.0f, {0, 0, 1, 1});
    auto& list = engine::CurrentUiDrawList();
    engine::UiDrawCommand clipped = Rectangle(0, 0, 64, 32, kRed);
    clipped.clip = true;
    clipped.clipRect = glm::ivec4(0, 0, 16, 64);
    engine::UiDrawCommand masked = Rectangle(0, 32, 64, 64, kGreen);
    auto mask = std::make_shared<engine::Texture2D>(2, 1);
    mask->SetPixel32(0, 0, {255, 255, 255, 255});
    mask->SetPixel32(1, 0, {255, 255, 255, 0});
    mask->SetFilter(engine::FilterMode::Point);
    mask->Apply();
    masked.maskTexture = mask.get();
    masked.maskRect = glm::vec4(0, 0, 64, 64);
    auto tinted = std::make_shared<engine::Material>("Unlit/Texture");
    tinted->SetColor({1, 1, 0, 1});
    engine::UiDrawCommand withMaterial = Rectangle(56, 0, 64, 8, kWhite);
    withMaterial.material = tinted.get();
    list.commands = {clipped, masked, withMaterial};
    Picture p = Frame();
    EXPECT_EQ(p.at(8, 16), kRed);
    EXPECT_EQ(p.at(24, 16), kBlue);    // outside the clip: the camera's picture
    EXPECT_EQ(p.at(16, 48), kGreen);   // where the mask is opaque
    EXPECT_EQ(p.at(48, 48), kBlue);    // where it is clear
    EXPECT_EQ(p.at(60, 4), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(Graphics::LastFrameStats().uiDrawCalls, 3);
}

// The screen read at the end of a frame holds that frame's drawing.
TEST_F(GlRender, AnEndOfFrameRoutineReadsTheFrameJustDrawn) {
    Rt().AddSystem(engine::FramePhase::Render, [] { Graphics::RenderFrame(); });
    MakeOrthoCamera(1.0f, {0, 1, 0, 1});
    struct Grabber : engine::Component {
        std::vector<Color32> seen;
        void Start() override { StartRoutine(Grab()); }
        engine::Routine Grab() {
            co_await engine::WaitForEndOfFrame{};
            seen = Graphics::ReadScreen().Pixels32();
        }
    };
    auto* grabber = engine::GameObject::Create("grabber")->AddComponent<Grabber>();
    Frames(1);
    ASSERT_EQ(grabber->seen.size(), 64u * 64u);
    EXPECT_EQ(grabber->seen[0], kGreen);
}

}  // namespace

namespace {

TEST_F(GlRender, APaintedPixelUploadsItsRectangleAndTheRestStays) {
    MakeOrthoCamera(1.0f);
    auto material = MakeColorMaterial({1, 1, 1, 1});
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    texture->SetFilter(engine::FilterMode::Point);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel32(x, y, kWhite);
    texture->Apply();
    material->SetMainTexture(texture);
    MakeMeshObject(engine::Mesh::CreateQuad(), material);
    Picture p = Frame();
    EXPECT_EQ(p.at(2, 2), kWhite);
    ASSERT_FALSE(texture->Dirty().whole) << "the draw brought the GPU copy up to date";

    // Two pixels far apart: the rectangle between them goes up, rows of
    // the texture longer than the rectangle included.
    texture->SetPixel32(0, 0, kRed);
    texture->SetPixel32(2, 1, kBlue);
    texture->Apply();
    EXPECT_FALSE(texture->Dirty().whole);
    p = Frame();
    EXPECT_EQ(p.at(8, 8), kRed);           // texel (0, 0)
    EXPECT_EQ(p.at(40, 24), kBlue);        // texel (2, 1)
    EXPECT_EQ(p.at(24, 8), kWhite);        // inside the rectangle, unchanged
    EXPECT_EQ(p.at(56, 56), kWhite);       // outside it
    // A second change after that upload starts a new rectangle.
    texture->SetPixel32(3, 3, kGreen);
    texture->Apply();
    p = Frame();
    EXPECT_EQ(p.at(56, 56), kGreen);
    EXPECT_EQ(p.at(8, 8), kRed);
}

TEST_F(GlRender, ATextureThatGaveItsPixelsUpStillDraws) {
    MakeOrthoCamera(1.0f);
    auto material = MakeColorMaterial({1, 1, 1, 1});
    auto texture = Checker2x2(engine::FilterMode::Point);
    texture->Apply(false, true);
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_EQ(texture->CpuBytes(), 0u);
    material->SetMainTexture(texture);
    MakeMeshObject(engine::Mesh::CreateQuad(), material);
    Picture p = Frame();
    EXPECT_EQ(p.at(5, 5), kRed);
    EXPECT_EQ(p.at(58, 58), kWhite);
    // A sampler change still reaches the GPU; the pixels stay as uploaded.
    texture->SetFilter(engine::FilterMode::Bilinear);
    EXPECT_TRUE(Near(Frame().at(32, 32), {128, 128, 128, 255}, 4));
}

}  // namespace
