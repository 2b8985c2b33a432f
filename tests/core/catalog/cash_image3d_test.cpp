// The cached voxel model record: its counts and camera size, its fixed
// pose, its stored form (frozen bytes, round trips, records of other
// classes, hostile dictionaries) and the model requests built on it.

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Transform.h"
#include "src/core/catalog/CashImage.h"
#include "src/core/catalog/CashImage3D.h"
#include "src/core/content/DataManager.h"
#include "src/core/serial/NrbfLayouts.h"
#include "src/core/serial/NrbfLists.h"
#include "src/core/serial/Serializer.h"
#include "tests/core/content/content_fixture.h"
#include "tests/core/serial/nrbf_test_util.h"

// The model requests of the provider, made for the real record.
template void tesselka::DataManager::GetImageAsset3D<tesselka::CashImage3D>(
    const tesselka::ImageInfo&, std::type_identity_t<tesselka::ModelHandler<tesselka::CashImage3D>>);

namespace {

using namespace tesselka;
using Counts = std::map<std::int32_t, std::int32_t>;
using Ints = std::vector<std::int32_t>;

// 256 palette entries, all 0 but the given ones.
Ints PaletteCounts(std::initializer_list<std::pair<int, std::int32_t>> set) {
    Ints counts(256, 0);
    // The entry is used as an index without a check, so callers may pass only 0 to 255. Entries
    // outside that range belong in a case's used list, not here.
    for (const auto& [entry, count] : set) counts[static_cast<std::size_t>(entry)] = count;
    return counts;
}

std::vector<std::uint8_t> Encode(const CashImage3D& model) {
    // A failed encoding is reported here but doesn't stop the test; the caller goes on with
    // whatever bytes were written.
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(Serializer::Encode(model, bytes));
    return bytes;
}

TEST(CashImage3D, InitCountsCubesPerColorNumberAndMeasuresTheBox) {
    // x, y, z, used and counts are the arguments of Init; colors, cubes and camSize are what the
    // model must answer afterwards.
    struct Case {
        const char* name;
        std::int32_t x, y, z;
        // Palette entries in the order that gives them their color numbers: the first becomes
        // number 1, not 0.
        Ints used;
        Ints counts;
        Counts colors;
        std::int64_t cubes;
        // The box's space diagonal, the root of x² + y² + z²: for 10, 20, 30 that is the root of
        // 100 + 400 + 900 = 1400.
        float camSize;
    };
    // Three such counts add up to 6442450941, which a 32-bit sum would cut off.
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    // In "two colors" entry 2 becomes number 1 with 7 cubes and entry 4 number 2 with 5. Entry 9
    // has 100 counted but isn't in the used list, so the total is 12, not 112.
    const std::vector<Case> cases = {
        // Numbers follow the order of usedPalette, not the entries' values.
        {"two colors", 10, 20, 30, {2, 4}, PaletteCounts({{2, 7}, {4, 5}, {9, 100}}), {{1, 7}, {2, 5}}, 12, std::sqrt(1400.0f)},
        {"cube of 16", 16, 16, 16, {0}, PaletteCounts({{0, 4096}}), {{1, 4096}}, 4096, std::sqrt(768.0f)},
        {"empty model", 4, 4, 4, {}, PaletteCounts({}), {}, 0, std::sqrt(48.0f)},
        // The cube count is a 64-bit sum.
        {"beyond 32 bits", 1, 1, 1, {0, 1, 255}, PaletteCounts({{0, big}, {1, big}, {255, big}}), {{1, big}, {2, big}, {3, big}},
         3 * static_cast<std::int64_t>(big), std::sqrt(3.0f)},
        // Entries outside the counts count no cubes instead of reading past them.
        {"entries out of range", 2, 3, 6, {-1, 3, 256}, PaletteCounts({{3, 9}}), {{1, 0}, {2, 9}, {3, 0}}, 9, 7.0f},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps one case's messages from counting for the next.
        testsupport::LogCapture log;
        CashImage3D model(CashImage({'V', 'O', 'X', ' '}));
        model.Init(c.x, c.y, c.z, c.used, c.counts);
        EXPECT_EQ(model.ColorsCount(), c.colors) << c.name;
        EXPECT_EQ(model.CubesCount(), c.cubes) << c.name;
        EXPECT_FLOAT_EQ(model.CamSize(), c.camSize) << c.name;
        // Only the out-of-range case may log, and it is picked by its name, so renaming it breaks
        // this check. Its entries -1 and 256 still take the numbers 1 and 3 with no cubes, which
        // keeps entry 3 at number 2.
        EXPECT_EQ(log.Contains("palette entry"), std::string(c.name) == "entries out of range") << c.name;
    }
    CashImage3D model;
    // The box is measured even when there are no colors and the counts are empty; 37.4166 is the
    // root of 1400.
    model.Init(10, 20, 30, {}, {});
    EXPECT_NEAR(model.CamSize(), 37.4166f, 1e-4f);
}

TEST(CashImage3D, BuiltFromAPictureRecordItHoldsOnlyTheModelBytes) {
    const std::vector<std::uint8_t> vox = contenttest::Vox("model");
    // The braces matter: with round ones this line would declare a function taking a CashImage
    // named vox.
    CashImage3D model{CashImage(vox)};
    EXPECT_EQ(model.Vox(), vox);
    // Counts, total and camera size come from Init; until it runs they stay empty and zero.
    EXPECT_TRUE(model.ColorsCount().empty());
    EXPECT_EQ(model.CubesCount(), 0);
    EXPECT_EQ(model.CamSize(), 0.0f);
}

TEST(CashImage3D, ThePoseIsTheOriginTurned22DownAnd35Left) {
    const CashImage3D model;
    EXPECT_EQ(model.Position(), SerializableVector3(0, 0, 0));
    const SerializableQuaternion q = model.Rotation();
    // Ry(-35) * Rx(22): half angles 11 and -17.5 degrees.
    EXPECT_NEAR(q.W, 0.936194f, 1e-5f);
    // X is sin 11° · cos 17.5° = 0.190809 · 0.953717; W is the product of the two cosines, and Y
    // is cos 11° · sin -17.5°.
    EXPECT_NEAR(q.X, 0.181978f, 1e-5f);
    EXPECT_NEAR(q.Y, -0.295181f, 1e-5f);
    // The sign of Z fixes the order of the two turns: Ry * Rx gives +0.057377, while Rx * Ry would
    // give the same amount with a minus.
    EXPECT_NEAR(q.Z, 0.057377f, 1e-5f);
    const glm::vec3 euler = engine::EulerFromQuaternion(q.ToQuaternion());
    EXPECT_NEAR(euler.x, 22.0f, 1e-3f);
    // The turn of -35 degrees comes back as 360 - 35 = 325.
    EXPECT_NEAR(euler.y, 325.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
}

// The stored form, as the writer wrote it when it was settled and as the
// format lays it out field by field. A change here is a change of every
// cached model on every device: it must be deliberate.
constexpr const char* kGolden =
    // SerializedStreamHeader: root 1, header -1, version 1.0
    "0001000000ffffffff0100000000000000"
    // BinaryLibrary 2: our library
    "0c020000004454657373656c6b612e436f72652c2056657273696f6e3d312e302e302e302c2043756c747572653d6e65"
    "757472616c2c205075626c69634b6579546f6b656e3d6e756c6c"
    // ClassWithMembersAndTypes 1 "CashImage3D", 4 members: vox, MaxVisibleCount, colorCount, CamSize
    "05010000000b43617368496d61676533440400000003766f780f4d617856697369626c65436f756e740a636f6c6f7243"
    "6f756e740743616d53697a65"
    //   types PrimitiveArray, Primitive, SystemClass, Primitive; Byte, Int64
    "070003000209"
    //   Dictionary`2[[Int32],[Int32]]
    "e00153797374656d2e436f6c6c656374696f6e732e47656e657269632e44696374696f6e61727960325b5b5379737465"
    "6d2e496e7433322c206d73636f726c69622c2056657273696f6e3d342e302e302e302c2043756c747572653d6e657574"
    "72616c2c205075626c69634b6579546f6b656e3d623737613563353631393334653038395d2c5b53797374656d2e496e"
    "7433322c206d73636f726c69622c2056657273696f6e3d342e302e302e302c2043756c747572653d6e65757472616c2c"
    "205075626c69634b6579546f6b656e3d623737613563353631393334653038395d5d"
    //   Single; library 2
    "0b02000000"
    // vox: MemberReference 3 (the array record follows at the top level)
    "0903000000"
    // MaxVisibleCount: 4
    "0400000000000000"
    // colorCount: SystemClassWithMembersAndTypes 4, the dictionary
    "0404000000e00153797374656d2e436f6c6c656374696f6e732e47656e657269632e44696374696f6e61727960325b5b"
    "53797374656d2e496e7433322c206d73636f726c69622c2056657273696f6e3d342e302e302e302c2043756c74757265"
    "3d6e65757472616c2c205075626c69634b6579546f6b656e3d623737613563353631393334653038395d2c5b53797374"
    "656d2e496e7433322c206d73636f726c69622c2056657273696f6e3d342e302e302e302c2043756c747572653d6e6575"
    "7472616c2c205075626c69634b6579546f6b656e3d623737613563353631393334653038395d5d"
    //   4 members: Version, Comparer, HashSize, KeyValuePairs
    "040000000756657273696f6e08436f6d7061726572084861736853697a650d4b657956616c75655061697273"
    //   types Primitive, SystemClass, Primitive, SystemClass; Int32, GenericEqualityComparer`1[[Int32]]
    "0003000308910153797374656d2e436f6c6c656374696f6e732e47656e657269632e47656e65726963457175616c6974"
    "79436f6d706172657260315b5b53797374656d2e496e7433322c206d73636f726c69622c2056657273696f6e3d342e30"
    "2e302e302c2043756c747572653d6e65757472616c2c205075626c69634b6579546f6b656e3d62373761356335363139"
    "3334653038395d5d"
    //   Int32; KeyValuePair`2[[Int32],[Int32]][]
    "08e40153797374656d2e436f6c6c656374696f6e732e47656e657269632e4b657956616c75655061697260325b5b5379"
    "7374656d2e496e7433322c206d73636f726c69622c2056657273696f6e3d342e302e302e302c2043756c747572653d6e"
    "65757472616c2c205075626c69634b6579546f6b656e3d623737613563353631393334653038395d2c5b53797374656d"
    "2e496e7433322c206d73636f726c69622c2056657273696f6e3d342e302e302e302c2043756c747572653d6e65757472"
    "616c2c205075626c69634b6579546f6b656e3d623737613563353631393334653038395d5d5b5d"
    // Version: 2
    "02000000"
    // Comparer: SystemClassWithMembersAndTypes 5, GenericEqualityComparer`1[[Int32]], no members
    "0405000000910153797374656d2e436f6c6c656374696f6e732e47656e657269632e47656e65726963457175616c6974"
    "79436f6d706172657260315b5b53797374656d2e496e7433322c206d73636f726c69622c2056657273696f6e3d342e30"
    "2e302e302c2043756c747572653d6e65757472616c2c205075626c69634b6579546f6b656e3d62373761356335363139"
    "3334653038395d5d00000000"
    // HashSize: 3
    "03000000"
    // KeyValuePairs: MemberReference 6
    "0906000000"
    // CamSize: 3.0f
    "00004040"
    // Top level, in the order of the references: the vox array, ArraySinglePrimitive 3, length 4, Byte: "VOX "
    "0f030000000400000002564f5820"
    // the KeyValuePairs array, BinaryArray 6, Single, rank 1, length 2, SystemClass KeyValuePair`2[[Int32],[Int32]]
    "070600000000010000000200000003e20153797374656d2e436f6c6c656374696f6e732e47656e657269632e4b657956"
    "616c75655061697260325b5b53797374656d2e496e7433322c206d73636f726c69622c2056657273696f6e3d342e302e"
    "302e302c2043756c747572653d6e65757472616c2c205075626c69634b6579546f6b656e3d6237376135633536313933"
    "34653038395d2c5b53797374656d2e496e7433322c206d73636f726c69622c2056657273696f6e3d342e302e302e302c"
    "2043756c747572653d6e65757472616c2c205075626c69634b6579546f6b656e3d623737613563353631393334653038"
    "395d5d"
    //   SystemClassWithMembersAndTypes 7, the pair: key, value, both Primitive Int32
    "0407000000e20153797374656d2e436f6c6c656374696f6e732e47656e657269632e4b657956616c7565506169726032"
    "5b5b53797374656d2e496e7433322c206d73636f726c69622c2056657273696f6e3d342e302e302e302c2043756c7475"
    "72653d6e65757472616c2c205075626c69634b6579546f6b656e3d623737613563353631393334653038395d2c5b5379"
    "7374656d2e496e7433322c206d73636f726c69622c2056657273696f6e3d342e302e302e302c2043756c747572653d6e"
    "65757472616c2c205075626c69634b6579546f6b656e3d623737613563353631393334653038395d5d02000000036b65"
    "790576616c756500000808"
    //   key 1, value 3
    "0100000003000000"
    //   ClassWithId 8 of class 7: key 2, value 1
    "0108000000070000000200000001000000"
    // MessageEnd
    "0b";

// "VOX ", a 1 x 2 x 2 box (diagonal 3), colors 1 and 2 of 3 and 1 cubes.
CashImage3D GoldenModel() {
    CashImage3D model(CashImage({'V', 'O', 'X', ' '}));
    // Entries 4 and 9 become the numbers 1 and 2, and only these numbers go into the record. The
    // box's sides aren't stored either, just its diagonal, the root of 1 + 4 + 4.
    model.Init(1, 2, 2, Ints{4, 9}, PaletteCounts({{4, 3}, {9, 1}}));
    return model;
}

TEST(CashImage3DStoredForm, IsFrozenAndReadsBack) {
    const std::vector<std::uint8_t> golden = testutil::FromHex(kGolden);
    // Writing and reading are each held against the fixed bytes. A round trip alone would still
    // pass if both sides changed in the same way. The comparison is made on hex text so that a
    // difference can be read in the test's output.
    EXPECT_EQ(testutil::ToHex(Encode(GoldenModel())), testutil::ToHex(golden));

    LoadResult<CashImage3D> read = Serializer::FromBytes<CashImage3D>(golden);
    ASSERT_TRUE(read) << read.error;
    ASSERT_TRUE(read.value);
    EXPECT_EQ(read.value->Vox(), (std::vector<std::uint8_t>{'V', 'O', 'X', ' '}));
    // The total is a member of its own in the record, a 64-bit 4, beside the pairs 1 to 3 and 2 to
    // 1.
    EXPECT_EQ(read.value->CubesCount(), 4);
    EXPECT_EQ(read.value->ColorsCount(), (Counts{{1, 3}, {2, 1}}));
    EXPECT_EQ(read.value->CamSize(), 3.0f);
}

class CashImage3DFileTest : public testsupport::RuntimeTest {
protected:
    // The paths have to be set up before a test body calls File, and the runtime fixture's own
    // constructor has run by this point.
    CashImage3DFileTest() { AppPathsConfig::Init(); }
    // The name is appended as it is, so the downloads path must already end in a separator.
    std::string File(const std::string& name) const { return AppPathsConfig::DownloadsPath() + name; }
};

TEST_F(CashImage3DFileTest, RecordsRoundTripThroughFilesAndStreams) {
    struct Case {
        const char* name;
        CashImage3D model;
    };
    // 70000 characters make the byte array longer than a 16-bit length could tell.
    CashImage3D counted(CashImage(contenttest::Vox(std::string(70000, 'x'))));
    counted.Init(40, 30, 20, Ints{0, 7, 200}, PaletteCounts({{0, 1}, {7, 20000}, {200, 3}}));
    // ColorsCount gives access to the model's own map, so this changes the record itself. Number 2
    // stands for entry 7 and goes from 20000 to 19995; the file must bring back the lowered count,
    // not the one Init made.
    counted.ColorsCount()[2] -= 5;  // play counts down
    std::vector<Case> cases = {
        {"as downloaded", CashImage3D(CashImage(contenttest::Vox("fresh")))},
        {"empty", CashImage3D()},
        {"counted and played", counted},
    };
    for (const Case& c : cases) {
        // The cases share one path, so a save has to replace the whole file: the empty record
        // follows a longer one, and leftover bytes or counts would show in the comparisons below.
        const std::string path = File("m.png.vox");
        ASSERT_TRUE(Serializer::SaveToFile(path, c.model, true)) << c.name;
        std::shared_ptr<CashImage3D> back = Serializer::LoadFromFile<CashImage3D>(path);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->Vox(), c.model.Vox()) << c.name;
        EXPECT_EQ(back->ColorsCount(), c.model.ColorsCount()) << c.name;
        EXPECT_EQ(back->CubesCount(), c.model.CubesCount()) << c.name;
        EXPECT_EQ(back->CamSize(), c.model.CamSize()) << c.name;

        std::vector<std::uint8_t> bytes = Encode(c.model);
        // The string is built from a range, so zero bytes in the record don't end it early.
        std::istringstream stream(std::string(bytes.begin(), bytes.end()));
        LoadResult<CashImage3D> streamed = Serializer::LoadFromStream<CashImage3D>(stream);
        ASSERT_TRUE(streamed && streamed.value) << c.name << ": " << streamed.error;
        EXPECT_EQ(streamed.value->ColorsCount(), c.model.ColorsCount()) << c.name;
    }
    // The case holds a copy of the model made after the subtraction; this confirms that the loop
    // really compared a played count.
    EXPECT_EQ(cases[2].model.ColorsCount().at(2), 19995);
}

TEST_F(CashImage3DFileTest, APictureRecordIsNoModelRecordAndNoModelRecordIsAPicture) {
    const std::string picture = File("p.png");
    const std::string model = File("p.png.vox");
    ASSERT_TRUE(Serializer::SaveToFile(picture, CashImage(contenttest::Vox("as picture"))));
    ASSERT_TRUE(Serializer::SaveToFile(model, CashImage3D(CashImage(contenttest::Vox("as model")))));
    {
        // Each load has a capture in a scope of its own, so the count of one message belongs to
        // that load alone.
        testsupport::LogCapture log;
        EXPECT_FALSE(Serializer::LoadFromFile<CashImage3D>(picture));
        EXPECT_EQ(log.Messages().size(), 1u);
        EXPECT_TRUE(log.Contains("found CashImage"));
    }
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(Serializer::LoadFromFile<CashImage>(model));
        EXPECT_EQ(log.Messages().size(), 1u);
        EXPECT_TRUE(log.Contains("found CashImage3D"));
    }
    // The stream reader hands the failure on instead.
    std::vector<std::uint8_t> bytes;
    // These bytes are a well-formed record of the other class, so the load fails over the class
    // and not over damaged data.
    ASSERT_TRUE(Serializer::Encode(CashImage({1, 2}), bytes));
    std::istringstream stream(std::string(bytes.begin(), bytes.end()));
    // Created after the encoding, the capture sees only what the stream load logs: nothing, since
    // the caller gets the failure in the result.
    testsupport::LogCapture log;
    LoadResult<CashImage3D> result = Serializer::LoadFromStream<CashImage3D>(stream);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.value);
    EXPECT_TRUE(log.Messages().empty());
}

// A model record whose dictionary the given function writes.
std::vector<std::uint8_t> ModelWithDictionary(const std::function<void(nrbf::NrbfWriter&)>& dictionary) {
    // The members go out in the layout's order: the bytes, the cube count, the dictionary, the
    // camera size. The given function must write the value of the third one; the rest is the same
    // for every record, so a different outcome comes from the dictionary.
    nrbf::NrbfWriter w;
    w.BeginClass(nrbf::layouts::CashImage3D());
    w.WriteByteArray(contenttest::Vox("m"));
    w.WriteInt64(1);
    dictionary(w);
    w.WriteSingle(1.0f);
    return w.Finish();
}

// The dictionary's head (Version, Comparer, HashSize) and an array of
// `length` pairs; the elements follow.
void DictionaryHead(nrbf::NrbfWriter& w, std::int32_t length) {
    w.BeginClass(nrbf::layouts::Int32Dictionary());
    // The frozen record has version 2 here. The well-formed dictionary further down is read with
    // this 1, so reading doesn't depend on the number.
    w.WriteInt32(1);
    // The comparer has no members, so the next integer already belongs to the dictionary again, as
    // its HashSize.
    w.BeginClass(nrbf::layouts::Int32Comparer());
    w.WriteInt32(3);
    // The length is only a claim at this point. The caller has to follow up with that many
    // elements, or leaves them out on purpose to make a broken record.
    w.BeginClassArray(nrbf::layouts::Int32Pair().name, true, length);
}

void Pair(nrbf::NrbfWriter& w, std::int32_t key, std::int32_t value) {
    // Each call fills the next free element of the array begun by DictionaryHead, so calls must
    // match the length given there.
    w.BeginClass(nrbf::layouts::Int32Pair());
    w.WriteInt32(key);
    w.WriteInt32(value);
}

TEST_F(CashImage3DFileTest, HostileDictionariesFailCleanly) {
    using nrbf::NrbfWriter;
    // It differs from the real pair in its name and in the type of its key. It is static because
    // the lambda below uses it without capturing anything.
    static const nrbf::ClassLayout textPair{nrbf::layouts::Int32Pair().name + "x", true,
                                            {{"key", nrbf::BinaryType::String, nrbf::PrimitiveType::None, {}},
                                             {"value", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32, {}}}};
    struct Case {
        const char* name;
        std::function<void(NrbfWriter&)> dictionary;
    };
    const std::vector<Case> cases = {
        {"2^31 - 1 pairs claimed, none given",
         [](NrbfWriter& w) { DictionaryHead(w, std::numeric_limits<std::int32_t>::max()); }},
        {"2^31 - 1 pairs, all one run of nulls",
         [](NrbfWriter& w) {
             // A few bytes stand for 2147483647 elements here. Setting aside 8 bytes for each
             // claimed pair would take about 17 GB, so the length can't be used to reserve memory
             // before the elements are seen.
             DictionaryHead(w, std::numeric_limits<std::int32_t>::max());
             w.WriteNulls(static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()));
         }},
        {"a negative count", [](NrbfWriter& w) { DictionaryHead(w, -1); }},
        {"a null pair",
         [](NrbfWriter& w) {
             // The good first pair must not be handed out as a dictionary of one: a bad element
             // fails the whole record.
             DictionaryHead(w, 2);
             Pair(w, 1, 1);
             w.WriteNull();
         }},
        {"a key twice",
         [](NrbfWriter& w) {
             // The two values differ, and neither may win silently; the repeated key makes the
             // record unreadable.
             DictionaryHead(w, 2);
             Pair(w, 1, 5);
             Pair(w, 1, 6);
         }},
        {"a text key",
         [](NrbfWriter& w) {
             DictionaryHead(w, 1);
             w.BeginClass(textPair);
             w.WriteString(std::string_view("1"));
             w.WriteInt32(2);
         }},
        {"a pair that is the model itself",
         [](NrbfWriter& w) {
             DictionaryHead(w, 1);
             // Id 1 is the root, the model record that is still being read, so the element points
             // back at its own container.
             w.WriteReference(1);
         }},
        {"a list in place of the dictionary",
         [](NrbfWriter& w) {
             // This is a complete object with its three members written, only of another class
             // than the member calls for.
             w.BeginClass(nrbf::layouts::ListOfBoolean());
             w.WriteNull();
             w.WriteInt32(0);
             w.WriteInt32(0);
         }},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = ModelWithDictionary(c.dictionary);
        LoadResult<CashImage3D> result = Serializer::FromBytes<CashImage3D>(bytes);
        // A refused record shows in three ways at once: the result is false, it holds no model,
        // and it carries an error text. An exception would fail the test as well.
        EXPECT_FALSE(result) << c.name;
        EXPECT_FALSE(result.value) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
    }

    // The same dictionaries without trouble read, a null one as no counts.
    LoadResult<CashImage3D> fine = Serializer::FromBytes<CashImage3D>(ModelWithDictionary([](NrbfWriter& w) {
        // The pairs are written with key 2 before key 1; their order in the file has no effect on
        // the counts read.
        DictionaryHead(w, 2);
        Pair(w, 2, 6);
        Pair(w, 1, 5);
    }));
    ASSERT_TRUE(fine && fine.value) << fine.error;
    EXPECT_EQ(fine.value->ColorsCount(), (Counts{{1, 5}, {2, 6}}));
    LoadResult<CashImage3D> none = Serializer::FromBytes<CashImage3D>(ModelWithDictionary([](NrbfWriter& w) { w.WriteNull(); }));
    ASSERT_TRUE(none && none.value) << none.error;
    EXPECT_TRUE(none.value->ColorsCount().empty());

    // From a file: no record, one error line.
    const std::string path = File("hostile.png.vox");
    // Index 1 is the run of nulls. The case is picked by position, so new cases should go after
    // it.
    contenttest::WriteBytes(path, ModelWithDictionary(cases[1].dictionary));
    testsupport::LogCapture log;
    EXPECT_FALSE(Serializer::LoadFromFile<CashImage3D>(path));
    EXPECT_EQ(log.Messages().size(), 1u);
}

TEST_F(CashImage3DFileTest, StaleCountsOfTheCacheGiveWayToTheNextInit) {
    const std::string path = File("m.png.vox");
    CashImage3D before(CashImage(contenttest::Vox("m")));
    before.Init(8, 8, 8, Ints{1, 2, 3}, PaletteCounts({{1, 10}, {2, 20}, {3, 30}}));
    // A color counted down to 0 keeps its entry in the map, and the file brings it back as 1 to 0.
    before.ColorsCount()[1] = 0;
    ASSERT_TRUE(Serializer::SaveToFile(path, before));

    std::shared_ptr<CashImage3D> cached = Serializer::LoadFromFile<CashImage3D>(path);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->ColorsCount(), (Counts{{1, 0}, {2, 20}, {3, 30}}));
    // Init replaces the old counts and doesn't merge with them: numbers 2 and 3 disappear and
    // number 1 starts again at 2. The diagonal is the root of 9 + 16 + 144 = 169. The model bytes
    // stay as they were loaded.
    cached->Init(3, 4, 12, Ints{5}, PaletteCounts({{5, 2}}));
    EXPECT_EQ(cached->ColorsCount(), (Counts{{1, 2}}));
    EXPECT_EQ(cached->CubesCount(), 2);
    EXPECT_EQ(cached->CamSize(), 13.0f);
    EXPECT_EQ(cached->Vox(), contenttest::Vox("m"));
}

class CashImage3DRequestTest : public contenttest::ContentTest {};

TEST_F(CashImage3DRequestTest, ModelRequestsDownloadCacheAndAnswerTheRecord) {
    ImageInfo info("m1");
    // The address names the picture. For a 3D entry ".vox" is added to it on the host, and the
    // local copy keeps only the last part, m1.png.vox.
    info.Url = "models/m1.png";
    info.Is3D = true;
    contenttest::WriteBytes(ContentFolder() / "models/m1.png.vox", contenttest::Vox("host"));
    DataManager* manager = MakeDataManager();
    testsupport::LogCapture quiet;

    // answers counts the callbacks of one request, insideCall those that came before
    // GetImageAsset3D had returned. The model stays null unless the request succeeded.
    struct Answer {
        int answers = 0;
        int insideCall = 0;
        std::shared_ptr<CashImage3D> model;
    };
    auto request = [&] {
        Answer answer;
        bool returned = false;
        // The callback writes to locals by reference, so Settle must let the request finish before
        // they go out of scope.
        manager->GetImageAsset3D(info, [&](bool success, std::shared_ptr<CashImage3D> model) {
            ++answer.answers;
            if (!returned) ++answer.insideCall;
            if (success) answer.model = model;
        });
        returned = true;
        Settle();
        return answer;
    };

    const Answer downloaded = request();
    ASSERT_EQ(downloaded.answers, 1);
    // A download answers only after the call has returned, unlike the cached request below.
    EXPECT_EQ(downloaded.insideCall, 0);
    ASSERT_TRUE(downloaded.model);
    EXPECT_EQ(downloaded.model->Vox(), contenttest::Vox("host"));
    // A request delivers the model's bytes without counts; whoever receives the model has to call
    // Init on it.
    EXPECT_TRUE(downloaded.model->ColorsCount().empty());
    // The host's file holds the bare model bytes, while the cache holds a serialized record around
    // them, so it is read with the Serializer.
    std::shared_ptr<CashImage3D> file = Serializer::LoadFromFile<CashImage3D>((DownloadsFolder() / "m1.png.vox").string());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Vox(), contenttest::Vox("host"));

    const Answer cached = request();
    ASSERT_EQ(cached.answers, 1);
    // With a cached record the callback runs inside the call itself, so a caller must have
    // everything the callback uses ready beforehand.
    EXPECT_EQ(cached.insideCall, 1);
    ASSERT_TRUE(cached.model);
    EXPECT_EQ(cached.model->Vox(), contenttest::Vox("host"));

    // A picture record in the model's place is no model: it is fetched again.
    contenttest::WriteBytes(DownloadsFolder() / "m1.png.vox", contenttest::Record(CashImage(contenttest::Vox("stale"))));
    const Answer replaced = request();
    ASSERT_EQ(replaced.answers, 1);
    ASSERT_TRUE(replaced.model);
    // The bytes "host" and "stale" tell the two sources apart: the answer came from the host, not
    // from the picture record.
    EXPECT_EQ(replaced.model->Vox(), contenttest::Vox("host"));
    // The download also replaced the picture record on disk, so the file now loads as a model.
    EXPECT_TRUE(Serializer::LoadFromFile<CashImage3D>((DownloadsFolder() / "m1.png.vox").string()));
}

}  // namespace
