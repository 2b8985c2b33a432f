// Tessellated SVG shapes drawn by the mesh graphic inside a masked
// rectangle, through the GL back end: the picture keeps its colours, holes
// and outlines, stands the right way up, and shows only inside the round
// mask. What was drawn is written to TESSELKA_UI_OUTPUT_DIR/mesh_graphic.png
// to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/codec/Image.h"
#include "engine/codec/Svg.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/UiDrawList.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/storage/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GlContext.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Color32;

constexpr int kScreen = 256;

// Blue ground, an orange ring (an even-odd hole), a green triangle with a
// thick black outline, a red square turned by a group; 256 x 256, y down.
constexpr const char* kPicture = R"~(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <rect width="256" height="256" fill="#3050C0"/>
  <path d="M128 28a60 60 0 1 0 0.01 0zM128 58a30 30 0 1 0 0.01 0z" fill="#FF9020" fill-rule="evenodd"/>
  <polygon points="40,230 100,150 160,230" fill="#20B040" stroke="#000000" stroke-width="8" stroke-linejoin="round"/>
  <g transform="translate(200 190) rotate(45)"><rect x="-20" y="-20" width="40" height="40" style="fill:#E02020"/></g>
</svg>)~";

class MeshGraphicGl : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(testsupport::OpenOffscreenGlContext(kScreen, kScreen, &error)) << "no GL ES 3 context: " << error;
        ASSERT_TRUE(engine::Graphics::Init(kScreen, kScreen, true));
        engine::Screen::SetSize(kScreen, kScreen);
        Rt().AddSystem(engine::FramePhase::Render, [] { engine::Graphics::RenderFrame(); });
    }
    void TearDown() override {
        engine::CurrentUiDrawList().Clear();
        engine::Graphics::Shutdown();
    }
};

// A disc of opaque alpha on a transparent square: the mask's shape.
std::shared_ptr<engine::Texture2D> Disc(int side) {
    auto texture = std::make_shared<engine::Texture2D>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = x + 0.5f - side / 2.0f, dy = y + 0.5f - side / 2.0f;
            texture->SetPixel32(x, y, dx * dx + dy * dy <= side * side / 4.0f ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0});
        }
    texture->Apply();
    return texture;
}

TEST_F(MeshGraphicGl, TessellatedShapesDrawInsideARoundMask) {
    auto shapes = engine::codec::ImportSvg(kPicture, {}, {});
    ASSERT_TRUE(shapes.has_value());
    ASSERT_EQ(shapes->size(), 5u);  // ground, ring, triangle and its outline, square

    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::ui::Canvas>();
    // The mask: a 240 x 240 disc in the middle of the screen, its own
    // graphic hidden.
    engine::GameObject* maskObject = engine::ui::CreateUiObject("mask", canvasObject);
    auto* maskRect = maskObject->GetComponent<engine::ui::RectTransform>();
    maskRect->SetSizeDelta({240, 240});
    maskObject->AddComponent<engine::ui::RawImage>()->SetTexture(Disc(64));
    maskObject->AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
    // The picture: 256 units square from the mask's upper-left corner, y
    // downwards, shrunk to 240 pixels and shifted 20 pixels right, so its
    // right edge pokes out of the disc.
    engine::GameObject* picture = engine::ui::CreateUiObject("picture", maskObject);
    auto* rect = picture->GetComponent<engine::ui::RectTransform>();
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({256, 256});
    rect->SetAnchoredPosition({20, 0});
    rect->transform().SetLocalScale({240.0f / 256, -240.0f / 256, 1});
    auto* filter = picture->AddComponent<engine::MeshFilter>();
    engine::FillMesh(*filter->mesh(), *shapes, 1.0f, false);
    picture->AddComponent<engine::ui::MeshGraphic>();
    Frames(1);

    const engine::PixelReadback read = engine::Graphics::ReadScreen();
    ASSERT_EQ(read.width, kScreen);
    const std::vector<Color32> pixels = read.Pixels32();
    const std::filesystem::path output = std::filesystem::path(TESSELKA_UI_OUTPUT_DIR) / "mesh_graphic.png";
    std::filesystem::create_directories(output.parent_path());
    EXPECT_TRUE(engine::storage::WriteFileAtomic(output, engine::codec::EncodePng(kScreen, kScreen, pixels)));

    // A picture point (x, y down) on the screen (x, y up).
    auto at = [&](float px, float py) {
        const int sx = static_cast<int>(8 + 20 + px * 240 / 256), sy = static_cast<int>(kScreen - 8 - py * 240 / 256);
        return pixels[static_cast<std::size_t>(sy) * kScreen + sx];
    };
    const Color32 background = pixels[0];
    const Color32 blue{0x30, 0x50, 0xC0, 255}, orange{0xFF, 0x90, 0x20, 255}, green{0x20, 0xB0, 0x40, 255},
        red{0xE0, 0x20, 0x20, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(at(60, 60), blue);
    EXPECT_EQ(at(128, 50), orange);   // the ring, above its hole
    EXPECT_EQ(at(128, 88), blue);     // the hole shows the ground
    EXPECT_EQ(at(100, 200), green);   // the triangle near the bottom: not flipped
    EXPECT_EQ(at(100, 152), black);   // its outline at the apex
    EXPECT_EQ(at(200, 190), red);     // the turned square's centre
    EXPECT_EQ(at(200, 165), red);     // turned: a corner points up
    EXPECT_EQ(at(183, 173), blue);    // inside the unturned square, outside the turned one
    EXPECT_EQ(at(240, 128), background);  // beyond the disc's right edge
    EXPECT_EQ(at(10, 10), background);    // the disc's upper-left, outside it
    EXPECT_NE(background, blue);
}

}  // namespace
