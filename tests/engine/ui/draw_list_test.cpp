/*
 * Checks the draw commands and meshes that UI graphics turn into: positions, colours, textures,
 * clipping, masking and batching. Most tests build objects on the fixture's canvas, step a frame
 * so that the list is filled, and then read the current list; some ask an image for its mesh
 * directly, which needs no frame. List positions are screen pixels with y up, while mesh positions
 * are relative to the image's own centre. A setter's effect shows in the list after the next
 * frame, so each change is followed by one before the list is read again.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/UiDrawList.h"
#include "engine/ui/CanvasBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Texture2D;
using engine::UiDrawCommand;
using engine::ui::CanvasBuilder;
using engine::ui::Image;

// Fetched anew for each check, so that a test reads the list as it stands after its latest frame.
const engine::UiDrawList& DrawList() { return engine::CurrentUiDrawList(); }

std::shared_ptr<Texture2D> MakeTexture(int w, int h) { return std::make_shared<Texture2D>(w, h); }

class Drawing : public uitest::UiTest {
protected:
    Drawing() { canvas = MakeCanvas(); }
    // With no offset, its children are centred at (540, 960) on the 1080 by 1920 screen.
    engine::ui::Canvas* canvas;
};

TEST_F(Drawing, AnImageBecomesAScreenQuadInItsColour) {
    Image* image = MakeImage("image", &canvas->gameObject(), {100, 50}, {10, 0});
    image->SetColor({1, 0, 0, 1});
    Frames(1);
    ASSERT_EQ(DrawList().commands.size(), 1u);
    const UiDrawCommand& c = DrawList().commands[0];
    ASSERT_EQ(c.vertices.size(), 4u);
    EXPECT_EQ(c.indices.size(), 6u);
    EXPECT_EQ(c.texture, nullptr);
    EXPECT_FALSE(c.clip);
    // The offset of 10 puts the centre at (550, 960). Taking off half the size gives (500, 935),
    // the bottom left corner; vertex 2 is the opposite corner.
    EXPECT_EQ(c.vertices[0].position, glm::vec2(500, 935));
    EXPECT_EQ(c.vertices[2].position, glm::vec2(600, 985));
    EXPECT_EQ(c.vertices[0].color, (Color32{255, 0, 0, 255}));

    // Hidden objects and disabled graphics draw nothing.
    image->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(DrawList().commands.empty());
    image->SetEnabled(true);
    image->gameObject().SetActive(false);
    Frames(1);
    EXPECT_TRUE(DrawList().commands.empty());
}

TEST_F(Drawing, CanvasesDrawInSortingOrderAndBatchWhileTheTextureAgrees) {
    // Sorted at 5, above the fixture's canvas, so its command comes second at first.
    engine::ui::Canvas* second = MakeCanvas("Second", 5);
    MakeImage("red", &canvas->gameObject(), {10, 10})->SetColor({1, 0, 0, 1});
    MakeImage("red2", &canvas->gameObject(), {10, 10})->SetColor({1, 0, 0, 1});
    auto* raw = MakeRect("raw", &second->gameObject(), {10, 10})->gameObject().AddComponent<engine::ui::RawImage>();
    raw->SetTexture(MakeTexture(4, 4));
    // The rectangle is x, y, width and height, so the right edge lies at 0.25 + 0.5 = 0.75.
    raw->SetUvRect({0.25f, 0, 0.5f, 1});
    Frames(1);
    ASSERT_EQ(DrawList().commands.size(), 2u);
    EXPECT_EQ(DrawList().commands[0].vertices.size(), 8u);  // both red quads in one batch
    EXPECT_EQ(DrawList().commands[1].texture, raw->MainTexture());
    EXPECT_EQ(DrawList().commands[1].vertices[2].uv, glm::vec2(0.75f, 1));

    // 10 is above the other canvas's 5, so the raw image must now come first.
    canvas->SetSortingOrder(10);
    Frames(1);
    ASSERT_EQ(DrawList().commands.size(), 2u);
    EXPECT_EQ(DrawList().commands[0].texture, raw->MainTexture());
}

TEST_F(Drawing, RectMasksClipAndTextureMasksCarryTheirAlphaTexture) {
    Image* clipper = MakeImage("clipper", &canvas->gameObject(), {100, 100});
    clipper->gameObject().AddComponent<engine::ui::RectMask>();
    // Wider than the mask but overlapping it: the quad stays whole and the clip rectangle does the
    // cutting.
    MakeImage("inside", &clipper->gameObject(), {300, 30});
    // Centred at x 940, it spans 925 to 955, while the mask ends at 590.
    MakeImage("far away", &clipper->gameObject(), {30, 30}, {400, 0});
    Frames(1);
    // Neither quad has a texture, yet they don't share a command, because one is clipped and the
    // other is not.
    ASSERT_EQ(DrawList().commands.size(), 2u);
    EXPECT_FALSE(DrawList().commands[0].clip);  // the mask's own graphic
    const UiDrawCommand& clipped = DrawList().commands[1];
    EXPECT_TRUE(clipped.clip);
    // Left, bottom, width and height in whole pixels: 540 - 50 = 490 and 960 - 50 = 910.
    EXPECT_EQ(clipped.clipRect, glm::ivec4(490, 910, 100, 100));
    EXPECT_EQ(clipped.vertices.size(), 4u);  // the child wholly outside is left out

    Image* shape = MakeImage("shape", &canvas->gameObject(), {200, 200});
    auto texture = MakeTexture(8, 8);
    shape->SetSprite(engine::Sprite::Create(texture));
    auto* mask = shape->gameObject().AddComponent<engine::ui::Mask>();
    MakeImage("masked", &shape->gameObject(), {50, 50});
    Frames(1);
    // The masked child is the last thing in the tree, so it owns the last command. The mask
    // rectangle is that of the parent shape: 540 - 100 = 440 and 960 - 100 = 860.
    const UiDrawCommand& masked = DrawList().commands.back();
    EXPECT_EQ(masked.maskTexture, texture.get());
    EXPECT_EQ(masked.maskRect, glm::vec4(440, 860, 200, 200));

    mask->SetShowMaskGraphic(false);
    Frames(1);
    // Hiding the mask's graphic must remove the texture as something drawn; this looks at the
    // drawn texture, not at the mask texture.
    for (const auto& c : DrawList().commands) EXPECT_NE(c.texture, texture.get());
    mask->SetEnabled(false);  // switched off: nothing masked
    Frames(1);
    EXPECT_EQ(DrawList().commands.back().maskTexture, nullptr);
}

TEST_F(Drawing, CanvasGroupAlphaMultipliesDownTheTree) {
    Image* panel = MakeImage("panel", &canvas->gameObject(), {100, 100});
    Image* child = MakeImage("child", &panel->gameObject(), {50, 50});
    child->SetColor({1, 1, 1, 0.5f});
    auto* group = panel->gameObject().AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0.5f);
    Frames(1);
    ASSERT_EQ(DrawList().commands.size(), 1u);
    // 0.5 * 255 = 127.5, rounded to 128. The child's own 0.5 is multiplied in as well: 0.25 * 255
    // = 63.75, rounded to 64. Both quads share one command, so the child starts at vertex 4.
    EXPECT_EQ(DrawList().commands[0].vertices[0].color.a, 128);
    EXPECT_EQ(DrawList().commands[0].vertices[4].color.a, 64);
    // Fully transparent graphics are left out rather than drawn invisibly.
    group->SetAlpha(0);
    Frames(1);
    EXPECT_TRUE(DrawList().commands.empty());
}

TEST_F(Drawing, AnUnchangedCanvasReusesItsCommands) {
    Image* image = MakeImage("image", &canvas->gameObject(), {100, 50});
    Frames(1);
    EXPECT_TRUE(CanvasBuilder::IsUpToDate(*canvas));
    Frames(3);
    EXPECT_TRUE(CanvasBuilder::IsUpToDate(*canvas));
    // A move through the Transform alone is noticed.
    image->transform().SetLocalPosition({20, 0, 0});
    // The change is noticed before a frame runs; the following frame rebuilds the commands.
    EXPECT_FALSE(CanvasBuilder::IsUpToDate(*canvas));
    Frames(1);
    EXPECT_EQ(DrawList().commands[0].vertices[0].position, glm::vec2(540 + 20 - 50, 935));
    // So is a new object, and a colour change.
    MakeImage("second", &canvas->gameObject(), {10, 10});
    EXPECT_FALSE(CanvasBuilder::IsUpToDate(*canvas));
    Frames(1);
    EXPECT_EQ(DrawList().commands[0].vertices.size(), 8u);
    image->SetColor({0, 1, 0, 1});
    EXPECT_FALSE(CanvasBuilder::IsUpToDate(*canvas));
    // And a screen of another size.
    Frames(1);
    // A frame ran just before, so the canvas was up to date and the new size alone has to cause
    // the rebuild. The height of 2000 moves the centre to y 1000, while x stays the same.
    engine::Screen::SetSize(1080, 2000);
    Frames(1);
    EXPECT_EQ(DrawList().commands[0].vertices[0].position, glm::vec2(540 + 20 - 50, 1000 - 25));
}

TEST_F(Drawing, SlicedAndFilledImages) {
    auto texture = MakeTexture(30, 30);
    Image* sliced = MakeImage("sliced", &canvas->gameObject(), {300, 100});
    // The last argument is the border, 10 on all four sides, which cuts the 30 by 30 sprite into
    // nine equal cells.
    sliced->SetSprite(engine::Sprite::Create(texture, engine::Rect(0, 0, 30, 30), {0.5f, 0.5f}, 100, glm::vec4(10)));
    sliced->SetType(Image::Type::Sliced);
    const auto& mesh = sliced->GetMesh(1.0f);
    // Nine cells with four vertices each; neighbours share none.
    ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
    // The corners keep their 10 units; the middle stretches.
    EXPECT_EQ(mesh.vertices[0].position, glm::vec2(-150, -50));
    EXPECT_EQ(mesh.vertices[2].position, glm::vec2(-140, -40));
    // The corner ends 10 pixels into a texture 30 wide, a third of the way across.
    EXPECT_NEAR(mesh.vertices[2].uv.x, 10.0f / 30.0f, 1e-6f);
    // Leaves out the middle cell and keeps the eight around it.
    sliced->SetFillCenter(false);
    EXPECT_EQ(sliced->GetMesh(1.0f).vertices.size(), 8u * 4u);

    Image* bar = MakeImage("bar", &canvas->gameObject(), {200, 20});
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    // A quarter of 200 is 50 units, from -100 to -50 when filled from the left.
    bar->SetFillAmount(0.25f);
    const auto& barMesh = bar->GetMesh(1.0f);
    ASSERT_EQ(barMesh.vertices.size(), 4u);
    EXPECT_EQ(barMesh.vertices[2].position, glm::vec2(-50, 10));
    // Origin 1 fills from the right, so the same 50 units now run from 50 to 100.
    bar->SetFillOrigin(1);
    EXPECT_EQ(bar->GetMesh(1.0f).vertices[0].position, glm::vec2(50, -10));
    // An empty fill yields no vertices at all, not a quad of zero width.
    bar->SetFillAmount(0);
    EXPECT_TRUE(bar->GetMesh(1.0f).vertices.empty());

    // A quarter of a radial fill from the top, clockwise: the top-right quarter.
    Image* dial = MakeImage("dial", &canvas->gameObject(), {100, 100});
    dial->SetType(Image::Type::Filled);
    dial->SetFillMethod(Image::FillMethod::Radial360);
    dial->SetFillOrigin(2);
    dial->SetFillAmount(0.25f);
    const auto& dialMesh = dial->GetMesh(1.0f);
    // Start beyond any real position, so that the first vertex replaces both.
    glm::vec2 min(1e9f), max(-1e9f);
    float area = 0;
    for (std::size_t i = 0; i < dialMesh.indices.size(); i += 3) {
        const glm::vec2 a = dialMesh.vertices[dialMesh.indices[i]].position;
        const glm::vec2 b = dialMesh.vertices[dialMesh.indices[i + 1]].position;
        const glm::vec2 c = dialMesh.vertices[dialMesh.indices[i + 2]].position;
        // Clockwise on the screen (y up): a negative cross product.
        const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_LT(cross, 0.0f);
        // Half the cross product is the triangle's area, negated because clockwise gives a
        // negative sign. With (0, 0), (0, 50) and (50, 50) the cross product is -2500 and the area
        // 1250; two such triangles fill the quarter.
        area += -cross * 0.5f;
    }
    for (const auto& v : dialMesh.vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
    // The area of 50 * 50 alone would fit any of the four quarters, so the bounds below pin it to
    // the top right one.
    EXPECT_NEAR(area, 2500, 1e-2f);
    EXPECT_NEAR(min.x, 0, 1e-4f);
    EXPECT_NEAR(min.y, 0, 1e-4f);
    EXPECT_NEAR(max.x, 50, 1e-4f);
    EXPECT_NEAR(max.y, 50, 1e-4f);
}

TEST_F(Drawing, TextDrawsWithTheGlyphAtlasAtTheCanvasScale) {
    auto* scaler = canvas->gameObject().AddComponent<engine::ui::CanvasScaler>();
    // Two screen pixels for one canvas unit, so the font size of 20 needs glyphs of 40 pixels.
    scaler->SetScaleFactor(2);
    auto* label = MakeRect("label", &canvas->gameObject(), {300, 100})->gameObject().AddComponent<engine::ui::Text>();
    label->SetText("Hi");
    label->SetFontSize(20);
    Frames(1);
    ASSERT_EQ(DrawList().commands.size(), 1u);
    EXPECT_EQ(DrawList().commands[0].texture, label->MainTexture());
    // Two letters with one quad each.
    EXPECT_EQ(DrawList().commands[0].vertices.size(), 8u);
    // Glyphs rasterised at 40 px are drawn 20 canvas units tall at most: 40 px on the screen.
    float top = -1e9f, bottom = 1e9f;
    for (const auto& v : DrawList().commands[0].vertices) {
        top = std::max(top, v.position.y);
        bottom = std::min(bottom, v.position.y);
    }
    // More than 20 shows that the scale reached the quads. The upper limit, with one pixel to
    // spare, would catch glyphs that were scaled too far.
    EXPECT_GT(top - bottom, 20.0f);
    EXPECT_LT(top - bottom, 41.0f);
}

}  // namespace
