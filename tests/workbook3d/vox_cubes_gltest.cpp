// The cubes as the main camera draws them with "Custom/3DColour": the
// numbers in black on light faces, the selected number's cubes framed with
// grey digits (bulb on), colored cubes in their colour, each side shaded
// by its normal; and the snapshot camera's plain cubes, grey until colored.
// The number art is drawn here (a 5 x 7 dot digit) into a built-in folder
// of the test's own, as the build's art tool draws it for the game.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Layers.h"
#include "engine/render/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "src/core/services/NavigationService.h"
#include "src/workbook3d/GameScene.h"
#include "src/workbook3d/VoxConstants.h"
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
