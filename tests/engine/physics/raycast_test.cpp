/*
 * Checks ray casts against box and mesh colliders: which one is hit, where, at what distance and
 * with what normal and texture coordinate. The tests build small scenes and cast at once, mostly
 * without stepping a frame, so each change to a transform, shape, layer or active state must count
 * for the next cast. Many rays run along +z, which makes the expected distances simple differences
 * in z. The backface switch and the user layers are global, so the fixture resets them after each
 * test. One test compares the query with a plain loop over the colliders, and the last one starts
 * from a camera.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::MeshCollider;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;

// Tolerance for world distances and positions. Texture coordinates are held to a tighter 1e-5,
// since one pixel of a 1024 picture is only about 0.001 wide.
constexpr float kEps = 1e-4f;

class Raycast : public testsupport::RuntimeTest {
protected:
    // Runs even when an ASSERT has ended the test early, so a test may switch backfaces on or add
    // a layer without cleaning up itself.
    void TearDown() override {
        Physics::SetQueriesHitBackfaces(false);
        engine::LayerMask::ResetUserLayers();
    }

    // The size is in local units around the object's position. A default box at z = 2 thus has its
    // near face at z = 1.5.
    static GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
        auto* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponentWith<BoxCollider>([&](BoxCollider& box) { box.SetSize(size); });
        return object;
    }

    // Starts at z = -10 and looks along +z, so the distance to a face is its z plus 10.
    static const Ray kForward;
};

const Ray Raycast::kForward{{0, 0, -10}, {0, 0, 1}};

// The quad of the 2D board: a mesh in the z = 0 plane, and a box collider
// that takes its bounds, so the box has no thickness.
TEST_F(Raycast, FlatBoxTakenFromAQuadMeshIsHitOnItsFace) {
    auto* board = GameObject::Create("gray_texture");
    // Halves the height: the quad reaches from -1 to 1 in x but only from -0.5 to 0.5 in y, which
    // is why 0.49 hits and 0.51 misses below.
    board->transform().SetLocalScale({1.0f, 0.5f, 1.0f});
    board->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::CreateQuad());
    // Added after the mesh is set, since the box takes its size from that mesh. The size is local,
    // so it stays 2 by 2 despite the scale.
    auto* box = board->AddComponent<BoxCollider>();
    EXPECT_EQ(box->size(), glm::vec3(2, 2, 0));

    struct Case {
        const char* what;
        glm::vec2 xy;
        bool hit;
    } cases[] = {
        {"centre", {0.0f, 0.0f}, true},
        {"inside near a corner", {0.99f, -0.49f}, true},
        {"exactly on the right edge", {1.0f, 0.0f}, true},
        {"just outside the scaled top", {0.0f, 0.51f}, false},
        {"outside to the left", {-1.01f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(Ray({c.xy, -10.0f}, {0, 0, 1}), hit);
        EXPECT_EQ(found, c.hit) << c.what;
        if (found) {
            EXPECT_NEAR(hit.distance, 10.0f, kEps) << c.what;
            EXPECT_NEAR(hit.point.z, 0.0f, kEps) << c.what;
            EXPECT_NEAR(hit.point.x, c.xy.x, kEps) << c.what;
            // The normal points back towards the start of the ray, against its direction; the cast
            // from behind expects the opposite sign.
            EXPECT_EQ(hit.normal, glm::vec3(0, 0, -1)) << c.what;
            EXPECT_EQ(hit.gameObject(), board) << c.what;
        }
    }
    // From behind, a flat box is hit as well (it is a box, not a face).
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, -1}), hit));
    EXPECT_EQ(hit.normal, glm::vec3(0, 0, 1));
    // Edge-on, beside it.
    EXPECT_FALSE(Physics::Raycast(Ray({-5, 0.0f, 0.5f}, {1, 0, 0})));
}

// The HueGarden tap quad: corners bottom-left, top-left, top-right,
// bottom-right with their texture coordinates, on an object moved and
// scaled like a board rectangle.
std::shared_ptr<engine::Mesh> TapQuad(float width, float height) {
    auto mesh = std::make_shared<engine::Mesh>("tap");
    mesh->SetVertices({{0, 0, 0}, {0, height, 0}, {width, height, 0}, {width, 0, 0}});
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Both triangles share the diagonal from bottom-left to top-right. Their winding makes the
    // front face -z, so rays along +z hit them without the backface switch.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

TEST_F(Raycast, QuadMeshColliderReportsTheTextureCoordinateOfTheHit) {
    auto* board = GameObject::Create("ColoringBoard");
    board->transform().SetPosition({100, 50, 0});
    board->transform().SetLocalScale({2, 2, 1});
    board->AddComponent<engine::MeshFilter>()->SetSharedMesh(TapQuad(1024, 1024));
    board->AddComponent<MeshCollider>();

    // The expected coordinate is (world - position) / (scale * 1024). One unit from the corner
    // gives 1 / 2048, which is 0.5 / 1024, the middle of the first pixel.
    struct Case {
        glm::vec2 world;
        glm::vec2 uv;
    } cases[] = {
        {{100 + 1, 50 + 1}, {0.5f / 1024, 0.5f / 1024}},
        {{100 + 1024, 50 + 1024}, {0.5f, 0.5f}},
        {{100 + 2048 - 2, 50 + 1}, {1.0f - 1.0f / 1024, 0.5f / 1024}},  // bottom-right, second triangle
        {{100 + 512, 50 + 1536}, {0.25f, 0.75f}},                       // top-left, first triangle
        {{100 + 1024, 50 + 1024 + 0.25f}, {0.5f, 0.5f + 0.125f / 1024}},  // next to the shared edge
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({c.world, -100.0f}, {0, 0, 1}), hit)) << c.world.x << "," << c.world.y;
        // 1e-5 is about a hundredth of a pixel here.
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-5f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-5f);
        EXPECT_NEAR(hit.distance, 100.0f, kEps);
        EXPECT_GE(hit.triangleIndex, 0);
        // What the board does with it: a pixel of a 1024 x 1024 picture.
        EXPECT_EQ(static_cast<int>(hit.textureCoord.x * 1024), static_cast<int>(c.uv.x * 1024));
    }
    // The board starts at x = 100, so x = 99 is just beside it.
    EXPECT_FALSE(Physics::Raycast(Ray({100 - 1, 50 + 10, -100.0f}, {0, 0, 1})));
}

TEST_F(Raycast, MeshFacesAreHitFromTheFrontUnlessBackfacesAreAsked) {
    auto* object = GameObject::Create("quad");
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::CreateQuad());
    object->AddComponent<MeshCollider>();
    // The quad runs from -1 to 1, so x = 0.2 gives 1.2 / 2 = 0.6 and y = 0.3 gives 1.3 / 2 = 0.65
    // as texture coordinates.
    const Ray fromFront({0.2f, 0.3f, -5}, {0, 0, 1});
    const Ray fromBehind({0.2f, 0.3f, 5}, {0, 0, -1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(fromFront, hit));
    EXPECT_NEAR(hit.normal.z, -1.0f, kEps);
    EXPECT_NEAR(hit.textureCoord.x, 0.6f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.65f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(fromBehind, hit));
    Physics::SetQueriesHitBackfaces(true);
    ASSERT_TRUE(Physics::Raycast(fromBehind, hit));
    // A backface hit reports the normal turned towards the ray, not the front's normal.
    EXPECT_NEAR(hit.normal.z, 1.0f, kEps);
    // A mirroring scale turns the faces around.
    Physics::SetQueriesHitBackfaces(false);
    // A negative determinant reverses the winding in world space, so front and back change places.
    // The quad is symmetric, so both rays still meet its area.
    object->transform().SetLocalScale({-1, 1, 1});
    EXPECT_FALSE(Physics::Raycast(fromFront, hit));
    EXPECT_TRUE(Physics::Raycast(fromBehind, hit));
}

TEST_F(Raycast, TheNearestColliderAlongTheRayIsHit) {
    // Created out of order, so that creation order cannot pass for distance order.
    Box("far", {0, 0, 8});
    Box("near", {0, 0, 2});
    Box("middle", {0, 0, 5});
    // Nearer in z than the rest, but it covers x from 2.5 to 3.5 and the ray runs at x = 0.
    Box("aside", {3, 0, -5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_EQ(hit.gameObject()->Name(), "near");
    // The near face lies at 2 - 0.5 = 1.5, and the ray starts 10 before zero.
    EXPECT_NEAR(hit.distance, 11.5f, kEps);
    EXPECT_EQ(hit.normal, glm::vec3(0, 0, -1));

    const auto all = Physics::RaycastAll(kForward);
    // The list holds every collider on the ray, sorted from near to far, without the one aside.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject()->Name(), "near");
    EXPECT_EQ(all[1].gameObject()->Name(), "middle");
    EXPECT_EQ(all[2].gameObject()->Name(), "far");

    // The distance limit is inclusive.
    EXPECT_TRUE(Physics::Raycast(kForward, hit, 11.5f));
    EXPECT_FALSE(Physics::Raycast(kForward, hit, 11.49f));
    // A negative limit, a direction of zero length and a limit that is not a number all count as a
    // miss.
    EXPECT_FALSE(Physics::Raycast(kForward, hit, -1.0f));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 0}), hit));
    EXPECT_FALSE(Physics::Raycast(kForward, hit, std::numeric_limits<float>::quiet_NaN()));
}

TEST_F(Raycast, ARayStartingInsideABoxPassesOutOfIt) {
    // Reaches from -2 to 2 around the start of the ray. Its far side lies ahead at z = 2 and must
    // not be reported, so the next box is the answer.
    Box("around", {0, 0, 0}, {4, 4, 4});
    Box("beyond", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.gameObject()->Name(), "beyond");
}

TEST_F(Raycast, InactiveDisabledAndDestroyedCollidersAreNotHit) {
    GameObject* front = Box("front", {0, 0, 0});
    Box("back", {0, 0, 5});
    // Casts afresh on each call, so every line below sees the scene as it is at that moment. A
    // miss gives "none" instead of reading an empty hit.
    auto nearest = [] {
        RaycastHit hit;
        return Physics::Raycast(kForward, hit) ? hit.gameObject()->Name() : std::string("none");
    };
    EXPECT_EQ(nearest(), "front");
    front->SetActive(false);
    EXPECT_EQ(nearest(), "back");
    front->SetActive(true);
    EXPECT_EQ(nearest(), "front");

    // An inactive parent hides its children.
    auto* parent = GameObject::Create("parent");
    // At z = -2 it stands before "front", so it is the answer whenever it can be hit.
    GameObject* child = Box("child", {0, 0, -2});
    child->transform().SetParent(&parent->transform());
    EXPECT_EQ(nearest(), "child");
    parent->SetActive(false);
    EXPECT_EQ(nearest(), "front");
    parent->SetActive(true);

    // Turns off the collider alone; its object stays active.
    child->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(nearest(), "front");
    // The collider stops counting at once, although the object's memory lasts until the frame
    // ends. The pointer must not be used after that step.
    engine::Destroy(front);
    EXPECT_EQ(nearest(), "back");
    Frames(1);  // the memory goes at the end of the frame
    EXPECT_EQ(nearest(), "back");
}

TEST_F(Raycast, LayerMasksChooseWhatIsHitAndTagsTravelWithTheHit) {
    const int cubes = engine::LayerMask::AddLayer("Cubes");
    GameObject* ignored = Box("ignored", {0, 0, -2});
    // SetLayer takes the number of a layer, while the casts below take a mask with one bit per
    // layer.
    ignored->SetLayer(engine::LayerMask::kIgnoreRaycast);
    GameObject* plain = Box("plain", {0, 0, 0});
    GameObject* cube = Box("cube", {0, 0, 3});
    cube->SetLayer(cubes);
    cube->SetTag("Player");

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, hit));  // default: every layer but Ignore Raycast
    EXPECT_EQ(hit.gameObject(), plain);
    // The cube is the farthest of the three, so hitting it shows that the mask lets the ray pass
    // the two before it.
    ASSERT_TRUE(Physics::Raycast(kForward, hit, Physics::kInfinity, engine::LayerMask::GetMask({"Cubes"})));
    EXPECT_EQ(hit.gameObject(), cube);
    EXPECT_EQ(hit.collider->gameObject().Tag(), "Player");
    ASSERT_TRUE(Physics::Raycast(kForward, hit, Physics::kInfinity, engine::LayerMask::kEverything));
    EXPECT_EQ(hit.gameObject(), ignored);
    EXPECT_FALSE(Physics::Raycast(kForward, hit, Physics::kInfinity, engine::LayerMask::kNothing));
    // A layer change counts at once.
    plain->SetLayer(cubes);
    // Now both "plain" and "cube" are in the layer, and "plain" at z = 0 is the nearer.
    ASSERT_TRUE(Physics::Raycast(kForward, hit, Physics::kInfinity, engine::LayerMask::Bit(cubes)));
    EXPECT_EQ(hit.gameObject(), plain);
}

// Casts within one frame, with no step between them, see every change.
TEST_F(Raycast, MovesAndShapeChangesAreSeenByTheNextCast) {
    GameObject* a = Box("a", {0, 0, 0});
    GameObject* b = Box("b", {0, 0, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_EQ(hit.gameObject(), a);

    a->transform().SetPosition({5, 0, 0});
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_EQ(hit.gameObject(), b);

    // Through a parent.
    auto* holder = GameObject::Create("holder");
    // The holder is still at the origin here, so the box stays at x = 5. Moving the holder by -5
    // then brings it back to x = 0, onto the ray, without touching the box's own transform.
    a->transform().SetParent(&holder->transform());
    holder->transform().SetPosition({-5, 0, 0});
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_EQ(hit.gameObject(), a);

    // A collider's own size.
    a->GetComponent<BoxCollider>()->SetSize({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    // A depth of 3 puts the near face at z = -1.5, which is 8.5 from the start.
    EXPECT_NEAR(hit.distance, 8.5f, kEps);

    // A mesh collider's mesh contents.
    holder->SetActive(false);
    b->SetActive(false);
    auto* q = GameObject::Create("quad");
    auto mesh = engine::Mesh::CreateQuad(0.5f, 0.5f);
    q->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    q->AddComponent<MeshCollider>();
    // x = 0.75 lies outside the small quad and inside one with corners at -1 and 1, so the same
    // ray tells the two shapes apart.
    EXPECT_FALSE(Physics::Raycast(Ray({0.75f, 0, -10}, {0, 0, 1}), hit));
    // Replaces the positions inside the same mesh object, so the collider has to notice new
    // contents behind an unchanged pointer.
    mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}});
    EXPECT_TRUE(Physics::Raycast(Ray({0.75f, 0, -10}, {0, 0, 1}), hit));
    // Another mesh in its place, even one with fewer changes behind it.
    q->GetComponent<MeshCollider>()->SetSharedMesh(engine::Mesh::CreateQuad(0.5f, 0.5f));
    EXPECT_FALSE(Physics::Raycast(Ray({0.75f, 0, -10}, {0, 0, 1}), hit));
}

TEST_F(Raycast, RotatedAndScaledBoxesGiveWorldPointsNormalsAndDistances) {
    GameObject* box = Box("box", {0, 0, 10});
    box->transform().SetLocalScale({1, 1, 4});  // 4 deep along its own z
    // The turned box reaches from -2 to 2 in x and from 9.5 to 10.5 in z. The ray along x thus
    // meets it after 8 and the one along z after 9.5, both in world units despite the scale of 4.
    box->transform().SetEulerAngles({0, 90, 0});  // its z now runs along world x
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({-10, 0, 10}, {1, 0, 0}), hit));
    EXPECT_NEAR(hit.distance, 8.0f, kEps);
    EXPECT_NEAR(hit.point.x, -2.0f, kEps);
    EXPECT_NEAR(hit.normal.x, -1.0f, kEps);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 9.5f, kEps);
    EXPECT_NEAR(hit.normal.z, -1.0f, kEps);
}

// The tree must find exactly what testing every collider finds.
TEST_F(Raycast, ManyCollidersGiveTheSameNearestHitAsTestingEachOne) {
    // A fixed seed repeats the same scene on each run, so the ray number in a failure message can
    // be looked up again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-20.0f, 20.0f), size(0.0f, 3.0f), angle(0.0f, 360.0f);
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 600; ++i) {
        // Every seventh box has no depth, as a collider taken from a quad would, so that flat
        // boxes are part of the comparison.
        GameObject* o = Box("b" + std::to_string(i), {pos(rng), pos(rng), pos(rng)},
                            {size(rng), size(rng), i % 7 == 0 ? 0.0f : size(rng)});
        o->transform().SetEulerAngles({angle(rng), angle(rng), angle(rng)});
        boxes.push_back(o->GetComponent<BoxCollider>());
    }
    int hits = 0;
    for (int r = 0; r < 400; ++r) {
        if (r == 200) {
            // Move a few between casts: the tree is refitted.
            for (int k = 0; k < 30; ++k) boxes[static_cast<std::size_t>(k * 13)]->transform().Translate({1, 2, 3});
        }
        // Starts in front of all the boxes: centres begin at z = -20 and no box reaches 3 beyond
        // its centre. The sideways slopes go up to 20 * 0.05 = 1.
        const Ray ray({pos(rng), pos(rng), -40.0f}, {pos(rng) * 0.05f, pos(rng) * 0.05f, 1.0f});
        float best = std::numeric_limits<float>::infinity();
        const BoxCollider* expected = nullptr;
        // The reference answer: ask each box by itself and keep the smallest distance.
        for (const BoxCollider* b : boxes) {
            RaycastHit h;
            if (b->Raycast(ray, h, Physics::kInfinity) && h.distance < best) {
                best = h.distance;
                expected = b;
            }
        }
        RaycastHit hit;
        const bool found = Physics::Raycast(ray, hit);
        ASSERT_EQ(found, expected != nullptr) << "ray " << r;
        if (found) {
            ++hits;
            // Compares distances, not colliders, because two boxes may be hit equally far away.
            EXPECT_NEAR(hit.distance, best, 1e-3f) << "ray " << r;
        }
    }
    // Guards against an empty comparison: if nearly all rays missed, agreement would show little.
    EXPECT_GT(hits, 50);
}

TEST_F(Raycast, ACameraRayThroughAScreenPointHitsWhatIsDrawnThere) {
    // An orthographic size of 1 shows y from -1 to 1 over 100 pixels, which is 50 pixels per unit,
    // and x from -2 to 2 over 200. Pixel 149 is therefore x = 49 / 50 = 0.98, and pixel 80 is y =
    // 30 / 50 = 0.6.
    engine::Screen::SetSize(200, 100);
    auto* camObject = GameObject::Create("Main Camera");
    camObject->transform().SetPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.0f);
    auto* board = GameObject::Create("board");
    board->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::CreateQuad());
    board->AddComponent<BoxCollider>();
    RaycastHit hit;
    // The screen's right quarter shows x from 1 to 2: beside the quad.
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(glm::vec2(149.0f, 80.0f)), hit));
    EXPECT_NEAR(hit.point.x, 0.98f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.6f, 1e-4f);
    // Pixel 151 is x = 1.02, just past the quad's edge at 1.
    EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay(glm::vec2(151.0f, 80.0f)), hit));
}

}  // namespace
