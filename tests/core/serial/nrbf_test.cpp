// The record-level reader and writer of the binary object-graph format.

#include <random>

#include <gtest/gtest.h>

#include "src/core/serial/NrbfBuilder.h"
#include "src/core/serial/NrbfLists.h"
#include "src/core/serial/NrbfReader.h"
#include "src/core/serial/NrbfWriter.h"
#include "tests/core/serial/nrbf_test_util.h"

namespace {

using namespace tesselka::nrbf;
using testutil::RawStream;

// A missing id records a test failure but still returns a reference, to a static empty object, so
// the caller can go on without dereferencing null. The other results point into the graph and live
// only as long as it does.
const Object& Obj(const Graph& g, std::int32_t id) {
    const Object* o = g.Find(id);
    EXPECT_NE(o, nullptr) << "object " << id;
    static const Object none;
    return o ? *o : none;
}

// One stream that uses every record type a reader must accept.
std::vector<std::uint8_t> EveryRecordStream() {
    RawStream s;
    // The library record has to come before the class that names id 2.
    s.Header(1).Library(2, "Lib");
    // Root: ClassWithMembersAndTypes "Root" with members of every kind.
    s.U8(5).I32(1).Str("Root").I32(12);
    for (const char* n : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}) s.Str(n);
    // a Int32, b String, c Object, d SystemClass, e Class, f Object, g ObjectArray,
    // h StringArray, i PrimitiveArray(Int32), j Object, k Object, l Primitive Char
    for (int t : {0, 1, 2, 3, 4, 2, 5, 6, 7, 2, 2, 0}) s.U8(t);
    // After the twelve type bytes comes extra information, in member order, only for the types
    // that need it: 0 and 7 add a primitive type, 3 a class name, 4 a class name and a library id.
    // Members b, c, f, g, h, j and k therefore add nothing here.
    s.U8(8);                      // a: Int32
    s.Str("System.Sys");          // d
    s.Str("Other").I32(2);        // e
    s.U8(8);                      // i: Int32
    s.U8(3);                      // l: Char
    s.I32(2);                     // library
    s.I32(-7);                                               // a
    s.U8(6).I32(3).Str("text");                              // b: BinaryObjectString
    s.U8(8).U8(6).F64(2.5);                                  // c: MemberPrimitiveTyped Double
    s.U8(2).I32(4).Str("System.Sys").I32(1).Str("x");        // d: SystemClassWithMembers, untyped member
    s.U8(8).U8(8).I32(42);                                   //    x: MemberPrimitiveTyped Int32
    s.U8(3).I32(5).Str("Other").I32(1).Str("y").I32(2);      // e: ClassWithMembers
    s.U8(10);                                                //    y: null
    // Object 20 is written only after the whole root record, so the reader can't resolve this id
    // on sight and has to settle references later.
    s.U8(9).I32(20);                                         // f: forward reference
    // The six slots are filled by five values: a string, a run of two nulls, two objects and a
    // single null.
    s.U8(16).I32(6).I32(6);                                  // g: ArraySingleObject of 6
    s.U8(6).I32(7).Str("s");                                 //    [0] string
    s.U8(13).U8(2);                                          //    [1..2] ObjectNullMultiple256
    // Object 8 borrows the layout of object 5, whose one member has no declared type, so a
    // complete value record has to follow for y.
    s.U8(1).I32(8).I32(5);                                   //    [3] ClassWithId of "Other"
    s.U8(9).I32(7);                                          //        y: reference to "s"
    // The library record takes up no array slot; the slot belongs to the class record after it.
    s.U8(12).I32(9).Str("Lib2");                             //    a library record before a value
    s.U8(4).I32(10).Str("System.Flag").I32(1).Str("f").U8(0).U8(1);  // [4] SystemClassWithMembersAndTypes
    s.U8(1);                                                 //        f: true
    s.U8(10);                                                //    [5] null
    s.U8(17).I32(11).I32(4);                                 // h: ArraySingleString of 4
    s.U8(9).I32(7);                                          //    [0] reference
    s.U8(14).I32(2);                                         //    [1..2] ObjectNullMultiple
    s.U8(6).I32(12).Str("t");                                //    [3]
    s.U8(15).I32(13).I32(3).U8(8).I32(1).I32(2).I32(3);      // i: ArraySinglePrimitive Int32
    // The fields are array type 2, rank 2, the lengths 2 and 2, then element type 0 with primitive
    // type 7. The four values follow as bare 2-byte numbers.
    s.U8(7).I32(14).U8(2).I32(2).I32(2).I32(2).U8(0).U8(7);  // j: BinaryArray rectangular 2x2 of Int16
    s.I16(1).I16(2).I16(3).I16(4);
    // Array type 4 has a lower bound for each dimension after the lengths: here length 2 and lower
    // bound 5. Element type 7 with primitive type 2 makes each element a byte array or null.
    s.U8(7).I32(15).U8(4).I32(1).I32(2).I32(5).U8(7).U8(2);  // k: jagged with offset, of byte arrays
    s.U8(15).I32(16).I32(2).U8(2).U8(0xAA).U8(0xBB);         //    [0] ArraySinglePrimitive Byte
    s.U8(10);                                                //    [1] null
    // A Char has no length prefix; its first byte tells how many bytes belong to it. C3 A9 decodes
    // to (3 << 6) + 0x29 = 0xE9, the value the reader test expects.
    s.U8(0xC3).U8(0xA9);                                     // l: 'é' as UTF-8
    s.U8(6).I32(20).Str("forward");                          // the object f referred to
    s.End();
    return s.b;
}

TEST(NrbfReader, ReadsEveryRecordTypeOfTheFormat) {
    std::vector<std::uint8_t> bytes = EveryRecordStream();
    bytes.push_back(0x99);  // bytes after the end record are not read
    Graph g;
    std::string error;
    ASSERT_TRUE(ReadGraph(bytes, g, error)) << error;
    EXPECT_EQ(g.streamBytes, bytes.size() - 1);
    EXPECT_EQ(g.rootId, 1);

    const Object& root = Obj(g, 1);
    ASSERT_EQ(root.kind, Object::Kind::Class);
    EXPECT_EQ(g.ClassOf(root).name, "Root");
    EXPECT_EQ(g.ClassOf(root).library, "Lib");
    auto m = g.Members(root);
    ASSERT_EQ(m.size(), 12u);
    EXPECT_EQ(m[0].i, -7);
    EXPECT_EQ(g.StringOf(Obj(g, m[1].ref)), "text");
    EXPECT_EQ(m[2].type, PrimitiveType::Double);
    EXPECT_EQ(m[2].d, 2.5);
    // An object written inline is stored like any other: the member holds a reference to its id,
    // and the object is looked up through the graph.
    EXPECT_EQ(g.Members(Obj(g, m[3].ref))[0].i, 42);
    EXPECT_EQ(g.ClassOf(Obj(g, 5)).library, "Lib");
    EXPECT_TRUE(g.Members(Obj(g, 5))[0].IsNull());
    EXPECT_EQ(g.StringOf(Obj(g, m[5].ref)), "forward");

    const ArrayData& objects = g.ArrayOf(Obj(g, 6));
    EXPECT_EQ(objects.elementCount, 6u);
    // This has to be an ASSERT, since the next lines index into the elements.
    ASSERT_EQ(objects.elements.size(), 5u);  // the two nulls are one run
    EXPECT_EQ(objects.elements[1].kind, Value::Kind::NullRun);
    EXPECT_EQ(objects.elements[1].run, 2u);
    // Object 8 had only a class id in the stream, so its name must come from the description that
    // object 5 gave.
    EXPECT_EQ(g.ClassOf(Obj(g, 8)).name, "Other");
    EXPECT_EQ(g.Members(Obj(g, 8))[0].ref, 7);
    EXPECT_EQ(g.Members(Obj(g, 10))[0].i, 1);

    EXPECT_EQ(g.ArrayOf(Obj(g, 11)).elementCount, 4u);
    const ArrayData& ints = g.ArrayOf(Obj(g, 13));
    // Primitive arrays stay as raw little-endian bytes: three Int32 values make 12 bytes, and byte
    // 8 is the low byte of the third value, 3.
    ASSERT_EQ(ints.primitiveBytes.size(), 12u);
    EXPECT_EQ(ints.primitiveBytes[8], 3);
    const ArrayData& rect = g.ArrayOf(Obj(g, 14));
    EXPECT_EQ(rect.arrayType, BinaryArrayType::Rectangular);
    EXPECT_EQ(rect.primitiveBytes.size(), 8u);
    const ArrayData& jagged = g.ArrayOf(Obj(g, 15));
    EXPECT_EQ(jagged.arrayType, BinaryArrayType::JaggedOffset);
    ASSERT_EQ(jagged.elements.size(), 2u);
    EXPECT_EQ(g.ArrayOf(Obj(g, 16)).primitiveBytes, (std::vector<std::uint8_t>{0xAA, 0xBB}));
    EXPECT_EQ(m[11].i, 0xE9);
}

// What ReadGraph promises for any input: either a graph that ends with the
// end record within the bytes and whose references all name its objects, or
// false with a message and nothing left in the graph. Answers whether it read.
bool ReadsConsistentlyOrFailsCleanly(std::span<const std::uint8_t> bytes, const std::string& what) {
    Graph g;
    // The preset text shows whether ReadGraph really wrote a message of its own or just left the
    // caller's string alone.
    std::string error = "stale";
    if (!ReadGraph(bytes, g, error)) {
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_NE(error, "stale") << what;
        EXPECT_TRUE(g.objects.empty() && g.values.empty() && g.arrays.empty() && g.classes.empty() && g.strings.empty()) << what;
        // The lookup by id must be emptied along with the stores, or it would still lead to
        // objects that are gone.
        EXPECT_EQ(g.Find(1), nullptr) << what;
        return false;
    }
    // The header is one type byte and four 4-byte integers, 17 bytes, and the end record is one
    // more.
    EXPECT_GE(g.streamBytes, 18u) << what;  // a header and an end record at least
    EXPECT_LE(g.streamBytes, bytes.size()) << what;
    // A failed EXPECT doesn't stop the function, so the range is tested again before it is used as
    // an index.
    if (g.streamBytes > 0 && g.streamBytes <= bytes.size()) {
        EXPECT_EQ(bytes[g.streamBytes - 1], 11) << what;
    }
    // A root id of 0 stands for a stream without a root object, which the random test produces on
    // purpose.
    if (g.rootId != 0) {
        EXPECT_NE(g.Find(g.rootId), nullptr) << what;
    }
    auto resolves = [&](const Value& v) { return v.kind != Value::Kind::Reference || g.Find(v.ref) != nullptr; };
    for (const Value& v : g.values) EXPECT_TRUE(resolves(v)) << what;
    for (const ArrayData& a : g.arrays)
        for (const Value& v : a.elements) EXPECT_TRUE(resolves(v)) << what;
    for (const Object& o : g.objects) {
        // Comparing addresses, not just ids, shows that the lookup leads back to this very entry,
        // which two objects with the same id could not both satisfy.
        EXPECT_EQ(g.Find(o.id), &o) << what;
        if (o.kind == Object::Kind::Class) {
            EXPECT_LT(o.data, g.classes.size()) << what;
            // The first operand is widened before the addition, so the sum is worked out in
            // size_t.
            EXPECT_LE(std::size_t{o.firstValue} + o.valueCount, g.values.size()) << what;
        }
    }
    return true;
}

TEST(NrbfReader, EveryTruncationAndEveryFlippedByteFailsCleanlyOrReads) {
    const std::vector<std::uint8_t> bytes = EveryRecordStream();
    // The end record is the last byte of the stream, so every shorter prefix lacks it and has to
    // fail, including the empty one.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(ReadsConsistentlyOrFailsCleanly(std::span(bytes.data(), n), "prefix " + std::to_string(n)));
    int read = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The three masks invert the whole byte, its top bit or its lowest bit. The top bit turns
        // a length byte into one that continues, or changes the sign of an integer; the lowest bit
        // turns record type 6 into 7.
        for (std::uint8_t flip : {0xFF, 0x80, 0x01}) {
            std::vector<std::uint8_t> broken = bytes;
            broken[i] ^= flip;
            read += ReadsConsistentlyOrFailsCleanly(broken, "byte " + std::to_string(i) + " ^ " + std::to_string(flip));
        }
    }
    EXPECT_GT(read, 0);  // flips inside values leave a stream that reads
}

TEST(NrbfReader, RandomGarbageReadsConsistentlyOrFailsWithAMessage) {
    // The fixed seed gives the same streams on each run, so a round number in a failure message is
    // enough to reproduce it.
    std::mt19937 rng(1234);
    int read = 0;
    for (int round = 0; round < 3000; ++round) {
        RawStream s;
        // Past the header half of the time, an empty root now and then so
        // that some garbage is a whole stream.
        if (round % 2) s.Header(round % 4 == 1 ? 0 : 1);
        // The length runs from 0 to 63, so some rounds have a header and nothing else, or no bytes
        // at all.
        int n = static_cast<int>(rng() % 64);
        // Two rounds in three draw bytes below 24, where the record types lie, so that the reader
        // gets past the first byte more often; the others use the full byte range.
        for (int i = 0; i < n; ++i) s.U8(static_cast<int>(rng() % (round % 3 ? 24 : 256)));
        read += ReadsConsistentlyOrFailsCleanly(s.b, "round " + std::to_string(round));
    }
    // Both bounds matter: without a success the consistency checks would never run, and without a
    // failure the error path would not.
    EXPECT_GT(read, 0);
    EXPECT_LT(read, 3000);
}

// One malformed stream, with a label that identifies it in failure messages.
struct Hostile {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

// Apart from the cases about the header itself, each stream starts with a valid header, so that
// the failure comes from the record under test.
std::vector<Hostile> HostileStreams() {
    std::vector<Hostile> cases;
    // The chained calls return a reference to a temporary, so the stream is taken by value, copied
    // while that temporary still exists, and its bytes are then moved into the case.
    auto add = [&](const char* name, RawStream s) { cases.push_back({name, std::move(s.b)}); };
    add("empty", RawStream());
    add("no header", RawStream().Library().End());
    add("wrong version", RawStream().U8(0).I32(1).I32(-1).I32(2).I32(0).End());
    add("no end record", RawStream().Header().Library().IntClass(1, "A", 1));
    add("huge member count", RawStream().Header().U8(5).I32(1).Str("A").I32(0x7FFFFFFF).End());
    add("negative member count", RawStream().Header().U8(5).I32(1).Str("A").I32(-1).End());
    // Four bytes of seven one-bits and a final 7 give 0x0FFFFFFF + 0x70000000 = 0x7FFFFFFF, the
    // largest positive 32-bit length, with almost no data behind it.
    add("huge string length", RawStream().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).End());
    // The encoded value is 0, so it is the number of length bytes that has to be refused, not the
    // size.
    add("string length of six bytes", RawStream().Header().U8(6).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0).End());
    // The final 0x0F also sets bit 31, giving 0xFFFFFFFF, which would be negative as a signed
    // length.
    add("string length above 2^31", RawStream().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x0F).End());
    add("huge primitive array", RawStream().Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(2).End());
    add("negative array length", RawStream().Header().U8(15).I32(1).I32(-5).U8(2).End());
    add("null run past the array end", RawStream().Header().U8(16).I32(1).I32(3).U8(13).U8(4).End());
    // The run of three would fill the array by itself, so only the empty run before it can make
    // the stream fail.
    add("zero null run", RawStream().Header().U8(16).I32(1).I32(3).U8(13).U8(0).U8(13).U8(3).End());
    add("null run in a class", RawStream().Header().U8(2).I32(1).Str("A").I32(1).Str("x").U8(13).U8(1).End());
    add("array rank 0", RawStream().Header().U8(7).I32(1).U8(2).I32(0).U8(0).U8(2).End());
    add("array rank 1000", RawStream().Header().U8(7).I32(1).U8(2).I32(1000).End());
    // The product is 2^48, which is 0 when cut to 32 bits; a count kept in 32 bits would take this
    // for an empty array and accept it.
    add("array lengths overflow", RawStream().Header().U8(7).I32(1).U8(2).I32(3).I32(0x10000).I32(0x10000).I32(0x10000).U8(0).U8(2).End());
    // The data for a 1 by 1 array is complete, so the fault is only that array type 0 comes with
    // rank 2.
    add("single array of rank 2", RawStream().Header().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).U8(0).U8(2).U8(1).End());
    add("invalid primitive type", RawStream().Header().U8(15).I32(1).I32(1).U8(4).U8(0).End());
    add("string as primitive type", RawStream().Header().U8(8).U8(18).Str("x").End());
    add("invalid member type", RawStream().Header().Library().U8(5).I32(1).Str("A").I32(1).Str("x").U8(9).I32(2).End());
    add("duplicate object id", RawStream().Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End());
    add("object id 0", RawStream().Header().U8(6).I32(0).Str("a").End());
    add("duplicate library id", RawStream().Header().Library(2).Library(2).End());
    add("unknown library id", RawStream().Header().IntClass(1, "A", 1).End());
    add("reference to a missing object", RawStream().Header().U8(16).I32(1).I32(1).U8(9).I32(77).End());
    add("missing root", RawStream().Header(5).U8(6).I32(1).Str("a").End());
    add("class id of nothing", RawStream().Header().U8(1).I32(1).I32(9).End());
    // Object 2 exists but has no class description, so finding the id is not enough.
    add("class id of a string", RawStream().Header().U8(6).I32(2).Str("a").U8(1).I32(1).I32(2).End());
    add("unknown record type", RawStream().Header().U8(0x42).End());
    add("method call", RawStream().Header().U8(21).I32(0).End());
    add("method return", RawStream().Header().U8(22).I32(0).End());
    add("reference at the top", RawStream().Header().U8(9).I32(1).End());
    // The low 62 bits of a date are its tick count, and here they are all ones, beyond the last
    // tick of year 9999.
    add("date out of range", RawStream().Header().U8(8).U8(13).I64(0x3FFFFFFFFFFFFFFFLL).End());
    // C3 announces a two-byte character, but 0x41 is not a continuation byte.
    add("broken character", RawStream().Header().U8(8).U8(3).U8(0xC3).U8(0x41).End());
    add("second header", RawStream().Header().Header().End());
    return cases;
}

TEST(NrbfReader, HostileStreamsFailWithAMessage) {
    for (const Hostile& c : HostileStreams()) {
        Graph g;
        std::string error;
        EXPECT_FALSE(ReadGraph(c.bytes, g, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_TRUE(g.objects.empty()) << c.name;
    }
}

TEST(NrbfReader, AHugeArrayOfNullsIsOneRunNotAnAllocation) {
    Graph g;
    std::string error;
    // One record covers all 2^31 - 1 slots, so this stream is valid, unlike the huge primitive
    // array above, whose elements would each need bytes of their own.
    ASSERT_TRUE(ReadGraph(RawStream().Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End().b, g, error)) << error;
    const ArrayData& a = g.ArrayOf(Obj(g, 1));
    EXPECT_EQ(a.elementCount, 0x7FFFFFFFu);
    ASSERT_EQ(a.elements.size(), 1u);
    EXPECT_EQ(a.elements[0].run, 0x7FFFFFFFu);
}

TEST(NrbfReader, DeepNestingIsReadWithoutRecursion) {
    // 200,000 objects each holding the next inline: a recursive reader would
    // overflow its stack.
    const int depth = 200000;
    RawStream s;
    s.Header().Library();
    s.U8(5).I32(1).Str("Node").I32(1).Str("next").U8(2).I32(2);
    // Each record is the value of the previous object's only member, so no object is complete
    // until the innermost one is.
    for (int id = 2; id <= depth; ++id) s.U8(1).I32(id).I32(1);
    // This null fills the member of the last object and thereby completes the whole chain.
    s.U8(10);
    s.End();
    Graph g;
    std::string error;
    ASSERT_TRUE(ReadGraph(s.b, g, error)) << error;
    EXPECT_EQ(g.objects.size(), static_cast<std::size_t>(depth));
    EXPECT_EQ(g.Members(Obj(g, depth - 1))[0].ref, depth);
}

TEST(NrbfReader, CyclesOfReferencesAreAGraphNotALoop) {
    RawStream s;
    s.Header().Library();
    s.U8(5).I32(1).Str("A").I32(2).Str("self").Str("other").U8(2).U8(2).I32(2);
    // The object refers to its own id while its members are still being read, so the id must count
    // as present by the time references are checked.
    s.U8(9).I32(1);  // refers to itself
    s.U8(1).I32(3).I32(1).U8(9).I32(1).U8(9).I32(3);  // refers to the root and itself
    s.End();
    Graph g;
    std::string error;
    ASSERT_TRUE(ReadGraph(s.b, g, error)) << error;
    EXPECT_EQ(g.Members(Obj(g, 3))[0].ref, 1);
}

TEST(NrbfReader, UntypedClassRecordsOfOurClassesUseTheirKnownMemberTypes) {
    // ClassWithMembers for a known class: the reader knows X and Y are Int16.
    RawStream s;
    s.Header().Library();
    // The values are the bare bytes 0C 00 DE FF. A reader that expected value records here would
    // take the first byte, 12, for a library record.
    s.U8(3).I32(1).Str("ShortVector2").I32(2).Str("X").Str("Y").I32(2).I16(12).I16(-34);
    s.End();
    Graph g;
    std::string error;
    ASSERT_TRUE(ReadGraph(s.b, g, error)) << error;
    auto m = g.Members(Obj(g, 1));
    EXPECT_EQ(m[0].type, PrimitiveType::Int16);
    EXPECT_EQ(m[0].i, 12);
    EXPECT_EQ(m[1].i, -34);
}

TEST(NrbfWriter, WritesClassesOnceThenByIdAndRepeatedStringsAsReferences) {
    // Neither member is primitive, so each value is a record of its own: a string, an object or a
    // null.
    ClassLayout layout{"Pair", false, {{"a", BinaryType::String, PrimitiveType::None, {}}, {"b", BinaryType::Object, PrimitiveType::None, {}}}};
    NrbfWriter w;
    std::int32_t root = w.BeginClass(layout);
    w.WriteString(std::string_view("same"));
    // The writer is at member b of the outer object, so the new object becomes its value. No call
    // closes an object; it is complete once all its members are written.
    std::int32_t inner = w.BeginClass(layout);
    w.WriteString(std::string_view("same"));
    w.WriteNull();
    std::vector<std::uint8_t> bytes = w.Finish();
    EXPECT_EQ(root, 1);

    Graph g;
    std::string error;
    ASSERT_TRUE(ReadGraph(bytes, g, error)) << error;
    const Object& outer = Obj(g, 1);
    const Object& nested = Obj(g, inner);
    // The data field of a class object is an index into the graph's class descriptions, so equal
    // values mean a shared entry.
    EXPECT_EQ(outer.data, nested.data);  // one class description, shared
    EXPECT_EQ(g.classes.size(), 1u);
    EXPECT_EQ(g.Members(outer)[0].ref, g.Members(nested)[0].ref);  // the string is written once
    EXPECT_EQ(g.strings.size(), 1u);
    // The second object of the class is a ClassWithId record.
    std::size_t classWithId = 0;
    // The scan looks for type byte 1, then the low bytes of the object id and of class id 1. A
    // match could also arise by chance in other data, hence the check for at least one.
    for (std::size_t i = 0; i + 9 <= bytes.size(); ++i)
        if (bytes[i] == 1 && bytes[i + 1] == static_cast<std::uint8_t>(inner) && bytes[i + 5] == 1) ++classWithId;
    EXPECT_GE(classWithId, 1u);
}

TEST(NrbfWriter, NullRunsUseTheShortestRecords) {
    NrbfWriter w;
    // The length must equal the sum of the runs below, 501, for the array to be complete.
    w.BeginClassArray("X", true, 1 + 200 + 300);
    w.WriteNulls(1);
    // 200 still fits the one-byte count of the short run record; 300 below needs the form with a
    // 4-byte count.
    w.WriteNulls(200);
    w.WriteNulls(300);
    std::vector<std::uint8_t> bytes = w.Finish();
    Graph g;
    std::string error;
    ASSERT_TRUE(ReadGraph(bytes, g, error)) << error;
    const ArrayData& a = g.ArrayOf(Obj(g, 1));
    // Neighbouring runs are not merged: each call comes back as its own element, the single null
    // as a plain Null without a run.
    ASSERT_EQ(a.elements.size(), 3u);
    EXPECT_EQ(a.elements[0].kind, Value::Kind::Null);
    EXPECT_EQ(a.elements[1].run, 200u);
    EXPECT_EQ(a.elements[2].run, 300u);
}

MemberLayout Member(std::string name, BinaryType type, PrimitiveType primitive = PrimitiveType::None) {
    return MemberLayout{std::move(name), type, primitive, {}};
}

std::vector<std::uint8_t> BytesOf(const Graph& g, const Value& v) {
    const Object* o = v.kind == Value::Kind::Reference ? g.Find(v.ref) : nullptr;
    // The marker byte equals none of the contents the tests expect, so a value that is no array
    // shows up as a failed comparison.
    if (!o || o->kind != Object::Kind::Array) return {0xEE};
    return g.ArrayOf(*o).primitiveBytes;
}

TEST(NrbfWriter, ArraysAreReferencesWhoseRecordsFollowTheTopLevelRecordInReferenceOrder) {
    static const ClassLayout leaf{"Leaf", false, {Member("data", BinaryType::PrimitiveArray, PrimitiveType::Byte), Member("name", BinaryType::String)}};
    static const ClassLayout tree{"Tree", false,
                                  {Member("bytes", BinaryType::PrimitiveArray, PrimitiveType::Byte), Member("leaves", BinaryType::Object),
                                   Member("count", BinaryType::Primitive, PrimitiveType::Int32),
                                   Member("more", BinaryType::PrimitiveArray, PrimitiveType::Byte)}};
    NrbfWriter w;
    w.BeginClass(tree);
    w.WriteByteArray(std::vector<std::uint8_t>{1, 2});
    // The next two objects fill this array; after the second one is complete, writing goes on with
    // the tree's count member.
    w.BeginClassArray("Leaf", false, 2);
    for (std::uint8_t b : {3, 4}) {
        w.BeginClass(leaf);
        w.WriteByteArray(std::vector<std::uint8_t>{b});
        w.WriteString(std::string_view("x"));
    }
    w.WriteInt32(77);
    w.WriteByteArray(std::vector<std::uint8_t>{5});
    const std::vector<std::uint8_t> bytes = w.Finish();

    const testutil::GrammarReport report = testutil::CheckGrammar(bytes);
    EXPECT_EQ(report.error, "");
    EXPECT_EQ(report.inlineArrays, 0);
    // The tree, then its three arrays in member order, then the leaves' arrays.
    EXPECT_EQ(report.topLevel, (std::vector<int>{5, 15, 7, 15, 15, 15}));
    // Each array is referred to once before its record. The queue runs breadth first: bytes,
    // leaves and more from the tree, then the two data arrays, which turn up only inside the
    // leaves.
    EXPECT_EQ(report.forwardIds, report.topLevelArrayIds);
    EXPECT_EQ(report.forwardToNonArrays, 0);

    Graph g;
    std::string error;
    ASSERT_TRUE(ReadGraph(bytes, g, error)) << error;
    auto m = g.Members(Obj(g, 1));
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(BytesOf(g, m[0]), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(m[2].i, 77);  // the member after an array reference is the next value in the record
    EXPECT_EQ(BytesOf(g, m[3]), std::vector<std::uint8_t>{5});
    const ArrayData& leaves = g.ArrayOf(Obj(g, m[1].ref));
    ASSERT_EQ(leaves.elements.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        auto lm = g.Members(Obj(g, leaves.elements[i].ref));
        EXPECT_EQ(BytesOf(g, lm[0]), std::vector<std::uint8_t>{static_cast<std::uint8_t>(3 + i)});
        EXPECT_EQ(g.StringOf(Obj(g, lm[1].ref)), "x");
    }
}

TEST(NrbfWriter, ClassesStringsAndLibrariesAreReferredToOnlyWhenWrittenEarlierInTheStream) {
    // Own is first described inside a held-back array, with the library
    // record and a string; then it is used again in the root record, which
    // comes before that array in the stream.
    static const ClassLayout own{"Own", false, {Member("s", BinaryType::String)}};
    static const ClassLayout outer{"System.Outer", true,
                                   {Member("items", BinaryType::Object), Member("again", BinaryType::Object), Member("text", BinaryType::String)}};
    NrbfWriter w;
    // Call order and stream order differ here: the array's contents are written first but held
    // back, so the root's second and third members come earlier in the stream.
    w.BeginClass(outer);
    w.BeginClassArray("Own", false, 1);
    w.BeginClass(own);
    w.WriteString(std::string_view("shared"));
    // This object precedes the array in the stream, so its record has to hold the full class
    // description and follow the library record, although the class was used in an earlier call.
    w.BeginClass(own);
    w.WriteString(std::string_view("shared"));
    w.WriteString(std::string_view("shared"));
    const std::vector<std::uint8_t> bytes = w.Finish();

    const testutil::GrammarReport report = testutil::CheckGrammar(bytes);
    EXPECT_EQ(report.error, "");
    // The strings and objects must each appear before anything refers to them; only arrays may be
    // referred to ahead of their record.
    EXPECT_EQ(report.forwardToNonArrays, 0);
    EXPECT_EQ(report.forwardIds, report.topLevelArrayIds);

    Graph g;
    std::string error;
    ASSERT_TRUE(ReadGraph(bytes, g, error)) << error;
    auto m = g.Members(Obj(g, 1));
    ASSERT_EQ(m.size(), 3u);
    const Object& again = Obj(g, m[1].ref);
    EXPECT_EQ(g.ClassOf(again).name, "Own");
    EXPECT_EQ(g.ClassOf(again).library, kOwnLibrary);
    EXPECT_EQ(g.StringOf(Obj(g, g.Members(again)[0].ref)), "shared");
    EXPECT_EQ(g.Members(again)[0].ref, m[2].ref);  // the later use refers back to it
    const ArrayData& items = g.ArrayOf(Obj(g, m[0].ref));
    ASSERT_EQ(items.elements.size(), 1u);
    EXPECT_EQ(g.StringOf(Obj(g, g.Members(Obj(g, items.elements[0].ref))[0].ref)), "shared");
}

TEST(NrbfBuilder, AByteArrayIsMovedOutOfTheGraphUnlessSharedAndIsNotHandedOutTwice) {
    const std::vector<std::uint8_t> payload{9, 8, 7};
    // One array that one member refers to, one that two members refer to.
    RawStream s;
    s.Header().Library();
    s.U8(5).I32(1).Str("R").I32(3).Str("a").Str("b").Str("c").U8(7).U8(7).U8(7).U8(2).U8(2).U8(2).I32(2);
    // Array 3 is written inline as the value of a, which counts as its one reference; b and c both
    // name array 4, which follows after the root.
    s.U8(15).I32(3).I32(3).U8(2).Raw(payload.data(), 3);
    s.U8(9).I32(4);
    s.U8(9).I32(4);
    s.U8(15).I32(4).I32(1).U8(2).U8(6);
    s.End();
    Graph g;
    std::string error;
    ASSERT_TRUE(ReadGraph(s.b, g, error)) << error;
    EXPECT_EQ(g.ArrayOf(Obj(g, 3)).references, 1u);
    EXPECT_EQ(g.ArrayOf(Obj(g, 4)).references, 2u);

    NrbfBuilder builder(g);
    auto m = g.Members(Obj(g, 1));
    // The three values are copied out first, so the calls below don't depend on what the builder
    // does to the graph.
    const Value a = m[0], b = m[1], c = m[2];
    EXPECT_EQ(builder.ByteArray(a), payload);
    EXPECT_TRUE(g.ArrayOf(Obj(g, 3)).primitiveBytes.empty());  // moved, not copied
    EXPECT_THROW(builder.ByteArray(a), BuildError);            // never an empty array in its place
    // With two references the first request must leave the bytes in place, or c would find them
    // gone.
    EXPECT_EQ(builder.ByteArray(b), std::vector<std::uint8_t>{6});
    EXPECT_EQ(builder.ByteArray(c), std::vector<std::uint8_t>{6});
}

TEST(NrbfLists, DictionaryHashSizeIsTheSmallestPrimeNotBelowTheCount) {
    // A count of 0 gives size 0, and 1 and 2 both give 3, so 2 is not used as a size. A prime
    // count is kept, as with 97, while 120 goes up to 127 because 121 is 11 times 11.
    const std::pair<std::size_t, std::int32_t> cases[] = {{0, 0}, {1, 3}, {2, 3}, {3, 3}, {4, 5}, {8, 11}, {9, 11},
                                                          {24, 29}, {25, 29}, {97, 97}, {120, 127}, {1000, 1009}};
    for (const auto& [count, prime] : cases) EXPECT_EQ(DictionaryHashSize(count), prime) << count;
}

}  // namespace
