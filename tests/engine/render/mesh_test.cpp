/*
 * Checks mesh winding and validation, ray and transform arithmetic on bounds, and the table of
 * layer names. These are plain tests without the runtime fixture, so the layer test resets the
 * global user layers itself, at its start and at its end. Where errors are expected, the number of
 * captured messages is checked too, so a duplicate or an extra message fails the test.
 */
#include <gtest/gtest.h>

#include "engine/render/Bounds.h"
#include "engine/render/Layers.h"
#include "engine/render/Mesh.h"
#include "tests/support/TestRuntime.h"

namespace {

// A face's corners appear clockwise from the side its normal points to, so
// the normals computed from the winding are the normals the mesh carries.
TEST(Meshes, BuiltInShapesWindClockwiseTowardTheirNormals) {
    for (const auto& mesh : {engine::Mesh::CreateQuad(), engine::Mesh::CreateCube(2.0f)}) {
        // A copy, taken first because RecalculateNormals overwrites the mesh's own list.
        const auto given = mesh->Normals();
        mesh->RecalculateNormals();
        ASSERT_EQ(mesh->Normals().size(), given.size());
        for (std::size_t i = 0; i < given.size(); ++i) {
            // Two unit vectors that agree have a dot product of 1; a face wound the wrong way
            // would give -1.
            EXPECT_NEAR(glm::dot(mesh->Normals()[i], given[i]), 1.0f, 1e-5f) << mesh->Name() << " vertex " << i;
        }
    }
    EXPECT_EQ(engine::Mesh::CreateCube(2.0f)->GetBounds().size(), glm::vec3(2, 2, 2));
}

TEST(Meshes, AMeshIsValidOnlyWhenItsListsAgree) {
    testsupport::LogCapture log(engine::LogType::Error);
    // Every case gets the same three vertices, so indices 0 to 2 exist. Texture coordinates may be
    // absent, but if present there must be one for each vertex.
    struct Case {
        const char* what;
        std::vector<glm::vec2> uvs;
        std::vector<int> triangles;
        bool valid;
    } cases[] = {
        {"complete", {{0, 0}, {1, 0}, {0, 1}}, {0, 2, 1}, true},
        {"without texture coordinates", {}, {0, 2, 1}, true},
        {"short texture coordinates", {{0, 0}}, {0, 2, 1}, false},
        {"a vertex that does not exist", {}, {0, 2, 3}, false},
        {"a negative index", {}, {0, -1, 1}, false},
        {"an unfinished triangle", {}, {0, 2}, false},
    };
    for (const Case& c : cases) {
        engine::Mesh mesh(c.what);
        mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh.SetUVs(c.uvs);
        mesh.SetTriangles(c.triangles);
        EXPECT_EQ(mesh.IsValid(), c.valid) << c.what;
        // Asking again must give the same answer without logging again, or the message count below
        // would be higher than 4.
        EXPECT_EQ(mesh.IsValid(), c.valid) << c.what;  // cached
    }
    EXPECT_EQ(log.Messages().size(), 4u);  // one line per broken mesh
}

TEST(BoundsTest, RaysMeetBoxesAlsoWhenTheyAreFlat) {
    // The second argument is the full size, so the box reaches from -1 to 1 in x and y and has no
    // thickness in z.
    const engine::Bounds flat({0, 0, 0}, {2, 2, 0});
    float t = -1;
    EXPECT_TRUE(flat.IntersectRay(engine::Ray({0.5f, 0.5f, -3}, {0, 0, 1}), &t));
    EXPECT_FLOAT_EQ(t, 3.0f);
    EXPECT_FALSE(flat.IntersectRay(engine::Ray({1.5f, 0.5f, -3}, {0, 0, 1})));
    EXPECT_FALSE(flat.IntersectRay(engine::Ray({0.5f, 0.5f, -3}, {0, 0, -1})));
    // The ray runs inside the flat box's own plane, with no movement in z, and must still count as
    // a hit at distance 0.
    EXPECT_TRUE(flat.IntersectRay(engine::Ray({0, 0, 0}, {1, 0, 0}), &t));  // starting inside
    EXPECT_FLOAT_EQ(t, 0.0f);
    // The matrix is given by columns: x turns to +y, y turns to -x, then all moves by 5 in x. The
    // 2 x 4 box therefore becomes 4 x 2, centred on (5, 0, 0).
    const engine::Bounds turned = engine::Bounds({0, 0, 0}, {2, 4, 0})
                                      .Transformed(glm::mat4(glm::vec4(0, 1, 0, 0), glm::vec4(-1, 0, 0, 0),
                                                             glm::vec4(0, 0, 1, 0), glm::vec4(5, 0, 0, 1)));
    EXPECT_EQ(turned.center, glm::vec3(5, 0, 0));
    EXPECT_EQ(turned.size(), glm::vec3(4, 2, 0));
}

TEST(Layers, NamesMasksAndUserLayers) {
    engine::LayerMask::ResetUserLayers();
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Loupe"), -1);
    const int loupe = engine::LayerMask::AddLayer("Loupe");
    EXPECT_EQ(loupe, 8);
    // Adding a name that exists returns its layer and does not use up another.
    EXPECT_EQ(engine::LayerMask::AddLayer("Loupe"), 8);
    EXPECT_TRUE(engine::LayerMask::SetLayerName(20, "ResTexture"));
    EXPECT_EQ(engine::LayerMask::LayerToName(20), "ResTexture");
    // An unknown name adds no bit and logs no error, so the mask is 256 + 1048576.
    EXPECT_EQ(engine::LayerMask::GetMask({"Loupe", "ResTexture", "Nothing"}), (1 << 8) | (1 << 20));
    EXPECT_FALSE(engine::LayerMask::SetLayerName(3, "Mine"));          // an engine layer
    EXPECT_FALSE(engine::LayerMask::SetLayerName(32, "Mine"));         // out of range
    EXPECT_FALSE(engine::LayerMask::SetLayerName(21, "Loupe"));        // taken
    // Just the three refused SetLayerName calls log an error; the failed lookup of "Loupe" above
    // did not.
    EXPECT_EQ(log.Messages().size(), 3u);
    EXPECT_TRUE(engine::LayerMask::Contains(engine::LayerMask::kEverything, 31));
    EXPECT_FALSE(engine::LayerMask::Contains(engine::LayerMask::Bit(8), 9));
    engine::LayerMask::ResetUserLayers();
}

}  // namespace
