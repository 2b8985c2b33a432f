// The cubes as the main camera draws them with "Custom/3DColour": the
// numbers in black on light faces, the selected number's cubes framed with
// grey digits (bulb on), colored cubes in their colour, each side shaded
// by its normal; and the snapshot camera's plain cubes, grey until colored.
// The number art is drawn here (a 5 x 7 dot digit) into a built-in folder
// of the test's own, as the build's art tool draws it for the game.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "src/core/services/NavigationService.h"
#include "src/workbook3d/GameScene.h"
#include "src/workbook3d/VoxConstants.h"
#include "src/workbook3d/VoxCubePrefab.h"
#include "src/workbook3d/Workbook3DScene.h"
#include "tests/support/TestFiles.h"
#include "tests/ui/UiGlScreen.h"
#include "tests/workbook3d/VoxBoardFixture.h"

namespace tesselka::testing {
namespace {

using engine::Color;
using engine::Color32;
using namespace voxtest;

// Rows top first, 5 columns each.
const std::array<std::array<const char*, 7>, 3> kDigits = {{
    {".....", ".....", ".....", ".....", ".....", ".....", "....."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
}};

// A 64 x 64 digit of the given colour on transparent.
std::vector<std::uint8_t> DigitPng(int digit, Color32 ink) {
    constexpr int kSide = 64, kDot = 7, kLeft = (kSide - 5 * kDot) / 2, kTop = (kSide - 7 * kDot) / 2;
    std::vector<Color32> pixels(kSide * kSide, Color32{0, 0, 0, 0});
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col) {
            if (kDigits[static_cast<std::size_t>(digit)][static_cast<std::size_t>(row)][col] != '#') continue;
            for (int dy = 0; dy < kDot; ++dy)
                for (int dx = 0; dx < kDot; ++dx) {
                    const int x = kLeft + col * kDot + dx;
                    const int y = kSide - 1 - (kTop + row * kDot + dy);  // bottom row first
                    pixels[static_cast<std::size_t>(x + y * kSide)] = ink;
                }
        }
    return engine::codec::EncodePng(kSide, kSide, pixels);
}

class VoxCubeScreens : public UiGlTest {
protected:
    void SetUp() override {
        UiGlTest::SetUp();
        const auto folder = Folder() / "builtin";
        std::filesystem::create_directories(folder / "Textures" / "Black");
        std::filesystem::create_directories(folder / "Textures" / "Grey");
        for (int n : {1, 2}) {
            ASSERT_TRUE(engine::storage::WriteFileAtomic(folder / "Textures" / "Black" / (std::to_string(n) + ".png"),
                                                         DigitPng(n, {20, 20, 24, 255})));
            ASSERT_TRUE(engine::storage::WriteFileAtomic(folder / "Textures" / "Grey" / (std::to_string(n) + ".png"),
                                                         DigitPng(n, {120, 120, 128, 255})));
        }
        engine::storage::Paths::SetBuiltinFolder(folder);
        engine::Resources::UnloadAll();
    }

    // A camera at the origin with the scene's pose, looking at the model.
    engine::Camera* MakeCamera(const char* layer, float size) {
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->transform().SetLocalEulerAngles({22.0f, -35.0f, 0.0f});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(size);
        // The model surrounds the camera: it sees what lies behind it too.
        camera->SetNearClipPlane(-100.0f);
        camera->SetFarClipPlane(100.0f);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0.949f, 0.953f, 0.969f, 1.0f});
        camera->SetCullingMask(engine::LayerMask::Bit(engine::LayerMask::NameToLayer(layer)));
        return camera;
    }

    // A 4 x 4 x 2 block (file axes), number 1 in front, number 2 behind and on
    // top; two cubes of number 1 colored.
    void LoadBlock() {
        std::vector<Voxel> voxels;
        for (std::uint8_t x = 0; x < 4; ++x)
            for (std::uint8_t y = 0; y < 4; ++y)
                for (std::uint8_t z = 0; z < 2; ++z)
                    voxels.push_back({x, y, z, static_cast<std::uint8_t>(y < 2 && z == 0 ? 1 : 2)});
        ASSERT_TRUE(board.Load(File(Concat({Size(4, 4, 2), Xyzi(voxels), Rgba({{230, 90, 70, 255}, {70, 140, 220, 255}})}))));
        board.controller->UpdateColors();
        board.controller->SetCurrentIndexCollorPallete(2);
        Loader3D::CurrentIndex = 1;
        for (std::size_t i = 0; i < board.cubes.size() && i < 2; ++i) board.Cube(i).TochCubeItem();
    }

    VoxBoard board;
};

TEST_F(VoxCubeScreens, NumbersHighlightAndColoredCubes) {
    LoadBlock();
    MakeCamera(VoxConstants::NumbersLayer, 5.0f);
    Frames(2, 1 / 60.0f);
    // The numbers of every cube share one atlas page: one call for the
    // number faces, one for the colored ones.
    EXPECT_EQ(engine::Graphics::LastFrameStats().drawCalls, 2);
    EXPECT_EQ(engine::Graphics::LastFrameStats().instances, static_cast<int>(board.cubes.size()));
    ExpectMatchesReference(Grab(), "vox_cubes_numbers");
}

TEST_F(VoxCubeScreens, TheSnapshotCameraSeesThePlainCubes) {
    LoadBlock();
    MakeCamera(VoxConstants::SnapshotLayer, 5.0f);
    Frames(2, 1 / 60.0f);
    ExpectMatchesReference(Grab(), "vox_cubes_snapshot");
}

}  // namespace
}  // namespace tesselka::testing

namespace tesselka::testing {
namespace {

// The 3D scene as it opens on a sample model: the whole model framed by
// the main camera, every cube in the number look (highlighted, since no
// number is chosen yet), the digits faded out at this size.
class VoxSceneScreens : public UiGlTest {
protected:
    void TearDown() override {
        GameScene::LeaveAfterFailure = nullptr;
        NavigationService::ResetForTesting();
        UiGlTest::TearDown();
    }
};

TEST_F(VoxSceneScreens, TheSceneOpensOnTheWholeModel) {
    NavigationService::ResetForTesting();
    Loader3D::CurrentIndex = 0;
    RegisterWorkbook3DScene(Rt());
    int left = 0;
    GameScene::LeaveAfterFailure = [&left] { ++left; };
    CashImage image;
    image.Bytes = testsupport::ReadBytes(engine::storage::Paths::BuiltinFolder() / "models" / "house.png.vox");
    ASSERT_FALSE(image.Bytes.empty()) << "no sample model (the builtin_content target writes them)";
    auto model = std::make_shared<CashImage3D>(std::move(image));
    NavigationService::Navigate(
        std::make_shared<GameNavigationArgs>(std::make_shared<ImageInfo>(), model, nullptr, ImageOpenType::New), true);
    Frames(6, 1 / 60.0f);
    ASSERT_EQ(left, 0);
    ASSERT_FALSE(GameController::Instance()->VoxCubeItems().empty());
    ExpectMatchesReference(Grab(), "vox_scene_start");
}

}  // namespace
}  // namespace tesselka::testing

namespace tesselka::testing {
namespace {

// The per-cube values of the cube shader travel packed into a few integer
// attributes; what each face shows must still be what its material says,
// cube by cube, when all of them are drawn in one call.
// The "digit" is the left half of the texture: opaque black ink.
class VoxCubeFaceValues : public UiGlTest {};

::testing::AssertionResult PixelNear(Color32 actual, Color32 expected, int tolerance) {
    const int d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                            std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
                                         << int(actual.a) << ") is not within " << tolerance << " of ("
                                         << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
                                         << int(expected.a) << ")";
}

TEST_F(VoxCubeFaceValues, EachCubeInOneCallShowsItsOwnColourDigitAndFrame) {
    struct Case {
        const char* what;
        float blend;
        Color base, tint;
        int highlighted, faces;
        float offsetX;  // of "_MainTex": 0.5 moves the digit to the right half
    };
    const Case cases[] = {
        {"number face", 1.0f, {0.8f, 0.6f, 0.4f, 1.0f}, {1, 1, 1, 1}, 0, 63, 0.0f},
        {"tinted and framed", 1.0f, {0.3f, 0.7f, 0.9f, 1.0f}, {0.5f, 1.0f, 0.8f, 1.0f}, 1, 63, 0.0f},
        {"digit faded out", 1.0f, {0.9f, 0.2f, 0.5f, 1.0f}, {1, 1, 1, 0}, 0, 63, 0.0f},
        {"digit moved by the offset", 1.0f, {0.2f, 0.9f, 0.3f, 1.0f}, {1, 1, 1, 1}, 0, 63, 0.5f},
        {"plain cube", 0.0f, {0.6f, 0.1f, 0.7f, 1.0f}, {1, 1, 1, 1}, 1, 63, 0.0f},
        // The game's base colour of a pale number is brighter than white:
        // what shows through a half-faded digit keeps that brightness.
        {"bright base under a half-faded digit", 1.0f, {1.3f, 1.3f, 1.3f, 1.0f}, {1, 1, 1, 0.5f}, 0, 63, 0.0f},
        {"front face left out", 1.0f, {0.8f, 0.6f, 0.4f, 1.0f}, {1, 1, 1, 1}, 0, 63 & ~4, 0.0f},
    };
    constexpr int kCount = static_cast<int>(std::size(cases));
    const Color background{0.1f, 0.1f, 0.1f, 1.0f};

    auto digit = std::make_shared<engine::Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) digit->SetPixel32(x, y, x < 2 ? Color32{0, 0, 0, 255} : Color32{0, 0, 0, 0});
    digit->SetFilter(engine::FilterMode::Point);
    digit->Apply();

    // Looking along +z at the cubes' -z faces, one unit = 60 pixels.
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->transform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kScreenHeight / 120.0f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(background);
    const float firstX = -1.2f * static_cast<float>(kCount - 1) / 2.0f;
    for (int i = 0; i < kCount; ++i) {
        const Case& c = cases[i];
        auto material = std::make_shared<engine::Material>("Custom/3DColour");
        material->SetTexture("_MainTex", digit);
        material->SetTextureOffset("_MainTex", {c.offsetX, 0.0f});
        material->SetFloat("_Blend", c.blend);
        material->SetColor("_BaseColor", c.base);
        material->SetColor("_Color", c.tint);
        material->SetInt("_Highlighted", c.highlighted);
        material->SetInt("_Faces", c.faces);
        engine::GameObject* cube = engine::GameObject::Create(c.what);
        cube->transform().SetPosition({firstX + 1.2f * static_cast<float>(i), 0.0f, 0.0f});
        cube->AddComponent<engine::MeshFilter>()->SetSharedMesh(VoxCubePrefab::DrawnMesh());
        cube->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }
    Frames(1, 1 / 60.0f);
    EXPECT_EQ(engine::Graphics::LastFrameStats().drawCalls, 1);
    const Screenshot shot = Grab();

    // The -z face's light, as the shader computes it.
    const glm::vec3 toLight = glm::normalize(glm::vec3(-0.45f, 0.8f, -0.4f));
    const float shade = 0.72f + 0.28f * std::max(glm::dot(glm::vec3(0, 0, -1), toLight), 0.0f);
    auto shown = [&](glm::vec3 colour) {
        const glm::vec3 v = glm::clamp(colour, 0.0f, 1.0f) * shade * 255.0f;
        return Color32{static_cast<std::uint8_t>(std::lround(v.r)), static_cast<std::uint8_t>(std::lround(v.g)),
                       static_cast<std::uint8_t>(std::lround(v.b)), 255};
    };
    auto at = [&](float x, float y) {
        const int px = static_cast<int>(std::lround(kScreenWidth / 2.0f + x * 60.0f));
        const int py = static_cast<int>(std::lround(kScreenHeight / 2.0f + y * 60.0f));  // bottom row first
        return shot.pixels[static_cast<std::size_t>(px + py * shot.width)];
    };
    const Color32 none{static_cast<std::uint8_t>(std::lround(background.r * 255)),
                       static_cast<std::uint8_t>(std::lround(background.g * 255)),
                       static_cast<std::uint8_t>(std::lround(background.b * 255)), 255};
    const glm::vec3 frameBlue(0.204f, 0.471f, 0.965f);
    for (int i = 0; i < kCount; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const float x = firstX + 1.2f * static_cast<float>(i);
        const glm::vec3 base(c.base.r, c.base.g, c.base.b), tint(c.tint.r, c.tint.g, c.tint.b);
        const glm::vec3 face = c.blend > 0.5f ? base * tint : base;
        // The digit's half and the clear half, away from the frame.
        const bool digitLeft = c.offsetX == 0.0f;
        const glm::vec3 ink = c.blend > 0.5f ? glm::mix(face, glm::vec3(0.0f), c.tint.a) : base;
        const glm::vec3 left = digitLeft ? ink : face, right = digitLeft ? face : ink;
        // Near the right edge, inside the frame, over the clear half (the digit's when moved).
        const glm::vec3 edge = c.highlighted && c.blend > 0.5f ? glm::mix(right, frameBlue, 0.85f) : right;
        if (!(c.faces & 4)) {
            EXPECT_TRUE(PixelNear(at(x, 0.0f), none, 0));
            continue;
        }
        EXPECT_TRUE(PixelNear(at(x - 0.25f, 0.0f), shown(left), 2)) << "left half";
        EXPECT_TRUE(PixelNear(at(x + 0.25f, 0.0f), shown(right), 2)) << "right half";
        EXPECT_TRUE(PixelNear(at(x + 0.48f, 0.0f), shown(edge), 2)) << "right edge";
    }
}

}  // namespace
}  // namespace tesselka::testing
