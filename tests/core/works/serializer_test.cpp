// The serializer's file and stream operations and the stored form of every
// record: round trips, frozen bytes, earlier builds' records, hostile files.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "src/core/catalog/CashImage.h"
#include "src/core/catalog/CashImage3D.h"
#include "src/core/catalog/ImagesInfo.h"
#include "src/core/catalog/PhotoInfo.h"
#include "src/core/serial/NrbfLayouts.h"
#include "src/core/serial/NrbfLists.h"
#include "src/core/serial/SerializableValues.h"
#include "src/core/serial/Serializer.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/SavedWorkData.h"
#include "src/core/works/SavedWorkData3D.h"
#include "src/core/works/SavedWorksIndex.h"
#include "tests/core/serial/nrbf_test_util.h"
#include "tests/core/works/serializer_goldens.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace tesselka;
namespace fs = std::filesystem;

// Base of the tests that write files. The constructor runs Init() before a test body, so File()
// can ask for the saves folder. Tests that need just bytes in memory mostly use plain TEST
// instead.
class SerializerTest : public testsupport::RuntimeTest {
protected:
    SerializerTest() { AppPathsConfig::Init(); }
    // Plain concatenation with no separator added, so SavesPath() has to end in one for the file
    // to land inside the folder.
    std::string File(const std::string& name) const { return AppPathsConfig::SavesPath() + name; }
};

// Must stay 36 characters long, the length that WithFixedId copies over a record's own identifier.
constexpr const char* kFixedId = "0123abcd-4567-89ef-0123-456789abcdef";

// Returns a new object on each call, so a test may change its copy, as the round trip does with
// AccessStatus. The values are part of the frozen streams: a change here means new goldens and new
// expectations in the read-back test.
std::shared_ptr<ImageInfo> Picture() {
    auto info = std::make_shared<ImageInfo>("pic-1");
    info->Name = "Cat";
    info->Url = "2d/cat.png";
    info->Source = "gallery_2D";
    info->Type = ImageTheme::Animal;
    return info;
}

// Saved works are mostly encoded as Encode<ISavedWorkData>, with the type given by hand, because
// deduction would pick the concrete class. A failed encode is recorded as a test failure but still
// returns, since ASSERT cannot be used in a function with a result.
template <class T>
std::vector<std::uint8_t> Encode(const T& object) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(Serializer::Encode(object, bytes));
    return bytes;
}

// Replaces a record's random identifier by kFixedId (same length) in its stream.
template <class T>
std::shared_ptr<T> WithFixedId(const T& record) {
    // Encodes the record, overwrites the identifier in the bytes and decodes the result. Without
    // this the goldens would differ from run to run. Patching in place works because both
    // identifiers have the same length, so the length stored before the string stays right.
    std::vector<std::uint8_t> bytes = Encode(record);
    std::string text(bytes.begin(), bytes.end());
    std::size_t at = text.find(record.Id());
    EXPECT_NE(at, std::string::npos);
    std::copy(kFixedId, kFixedId + 36, bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return Serializer::FromBytes<T>(bytes).value;
}

std::vector<std::uint8_t> TinyPng() {
    // Four pixels for the 2 by 2 size passed to EncodePng; the two have to be changed together.
    std::vector<engine::Color32> pixels = {{255, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}, {0, 0, 255, 255}};
    return engine::codec::EncodePng(2, 2, pixels);
}

// The file name repeats the picture's identifier, so the stream also covers a string that is used
// twice. The preview bytes 1 to 4 are no image; they are expected back unchanged.
std::shared_ptr<SavedWorkData> GoldenWork() {
    SavedWorkData work;
    work.Init(Picture(), {1, 2, 3, 4}, true);
    work.SetFile("pic-1");
    work.SetFilterId(3);
    work.SetUvRect(SerializableRect(0.25f, 0.5f, 0.5f, 0.25f));
    return WithFixedId(work);
}

// The 3D counterpart: three progress flags give the stream a second array next to the preview. The
// filter and the view rectangle are left as Init() leaves them.
std::shared_ptr<SavedWorkData3D> GoldenWork3D() {
    SavedWorkData3D work;
    auto picture = std::make_shared<ImageInfo>("vox-7");
    picture->Is3D = true;
    picture->Type = ImageTheme::Image3D;
    work.Init(picture, {0xFF, 0xD8}, false, {true, false, true});
    work.SetFile("vox-7");
    return WithFixedId(work);
}

// Two keys, one with a single work and one with none, so the frozen stream also covers an empty
// list. The read-back test takes "pic-1" to be entry 0 and "pic-2" entry 1.
SavedWorksIndex GoldenIndex() {
    SavedWorksIndex index;
    index.GetOrAdd("pic-1").emplace_back("s1", DateTime{638000000000000000LL, DateTimeKind::Local});
    index.GetOrAdd("pic-2");
    return index;
}

PhotoList GoldenPhotos() { return {PhotoInfo("p1", PhotoSource::Camera), PhotoInfo("p2", PhotoSource::Album)}; }

// With TESSELKA_PRINT_GOLDENS set, prints the streams to freeze (after a
// deliberate change of the stored form).
void PrintGoldens() {
    // The expressions are the same as in the golden test below and have to stay so, or the printed
    // text would not be what that test compares.
    std::printf("ImageInfo\n%s\n", testutil::ToHex(Encode(*Picture())).c_str());
    std::printf("CashImage\n%s\n", testutil::ToHex(Encode(CashImage({1, 2, 3}))).c_str());
    std::printf("PhotoList\n%s\n", testutil::ToHex(Encode(GoldenPhotos())).c_str());
    std::printf("Index\n%s\n", testutil::ToHex(Encode(GoldenIndex())).c_str());
    std::printf("SavedWorkData\n%s\n", testutil::ToHex(Encode<ISavedWorkData>(*GoldenWork())).c_str());
    std::printf("SavedWorkData3D\n%s\n", testutil::ToHex(Encode<ISavedWorkData>(*GoldenWork3D())).c_str());
}

TEST(SerializerGolden, StoredFormOfEachRecordIsFrozen) {
    // Printed ahead of the comparisons, so the new text is there even in a run where they fail.
    if (std::getenv("TESSELKA_PRINT_GOLDENS")) PrintGoldens();
    // The golden passes through FromHex and ToHex so that both sides have the same hex spelling,
    // whatever the layout of the constant, and a mismatch shows as readable text.
    EXPECT_EQ(testutil::ToHex(Encode(*Picture())), testutil::ToHex(testutil::FromHex(golden::kImageInfo)));
    EXPECT_EQ(testutil::ToHex(Encode(CashImage({1, 2, 3}))), testutil::ToHex(testutil::FromHex(golden::kCashImage)));
    EXPECT_EQ(testutil::ToHex(Encode(GoldenPhotos())), testutil::ToHex(testutil::FromHex(golden::kPhotoList)));
    EXPECT_EQ(testutil::ToHex(Encode(GoldenIndex())), testutil::ToHex(testutil::FromHex(golden::kIndex)));
    EXPECT_EQ(testutil::ToHex(Encode<ISavedWorkData>(*GoldenWork())), testutil::ToHex(testutil::FromHex(golden::kSavedWorkData)));
    EXPECT_EQ(testutil::ToHex(Encode<ISavedWorkData>(*GoldenWork3D())), testutil::ToHex(testutil::FromHex(golden::kSavedWorkData3D)));
}

// Reads the constants, not fresh output. A change made alike in writer and reader would still pass
// a round trip, but it fails here.
TEST(SerializerGolden, FrozenStreamsReadBackToTheirRecords) {
    auto work = Serializer::FromBytes<ISavedWorkData>(testutil::FromHex(golden::kSavedWorkData));
    ASSERT_TRUE(work) << work.error;
    // The reader is asked for the interface and picks the class from the stream; the cast checks
    // that it picked the 2D one.
    auto* work2D = dynamic_cast<SavedWorkData*>(work.value.get());
    ASSERT_NE(work2D, nullptr);
    EXPECT_EQ(work2D->Id(), kFixedId);
    EXPECT_EQ(work2D->GetImageInfo()->Name, "Cat");
    EXPECT_EQ(work2D->GetImageInfo()->Type, ImageTheme::Animal);
    EXPECT_EQ(work2D->FileName(), "pic-1");
    EXPECT_EQ(work2D->Preview(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_TRUE(work2D->Completed());
    EXPECT_EQ(work2D->FilterId(), 3);
    EXPECT_EQ(work2D->UvRect1(), (RectF{0.25f, 0.5f, 0.5f, 0.25f}));
    EXPECT_FALSE(work2D->GetHistory());

    auto work3D = Serializer::FromBytes<ISavedWorkData>(testutil::FromHex(golden::kSavedWorkData3D));
    ASSERT_TRUE(work3D) << work3D.error;
    auto* w3 = dynamic_cast<SavedWorkData3D*>(work3D.value.get());
    ASSERT_NE(w3, nullptr);
    EXPECT_EQ(w3->Progress(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(w3->Is3D());

    auto index = Serializer::FromBytes<SavedWorksIndex>(testutil::FromHex(golden::kIndex));
    ASSERT_TRUE(index) << index.error;
    ASSERT_EQ(index.value->KeyCount(), 2u);
    EXPECT_EQ(index.value->Entries()[0].second[0].DateTime.Ticks, 638000000000000000LL);
    // The kind is stored along with the ticks, so both are checked: a time with the right ticks
    // could still come back as the wrong kind.
    EXPECT_EQ(index.value->Entries()[0].second[0].DateTime.Kind, DateTimeKind::Local);
    EXPECT_TRUE(index.value->Entries()[1].second.empty());
}

template <class T>
std::string ReadAndWriteAgain(const char* hex) {
    // Decodes a hex stream and encodes the object again as the same T. A failure, or a stream
    // without an object, gives a text starting with "unreadable", which can't equal any hex
    // string, so the caller's comparison fails and shows the reason.
    LoadResult<T> read = Serializer::FromBytes<T>(testutil::FromHex(hex));
    if (!read || !read.value) return "unreadable: " + read.error;
    return testutil::ToHex(Encode<T>(*read.value));
}

// An earlier writer put each array record inline as the member value. Such
// streams are on players' devices: they read to the very records the
// frozen streams of today hold.
TEST(SerializerGolden, StreamsWithInlineArraysStillReadToTheSameRecords) {
    // One row for each record type. The function pointer lets instantiations of ReadAndWriteAgain
    // for different types share one table, since they all have the same signature.
    struct Case {
        const char* name;
        const char* before;
        const char* now;
        std::string (*readAndWriteAgain)(const char*);
    };
    const Case cases[] = {
        {"CashImage", golden::inline_arrays::kCashImage, golden::kCashImage, &ReadAndWriteAgain<CashImage>},
        {"PhotoList", golden::inline_arrays::kPhotoList, golden::kPhotoList, &ReadAndWriteAgain<PhotoList>},
        {"Index", golden::inline_arrays::kIndex, golden::kIndex, &ReadAndWriteAgain<SavedWorksIndex>},
        {"SavedWorkData", golden::inline_arrays::kSavedWorkData, golden::kSavedWorkData, &ReadAndWriteAgain<ISavedWorkData>},
        {"SavedWorkData3D", golden::inline_arrays::kSavedWorkData3D, golden::kSavedWorkData3D, &ReadAndWriteAgain<ISavedWorkData>},
    };
    for (const Case& c : cases) {
        const testutil::GrammarReport old = testutil::CheckGrammar(testutil::FromHex(c.before));
        EXPECT_EQ(old.error, "") << c.name;
        // Guards the fixture itself: if its arrays were already separate records, the comparison
        // below would say nothing about the inline form.
        EXPECT_GT(old.inlineArrays, 0) << c.name << ": the fixture is not of the inline form";
        EXPECT_EQ(old.topLevelArrays, 0) << c.name;
        // Comparing the rewritten bytes with today's golden covers all stored members at once,
        // with no list of fields to keep up to date.
        EXPECT_EQ(c.readAndWriteAgain(c.before), testutil::ToHex(testutil::FromHex(c.now))) << c.name;
    }

    // The voxel model has no golden of today's form to compare with, so its members are checked
    // one by one. Its counts agree with each other: 3 cubes of colour 1 and 1 of colour 2 make 4.
    const std::vector<std::uint8_t> model = testutil::FromHex(golden::inline_arrays::kCashImage3D);
    EXPECT_EQ(testutil::CheckGrammar(model).inlineArrays, 2);
    LoadResult<CashImage3D> read = Serializer::FromBytes<CashImage3D>(model);
    ASSERT_TRUE(read && read.value) << read.error;
    EXPECT_EQ(read.value->Vox(), (std::vector<std::uint8_t>{'V', 'O', 'X', ' '}));
    EXPECT_EQ(read.value->CubesCount(), 4);
    EXPECT_EQ(read.value->ColorsCount(), (std::map<std::int32_t, std::int32_t>{{1, 3}, {2, 1}}));
    EXPECT_EQ(read.value->CamSize(), 3.0f);
}

// A record of an earlier build that kept its painting steps in the stream,
// as read back: its arrays nest (the steps, and each step's cells).
std::shared_ptr<ISavedWorkData> WorkWithStoredSteps(const std::vector<HistoryStep>& steps) {
    using namespace nrbf;
    // The calls have to follow the member order of layouts::SavedWorkData(), because values in the
    // stream carry no member names. A swapped pair would be read as the wrong members. The result
    // is null if the stream is refused, which the caller checks.
    NrbfWriter w;
    w.BeginClass(layouts::SavedWorkData());
    w.WriteString(std::string_view(kFixedId));
    NrbfRecord<ImageInfo>::Write(w, *Picture());
    w.WriteString(std::string_view("pic-1"));
    w.WriteByteArray(std::vector<std::uint8_t>{7, 7});
    w.WriteBoolean(false);
    w.WriteInt32(0);
    NrbfRecord<SerializableRect>::Write(w, SerializableRect(0, 0, 1, 1));
    WriteHistorySteps(w, steps);
    return Serializer::FromBytes<ISavedWorkData>(w.Finish()).value;
}

TEST(SerializerGolden, WrittenStreamsHoldNoArrayAsAMemberValue) {
    // One cell in the first step and two in the second. With the preview this gives five top-level
    // records: the work, the preview, the array of steps and two arrays of cells.
    std::vector<HistoryStep> steps(2);
    steps[0].Add({1, 2});
    steps[1].Add({3, 4});
    steps[1].Add({5, 6});
    std::shared_ptr<ISavedWorkData> withSteps = WorkWithStoredSteps(steps);
    // Without a history the case with steps would be the same as a plain saved work and would
    // prove nothing about nested arrays.
    ASSERT_TRUE(withSteps && withSteps->GetHistory());
    CashImage3D model(CashImage({'V', 'O', 'X', ' '}));
    // Counts by index, with `used` naming the indexes that have one: index 4 holds 3 and index 9
    // holds 1. The two have to be kept in step.
    std::vector<std::int32_t> perEntry(10);
    perEntry[4] = 3;
    perEntry[9] = 1;
    const std::int32_t used[] = {4, 9};
    model.Init(1, 2, 2, used, perEntry);

    // The object is encoded and read back while the table is built; the loop below just compares
    // the results.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // In the expected lists 15 stands for an array of plain values, such as preview bytes or
        // progress flags, and 7 for an array of records.
        std::vector<int> topLevel;  // the root record, then the array records
        bool readsBack;
    };
    // Checks just that an object comes back; the contents of these records are compared in other
    // tests.
    auto reads = [](const auto& object) {
        using T = std::decay_t<decltype(object)>;
        return Serializer::FromBytes<T>(Encode(object)).value != nullptr;
    };
    // Saved works need their own check because `reads` would deduce the concrete class, while this
    // one encodes and decodes through the interface. It also compares the identifier and the
    // preview.
    auto workReads = [](const ISavedWorkData& work) {
        auto back = Serializer::FromBytes<ISavedWorkData>(Encode<ISavedWorkData>(work)).value;
        return back && back->Id() == work.Id() && back->Preview() == work.Preview();
    };
    // An empty list still writes its array record, so the empty photo list expects the same {4, 7}
    // as the full one. The index with two keys has three arrays, even though one key holds no
    // works.
    const std::vector<Case> cases = {
        {"cache record", Encode(CashImage({1, 2, 3})), {5, 15}, reads(CashImage({1, 2, 3}))},
        {"photo list", Encode(GoldenPhotos()), {4, 7}, reads(GoldenPhotos())},
        {"empty photo list", Encode(PhotoList()), {4, 7}, reads(PhotoList())},
        {"saved-works index", Encode(GoldenIndex()), {4, 7, 7, 7}, reads(GoldenIndex())},
        {"saved work", Encode<ISavedWorkData>(*GoldenWork()), {5, 15}, workReads(*GoldenWork())},
        {"saved 3D work", Encode<ISavedWorkData>(*GoldenWork3D()), {5, 15, 15}, workReads(*GoldenWork3D())},
        // the preview, the steps, then each step's cells
        {"saved work with steps", Encode<ISavedWorkData>(*withSteps), {5, 15, 7, 7, 7},
         workReads(*withSteps) && *Serializer::FromBytes<ISavedWorkData>(Encode<ISavedWorkData>(*withSteps)).value->GetHistory() == steps},
        {"voxel model", Encode(model), {5, 15, 7}, reads(model)},
    };
    for (const Case& c : cases) {
        // Checks the raw bytes, because a round trip alone would also pass with inline arrays,
        // which the reader still accepts.
        const testutil::GrammarReport report = testutil::CheckGrammar(c.bytes);
        EXPECT_EQ(report.error, "") << c.name;
        EXPECT_EQ(report.inlineArrays, 0) << c.name;
        EXPECT_EQ(report.topLevel, c.topLevel) << c.name;
        // Each array is referred to once, before its record, and the records
        // come in the order of those references; nothing else is referred to
        // before it is written.
        EXPECT_EQ(report.forwardIds, report.topLevelArrayIds) << c.name;
        EXPECT_EQ(report.forwardToNonArrays, 0) << c.name;
        EXPECT_TRUE(c.readsBack) << c.name;
    }
}

TEST_F(SerializerTest, EveryRecordRoundTripsThroughAFile) {
    // Saved 2D work with stored steps, an unnamed access status and every member set.
    SavedWorkData work;
    auto picture = Picture();
    // A number without a name has to survive as it is, not be replaced by a default or refused.
    picture->AccessStatus = static_cast<AccessStatus>(7);
    work.Init(picture, TinyPng(), false);
    work.SetFile("");
    // No rectangle at all, which is not the same as a full one: after loading, UvRect() is still
    // empty while UvRect1() falls back to {0, 0, 1, 1}.
    work.SetUvRect(std::nullopt);
    // Saved through the interface and loaded as the concrete class, so the two ways of naming the
    // type have to agree on one stored form.
    ASSERT_TRUE(Serializer::SaveToFile<ISavedWorkData>(File("w.dat"), work));
    auto back = Serializer::LoadFromFile<SavedWorkData>(File("w.dat"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Id(), work.Id());
    EXPECT_EQ(back->GetImageInfo()->AccessStatus, static_cast<AccessStatus>(7));
    EXPECT_EQ(back->GetImageInfo()->Url, "2d/cat.png");
    EXPECT_EQ(back->FileName(), "");
    EXPECT_EQ(back->Preview(), work.Preview());
    EXPECT_FALSE(back->UvRect());
    EXPECT_EQ(back->UvRect1(), (RectF{0, 0, 1, 1}));

    CashImage cash(std::vector<std::uint8_t>(1000, 7));
    ASSERT_TRUE(Serializer::SaveToFile(File("c.png"), cash));
    EXPECT_EQ(Serializer::LoadFromFile<CashImage>(File("c.png"))->Bytes, cash.Bytes);

    PhotoList photos = GoldenPhotos();
    ASSERT_TRUE(Serializer::SaveToFile(File("p.bin"), photos));
    auto photosBack = Serializer::LoadFromFile<PhotoList>(File("p.bin"));
    ASSERT_TRUE(photosBack);
    ASSERT_EQ(photosBack->size(), 2u);
    EXPECT_EQ((*photosBack)[1].Id, "p2");
    EXPECT_EQ((*photosBack)[1].Source, PhotoSource::Album);

    // Each value record as a root of its own.
    auto value = [](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // The type comes from the argument. If nothing was read, the failure is recorded and a
        // default T is returned, so the comparison at the call does not dereference null.
        auto r = Serializer::FromBytes<T>(Encode(v));
        EXPECT_TRUE(r) << r.error;
        return r.value ? *r.value : T();
    };
    EXPECT_EQ(value(SerializableRect(1, 2, 3, 4)), SerializableRect(1, 2, 3, 4));
    EXPECT_EQ(value(SerializableVector2{5, 6}), (SerializableVector2{5, 6}));
    EXPECT_EQ(value(SerializableVector3(1, -2, 3)), SerializableVector3(1, -2, 3));
    EXPECT_EQ(value(SerializableQuaternion(0, 0.5f, 0, 1)), SerializableQuaternion(0, 0.5f, 0, 1));
    EXPECT_EQ(value(SerializableColor(1, 128, 255)), SerializableColor(1, 128, 255));
    // A negative number and the largest 16-bit one, so a lost sign or a narrower type would show.
    EXPECT_EQ(value(ShortVector2(-3, 32767)), ShortVector2(-3, 32767));
    HistoryStep step;
    step.Add({1, 2});
    step.Add({3, 4});
    EXPECT_EQ(value(step), step);
}

TEST(SerializableColor, ChannelsRoundHalvesToEvenAndRefuseOverflow) {
    EXPECT_EQ(SerializableColor::FromFloats(1, 1, 1), SerializableColor::white);
    // 0.5 * 255 = 127.5 lies halfway between 127 and 128, and the even one is 128.
    EXPECT_EQ(SerializableColor::FromFloats(0.5f, 0.5f, 0.5f), SerializableColor(128, 128, 128));
    // 1.01 * 255 is about 257.6, beyond the top of a channel. Such input gives no colour at all
    // instead of one clamped to 255, and a negative input is treated the same way.
    EXPECT_FALSE(SerializableColor::FromFloats(1.01f, 0, 0));
    EXPECT_FALSE(SerializableColor::FromFloats(0, -0.01f, 0));
    float r, g, b, a;
    SerializableColor(255, 0, 51).ToColor(r, g, b, a);
    EXPECT_EQ(r, 1.0f);
    // 51 / 255 = 0.2. The alpha checked next is 1 although the colour was built from three
    // channels.
    EXPECT_EQ(b, 0.2f);
    EXPECT_EQ(a, 1.0f);
}

// An earlier build kept the painting log inside the record and had no
// view rectangle: both must still read.
TEST_F(SerializerTest, RecordOfAnEarlierBuildWithoutUvRectCarriesItsSteps) {
    using namespace nrbf;
    // Spelled out by hand because layouts::SavedWorkData() has the view rectangle between FilterId
    // and History. The writer calls below follow this shorter order, so the steps come straight
    // after the filter number.
    ClassLayout old{"SavedWorkData", false,
                    {{"Id", BinaryType::String, PrimitiveType::None, {}},
                     {"ImageInfo", BinaryType::Class, PrimitiveType::None, "ImageInfo"},
                     {"FileName", BinaryType::String, PrimitiveType::None, {}},
                     {"Preview", BinaryType::PrimitiveArray, PrimitiveType::Byte, {}},
                     {"Completed", BinaryType::Primitive, PrimitiveType::Boolean, {}},
                     {"FilterId", BinaryType::Primitive, PrimitiveType::Int32, {}},
                     {"History", BinaryType::SystemClass, PrimitiveType::None, layouts::ListOfOwn("HistoryStep").name}}};
    // The steps differ in length and one cell has a negative coordinate, so steps that were
    // merged, reordered or cut short would not compare equal.
    std::vector<HistoryStep> steps(3);
    steps[0].Add({1, 2});
    steps[1].Add({3, 4});
    steps[1].Add({5, 6});
    steps[2].Add({-7, 8});
    NrbfWriter w;
    w.BeginClass(old);
    w.WriteString(std::string_view(kFixedId));
    NrbfRecord<ImageInfo>::Write(w, *Picture());
    w.WriteString(std::string_view("pic-1"));
    w.WriteByteArray(TinyPng());
    w.WriteBoolean(false);
    w.WriteInt32(0);
    WriteHistorySteps(w, steps);
    std::vector<std::uint8_t> bytes = w.Finish();
    // Written as raw bytes, past the Serializer, so that the file holds exactly the stream built
    // above.
    ASSERT_TRUE(engine::storage::WriteFileAtomic(File("old.dat"), bytes));

    auto record = Serializer::LoadFromFile<ISavedWorkData>(File("old.dat"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Id(), kFixedId);
    // A member that the stream lacks reads as empty, not as an error, and UvRect1() then gives the
    // whole picture.
    EXPECT_FALSE(record->UvRect());
    EXPECT_EQ(record->UvRect1(), (RectF{0, 0, 1, 1}));
    ASSERT_TRUE(record->GetHistory());
    EXPECT_EQ(*record->GetHistory(), steps);
}

TEST_F(SerializerTest, AnObjectReachableTwiceIsWrittenOnceAndReadAsOne) {
    // A saved work's FileName is the picture's identifier: the second use is
    // a reference to the first string.
    SavedWorkData work;
    work.Init(Picture(), {}, false);
    work.SetFile("pic-1");
    std::vector<std::uint8_t> bytes = Encode<ISavedWorkData>(work);
    std::string text(bytes.begin(), bytes.end());
    // The first and last positions are equal when the text occurs once. That it occurs at all
    // follows from the file name being read back below.
    EXPECT_EQ(text.find("pic-1"), text.rfind("pic-1"));
    auto back = Serializer::FromBytes<SavedWorkData>(bytes);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.value->FileName(), "pic-1");

    // A list holding the same step object twice, the second time by a
    // forward-declared reference: both entries read as that step.
    using namespace nrbf;
    NrbfWriter w;
    w.BeginClass(layouts::ListOfOwn("HistoryStep"));
    // The array has room for two entries: the step written out in full, and then a reference to
    // its identifier.
    w.BeginClassArray("HistoryStep", false, 2);
    HistoryStep step;
    step.Add({9, 9});
    std::int32_t stepId = w.BeginClass(layouts::HistoryStep());
    WriteOwnList(w, "ShortVector2", *step.Vectors);
    w.WriteReference(stepId);
    // The list's size and then its version, as in the member order _items, _size, _version. The
    // size has to be 2 for both entries to be read.
    w.WriteInt32(2);
    w.WriteInt32(2);
    std::vector<std::uint8_t> list = w.Finish();
    // A bare list of steps is read in the two stages themselves: ReadGraph parses the records,
    // then BuildHistorySteps makes objects from the root.
    Graph g;
    std::string error;
    ASSERT_TRUE(ReadGraph(list, g, error)) << error;
    NrbfBuilder builder(g);
    std::vector<HistoryStep> steps = BuildHistorySteps(builder, builder.Root());
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], step);
    EXPECT_EQ(steps[1], step);
}

TEST_F(SerializerTest, FileOperationsKeepTheirPromises) {
    const std::string path = File("rec.dat");
    // A short object over a longer stream leaves exactly the new stream.
    ASSERT_TRUE(Serializer::SaveToFile(path, CashImage(std::vector<std::uint8_t>(5000, 1))));
    ASSERT_TRUE(Serializer::SaveToFile(path, CashImage({9})));
    // Equal sizes show that no bytes of the longer first stream are left behind the new one.
    EXPECT_EQ(fs::file_size(path), Encode(CashImage({9})).size());
    EXPECT_EQ(Serializer::LoadFromFile<CashImage>(path)->Bytes, std::vector<std::uint8_t>{9});

    // Read-only files are made writable first; compressed writes the same bytes.
    ::chmod(path.c_str(), 0444);
    ASSERT_TRUE(Serializer::SaveToFile(path, CashImage({4, 5}), true));
    auto compressed = engine::storage::ReadFile(path);
    ASSERT_TRUE(Serializer::SaveToFile(path, CashImage({4, 5}), false));
    EXPECT_EQ(compressed, engine::storage::ReadFile(path));

    // A missing file is no error.
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(Serializer::LoadFromFile<CashImage>(File("missing.dat")));
        EXPECT_TRUE(log.Messages().empty());
    }
    // A record of another class is an error.
    {
        // A new capture in its own block, so that the count below covers just these four loads.
        // The file holds a CashImage; each load that expects something else logs one message, and
        // the class found is named.
        testsupport::LogCapture log;
        EXPECT_FALSE(Serializer::LoadFromFile<SavedWorkData>(path));
        EXPECT_FALSE(Serializer::LoadFromFile<ISavedWorkData>(path));
        EXPECT_FALSE(Serializer::LoadFromFile<PhotoList>(path));
        EXPECT_FALSE(Serializer::LoadFromFile<SavedWorksIndex>(path));
        EXPECT_EQ(log.Messages().size(), 4u);
        EXPECT_TRUE(log.Contains("CashImage"));
    }
}

TEST_F(SerializerTest, AFailedSaveLeavesThePreviousFile) {
    const std::string path = File("keep.dat");
    ASSERT_TRUE(Serializer::SaveToFile(path, CashImage({1, 2, 3})));
    testsupport::LogCapture log;
    // This switch is global, so it has to be turned off again before the test ends. The checks up
    // to that point are EXPECT, because a failing ASSERT would return early and leave later saves
    // failing.
    engine::storage::SetFailBeforeRenameForTesting(true);
    EXPECT_FALSE(Serializer::SaveToFile(path, CashImage({7})));
    ImagesInfo catalog;
    // Text files have to keep the same promise. There was no earlier cat.xml, so after the failed
    // save there must be none at all.
    EXPECT_FALSE(Serializer::SaveToTextFile(File("cat.xml"), catalog));
    engine::storage::SetFailBeforeRenameForTesting(false);
    EXPECT_FALSE(log.Messages().empty());
    EXPECT_EQ(Serializer::LoadFromFile<CashImage>(path)->Bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(fs::exists(File("cat.xml")));
    // The failed saves must also clean up after themselves: no temporary file may stay in the
    // folder.
    for (const auto& entry : fs::directory_iterator(AppPathsConfig::SavesPath()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(SerializerTest, StreamReadersHandTheFailureToTheCaller) {
    std::istringstream xml("<?xml version=\"1.0\"?><ImagesInfo />");
    testsupport::LogCapture log;
    LoadResult<CashImage> result = Serializer::LoadFromStream<CashImage>(xml);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
    // Unlike LoadFromFile, which logs a record it can't read, the stream reader returns the error
    // text and leaves the logging to its caller.
    EXPECT_TRUE(log.Messages().empty());

    std::vector<std::uint8_t> bytes = Encode(CashImage({1}));
    std::istringstream good(std::string(bytes.begin(), bytes.end()));
    LoadResult<CashImage> ok = Serializer::LoadFromStream<CashImage>(good);
    ASSERT_TRUE(ok) << ok.error;
    EXPECT_EQ(ok.value->Bytes, std::vector<std::uint8_t>{1});

    // An empty root is no failure and no object.
    testutil::RawStream empty;
    empty.Header(0).U8(10).End();
    LoadResult<CashImage> none = Serializer::FromBytes<CashImage>(empty.b);
    // The result counts as a success although its value is null, so code that uses the value has
    // to test both, as ReadAndWriteAgain does.
    EXPECT_TRUE(none);
    EXPECT_FALSE(none.value);
}

// Streams that are well-formed at the record level but hostile to the
// records built from them.
TEST_F(SerializerTest, HostileRecordsFailWithoutACrash) {
    using namespace nrbf;
    // Each stream goes to three readers, so it has to be refused both by the one it is aimed at
    // and by those expecting another class.
    auto fails = [](const std::vector<std::uint8_t>& bytes, const char* what) {
        EXPECT_FALSE(Serializer::FromBytes<ISavedWorkData>(bytes)) << what;
        EXPECT_FALSE(Serializer::FromBytes<SavedWorksIndex>(bytes)) << what;
        EXPECT_FALSE(Serializer::FromBytes<PhotoList>(bytes)) << what;
    };
    // A list that contains itself.
    {
        testutil::RawStream s;
        s.Header().Library();
        s.U8(4).I32(1).Str(layouts::ListOfOwn("PhotoInfo").name).I32(3).Str("_items").Str("_size").Str("_version");
        s.U8(5).U8(0).U8(0).U8(8).U8(8);
        // Object 3 is the list's array, and its one entry refers back to object 1, the list
        // itself. Following that reference without a check would never come to an end.
        s.U8(16).I32(3).I32(1).U8(9).I32(1);
        s.I32(1).I32(1);
        s.End();
        fails(s.b, "list in itself");
    }
    // A list whose size exceeds its items.
    {
        testutil::RawStream s;
        s.Header().Library();
        s.U8(4).I32(1).Str(layouts::ListOfOwn("PhotoInfo").name).I32(3).Str("_items").Str("_size").Str("_version");
        s.U8(5).U8(0).U8(0).U8(8).U8(8);
        s.U8(16).I32(3).I32(1).U8(10);
        // The size claims 2147483647 items while the array holds a single null. Trusting the size
        // would mean reading far past the array or reserving memory for items that don't exist.
        s.I32(0x7FFFFFFF).I32(1);
        s.End();
        fails(s.b, "size beyond items");
    }
    // A list of 2^31 - 1 photos, all of them one run of nulls.
    {
        testutil::RawStream s;
        s.Header().Library();
        s.U8(4).I32(1).Str(layouts::ListOfOwn("PhotoInfo").name).I32(3).Str("_items").Str("_size").Str("_version");
        s.U8(5).U8(0).U8(0).U8(8).U8(8);
        // Here the size agrees with the array, so comparing the two finds nothing wrong. A few
        // bytes stand for over two thousand million entries, and the stream has to be refused
        // before they are laid out in memory.
        s.U8(16).I32(3).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF);
        s.I32(0x7FFFFFFF).I32(1);
        s.End();
        fails(s.b, "a huge run of nulls");
    }
    // One big list of cells referenced by many steps: the work it would
    // cause is bounded, and the stream is refused.
    {
        NrbfWriter w;
        w.BeginClass(layouts::ListOfOwn("HistoryStep"));
        // The stream holds 20000 cells once, but copying them into each of the 200000 steps would
        // make 200000 * 20000 = 4000000000 cells.
        const int steps = 200000;
        w.BeginClassArray("HistoryStep", false, steps);
        // Set in the first pass of the loop, before any other pass refers to it.
        std::int32_t cellsList = 0;
        for (int i = 0; i < steps; ++i) {
            w.BeginClass(layouts::HistoryStep());
            if (i == 0) {
                cellsList = w.BeginClass(layouts::ListOfOwn("ShortVector2"));
                w.BeginClassArray("ShortVector2", false, 20000);
                for (int c = 0; c < 20000; ++c) NrbfRecord<ShortVector2>::Write(w, ShortVector2(c, c));
                w.WriteInt32(20000);
                w.WriteInt32(20000);
            } else {
                w.WriteReference(cellsList);
            }
        }
        w.WriteInt32(steps);
        w.WriteInt32(steps);
        std::vector<std::uint8_t> bytes = w.Finish();
        Graph g;
        std::string error;
        // Parsing has to succeed, since the records are well formed. The refusal comes from the
        // building stage, where shared lists would be multiplied.
        ASSERT_TRUE(ReadGraph(bytes, g, error)) << error;
        NrbfBuilder builder(g);
        EXPECT_THROW(BuildHistorySteps(builder, builder.Root()), BuildError);
    }
    // A saved work whose identifier would name a file outside the saves folder.
    {
        SavedWorkData work;
        std::vector<std::uint8_t> bytes = Encode<ISavedWorkData>(work);
        std::string text(bytes.begin(), bytes.end());
        std::size_t at = text.find(work.Id());
        std::string evil = "../../../../../../../tmp/evil-000000000";
        ASSERT_EQ(evil.size(), 39u);
        // Cut from 39 to 36 characters, the length of a real identifier. The stored string length
        // stays right and the record is refused for its text, not for a broken stream.
        evil.resize(36);
        std::copy(evil.begin(), evil.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        EXPECT_FALSE(Serializer::FromBytes<ISavedWorkData>(bytes));
    }
    // A record whose members have the wrong types.
    {
        testutil::RawStream s;
        s.Header().Library();
        // Both members are declared as strings, so Completed arrives as the text "true" where a
        // saved work needs a boolean.
        s.U8(5).I32(1).Str("SavedWorkData").I32(2).Str("Id").Str("Completed").U8(1).U8(1).I32(2);
        s.U8(6).I32(2).Str("abc").U8(6).I32(3).Str("true");
        s.End();
        fails(s.b, "wrong member types");
    }
}

}  // namespace
