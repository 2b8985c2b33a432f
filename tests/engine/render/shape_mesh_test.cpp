/*
 * Checks that FillMesh joins a list of tessellated shapes into one mesh, replacing what the mesh
 * held before. Positions are divided by the pixels-per-unit value, y is negated when the last
 * argument is true, and each vertex takes its shape's fill colour.
 */
#include <gtest/gtest.h>

#include "engine/render/ShapeMesh.h"

namespace {

using engine::Color;
using engine::TessellatedShape;
using engine::TessellatedShapePtr;

TessellatedShapePtr Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color colour, bool hasFill = true) {
    return std::make_shared<TessellatedShape>(std::vector<glm::vec2>{a, b, c}, std::vector<std::uint32_t>{0, 1, 2}, hasFill, colour);
}

TEST(ShapeMesh, ShapesBecomeOneMeshInListOrderScaledByPixelsPerUnit) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // The null entry is skipped without leaving a gap, and the blue shape still reaches the mesh
    // in its colour although its hasFill is false.
    std::vector<TessellatedShapePtr> shapes{Triangle({0, 0}, {4, 0}, {0, 8}, red), nullptr,
                                            Triangle({2, 2}, {6, 2}, {2, 10}, blue, false)};
    engine::Mesh mesh;
    mesh.SetUVs({{0, 0}});  // whatever was there goes
    engine::FillMesh(mesh, shapes, 2.0f, false);
    ASSERT_TRUE(mesh.IsValid());
    EXPECT_EQ(mesh.Vertices(), (std::vector<glm::vec3>{{0, 0, 0}, {2, 0, 0}, {0, 4, 0}, {1, 1, 0}, {3, 1, 0}, {1, 5, 0}}));
    // The second triangle's own indices 0, 1, 2 move up by the 3 vertices before it.
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(mesh.Colors(), (std::vector<Color>{red, red, red, blue, blue, blue}));
    EXPECT_TRUE(mesh.UVs().empty());

    // Flipped, at one pixel per unit (0 counts as 1); a recoloured shape
    // shows once the mesh is filled again.
    const auto revision = mesh.Revision();
    shapes[0]->SetFillColor(blue);
    engine::FillMesh(mesh, shapes, 0.0f, true);
    EXPECT_GT(mesh.Revision(), revision);
    EXPECT_EQ(mesh.Vertices()[2], glm::vec3(0, -8, 0));
    EXPECT_EQ(mesh.Vertices()[5], glm::vec3(2, -10, 0));
    EXPECT_EQ(mesh.Colors()[0], blue);

    engine::FillMesh(mesh, {}, 1.0f, false);
    EXPECT_EQ(mesh.VertexCount(), 0);
    EXPECT_TRUE(mesh.Triangles().empty());
}

}  // namespace
