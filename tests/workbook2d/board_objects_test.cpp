// The board's objects and the small utilities beside them: the builder that
// makes (or completes) the object set, the "2DScene" builder's drawing
// order, the grid helpers and the colour comparer.

#include <map>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Layers.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "src/workbook2d/Helper.h"
#include "src/workbook2d/NumberColoringHelper.h"
#include "src/workbook2d/Workbook2DScene.h"
#include "tests/workbook2d/BoardFixture.h"

namespace {

using tesselka::BoardObjects;
using tesselka::NumberColoringHelper;

using BoardObjectsTest = testsupport::RuntimeTest;

// The first call builds the set and the second has to find it again. Equal pointers show the
// reuse, and the count by name shows that no unused duplicate was left beside it.
TEST_F(BoardObjectsTest, InitObjectTwiceReusesEveryObjectButTheLoupeBackdrop) {
    engine::GameObject* board = engine::GameObject::Create("board");
    const BoardObjects first = NumberColoringHelper::InitObject(*board);
    const BoardObjects second = NumberColoringHelper::InitObject(*board);
    EXPECT_EQ(first.gridRenderer, second.gridRenderer);
    EXPECT_EQ(first.grayRenderer, second.grayRenderer);
    EXPECT_EQ(first.numbersContent, second.numbersContent);
    EXPECT_EQ(first.numberTemplate, second.numberTemplate);
    // A material taken from an earlier result is no longer the current one after a second call, so
    // callers have to use the latest result.
    EXPECT_NE(first.resMaterial, second.resMaterial) << "the progress quad gets a new material";
    std::map<std::string, int> children;
    for (engine::Transform* child : board->transform().Children()) ++children[child->gameObject().Name()];
    EXPECT_EQ(children, (std::map<std::string, int>{{"loupeBack", 2}, {"grid", 1}, {"gray_texture", 1},
                                                     {"numbers_content", 1}, {"number_prefab", 1}, {"res_texture", 1}}))
        << "the backdrop is always made";
    // Reuse covers components too: a second collider on the picture quad would mean the second
    // call had added one again.
    EXPECT_EQ(first.grayRenderer->gameObject().GetComponents<engine::BoxCollider>().size(), 1u);

    // What each object carries.
    engine::GameObject* loupe = nullptr;
    // Two backdrops exist by now. The loop has no break, so the last one in child order is the one
    // examined.
    for (engine::Transform* child : board->transform().Children())
        if (child->gameObject().Name() == "loupeBack") loupe = &child->gameObject();
    ASSERT_NE(loupe, nullptr);
    EXPECT_EQ(loupe->transform().LocalScale(), glm::vec3(20.0f, 20.0f, 1.0f));
    EXPECT_NE(loupe->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_EQ(loupe->Layer(), engine::LayerMask::NameToLayer("Loupe"));
    engine::GameObject* progress = engine::Runtime::Current().FindObjectIncludingInactive("res_texture");
    EXPECT_EQ(progress->transform().LocalPosition(), glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(progress->Layer(), engine::LayerMask::NameToLayer("ResTexture"));
    // At -0.5 the numbers lie between the picture at 0 and the progress quad at -1, which the
    // drawing order of equal queues relies on.
    EXPECT_EQ(second.numbersContent->transform().LocalPosition(), glm::vec3(0.0f, 0.0f, -0.5f));
    EXPECT_FALSE(second.numberTemplate->ActiveSelf()) << "the label template is hidden";
    EXPECT_EQ(first.gridRenderer->sharedMaterial()->GetShader()->Name(), "Custom/TilingShader");
    EXPECT_EQ(first.grayRenderer->sharedMaterial()->GetShader()->Name(), "Custom/GrayShader");
}

TEST_F(BoardObjectsTest, CreateOrResetObjectKeepsAnExistingRendererAndFilterAndReplacesTheMesh) {
    engine::GameObject* object = engine::GameObject::Create("grid", nullptr, false);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto* filter = object->AddComponent<engine::MeshFilter>();
    // This pointer keeps the old mesh alive through the test, so the new mesh cannot land at the
    // same address and pass for the old one.
    auto old = std::make_shared<engine::Mesh>();
    filter->SetMesh(old);
    const auto made = NumberColoringHelper::CreateOrResetObject("grid");
    EXPECT_EQ(made.object, object) << "found although inactive";
    EXPECT_EQ(made.renderer, renderer);
    EXPECT_EQ(made.filter, filter);
    EXPECT_EQ(object->GetComponents<engine::MeshRenderer>().size(), 1u);
    ASSERT_NE(filter->sharedMesh(), old);
    const auto& mesh = *filter->sharedMesh();
    EXPECT_EQ(mesh.Vertices(), (std::vector<glm::vec3>{{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}}));
    // Each corner maps from -1..1 to 0..1: vertex (1, -1) gets (1, 0), so the texture fills the
    // quad once, upright.
    EXPECT_EQ(mesh.UVs(), (std::vector<glm::vec2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    // Both triangles share the diagonal from corner 0 to corner 3, and both run clockwise with x
    // to the right and y up. Reversing one would turn half of the quad to face the other way.
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 3, 1, 2, 3, 0}));
    // A name nobody has makes a new object at the origin with both components.
    const auto fresh = NumberColoringHelper::CreateOrResetObject("something_new");
    EXPECT_EQ(fresh.object->transform().Position(), glm::vec3(0.0f));
    EXPECT_NE(fresh.renderer, nullptr);
    EXPECT_NE(fresh.filter, nullptr);
}

// A lower render queue is drawn earlier, so the order of the layers is checked by comparing queue
// numbers.
TEST_F(BoardObjectsTest, TheSceneDrawsGridPictureHighlightThenTilesThenProgress) {
    tesselka::BuildWorkbook2DScene();
    auto queueOf = [](const char* name) {
        engine::GameObject* o = engine::Runtime::Current().FindObjectIncludingInactive(name);
        // A missing object answers -1 instead of following a null pointer.
        return o ? o->GetComponent<engine::MeshRenderer>()->sharedMaterial()->renderQueue() : -1;
    };
    const int grid = queueOf("grid"), gray = queueOf("gray_texture"), highlight = queueOf("highlighted_grid");
    const int progress = queueOf("res_texture");
    // Read from a temporary material of the tile shader, so the check needs no tile in the scene.
    const int tiles = engine::Material("Custom/AlphaBaseShader").renderQueue();
    EXPECT_LT(grid, gray);
    EXPECT_LT(gray, highlight);
    EXPECT_LT(highlight, tiles);
    // Tiles and progress share a queue; the progress sits nearer the camera
    // (z -1 against -0.5), so it is drawn after them.
    EXPECT_EQ(tiles, progress);
    // These three lie at the same depth, so only their queues keep them in order. Moving one in z
    // would bring in a second rule.
    for (const char* name : {"grid", "gray_texture", "highlighted_grid"}) {
        EXPECT_EQ(engine::Runtime::Current().FindObjectIncludingInactive(name)->transform().LocalPosition().z, 0.0f) << name;
    }
    // Only the picture quad takes taps.
    int colliders = 0;
    // Passing true counts colliders on inactive objects as well, so one that is hidden for now
    // cannot slip through.
    for (auto* c : engine::FindObjectsOfType<engine::BoxCollider>(true)) colliders += c != nullptr;
    EXPECT_EQ(colliders, 1);
}

TEST(HelperTest, GridsGrowShrinkAndTurn) {
    const std::vector<std::int16_t> seven = {7};
    // Around adds a border of zeros one cell wide: 1 x 1 becomes 3 x 3, and the 7 lands at index 1
    // * 3 + 1 = 4.
    EXPECT_EQ(tesselka::Helper::Around(seven, 1, 1), (std::vector<std::int16_t>{0, 0, 0, 0, 7, 0, 0, 0, 0}));
    EXPECT_EQ(tesselka::Helper::Double(seven, 1, 1), (std::vector<std::int16_t>{7, 7, 7, 7}));
    // Each cell becomes a 2 x 2 block, so the 2 x 1 grid becomes 4 x 2: the row 1 1 2 2, written
    // twice.
    EXPECT_EQ(tesselka::Helper::Double({1, 2}, 2, 1), (std::vector<std::int16_t>{1, 1, 2, 2, 1, 1, 2, 2}));
    std::vector<std::int16_t> rows = {1, 2, 3, 4, 5, 6};
    // The size is 2 wide and 3 high, so the rows are 1 2, 3 4 and 5 6. The rows change places
    // while the order inside each stays, and the middle row does not move.
    EXPECT_EQ(tesselka::Helper::ReverseX(rows, 2, 3), (std::vector<std::int16_t>{5, 6, 3, 4, 1, 2}));
    EXPECT_EQ(rows, (std::vector<std::int16_t>{5, 6, 3, 4, 1, 2})) << "in place";
    // Three values cannot fill 2 x 2 = 4 cells. The answer is an empty grid, so callers have to
    // check for one before they index it.
    EXPECT_TRUE(tesselka::Helper::Around({1, 2, 3}, 2, 2).empty()) << "a size that does not match";
}

TEST(MyColorComparerTest, AlphaPlaysNoPart) {
    const tesselka::MyColorComparer comparer;
    EXPECT_TRUE(comparer.Equals({0.2f, 0.4f, 0.6f, 1.0f}, {0.2f, 0.4f, 0.6f, 0.0f}));
    // A difference of 0.01 in one channel is already enough to make two colours unequal.
    EXPECT_FALSE(comparer.Equals({0.2f, 0.4f, 0.6f, 1.0f}, {0.2f, 0.4f, 0.61f, 1.0f}));
    // These colours differ in every channel and still hash alike, so an equal hash proves nothing
    // and Equals has to decide. Alpha must stay out of the hash as well, because colours that
    // compare equal need equal hashes.
    EXPECT_EQ(comparer.GetHashCode({0.1f, 0, 0, 1}), comparer.GetHashCode({0.9f, 1, 1, 0}));
}

}  // namespace
