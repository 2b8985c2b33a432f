// The VOX reader: sound files of both layouts, the axis swap into the
// game's left-handed world, the cube list's order, numbers and faces, the
// counts behind the palette, and damaged files, each refused with a reason.

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/Paths.h"
#include "src/core/catalog/CashImage3D.h"
#include "src/workbook3d/MVImporter.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRuntime.h"
#include "tests/workbook3d/VoxTestFile.h"

namespace {

using engine::Color;
using tesselka::MVImporter;
using tesselka::MVMainChunk;
using tesselka::VoxCubeRecord;
using namespace voxtest;

// The pointer is null when the reader refuses the bytes, so each test asserts it before
// dereferencing the model.
std::unique_ptr<MVMainChunk> Read(const Bytes& bytes) { return MVImporter::LoadVOXFromData(bytes); }

// Turns byte channels into the 0..1 floats of Color with full alpha: 30 becomes 30 / 255, about
// 0.118.
Color Rgb(int r, int g, int b) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Records each cube the reader asks for, with its colour.
class RecordingFactory : public tesselka::IVoxCubeFactory {
public:
    void CreateVoxelCube(const VoxCubeRecord& cube, const Color& color) override {
        // Both lists grow in the same call, so index i in names and in colors is the same cube,
        // and their order is the order in which the reader asked.
        names.push_back(tesselka::VoxCubeName(cube));
        colors.push_back(color);
    }
    std::vector<std::string> names;
    std::vector<Color> colors;
};

// The cubes of a model, what the factory was asked for and what the
// palette callback was given.
struct Built {
    // Tests unpack this struct with structured bindings as cubes, factory, panel. The bindings go
    // by position, so the order of the members matters.
    std::vector<VoxCubeRecord> cubes;
    RecordingFactory factory;
    std::vector<Color> panel;
};
Built Build(const MVMainChunk& model) {
    Built built;
    // The callback has to be in place before the cubes are created, since that is when the colours
    // are handed over. It captures the local result by reference.
    MVImporter::Init([&](const std::vector<Color>& colors) { built.panel = colors; });
    built.cubes = MVImporter::CreateIndividualVoxelCubes(model, built.factory, 1.0f);
    // Takes the callback out again before returning. It refers to a local of this function, and a
    // later test that creates cubes without installing its own callback would otherwise write
    // through a dead reference.
    MVImporter::Init(nullptr);
    return built;
}

TEST(VoxReader, SwapsFileYAndZSoTheFileFrontFacesTheCamera) {
    // File sides 4 (x) by 2 (y, away from the viewer) by 3 (z, up).
    auto model = Read(File(Concat({Size(4, 2, 3), Xyzi({{1, 1, 2, 1}})})));
    // A null model ends the test here, as the checks below dereference it.
    ASSERT_TRUE(model);
    EXPECT_EQ(model->sizeX, 4);
    EXPECT_EQ(model->sizeY, 3);
    EXPECT_EQ(model->sizeZ, 2);
    const auto& grid = *model->voxelChunk;
    EXPECT_EQ(grid.sizeX(), 4);
    EXPECT_EQ(grid.sizeY(), 3);
    EXPECT_EQ(grid.sizeZ(), 2);
    // The file's (x, y, z) is stored as (x, z, y), so the voxel written as (1, 1, 2) is found at
    // (1, 2, 1).
    EXPECT_EQ(grid.Get(1, 2, 1), 1);
    // The cell just below is still empty, so the single record filled only its own cell.
    EXPECT_EQ(grid.Get(1, 1, 2 - 1), 0);

    // Centred on the parent: up is +y, and the file's far row (y = 1) lies
    // at +z, away from a camera looking along +z.
    const auto cubes = MVImporter::CollectVisibleCubes(*model, 1.0f);
    ASSERT_EQ(cubes.size(), 1u);
    // Each coordinate is cell + 0.5 - side / 2: x is 1.5 - 2 = -0.5, y is 2.5 - 1.5 = 1 and z is
    // 1.5 - 1 = 0.5.
    EXPECT_EQ(cubes[0].localPosition, glm::vec3(-0.5f, 1.0f, 0.5f));
}

TEST(VoxReader, ListsCubesXThenYThenZWithNamesPositionsAndFaces) {
    // An L of three voxels: (0,0,0) and (1,0,0) on the floor, (0,0,1) above
    // the first (file coordinates).
    auto model = Read(File(Concat({Size(2, 1, 2), Xyzi({{0, 0, 1, 1}, {1, 0, 0, 1}, {0, 0, 0, 1}})})));
    ASSERT_TRUE(model);
    RecordingFactory factory;
    const auto cubes = MVImporter::CreateIndividualVoxelCubes(*model, factory, 2.0f);
    // In grid coordinates the upper voxel is (0, 1, 0). It comes before (1, 0, 0) because x is the
    // outermost key of the order, then y, then z.
    EXPECT_EQ(factory.names, (std::vector<std::string>{"Voxel (0, 0, 0)", "Voxel (0, 1, 0)", "Voxel (1, 0, 0)"}));
    ASSERT_EQ(cubes.size(), 3u);
    // Model box 2 x 2 x 1, so the origin is (1, 1, 0.5); size 2 per voxel.
    EXPECT_EQ(cubes[0].localPosition, glm::vec3(-1.0f, -1.0f, 0.0f));
    // With the scale the position is (cell + 0.5 - side / 2) * 2, so y is (1.5 - 1) * 2 = 1 while
    // z stays 0 in a model one cell deep.
    EXPECT_EQ(cubes[1].localPosition, glm::vec3(-1.0f, 1.0f, 0.0f));
    EXPECT_EQ(cubes[2].localPosition, glm::vec3(1.0f, -1.0f, 0.0f));
    // Faces +y, -y, -z, +z, -x, +x.
    EXPECT_EQ(cubes[0].faces, (std::array<bool, 6>{false, true, true, true, true, false}));
    // Only the side towards the corner voxel is closed: -y in slot 1 here, -x in slot 4 for the
    // cube after it.
    EXPECT_EQ(cubes[1].faces, (std::array<bool, 6>{true, false, true, true, true, true}));
    EXPECT_EQ(cubes[2].faces, (std::array<bool, 6>{true, true, true, true, false, true}));
}

TEST(VoxReader, ASingleVoxelShowsAllSixFaces) {
    auto model = Read(File(Concat({Size(1, 1, 1), Xyzi({{0, 0, 0, 9}})})));
    ASSERT_TRUE(model);
    const auto cubes = MVImporter::CollectVisibleCubes(*model, 1.0f);
    ASSERT_EQ(cubes.size(), 1u);
    // All six neighbours lie outside the grid, so the visibility test has to take a cell out of
    // range as empty and not read it.
    EXPECT_EQ(cubes[0].faces, (std::array<bool, 6>{true, true, true, true, true, true}));
    // Colour index 9 still gets number 1: numbers count the colours in use and are not palette
    // positions.
    EXPECT_EQ(cubes[0].number, 1);
}

TEST(VoxReader, BuriedVoxelsGetNoCube) {
    std::vector<Voxel> block;
    // Fills the whole 3 x 3 x 3 block, 27 voxels, of which just the centre has a neighbour on all
    // six sides. That leaves 26 cubes.
    for (std::uint8_t x = 0; x < 3; ++x)
        for (std::uint8_t y = 0; y < 3; ++y)
            for (std::uint8_t z = 0; z < 3; ++z) block.push_back({x, y, z, 7});
    auto model = Read(File(Concat({Size(3, 3, 3), Xyzi(block)})));
    ASSERT_TRUE(model);
    const auto cubes = MVImporter::CollectVisibleCubes(*model, 1.0f);
    EXPECT_EQ(cubes.size(), 26u);
    EXPECT_FALSE(MVImporter::IsVoxelVisible(*model->voxelChunk, 1, 1, 1));
    // Colour indices in the file start at 1 and palette entries at 0, so index 7 is entry 6. These
    // lists are static members of MVImporter and describe the latest collection, so they are read
    // after the call.
    EXPECT_EQ(MVImporter::usedPallate, std::vector<std::int32_t>{6});
    // The count is 26 and not 27, as the buried voxel is left out of the colour totals just as it
    // is left out of the cubes.
    EXPECT_EQ(MVImporter::colorCountArray[6], 26);
    for (const auto& cube : cubes) EXPECT_EQ(cube.number, 1);
}

TEST(VoxReader, NumbersFollowThePaletteOrderNotTheOrderOfAppearance) {
    // Indices 5 and 3 point at entries 4 and 2, red 50 and red 30. The voxel met first uses the
    // higher entry, so the two possible orders give different numbers.
    auto model = Read(File(Concat({Size(2, 1, 1), Xyzi({{0, 0, 0, 5}, {1, 0, 0, 3}}),
                                   Rgba({{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}, {40, 0, 0, 255}, {50, 0, 0, 255}})})));
    ASSERT_TRUE(model);
    const Built built = Build(*model);
    const auto& [cubes, factory, panel] = built;
    // The used entries are listed in rising order, and a colour's number is its place in this list
    // plus one: entry 2 is number 1, entry 4 is number 2.
    EXPECT_EQ(MVImporter::usedPallate, (std::vector<std::int32_t>{2, 4}));
    ASSERT_EQ(cubes.size(), 2u);
    EXPECT_EQ(cubes[0].number, 2);  // colour index 5
    EXPECT_EQ(cubes[1].number, 1);  // colour index 3
    // The panel gets its colours in number order, while the factory gets them in cube order, so
    // the same two colours come out reversed in the next check.
    EXPECT_EQ(panel, (std::vector<Color>{Rgb(30, 0, 0), Rgb(50, 0, 0)}));
    EXPECT_EQ(factory.colors, (std::vector<Color>{Rgb(50, 0, 0), Rgb(30, 0, 0)}));
}

TEST(VoxReader, ARepeatedPaletteColourIsOneNumber) {
    // Entries 0 and 2 share a colour; voxels of indices 1, 3 and 2.
    auto model = Read(File(Concat({Size(3, 1, 1), Xyzi({{0, 0, 0, 1}, {1, 0, 0, 3}, {2, 0, 0, 2}}),
                                   Rgba({{200, 10, 10, 255}, {10, 200, 10, 255}, {200, 10, 10, 255}})})));
    ASSERT_TRUE(model);
    const Built built = Build(*model);
    const auto& [cubes, factory, panel] = built;
    // Entry 2 is folded into entry 0, the first with that colour, so it gets no place of its own
    // in the list.
    EXPECT_EQ(MVImporter::usedPallate, (std::vector<std::int32_t>{0, 1}));
    // Indices 1 and 3 are both counted under entry 0, which gives 2, and the repeated entry stays
    // at 0.
    EXPECT_EQ(MVImporter::colorCountArray[0], 2);
    EXPECT_EQ(MVImporter::colorCountArray[2], 0);
    ASSERT_EQ(cubes.size(), 3u);
    EXPECT_EQ(cubes[0].number, 1);
    // Index 3 points at entry 2, whose colour equals that of entry 0, so this cube shares number 1
    // with the one before it.
    EXPECT_EQ(cubes[1].number, 1);
    EXPECT_EQ(cubes[2].number, 2);
    // Every number has its own swatch colour.
    EXPECT_EQ(panel, (std::vector<Color>{Rgb(200, 10, 10), Rgb(10, 200, 10)}));
}

TEST(VoxReader, WithoutRgbaTheDefaultPaletteApplies) {
    auto model = Read(File(Concat({Size(2, 1, 1), Xyzi({{0, 0, 0, 1}, {1, 0, 0, 2}})})));
    ASSERT_TRUE(model);
    // Entry 0 belongs to colour index 1, the lowest index a voxel may carry.
    EXPECT_EQ(model->palatte[0], (Color{1, 1, 1, 1}));
    EXPECT_EQ(model->palatte[1], (Color{1, 1, 0.8f, 1}));
    EXPECT_EQ(model->palatte[2], (Color{1, 1, 0.6f, 1}));
    // The ramps end in the darkest grey; the last entry is opaque black.
    EXPECT_EQ(model->palatte[254], Rgb(0x11, 0x11, 0x11));
    // No voxel can show this entry: the highest index, 255, points at entry 254.
    EXPECT_EQ(model->palatte[255], (Color{0, 0, 0, 1}));
}

TEST(VoxReader, ReadsTheLastModelAndSkipsChunksItDoesNotKnow) {
    // The newer layout: several models, a scene graph, layers and
    // materials, and chunks longer than what the reader takes of them.
    const Bytes dictionary = Concat({Int32(1), Int32(5), Id("_name"), Int32(3), Id("abc")});
    // 16 bytes of content where 12 are needed. The next chunk is found only if the reader moves on
    // by the declared length and not by what it has read.
    const Bytes longSize = Chunk("SIZE", Concat({SizeContent(2, 2, 2), Int32(99)}));
    const Bytes file = File(Concat({Chunk("PACK", Int32(2)), Size(1, 1, 1), Xyzi({{0, 0, 0, 1}}), longSize,
                                    Xyzi({{1, 1, 1, 4}, {0, 0, 0, 3}}), Chunk("nTRN", dictionary), Chunk("nGRP", dictionary),
                                    Chunk("nSHP", dictionary), Chunk("LAYR", dictionary), Chunk("MATL", dictionary),
                                    Chunk("RGBA", Bytes(1024, 255), Size(9, 9, 9))}),
                               200);
    // The capture stands before the read, because the warnings checked below are logged while the
    // file is being parsed.
    testsupport::LogCapture log;
    auto model = Read(file);
    ASSERT_TRUE(model);
    // Side 2 comes from the second SIZE. It is neither the 1 of the first model nor the 9 of the
    // SIZE nested inside RGBA, which is reported and not applied.
    EXPECT_EQ(model->sizeX, 2);
    EXPECT_EQ(model->voxelChunk->Get(1, 1, 1), 4);
    EXPECT_EQ(model->voxelChunk->Get(0, 0, 0), 3);
    // The version is kept as its four file bytes, lowest first, so 200 is {200, 0, 0, 0}.
    EXPECT_EQ(model->version, (std::array<std::uint8_t, 4>{200, 0, 0, 0}));
    EXPECT_EQ(model->palatte[0], (Color{1, 1, 1, 1}));
    for (const char* id : {"nTRN", "nGRP", "nSHP", "LAYR", "MATL"})
        EXPECT_TRUE(log.Contains(std::string("[MVImport] Chunk ID not recognized, got ") + id)) << id;
    EXPECT_TRUE(log.Contains("[MVImporter] Nested chunk not supported"));
}

TEST(VoxReader, AnUnknownChunkBetweenSizeAndXyziIsOneWarning) {
    testsupport::LogCapture log;
    // The unknown chunk must not make the reader forget the size it has read, or the XYZI chunk
    // would be refused as coming before any SIZE.
    auto model = Read(File(Concat({Size(1, 1, 1), Chunk("NOTE", Int32(0)), Xyzi({{0, 0, 0, 2}, {0, 0, 0, 6}})})));
    ASSERT_TRUE(model);
    // The later record for a cell wins.
    EXPECT_EQ(model->voxelChunk->Get(0, 0, 0), 6);
    // The one message is the warning about the unknown chunk; the second record for the same cell
    // adds none.
    EXPECT_EQ(log.Messages().size(), 1u);
}

TEST(VoxReader, CountsFeedTheCachedModelRecord) {
    // The three voxels lie apart, so each of them is visible and counted.
    auto model = Read(File(Concat({Size(10, 30, 20), Xyzi({{0, 0, 0, 2}, {9, 29, 19, 2}, {5, 5, 5, 1}})})));
    ASSERT_TRUE(model);
    MVImporter::CollectVisibleCubes(*model, 1.0f);
    tesselka::CashImage3D record;
    record.Init(MVImporter::ModelCounts(*model));
    // The value is the diagonal of the model box: the square root of 10² + 20² + 30² = 1400 is
    // about 37.417, within the tolerance. The axis swap does not change it.
    EXPECT_NEAR(record.CamSize(), 37.42f, 0.005f);
    EXPECT_EQ(record.CubesCount(), 3);
    // Colour index 2 was written twice and index 1 once, which gives the pairs {2, 2} and {1, 1}.
    EXPECT_EQ(record.ColorsCount(), (std::map<std::int32_t, std::int32_t>{{1, 1}, {2, 2}}));
}

// The generated sample models, as the content tool writes them.
TEST(VoxReader, ReadsTheGeneratedSamples) {
    struct Sample {
        const char* name;
        // The sides are in file order, z up. The checks below compare them crosswise, sizeY with
        // fileZ and sizeZ with fileY.
        int fileX, fileY, fileZ;
    };
    const Sample samples[] = {{"house", 20, 18, 19}, {"tree", 17, 17, 24},    {"car", 24, 14, 11},
                              {"duck", 16, 20, 16},  {"mushroom", 16, 16, 15}, {"rocket", 15, 15, 32},
                              {"cup", 18, 16, 13},   {"robot", 16, 12, 26},    {"snowman", 16, 16, 28},
                              {"castle", 24, 24, 24}};
    const auto folder = engine::storage::Paths::BuiltinFolder() / "models";
    for (const Sample& sample : samples) {
        // Puts the sample's name into each failure message of this round, since the same checks
        // run for all ten models.
        SCOPED_TRACE(sample.name);
        const Bytes bytes = testsupport::ReadBytes(folder / (std::string(sample.name) + ".png.vox"));
        // Stops here when the file is absent or empty and says how to produce it, so that it is
        // not taken for a reader error.
        ASSERT_FALSE(bytes.empty()) << "no sample in " << folder << " (the builtin_content target writes them)";
        testsupport::LogCapture log;
        auto model = Read(bytes);
        ASSERT_TRUE(model);
        // Not even a warning is allowed, so a sample may contain no chunk that the reader would
        // report as unknown.
        EXPECT_TRUE(log.Messages().empty());
        EXPECT_EQ(model->sizeX, sample.fileX);
        EXPECT_EQ(model->sizeY, sample.fileZ);
        EXPECT_EQ(model->sizeZ, sample.fileY);
        const auto cubes = MVImporter::CollectVisibleCubes(*model, 1.0f);
        // The tool numbers its colours from index 1 and every colour shows
        // on the surface: the used palette is the first 5 to 8 entries.
        const auto& used = MVImporter::usedPallate;
        EXPECT_GE(used.size(), 5u);
        EXPECT_LE(used.size(), 8u);
        // Entry i at place i means that no palette entry is skipped, and so a colour's number
        // equals its colour index in the file.
        for (std::size_t i = 0; i < used.size(); ++i) EXPECT_EQ(used[i], static_cast<std::int32_t>(i));
        // Adds up the counts of the used entries. The sum matches the number of cubes only if each
        // cube is counted under exactly one of them.
        std::int64_t counted = 0;
        for (std::int32_t entry : used) {
            EXPECT_GT(MVImporter::colorCountArray[static_cast<std::size_t>(entry)], 0);
            counted += MVImporter::colorCountArray[static_cast<std::size_t>(entry)];
        }
        EXPECT_EQ(counted, static_cast<std::int64_t>(cubes.size()));
        EXPECT_GT(cubes.size(), 0u);
        EXPECT_LE(cubes.size(), 2455u);
        // The model's colours, not black filler, are the used entries.
        for (std::int32_t entry : used) EXPECT_NE(model->palatte[static_cast<std::size_t>(entry)], (Color{0, 0, 0, 1}));
    }
}

// Damaged and hostile files: each yields no model, fast, with its reason.
TEST(VoxReader, RefusesDamagedFiles) {
    const Bytes sound = File(Concat({Size(2, 2, 2), Xyzi({{0, 0, 0, 1}, {1, 1, 1, 2}}), Rgba({})}));
    // Drops the first 20 bytes: the magic and the version, 4 each, and the 12-byte header of MAIN.
    // What remains are the child chunks, which File can wrap again with another version or magic.
    const Bytes soundChildren(sound.begin() + 20, sound.end());
    const auto cut = [&](std::size_t size) { return Bytes(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(size)); };
    // Sets the declared count apart from the records present, 4 bytes each. A count of 1 << 30
    // times 4 is 2^32, which is 0 in 32 bits, so the reader has to compare without wrapping.
    const auto xyziCount = [](std::int64_t count, std::size_t records) {
        return File(Concat({Size(2, 2, 2), Chunk("XYZI", Concat({Int32(count), Bytes(4 * records, 1)}))}));
    };
    struct Case {
        const char* name;
        Bytes bytes;
        // Part of the one error message expected, so a file refused for a different reason fails
        // its case.
        const char* log;
    };
    // Two size cases depend on arithmetic. A content size of -12 cancels the 12-byte chunk header,
    // so the next chunk would begin at the same id, over and over. The sizes 0x7fffffff and
    // 0x7ffffff4 add up to 2^32 - 13, which is -13 in signed 32 bits and would pass a plain
    // comparison with the end.
    const Case cases[] = {
        {"empty file", {}, "too short for a VOX header"},
        {"header cut short", cut(14), "too short for a VOX header"},
        {"wrong magic", File(soundChildren, 150, "VOXX"), "Invalid magic VOXX"},
        {"first chunk not MAIN", Concat({Id("VOX "), Int32(150), RawChunk("MIAN", 0, 0)}), "Invalid MainChunk ID"},
        {"truncated file", cut(sound.size() - 10), "MAIN chunk ends at"},
        {"MAIN negative children", Concat({Id("VOX "), Int32(150), RawChunk("MAIN", 0, -1)}), "Negative size in the MAIN"},
        {"MAIN content past the data", Concat({Id("VOX "), Int32(150), RawChunk("MAIN", 1 << 30, 0)}), "MAIN chunk ends at"},
        {"truncated chunk header", File(Concat({Size(1, 1, 1), Id("XYZ")})), "Truncated chunk header"},
        {"chunk landing on its own id", File(RawChunk("NOTE", -12, 0, Bytes(12, 0))), "Negative size in chunk NOTE"},
        {"negative children", File(RawChunk("NOTE", 0, -5, Bytes(12, 0))), "Negative size in chunk NOTE"},
        {"length past the end", File(RawChunk("XYZI", 400, 0, Int32(0))), "past the MAIN chunk's end"},
        {"sizes wrapping 32 bits", File(RawChunk("NOTE", 0x7fffffff, 0x7ffffff4, Bytes(4, 0))), "past the MAIN chunk's end"},
        {"zero size", File(Size(0, 4, 4)), "Model size 0 x 4 x 4 has a side outside 1..256"},
        {"negative size", File(Size(4, -1, 4)), "has a side outside 1..256"},
        {"side of 257", File(Size(4, 4, 257)), "Model size 4 x 4 x 257"},
        {"huge size", File(Size(1 << 30, 1 << 30, 1 << 30)), "has a side outside 1..256"},
        {"SIZE too short", File(Chunk("SIZE", Int32(4))), "SIZE chunk of 4 bytes, 12 needed"},
        {"XYZI before SIZE", File(Concat({Xyzi({{0, 0, 0, 1}}), Size(1, 1, 1)})), "XYZI chunk before any SIZE chunk"},
        {"no SIZE at all", File(Rgba({})), "No SIZE chunk"},
        {"XYZI count past its chunk", xyziCount(1000, 1), "XYZI count 1000 does not fit"},
        {"XYZI huge count", xyziCount(1 << 30, 2), "XYZI count 1073741824 does not fit"},
        {"XYZI negative count", xyziCount(-1, 0), "XYZI count -1 does not fit"},
        {"XYZI without a count", File(Concat({Size(1, 1, 1), Chunk("XYZI", {})})), "XYZI chunk of 0 bytes, 4 needed"},
        {"voxel outside the size", File(Concat({Size(2, 3, 4), Xyzi({{1, 3, 0, 1}})})), "Voxel (1, 3, 0) lies outside the model"},
        {"voxel above the top", File(Concat({Size(2, 3, 4), Xyzi({{0, 0, 4, 1}})})), "Voxel (0, 0, 4) lies outside"},
        {"colour index 0", File(Concat({Size(2, 2, 2), Xyzi({{1, 1, 1, 0}})})), "Voxel (1, 1, 1) has colour index 0"},
        {"RGBA too short", File(Concat({Size(1, 1, 1), Chunk("RGBA", Bytes(100, 1))})), "RGBA chunk of 100 bytes, 1024"},
        {"PACK too short", File(Concat({Chunk("PACK", {}), Size(1, 1, 1)})), "PACK chunk of 0 bytes, 4 needed"},
    };
    // The undamaged file must be read first: the cut files and the ones rewrapped with another
    // magic or version derive from it, and their refusal proves nothing if the base is refused
    // too.
    ASSERT_TRUE(Read(sound));
    {
        // An unknown version is read all the same, with a warning.
        testsupport::LogCapture log(engine::LogType::Warning);
        EXPECT_TRUE(Read(File(soundChildren, 7)));
        bool warned = false;
        // One message that names the version is enough; other messages do not matter here.
        for (const auto& m : log.Messages()) warned = warned || m.find("VOX version 7") != std::string::npos;
        EXPECT_TRUE(warned);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a capture of its own, so the count below covers the messages of this file
        // alone.
        testsupport::LogCapture log(engine::LogType::Error);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Read(c.bytes));
        // A size or count of 1 << 30 has to be refused before memory is reserved or filled for it,
        // which the time limit would show.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        // Exactly one error for each file: the reader stops at the first fault and does not report
        // it again on the way out. The check also guards the access to element 0 below.
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_NE(log.Messages()[0].find(c.log), std::string::npos) << log.Messages()[0];
        EXPECT_NE(log.Messages()[0].find("[MVImport]"), std::string::npos);
    }
}

}  // namespace
