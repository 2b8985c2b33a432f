// The mesh graphic in the UI draw list: its mesh placed by its rectangle,
// in tree order, clipped by its masks, redrawn when the mesh changes.

#include <memory>

#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::UiDrawCommand;

// Fetches the current list on each call, so checks made after a frame see what that frame drew.
const engine::UiDrawList& DrawList() { return engine::CurrentUiDrawList(); }

// Gives each test an empty canvas, so the commands in the list come from the meshes the test
// itself makes.
class MeshDrawing : public uitest::UiTest {
protected:
    MeshDrawing() { canvas = MakeCanvas(); }

    // A rectangle with a mesh graphic whose mesh is one triangle in `colour`.
    engine::MeshFilter* MakeMesh(const std::string& name, engine::GameObject* parent, glm::vec2 position, Color colour) {
        // The rectangle's 100 x 100 size does not stretch the mesh: the vertices are in local
        // units measured from the pivot, so a 10 unit edge draws 10 units long at scale 1.
        engine::ui::RectTransform* rect = MakeRect(name, parent, {100, 100}, position);
        auto* filter = rect->gameObject().AddComponent<engine::MeshFilter>();
        auto mesh = filter->mesh();
        mesh->SetVertices({{0, 0, 0}, {10, 0, 0}, {0, 20, 0}});
        mesh->SetColors({colour, colour, colour});
        mesh->SetTriangles({0, 1, 2});
        rect->gameObject().AddComponent<engine::ui::MeshGraphic>();
        return filter;
    }

    engine::ui::Canvas* canvas;
};

TEST_F(MeshDrawing, TheMeshMovesAndScalesWithItsRectangleInItsVertexColours) {
    engine::MeshFilter* filter = MakeMesh("mesh", &canvas->gameObject(), {100, 50}, {1, 0, 0, 1});
    filter->transform().SetLocalScale({2, -1, 1});
    Frames(1);
    // ASSERT rather than EXPECT, because the next line indexes the list and must not run when it
    // is empty.
    ASSERT_EQ(DrawList().commands.size(), 1u);
    const UiDrawCommand& c = DrawList().commands[0];
    EXPECT_EQ(c.texture, nullptr);
    ASSERT_EQ(c.vertices.size(), 3u);
    EXPECT_EQ(c.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    // The canvas centre (540, 960) plus the anchored position, then the scale.
    EXPECT_EQ(c.vertices[0].position, glm::vec2(640, 1010));
    EXPECT_EQ(c.vertices[1].position, glm::vec2(660, 1010));
    // Vertex 2 is 20 units up in the mesh; the y scale of -1 turns that into 1010 - 20 = 990.
    // Vertex 1 is doubled in x: 640 + 2 * 10 = 660.
    EXPECT_EQ(c.vertices[2].position, glm::vec2(640, 990));
    EXPECT_EQ(c.vertices[0].color, (Color32{255, 0, 0, 255}));

    // The graphic's colour tints the vertex colours.
    filter->gameObject().GetComponent<engine::ui::MeshGraphic>()->SetColor({1, 1, 1, 0.5f});
    Frames(1);
    // Colours multiply, so red stays full and alpha becomes 0.5 * 255 = 127.5, rounded to 128.
    EXPECT_EQ(DrawList().commands[0].vertices[0].color, (Color32{255, 0, 0, 128}));
}

TEST_F(MeshDrawing, AChangedOrReplacedMeshIsDrawnAtTheNextFrame) {
    engine::MeshFilter* filter = MakeMesh("mesh", &canvas->gameObject(), {0, 0}, {1, 0, 0, 1});
    Frames(1);
    ASSERT_EQ(DrawList().commands.size(), 1u);
    // Edits the mesh in place, with no call on the graphic: the change has to be noticed from the
    // mesh alone.
    filter->mesh()->SetColors({{0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}});
    Frames(1);
    ASSERT_EQ(DrawList().commands.size(), 1u);
    EXPECT_EQ(DrawList().commands[0].vertices[0].color, (Color32{0, 255, 0, 255}));

    auto quad = engine::Mesh::CreateQuad(5, 5);
    filter->SetSharedMesh(quad);
    Frames(1);
    ASSERT_EQ(DrawList().commands.size(), 1u);
    EXPECT_EQ(DrawList().commands[0].vertices.size(), 4u);
    EXPECT_EQ(DrawList().commands[0].vertices[0].color, (Color32{255, 255, 255, 255}));  // no vertex colours

    filter->SetSharedMesh(nullptr);
    Frames(1);
    // Without a mesh the graphic adds no command at all, not an empty one.
    EXPECT_TRUE(DrawList().commands.empty());
}

TEST_F(MeshDrawing, SiblingsDrawInTreeOrderWhateverTheirDepthAndMasksClipThem) {
    // Smaller than the 100 x 100 children, so the clip rectangle can be told apart from theirs.
    engine::ui::RectTransform* board = MakeRect("board", &canvas->gameObject(), {50, 50});
    board->gameObject().AddComponent<engine::ui::RectMask>();
    engine::MeshFilter* first = MakeMesh("first", &board->gameObject(), {0, 0}, {1, 0, 0, 1});
    engine::MeshFilter* second = MakeMesh("second", &board->gameObject(), {0, 0}, {0, 0, 1, 1});
    // A clone stands nearer the camera, yet the later sibling draws later.
    first->gameObject().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition3D({0, 0, -1});
    second->gameObject().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition3D({0, 0, -2});
    Frames(1);
    ASSERT_EQ(DrawList().commands.size(), 1u);  // one batch: same texture, same clip
    const UiDrawCommand& c = DrawList().commands[0];
    EXPECT_TRUE(c.clip);
    // Left, bottom, width, height: a 50 unit board centred on (540, 960) starts at 540 - 25 = 515
    // and 960 - 25 = 935.
    EXPECT_EQ(c.clipRect, glm::ivec4(515, 935, 50, 50));
    ASSERT_EQ(c.vertices.size(), 6u);
    EXPECT_EQ(c.vertices[0].color, (Color32{255, 0, 0, 255}));
    // In the shared batch, vertices 0 to 2 belong to the first triangle and 3 to 5 to the second,
    // so vertex order shows drawing order.
    EXPECT_EQ(c.vertices[3].color, (Color32{0, 0, 255, 255}));

    second->transform().SetSiblingIndex(0);
    Frames(1);
    // Swapping the siblings swaps their order in the batch, while the depths stay as they were.
    EXPECT_EQ(DrawList().commands[0].vertices[0].color, (Color32{0, 0, 255, 255}));
}

}  // namespace
