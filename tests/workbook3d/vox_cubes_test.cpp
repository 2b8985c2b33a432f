// The cubes of a model: their objects in progress order with names,
// positions, faces and tags; their number looks, the colored look, the tap
// rule and the wrong-tap flash.

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Layers.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Templates.h"
#include "src/workbook3d/VoxConstants.h"
#include "tests/workbook3d/VoxBoardFixture.h"

namespace {

using engine::Color;
using tesselka::Loader3D;
using tesselka::VoxCubeItem;
using tesselka::VoxCubePrefab;
using namespace voxtest;

const int kBlend = engine::Shader::PropertyToID("_Blend");
const int kBase = engine::Shader::PropertyToID("_BaseColor");
const int kHighlighted = engine::Shader::PropertyToID("_Highlighted");

engine::GameObject* Child(const VoxCubeItem& cube, const char* name) {
    for (engine::Transform* child : cube.transform().Children())
        if (child->gameObject().Name() == name) return &child->gameObject();
    return nullptr;
}

void ExpectGrey(const Color& c, float value) {
    EXPECT_NEAR(c.r, value, 5e-4f);
    EXPECT_NEAR(c.g, value, 5e-4f);
    EXPECT_NEAR(c.b, value, 5e-4f);
    EXPECT_EQ(c.a, 1.0f);
}

TEST(VoxCubeLooks, NumberTintsFollowTheGreyValue) {
    const Color blue{0.2f, 0.4f, 0.6f, 1.0f};
    EXPECT_NEAR(VoxCubeItem::GreyValue(blue), 0.363f, 5e-4f);
    ExpectGrey(VoxCubeItem::NumberBaseColor(blue, false), 0.763f);
    ExpectGrey(VoxCubeItem::NumberBaseColor(blue, true), 0.663f);
    // The highlighted tint is capped; the normal one is not.
    ExpectGrey(VoxCubeItem::NumberBaseColor({1, 1, 1, 1}, true), 0.7f);
    ExpectGrey(VoxCubeItem::NumberBaseColor({1, 1, 1, 1}, false), 1.4f);
}

TEST(VoxCubeLooks, FaceMeshesHoldOnlyTheOpenFacesFacingOutward) {
    const auto all = VoxCubePrefab::FacesMesh({true, true, true, true, true, true});
    EXPECT_EQ(all->VertexCount(), 24);
    EXPECT_EQ(VoxCubePrefab::FacesMesh({true, true, true, true, true, true}), all);
    const auto top = VoxCubePrefab::FacesMesh({true, false, false, false, false, false});
    ASSERT_EQ(top->VertexCount(), 4);
    for (const glm::vec3& v : top->Vertices()) EXPECT_EQ(v.y, 0.5f);
    for (const glm::vec3& n : top->Normals()) EXPECT_EQ(n, glm::vec3(0, 1, 0));
    // Seen from above (looking down -y), the two triangles' corners turn
    // clockwise: in the view's x (world x) and up (world +z) the signed area
    // is negative.
    const auto& p = top->Vertices();
    const auto& t = top->Triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const glm::vec3 a = p[t[i]], b = p[t[i + 1]], c = p[t[i + 2]];
        const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        EXPECT_LT(area, 0.0f);
    }
    EXPECT_EQ(VoxCubePrefab::FacesMesh({}), VoxCubePrefab::FacesMesh({}));
    EXPECT_EQ(VoxCubePrefab::FacesMesh({})->VertexCount(), 0);
}

class VoxCubesTest : public VoxBoardTest {};

TEST_F(VoxCubesTest, TheTemplateHasTheColliderAndTheTwoChildrenOnTheirLayers) {
    engine::GameObject* root = engine::Templates::Instantiate(VoxCubePrefab::kPath);
    ASSERT_NE(root, nullptr);
    auto* box = root->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), glm::vec3(1.0f));
    ASSERT_EQ(root->transform().Children().size(), 2u);
    engine::GameObject& numbers = root->transform().Children()[0]->gameObject();
    engine::GameObject& snapshot = root->transform().Children()[1]->gameObject();
    EXPECT_EQ(numbers.Name(), "Cube");
    EXPECT_EQ(snapshot.Name(), "save_cube");
    EXPECT_EQ(numbers.Layer(), engine::LayerMask::NameToLayer(tesselka::VoxConstants::NumbersLayer));
    EXPECT_EQ(snapshot.Layer(), engine::LayerMask::NameToLayer(tesselka::VoxConstants::SnapshotLayer));
    EXPECT_NE(numbers.Layer(), snapshot.Layer());
    EXPECT_NE(numbers.GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(snapshot.GetComponent<engine::MeshRenderer>(), nullptr);
}

// The file lists its voxels in another order than the model's x, y, z order
// (and its y is the model's z): the cubes follow the model.
TEST_F(VoxCubesTest, CubesAreMadeInModelOrderWithNamesPositionsFacesAndTags) {
    ASSERT_TRUE(Load(File(Concat({Size(1, 2, 1), Xyzi({{0, 1, 0, 3}, {0, 0, 0, 2}})}))));
    ASSERT_EQ(cubes.size(), 2u);
    struct Expected {
        const char* name;
        glm::vec3 position;
        int number;
        int faces;  // the face against the other cube is left out: +z of the near one, -z of the far one
    };
    const Expected expected[] = {{"Voxel (0, 0, 0)", {0, 0, -0.5f}, 1, 0b110111}, {"Voxel (0, 0, 1)", {0, 0, 0.5f}, 2, 0b111011}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].name);
        const VoxCubeItem& cube = Cube(i);
        EXPECT_EQ(cube.gameObject().Name(), expected[i].name);
        EXPECT_EQ(cube.transform().Parent(), &parent->transform());
        EXPECT_EQ(cube.transform().LocalPosition(), expected[i].position);
        EXPECT_EQ(cube.ColorIndex, expected[i].number);
        EXPECT_EQ(cube.ProgressIndex, static_cast<int>(i));
        EXPECT_EQ(cube.gameObject().Tag(), "Player");
        // One mesh for every cube, so that they draw together; the faces
        // drawn of it are the materials' "_Faces".
        const auto* filter = Child(cube, "Cube")->GetComponent<engine::MeshFilter>();
        EXPECT_EQ(filter->sharedMesh(), VoxCubePrefab::DrawnMesh());
        EXPECT_EQ(Child(cube, "save_cube")->GetComponent<engine::MeshFilter>()->sharedMesh(), filter->sharedMesh());
        EXPECT_EQ(cube.NumberMaterial()->GetInt("_Faces"), expected[i].faces);
        EXPECT_EQ(cube.SnapshotMaterial()->GetInt("_Faces"), expected[i].faces);
    }
    // -z of the far cube and +z of the near one touch.
    EXPECT_EQ(Cube(0).NumberMaterial()->GetInt("_Faces"), VoxCubePrefab::FaceBits({true, true, true, false, true, true}));
    EXPECT_EQ(Cube(1).NumberMaterial()->GetInt("_Faces"), VoxCubePrefab::FaceBits({true, true, false, true, true, true}));
    // The drawn mesh holds the three faces +y, +z and +x.
    EXPECT_EQ(VoxCubePrefab::DrawnMesh()->VertexCount(), 12);
}

TEST_F(VoxCubesTest, AMissingTemplateStopsTheBuildWithOneError) {
    engine::Templates::Clear();
    testsupport::LogCapture log(engine::LogType::Error);
    tesselka::VoxCubeBuilder builder(nullptr);
    tesselka::MVImporter::Init(nullptr);
    auto model = tesselka::MVImporter::LoadVOXFromData(File(Concat({Size(2, 1, 1), Xyzi({{0, 0, 0, 1}, {1, 0, 0, 1}})})));
    ASSERT_TRUE(model);
    tesselka::MVImporter::CreateIndividualVoxelCubes(*model, builder, 1.0f);
    EXPECT_TRUE(builder.Cubes().empty());
    EXPECT_TRUE(builder.TemplateMissing());
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_TRUE(log.Contains("Prefabs/Cube not found"));
}

TEST_F(VoxCubesTest, InitGivesEachCubeItsOwnMaterialsAndLooks) {
    // Number 1 is (0.2, 0.4, 0.6), number 2 white; number 1 is selected.
    Loader3D::CurrentIndex = 1;
    ASSERT_TRUE(Load(File(Concat({Size(2, 1, 1), Xyzi({{0, 0, 0, 1}, {1, 0, 0, 2}}), Rgba({{51, 102, 153, 255}, {255, 255, 255, 255}})}))));
    const VoxCubeItem& blue = Cube(0);
    const VoxCubeItem& white = Cube(1);
    ASSERT_TRUE(blue.NumberMaterial() && blue.SnapshotMaterial());
    EXPECT_NE(blue.NumberMaterial(), white.NumberMaterial());
    EXPECT_NE(blue.NumberMaterial(), blue.SnapshotMaterial());
    EXPECT_EQ(blue.NumberMaterial()->GetShader()->Name(), "Custom/3DColour");
    EXPECT_EQ(Child(blue, "Cube")->GetComponent<engine::MeshRenderer>()->sharedMaterial(), blue.NumberMaterial());
    EXPECT_EQ(Child(blue, "save_cube")->GetComponent<engine::MeshRenderer>()->sharedMaterial(), blue.SnapshotMaterial());
    EXPECT_EQ(blue.NumberMaterial()->GetFloat(kBlend), 1.0f);
    EXPECT_EQ(blue.SnapshotMaterial()->GetFloat(kBlend), 0.0f);
    EXPECT_EQ(blue.NumberMaterial()->color(), (Color{1, 1, 1, 1}));

    // The first look tests difference: the selected number's cube is normal,
    // the other highlighted (capped at 0.7 for white).
    EXPECT_EQ(blue.NumberMaterial()->GetInt(kHighlighted), 0);
    ExpectGrey(blue.NumberMaterial()->GetColor(kBase), 0.763f);
    EXPECT_EQ(white.NumberMaterial()->GetInt(kHighlighted), 1);
    ExpectGrey(white.NumberMaterial()->GetColor(kBase), 0.7f);
    // The snapshot cube: its colour, and the normal grey tint.
    EXPECT_EQ(blue.SnapshotMaterial()->color(), (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    ExpectGrey(blue.SnapshotMaterial()->GetColor(kBase), 0.763f);

    // The bulb's re-highlight tests equality.
    Cube(0).SetHighLightColorByFaceCube();
    Cube(1).SetHighLightColorByFaceCube();
    EXPECT_EQ(blue.NumberMaterial()->GetInt(kHighlighted), 1);
    ExpectGrey(blue.NumberMaterial()->GetColor(kBase), 0.663f);
    EXPECT_EQ(white.NumberMaterial()->GetInt(kHighlighted), 0);
    ExpectGrey(white.NumberMaterial()->GetColor(kBase), 1.4f);
}

TEST_F(VoxCubesTest, ACubeWithNoOpenFaceHidesBothChildren) {
    // A 3 x 3 x 3 block: the centre is buried and gets no cube; build one
    // by hand with no open face.
    engine::GameObject* object = VoxCubePrefab::Build(nullptr);
    auto* cube = object->AddComponent<VoxCubeItem>();
    cube->ColorIndex = 1;
    cube->Init(std::make_shared<tesselka::ColorSettings>(std::vector<Color>{{1, 0, 0, 1}}), {1, 0, 0, 1}, {});
    EXPECT_FALSE(Child(*cube, "Cube")->ActiveSelf());
    EXPECT_FALSE(Child(*cube, "save_cube")->ActiveSelf());

    testsupport::LogCapture log(engine::LogType::Error);
    engine::GameObject* other = VoxCubePrefab::Build(nullptr);
    other->AddComponent<VoxCubeItem>()->Init(nullptr, {1, 0, 0, 1}, {true, false, false, false, false, false});
    EXPECT_TRUE(log.Contains("colorSettings is null"));
    EXPECT_TRUE(Child(*other->GetComponent<VoxCubeItem>(), "Cube")->ActiveSelf());
}

TEST_F(VoxCubesTest, TheTapRuleColorsTheSelectedNumberOnceAndFlashesTheOthers) {
    // Default palette: number 1 is (1, 1, 0.8), number 2 (1, 1, 0.6). The
    // whole palette's first colour is white, which is no number's colour.
    ASSERT_TRUE(Load(File(Concat({Size(2, 1, 1), Xyzi({{0, 0, 0, 2}, {1, 0, 0, 3}})}))));
    Loader3D::CurrentIndex = 1;
    controller->SetTransparentColorByOffsetZ(0.25f);
    VoxCubeItem& one = Cube(0);
    VoxCubeItem& two = Cube(1);
    const Color numberOne{1, 1, 0.8f, 1};

    const int highlightedWas = two.NumberMaterial()->GetInt(kHighlighted);
    EXPECT_EQ(two.TochCubeItem(), VoxCubeItem::kWrongNumber);
    EXPECT_TRUE(two.isStartCorut);
    // The flash shows the selected number's colour, not the highlight.
    EXPECT_EQ(two.NumberMaterial()->color(), numberOne);
    EXPECT_EQ(two.NumberMaterial()->GetInt(kHighlighted), 0);
    // A second wrong tap during the flash changes nothing and still says 0.
    EXPECT_EQ(two.TochCubeItem(), VoxCubeItem::kWrongNumber);
    Frames(7);
    EXPECT_FALSE(two.isStartCorut);
    EXPECT_EQ(two.NumberMaterial()->color(), (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(two.NumberMaterial()->GetInt(kHighlighted), highlightedWas);
    EXPECT_FALSE(two.isColored);

    EXPECT_EQ(one.TochCubeItem(), VoxCubeItem::kColored);
    EXPECT_TRUE(one.isColored);
    for (const auto& material : {one.NumberMaterial(), one.SnapshotMaterial()}) {
        EXPECT_EQ(material->color(), numberOne);
        EXPECT_EQ(material->GetColor(kBase), numberOne);
        EXPECT_EQ(material->mainTexture(), nullptr);
    }
    // A colored cube keeps its look.
    EXPECT_EQ(one.TochCubeItem(), VoxCubeItem::kAlreadyColored);
    one.SetTransparentColorByOffsetZ(0.0f);
    one.SetHighLightColorByFaceCube();
    EXPECT_EQ(one.NumberMaterial()->color(), numberOne);
    EXPECT_EQ(one.NumberMaterial()->GetColor(kBase), numberOne);
    EXPECT_FALSE(one.SetProgressForCube());
    EXPECT_TRUE(two.SetProgressForCube());
    EXPECT_TRUE(two.isColored);
}

TEST_F(VoxCubesTest, TransparencySetsOnlyTheNumberFacesAlpha) {
    ASSERT_TRUE(Load(File(Concat({Size(1, 1, 1), Xyzi({{0, 0, 0, 2}})}))));
    Cube(0).SetTransparentColorByOffsetZ(0.5f);
    EXPECT_EQ(Cube(0).NumberMaterial()->color(), (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(Cube(0).SnapshotMaterial()->color().a, 1.0f);
    Cube(0).SetVisible(false);
    EXPECT_FALSE(Child(Cube(0), "Cube")->GetComponent<engine::MeshRenderer>()->Component::Enabled());
    EXPECT_FALSE(Child(Cube(0), "save_cube")->GetComponent<engine::MeshRenderer>()->Component::Enabled());
}

}  // namespace
