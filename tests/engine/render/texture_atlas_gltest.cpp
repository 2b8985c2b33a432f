// Textures of one atlas page drawn in one call by a shader whose texture is
// an atlas: each object shows its own texture's texels in its own tint, as
// if drawn from a texture of its own.

#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/Layers.h"
#include "engine/render/TextureAtlas.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/engine/render/RenderTestUtil.h"

namespace {

using engine::Color32;
using engine::Graphics;

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

// A 64 x 64 texture of four flat quarters: lower-left, lower-right, upper-left, upper-right.
std::shared_ptr<engine::Texture2D> Quarters(Color32 ll, Color32 lr, Color32 ul, Color32 ur) {
    auto t = std::make_shared<engine::Texture2D>(64, 64, engine::TextureFormat::RGBA32, true);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) t->SetPixel32(x, y, y < 32 ? (x < 32 ? ll : lr) : (x < 32 ? ul : ur));
    t->Apply();
    return t;
}

class AtlasGl : public testsupport::GlTest {
protected:
    AtlasGl() : GlTest(64, 64) {}
    void TearDown() override {
        engine::LayerMask::ResetUserLayers();
        GlTest::TearDown();
    }
};

TEST_F(AtlasGl, ObjectsOfOnePageShowTheirOwnTexelsAndTintsInOneCall) {
    engine::Shader* shader = engine::Shader::Register(
        "#shader \"Test/AtlasQuads\"\n"
        "#property texture _MainTex white atlas\n"
        "#property color _Color 1 1 1 1 instanced\n"
        "#vertex\nout vec2 v_uv;\n"
        "void main() { v_uv = tk_TransformTex(tk_TexCoord, _MainTex_ST); gl_Position = tk_ObjectToClipPos(tk_Vertex); }\n"
        "#fragment\nin vec2 v_uv;\nout vec4 fragColor;\n"
        "void main() { fragColor = texture(_MainTex, v_uv) * _Color; }\n");
    ASSERT_NE(shader, nullptr);
    engine::TextureAtlas atlas("Quads");
    // A first texture that no object shows, so that the drawn ones lie
    // inside the page with neighbours on both sides.
    auto unused = Quarters(kBlack, kBlack, kBlack, kBlack);
    auto left = Quarters(kRed, kGreen, kBlue, kWhite);
    auto right = Quarters(kWhite, kBlue, kGreen, kRed);
    auto after = Quarters(kGreen, kGreen, kGreen, kGreen);
    for (const auto& t : {unused, left, right, after}) ASSERT_TRUE(atlas.Pack(*t));
    ASSERT_EQ(atlas.Pages().size(), 1u);

    testsupport::MakeOrthoCamera(1.0f, {0, 0, 0, 1});
    auto quad = engine::Mesh::CreateQuad(0.5f, 0.5f);
    auto material = [&](std::shared_ptr<engine::Texture2D> t, engine::Color tint) {
        auto m = std::make_shared<engine::Material>(shader);
        m->SetMainTexture(std::move(t));
        m->SetColor(tint);
        return m;
    };
    testsupport::MakeMeshObject(quad, material(left, {1, 1, 1, 1}), {-0.5f, 0, 0});
    testsupport::MakeMeshObject(quad, material(right, {1, 0.5f, 1, 1}), {0.5f, 0, 0});
    Graphics::RenderFrame();
    EXPECT_EQ(Graphics::LastFrameStats().drawCalls, 1);
    const engine::PixelReadback screen = Graphics::ReadScreen();
    const std::vector<Color32> pixels = screen.Pixels32();
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * screen.width + x)]; };
    // Each quad covers 32 x 32 pixels at the screen's middle row band
    // (y 16..47); its quarters are 16 x 16, sampled at their middles.
    EXPECT_EQ(at(8, 24), kRed);
    EXPECT_EQ(at(24, 24), kGreen);
    EXPECT_EQ(at(8, 40), kBlue);
    EXPECT_EQ(at(24, 40), kWhite);
    EXPECT_EQ(at(40, 24), (Color32{255, 128, 255, 255})) << "white tinted";
    EXPECT_EQ(at(56, 24), kBlue);
    EXPECT_EQ(at(40, 40), (Color32{0, 128, 0, 255}));
    EXPECT_EQ(at(56, 40), kRed);
    // The edge pixels are the edge texels alone: nothing of the neighbours
    // on the page bleeds in.
    EXPECT_EQ(at(0, 24), kRed);
    EXPECT_EQ(at(31, 24), kGreen);
    EXPECT_EQ(at(8, 16), kRed);
    EXPECT_EQ(at(8, 47), kBlue);
    EXPECT_EQ(at(32, 24), (Color32{255, 128, 255, 255}));
    EXPECT_EQ(at(63, 40), kRed);
    EXPECT_EQ(at(8, 10), kBlack) << "outside the quads";

    // Written after packing: drawn from its own pixels, in a call of its own.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) left->SetPixel32(x, y, kBlack);
    left->Apply();
    Graphics::RenderFrame();
    EXPECT_EQ(Graphics::LastFrameStats().drawCalls, 2);
    const std::vector<Color32> changed = Graphics::ReadScreen().Pixels32();
    EXPECT_EQ(changed[static_cast<std::size_t>(24 * 64 + 8)], kBlack);
    EXPECT_EQ(changed[static_cast<std::size_t>(24 * 64 + 56)], kBlue);
}

}  // namespace
