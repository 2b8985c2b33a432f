// One model load: refused loads build nothing and say why; a sound one
// keeps the model, gives the cubes the whole palette's settings and raises
// the palette callback after every cube is made.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/workbook3d/Loader3D.h"
#include "tests/support/TestRuntime.h"
#include "tests/workbook3d/VoxTestFile.h"

namespace {

using engine::Color;
using tesselka::Loader3D;
using tesselka::MVImporter;
using namespace voxtest;

// Ignores the record and colour and only counts calls, so a test can tell whether cubes were made,
// and how many, without a scene.
class CountingFactory : public tesselka::IVoxCubeFactory {
public:
    void CreateVoxelCube(const tesselka::VoxCubeRecord&, const Color&) override { ++made; }
    int made = 0;
};

TEST(Loader3D, RefusedLoadsBuildNothingAndSayWhy) {
    CountingFactory factory;
    struct Case {
        const char* name;
        bool init;
        Bytes bytes;
        const char* log;
    };
    // The first case carries a sound one-voxel model, so only the missing Init() can refuse it;
    // the other two do call Init() and fail on their bytes alone.
    const Case cases[] = {
        {"not initialized", false, File(Concat({Size(1, 1, 1), Xyzi({{0, 0, 0, 1}})})),
         "[Loader3D] Module isn't initilized. Try call method Init() before"},
        {"no bytes", true, {}, "[Loader3D] Invalid file data"},
        {"refused file", true, File(Size(0, 1, 1)), "[MVImport] Model size 0 x 1 x 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loader3D loader;
        bool paletteRaised = false;
        if (c.init) loader.Init([&](const std::vector<Color>&) { paletteRaised = true; });
        // Capturing starts after Init(), so the expected message has to come from Load() itself.
        testsupport::LogCapture log(engine::LogType::Error);
        EXPECT_FALSE(loader.Load(c.bytes, factory));
        EXPECT_TRUE(log.Contains(c.log));
        EXPECT_EQ(loader.MV(), nullptr);
        EXPECT_FALSE(paletteRaised);
    }
    // One factory serves the whole loop, so zero here covers all three cases.
    EXPECT_EQ(factory.made, 0);
    // The callbacks given to Init() capture locals by reference, so none may be called once those
    // locals are gone.
    MVImporter::Init(nullptr);
}

TEST(Loader3D, LoadsTheModelAndRaisesThePaletteAfterTheCubes) {
    Loader3D loader;
    CountingFactory factory;
    // -1 means the callback never ran; 0 would mean it ran before the first cube.
    int madeWhenRaised = -1;
    std::vector<Color> panel;
    loader.Init([&](const std::vector<Color>& colors) {
        madeWhenRaised = factory.made;
        panel = colors;
    });
    ASSERT_TRUE(loader.Load(File(Concat({Size(2, 1, 1), Xyzi({{0, 0, 0, 2}, {1, 0, 0, 2}})})), factory));
    MVImporter::Init(nullptr);
    ASSERT_NE(loader.MV(), nullptr);
    EXPECT_EQ(loader.MV()->sizeX, 2);
    EXPECT_EQ(factory.made, 2);
    EXPECT_EQ(madeWhenRaised, 2);
    // Both voxels use index 2, so two cubes yield a single panel colour.
    EXPECT_EQ(panel, (std::vector<Color>{Color{1, 1, 0.8f, 1}}));
    // The cubes' settings cover the whole default palette (all distinct).
    ASSERT_TRUE(MVImporter::colorSettings);
    EXPECT_EQ(MVImporter::colorSettings->GetColorPalleteList().size(), 256u);
}

}  // namespace
