/*
 * Parses a binary object stream into a flat Graph in a single forward pass. ReadGraph creates a
 * Reader, whose Cursor checks bounds before it hands out bytes. Objects, member values and arrays
 * go into separate tables of the graph that refer to one another by index. Instead of recursing,
 * the Reader keeps a stack of Frames for the classes and arrays still waiting for values. The
 * header comes first, then records until the end record, and the references last, since one may
 * name an object that comes later. A failure unwinds as an exception to ReadGraph, which empties
 * the graph.
 */
#include "src/core/serial/NrbfReader.h"

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <unordered_map>

#include "src/core/serial/NrbfLayouts.h"

namespace tesselka::nrbf {
namespace {

// Carries the text of a format error up to ReadGraph, which catches it and returns the text
// through its error argument.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& message) { throw ReadError(message); }

// Largest tick count of a date (the last tick of the year 9999).
constexpr std::int64_t kMaxTicks = 3155378975999999999LL;
// Bounds how many lengths and lower bounds ReadBinaryArray reads for one array.
constexpr int kMaxRank = 32;
// Far more objects than any stream of ours holds; bounds the memory a
// hostile stream of tiny records can make us spend.
constexpr std::size_t kMaxObjects = 16u * 1024 * 1024;

// A read position in the caller's bytes, which must outlive it. The methods that move m_p call
// Need first, directly or through one another, so m_p stays between m_begin and m_end and Left
// cannot wrap below zero.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : m_begin(bytes.data()), m_p(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    std::size_t Left() const { return static_cast<std::size_t>(m_end - m_p); }
    std::size_t Offset() const { return static_cast<std::size_t>(m_p - m_begin); }

    void Need(std::size_t n) const {
        // Comparing sizes, rather than computing m_p + n first, avoids forming a pointer past the
        // buffer when n is huge.
        if (Left() < n) Fail("truncated stream at offset " + std::to_string(Offset()));
    }
    std::uint8_t U8() {
        Need(1);
        return *m_p++;
    }
    template <class T>
    T Raw() {
        Need(sizeof(T));
        T value;
        // The value may start at any offset, so it is copied out: reading it through a cast
        // pointer could break alignment rules. T's byte order in memory must be that of the
        // stream.
        std::memcpy(&value, m_p, sizeof(T));
        m_p += sizeof(T);
        return value;
    }
    std::int32_t I32() { return Raw<std::int32_t>(); }
    // The pointer returned leads into the caller's bytes and is not a copy, so callers copy what
    // they keep.
    const std::uint8_t* Take(std::size_t n) {
        Need(n);
        const std::uint8_t* at = m_p;
        m_p += n;
        return at;
    }

    // A length-prefixed string: 7-bit encoded length (at most 5 bytes, at
    // most 2^31 - 1), then that many bytes of UTF-8.
    std::string String() {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            if (i == 5) Fail("string length too long at offset " + std::to_string(Offset()));
            std::uint8_t b = U8();
            // The fifth byte lands at bit 28, so only its low three bits fit in a 31-bit length.
            // The mask also covers its continuation bit, which rules out a sixth byte.
            if (i == 4 && (b & 0xF8) != 0) Fail("string length out of range at offset " + std::to_string(Offset()));
            // Low groups come first: the bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        // Take checks the length against the bytes left before the string is allocated, so a huge
        // length in a short stream costs no memory.
        const std::uint8_t* at = Take(length);
        return std::string(reinterpret_cast<const char*>(at), length);
    }

    // One UTF-8 encoded character.
    std::uint32_t Char() {
        std::uint8_t lead = U8();
        int extra;
        std::uint32_t cp;
        if (lead < 0x80) return lead;
        // The lead byte tells how many bytes follow and gives the top bits of the code point. For
        // E2 82 AC, extra is 2 and cp starts as 2, then becomes 0x82 and finally 0x20AC.
        if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
        else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
        else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
        else Fail("invalid character at offset " + std::to_string(Offset()));
        for (int i = 0; i < extra; ++i) {
            std::uint8_t b = U8();
            if ((b & 0xC0) != 0x80) Fail("invalid character at offset " + std::to_string(Offset()));
            cp = (cp << 6) | (b & 0x3F);
        }
        // Three bits from the lead byte and six from each of three more make 21 bits, which can
        // reach 0x1FFFFF, beyond the last Unicode code point.
        if (cp > 0x10FFFF) Fail("invalid character at offset " + std::to_string(Offset()));
        return cp;
    }

private:
    const std::uint8_t* m_begin;
    const std::uint8_t* m_p;
    const std::uint8_t* m_end;
};

// A record whose slots are still being read.
struct Frame {
    // The two kinds of frame index different tables, so isArray must be looked at before this is
    // used.
    std::uint32_t object;  // index in graph.objects (class frames) or graph.arrays (array frames)
    std::uint64_t next = 0;
    std::uint64_t count = 0;
    bool isArray = false;
};

// Where a value is being read. ReadValueRecord needs it because a run of nulls can fill several
// elements of an array, but a member is exactly one slot.
enum class Slot { TopLevel, Member, Element };

// Fills the graph it is given by reference and is good for one Run. Tables grow while nested
// records are read, so code here keeps indexes across such reads and takes references again
// afterwards.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, Graph& graph) : m_in(bytes), m_graph(graph) {}

    void Run() {
        // Our streams spend some 30 bytes per object; reserving for that
        // saves the rehashing of large graphs.
        std::size_t guess = std::min<std::size_t>(m_in.Left() / 32, kMaxObjects);
        // Only a starting capacity: 3,200,000 bytes reserve room for 100,000 objects. The cap
        // matches the limit that NewObject enforces, so a large input cannot reserve more than
        // could be used.
        m_graph.objects.reserve(guess);
        ReadHeader();
        while (true) {
            if (m_stack.empty()) {
                // The end record counts only here, with no frame open. Inside an object it is an
                // unexpected record and fails, so a graph is not accepted with slots still unread.
                if (ReadTopLevel()) break;
                continue;
            }
            // The top frame gets one slot per turn. If that slot starts a nested object, the new
            // frame goes on top and is finished first, and the outer one then resumes at its next
            // slot. Deep nesting thus grows m_stack and not the call stack.
            Frame& frame = m_stack.back();
            if (frame.next >= frame.count) {
                m_stack.pop_back();
                continue;
            }
            if (frame.isArray) ReadElement(m_stack.size() - 1);
            else ReadMember(m_stack.size() - 1);
        }
        // The offset just after the end record; bytes that follow it are neither read nor refused.
        m_graph.streamBytes = m_in.Offset();
        CheckReferences();
    }

private:
    void ReadHeader() {
        // The root id and the version have fixed places after this byte, so the header must be
        // read before any other record.
        if (static_cast<RecordType>(m_in.U8()) != RecordType::SerializedStreamHeader) Fail("the stream does not start with a header record");
        m_graph.rootId = m_in.I32();
        m_in.I32();  // header id
        std::int32_t major = m_in.I32();
        std::int32_t minor = m_in.I32();
        if (major != 1 || minor != 0) Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
    }

    // True at the end record.
    bool ReadTopLevel() {
        RecordType type = static_cast<RecordType>(m_in.U8());
        switch (type) {
            case RecordType::MessageEnd: return true;
            case RecordType::BinaryLibrary: ReadLibrary(); return false;
            case RecordType::ObjectNull: return false;
            default: break;
        }
        // The value is dropped: an object at top level has no slot to be stored in and is found by
        // its id.
        Value value;
        if (!ReadObjectRecord(type, Slot::TopLevel, value)) Fail("unexpected record " + std::to_string(static_cast<int>(type)) + " outside an object");
        return false;
    }

    void ReadMember(std::size_t frameIndex) {
        Frame& frame = m_stack[frameIndex];
        const Object& object = m_graph.objects[frame.object];
        const ClassInfo& info = m_graph.classes[object.data];
        const MemberType& type = info.memberTypes[frame.next];
        // The slot is worked out and next is advanced before the value is read, because a nested
        // record may reallocate the stack, the objects, the classes and the values, leaving the
        // references above dangling.
        std::size_t slot = object.firstValue + frame.next;
        ++frame.next;
        if (type.binaryType == BinaryType::Primitive) {
            // A member declared as primitive is stored as bare bytes with no record type in front.
            // Members of other declared types begin with a record type byte, and that byte decides
            // what is read.
            m_graph.values[slot] = ReadPrimitive(type.primitive);
            return;
        }
        // The frame may move when a nested record pushes one.
        Value value = ReadValueRecord(Slot::Member);
        m_graph.values[slot] = value;
    }

    void ReadElement(std::size_t frameIndex) {
        Value value = ReadValueRecord(Slot::Element);
        // Fetched after the read, since a nested array or class may have moved both vectors. The
        // index still holds, as frames are pushed during the read but not popped.
        Frame& frame = m_stack[frameIndex];
        ArrayData& array = m_graph.arrays[frame.object];
        // A run stays one entry in elements but advances next by its length. An array of 10 stored
        // as a run of 7 and three single values has 4 entries, so positions in elements are not
        // array indexes.
        std::uint64_t take = value.kind == Value::Kind::NullRun ? value.run : 1;
        if (take > frame.count - frame.next) Fail("more null elements than the array holds");
        frame.next += take;
        array.elements.push_back(value);
    }

    Value ReadValueRecord(Slot slot) {
        while (true) {
            RecordType type = static_cast<RecordType>(m_in.U8());
            Value value;
            switch (type) {
                // A library record may stand just before the class that needs it. It fills no
                // slot, so the loop goes on to the record that does.
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                case RecordType::ObjectNull: return Value::Null();
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (slot != Slot::Element) Fail("a run of nulls outside an array");
                    // The short form has a one-byte count, the other a signed 32-bit one. Zero is
                    // refused along with negative counts, so a run always advances the array.
                    std::int64_t count = type == RecordType::ObjectNullMultiple256 ? m_in.U8() : m_in.I32();
                    if (count <= 0) Fail("a run of nulls of length " + std::to_string(count));
                    value.kind = Value::Kind::NullRun;
                    value.run = static_cast<std::uint32_t>(count);
                    return value;
                }
                case RecordType::MemberReference: {
                    // The id is not looked up yet because its object may come later;
                    // CheckReferences does that at the end.
                    std::int32_t id = m_in.I32();
                    if (id == 0) Fail("a reference to object 0");
                    return Value::Reference(id);
                }
                case RecordType::MemberPrimitiveTyped: {
                    PrimitiveType ptype = static_cast<PrimitiveType>(m_in.U8());
                    if (!IsValidPrimitive(ptype)) Fail("invalid primitive type " + std::to_string(static_cast<int>(ptype)));
                    // A primitive in a slot not declared as one brings its own type byte. It is
                    // stored in the slot directly and gets no object id.
                    return ReadPrimitive(ptype);
                }
                default:
                    // For a class or an array with records as elements, this returns while its
                    // contents are still unread; the frame it pushed gets them in later turns of
                    // Run.
                    if (ReadObjectRecord(type, slot, value)) return value;
                    Fail("unexpected record " + std::to_string(static_cast<int>(type)) + " in a value");
            }
        }
    }

    // Records that make a new object: class, string and array records. The
    // value refers to the new object. False for other record types.
    bool ReadObjectRecord(RecordType type, Slot, Value& value) {
        switch (type) {
            case RecordType::ClassWithId: value = ReadClassWithId(); return true;
            case RecordType::SystemClassWithMembers: value = ReadClass(false, false); return true;
            case RecordType::ClassWithMembers: value = ReadClass(false, true); return true;
            case RecordType::SystemClassWithMembersAndTypes: value = ReadClass(true, false); return true;
            case RecordType::ClassWithMembersAndTypes: value = ReadClass(true, true); return true;
            case RecordType::BinaryObjectString: {
                std::int32_t id = m_in.I32();
                std::uint32_t index = NewObject(id, Object::Kind::String);
                // The string's index is the table size before the push, so this line must stay
                // ahead of the next one.
                m_graph.objects[index].data = static_cast<std::uint32_t>(m_graph.strings.size());
                m_graph.strings.push_back(m_in.String());
                value = Value::Reference(id);
                return true;
            }
            case RecordType::BinaryArray: value = ReadBinaryArray(); return true;
            case RecordType::ArraySinglePrimitive: value = ReadSingleArray(type); return true;
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: value = ReadSingleArray(type); return true;
            case RecordType::MethodCall:
            case RecordType::MethodReturn: Fail("method call and return records are not accepted");
            default: return false;
        }
    }

    std::uint32_t NewObject(std::int32_t id, Object::Kind kind) {
        if (id == 0) Fail("object id 0");
        if (m_graph.objects.size() >= kMaxObjects) Fail("too many objects");
        std::uint32_t index = static_cast<std::uint32_t>(m_graph.objects.size());
        // The id is registered with the index the object is about to take, so the emplace_back
        // below must follow with no other object added in between.
        if (!m_graph.AddId(id, index)) Fail("object id " + std::to_string(id) + " used twice");
        m_graph.objects.emplace_back();
        m_graph.objects.back().id = id;
        m_graph.objects.back().kind = kind;
        return index;
    }

    // The new array's index in graph.arrays.
    std::uint32_t NewArray(std::int32_t id) {
        // An array has two indexes: its place in objects, found by id, and its place in arrays,
        // held in the object's data. Frames and callers use the second.
        std::uint32_t index = NewObject(id, Object::Kind::Array);
        std::uint32_t arrayIndex = static_cast<std::uint32_t>(m_graph.arrays.size());
        m_graph.arrays.emplace_back();
        m_graph.objects[index].data = arrayIndex;
        return arrayIndex;
    }

    void ReadLibrary() {
        std::int32_t id = m_in.I32();
        std::string name = m_in.String();
        if (!m_libraries.emplace(id, std::move(name)).second) Fail("library id " + std::to_string(id) + " used twice");
    }

    std::string LibraryName(std::int32_t id) {
        auto it = m_libraries.find(id);
        // Names are looked up while a class is read, so a library record must come before the
        // first class that uses it.
        if (it == m_libraries.end()) Fail("unknown library id " + std::to_string(id));
        return it->second;
    }

    // Checks a count read from the stream: every item needs at least
    // minBytes more bytes, so a count beyond what is left is refused before
    // anything is allocated.
    std::size_t CheckedCount(std::int64_t count, std::size_t minBytes, const char* what) {
        if (count < 0) Fail(std::string("negative ") + what);
        // Dividing the bytes left avoids the overflow that multiplying count could cause. With 10
        // bytes left and 4 per item the limit is 2, so a count of 3 fails.
        if (minBytes > 0 && static_cast<std::uint64_t>(count) > m_in.Left() / minBytes)
            Fail(std::string(what) + " " + std::to_string(count) + " beyond the end of the stream");
        return static_cast<std::size_t>(count);
    }

    // Reads what follows a type byte: a primitive type, a class name, a class name with library
    // id, or nothing. It must consume exactly that, or the rest of the stream is read out of step.
    MemberType ReadAdditionalInfo(BinaryType type) {
        MemberType member;
        member.binaryType = type;
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                member.primitive = static_cast<PrimitiveType>(m_in.U8());
                if (!IsValidPrimitive(member.primitive)) Fail("invalid primitive type " + std::to_string(static_cast<int>(member.primitive)));
                break;
            case BinaryType::SystemClass: member.className = m_in.String(); break;
            case BinaryType::Class:
                member.className = m_in.String();
                member.libraryId = m_in.I32();
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray: break;
            default: Fail("invalid member type " + std::to_string(static_cast<int>(type)));
        }
        return member;
    }

    Value ReadClass(bool withTypes, bool withLibrary) {
        std::int32_t id = m_in.I32();
        ClassInfo info;
        info.name = m_in.String();
        // Each name takes at least its one length byte, hence the minimum of 1.
        std::size_t count = CheckedCount(m_in.I32(), 1, "member count");
        info.memberNames.reserve(count);
        for (std::size_t i = 0; i < count; ++i) info.memberNames.push_back(m_in.String());
        info.hasTypes = withTypes;
        if (withTypes) {
            m_in.Need(count);
            std::vector<BinaryType> types(count);
            // All the type bytes come first, and only then the extra data of each member in the
            // same order, so this takes two loops.
            for (std::size_t i = 0; i < count; ++i) types[i] = static_cast<BinaryType>(m_in.U8());
            info.memberTypes.reserve(count);
            for (std::size_t i = 0; i < count; ++i) info.memberTypes.push_back(ReadAdditionalInfo(types[i]));
        } else {
            // ReadMember looks up memberTypes by position, so this must yield one type per name,
            // in the order of the names.
            InferMemberTypes(info.name, info.memberNames, info.memberTypes);
        }
        // The library id follows the member types and precedes the member values, so it has to be
        // read before the object is started.
        if (withLibrary) info.library = LibraryName(m_in.I32());
        std::uint32_t classIndex = static_cast<std::uint32_t>(m_graph.classes.size());
        m_graph.classes.push_back(std::move(info));
        return StartClassObject(id, classIndex);
    }

    Value ReadClassWithId() {
        std::int32_t id = m_in.I32();
        std::int32_t metadataId = m_in.I32();
        // Any earlier object of the class will do, even one that was itself stored this way,
        // because data is the index of the shared ClassInfo. The new id is not registered yet, so
        // a record cannot name itself.
        const Object* meta = m_graph.Find(metadataId);
        if (!meta || meta->kind != Object::Kind::Class) Fail("class id " + std::to_string(metadataId) + " names no earlier class record");
        return StartClassObject(id, meta->data);
    }

    Value StartClassObject(std::int32_t id, std::uint32_t classIndex) {
        std::size_t count = m_graph.classes[classIndex].memberNames.size();
        // Every member value takes at least one byte.
        CheckedCount(static_cast<std::int64_t>(count), 1, "member values");
        std::uint32_t index = NewObject(id, Object::Kind::Class);
        Object& object = m_graph.objects[index];
        object.data = classIndex;
        // The object's slots are one block, reserved before any member is read. If it has 3
        // members and values holds 10 entries, it owns slots 10 to 12 and a nested object starts
        // at 13.
        object.firstValue = static_cast<std::uint32_t>(m_graph.values.size());
        object.valueCount = static_cast<std::uint32_t>(count);
        m_graph.values.resize(m_graph.values.size() + count);
        // A class without members has nothing to wait for and is complete already.
        if (count > 0) m_stack.push_back(Frame{index, 0, count, false});
        return Value::Reference(id);
    }

    Value ReadBinaryArray() {
        std::int32_t id = m_in.I32();
        std::uint8_t arrayTypeByte = m_in.U8();
        if (arrayTypeByte > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) Fail("invalid array type " + std::to_string(arrayTypeByte));
        BinaryArrayType arrayType = static_cast<BinaryArrayType>(arrayTypeByte);
        std::int32_t rank = m_in.I32();
        if (rank < 1 || rank > kMaxRank) Fail("invalid array rank " + std::to_string(rank));
        if ((arrayType == BinaryArrayType::Single || arrayType == BinaryArrayType::SingleOffset ||
             arrayType == BinaryArrayType::Jagged || arrayType == BinaryArrayType::JaggedOffset) && rank != 1)
            Fail("a single or jagged array of rank " + std::to_string(rank));
        std::vector<std::int32_t> lengths;
        std::uint64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            std::int32_t length = m_in.I32();
            if (length < 0) Fail("negative array length");
            lengths.push_back(length);
            // Total is at most 2^31 - 1 before each step and so is length, so the product stays
            // below 2^62 and cannot wrap before the check that follows.
            total *= static_cast<std::uint64_t>(length);
            if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) Fail("array too large");
        }
        if (arrayType == BinaryArrayType::SingleOffset || arrayType == BinaryArrayType::JaggedOffset ||
            arrayType == BinaryArrayType::RectangularOffset) {
            // Read only to get past them; the graph does not keep them.
            for (std::int32_t i = 0; i < rank; ++i) m_in.I32();  // lower bounds
        }
        BinaryType elementBinary = static_cast<BinaryType>(m_in.U8());
        MemberType elementType = ReadAdditionalInfo(elementBinary);
        std::uint32_t index = NewArray(id);
        {
            // This reference ends with the block, before nested records can add arrays and move
            // the table.
            ArrayData& array = m_graph.arrays[index];
            array.arrayType = arrayType;
            array.lengths = std::move(lengths);
            array.elementType = elementType;
            array.elementCount = total;
        }
        // Primitive elements are bare bytes and are read at once; other elements are records and
        // wait for a frame.
        if (elementBinary == BinaryType::Primitive) ReadPrimitiveElements(index, elementType.primitive, total);
        else StartElements(index, total);
        return Value::Reference(id);
    }

    Value ReadSingleArray(RecordType type) {
        std::int32_t id = m_in.I32();
        std::int32_t length = m_in.I32();
        if (length < 0) Fail("negative array length");
        MemberType elementType;
        if (type == RecordType::ArraySinglePrimitive) {
            elementType.binaryType = BinaryType::Primitive;
            elementType.primitive = static_cast<PrimitiveType>(m_in.U8());
            if (!IsValidPrimitive(elementType.primitive)) Fail("invalid primitive type " + std::to_string(static_cast<int>(elementType.primitive)));
        } else {
            elementType.binaryType = type == RecordType::ArraySingleObject ? BinaryType::Object : BinaryType::String;
        }
        std::uint32_t index = NewArray(id);
        {
            ArrayData& array = m_graph.arrays[index];
            array.lengths = {length};
            array.elementType = elementType;
            array.elementCount = static_cast<std::uint64_t>(length);
        }
        if (type == RecordType::ArraySinglePrimitive) ReadPrimitiveElements(index, elementType.primitive, static_cast<std::uint64_t>(length));
        else StartElements(index, static_cast<std::uint64_t>(length));
        return Value::Reference(id);
    }

    void StartElements(std::uint32_t index, std::uint64_t count) {
        if (count == 0) return;
        // Runs of nulls let an array hold more elements than bytes are left,
        // so only the records that can fit are reserved.
        m_graph.arrays[index].elements.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, m_in.Left())));
        // The count is the declared number of elements, not of records, since ReadElement adds the
        // full length of a null run to next.
        m_stack.push_back(Frame{index, 0, count, true});
    }

    void ReadPrimitiveElements(std::uint32_t index, PrimitiveType type, std::uint64_t count) {
        std::size_t size = PrimitiveSize(type);
        ArrayData& array = m_graph.arrays[index];
        if (size > 0) {
            // Checked by division before the size in bytes is computed, so the multiplication
            // below cannot overflow.
            if (count > m_in.Left() / size) Fail("array of " + std::to_string(count) + " elements beyond the end of the stream");
            std::size_t bytes = static_cast<std::size_t>(count) * size;
            const std::uint8_t* at = m_in.Take(bytes);
            // Types of fixed size stay packed as raw bytes, and elements is left empty for them.
            // Code that uses the array must pick the storage by element type.
            array.primitiveBytes.assign(at, at + bytes);
            if (type == PrimitiveType::DateTime) {
                // Packed dates do not pass through ReadPrimitive, so their range is checked here.
                for (std::size_t i = 0; i < count; ++i) {
                    std::int64_t raw;
                    std::memcpy(&raw, at + i * 8, 8);
                    CheckDate(raw);
                }
            }
            return;
        }
        // Char and Decimal elements have variable sizes of at least one byte.
        CheckedCount(static_cast<std::int64_t>(count), 1, "array length");
        array.elements.reserve(static_cast<std::size_t>(count));
        for (std::uint64_t i = 0; i < count; ++i) {
            Value value = ReadPrimitive(type);
            m_graph.arrays[index].elements.push_back(value);
        }
    }

    static void CheckDate(std::int64_t raw) {
        // The low 62 bits are the ticks and the top two hold the kind of date. Without the mask, a
        // valid date with a kind set would look negative or too large. Callers keep the raw value
        // with both parts.
        std::int64_t ticks = raw & 0x3FFFFFFFFFFFFFFFLL;
        if (ticks > kMaxTicks) Fail("date out of range");
    }

    Value ReadPrimitive(PrimitiveType type) {
        Value value;
        value.kind = Value::Kind::Primitive;
        value.type = type;
        switch (type) {
            case PrimitiveType::Boolean: value.i = m_in.U8() != 0 ? 1 : 0; break;
            case PrimitiveType::Byte: value.u = m_in.U8(); break;
            case PrimitiveType::SByte: value.i = static_cast<std::int8_t>(m_in.U8()); break;
            case PrimitiveType::Char: value.i = m_in.Char(); break;
            case PrimitiveType::Decimal: {
                // The decimal's text goes into a side table and the value holds only its index,
                // taken before the push.
                value.textIndex = static_cast<std::uint32_t>(m_graph.texts.size());
                m_graph.texts.push_back(m_in.String());
                break;
            }
            case PrimitiveType::Double: value.d = m_in.Raw<double>(); break;
            case PrimitiveType::Single: value.f = m_in.Raw<float>(); break;
            case PrimitiveType::Int16: value.i = m_in.Raw<std::int16_t>(); break;
            case PrimitiveType::Int32: value.i = m_in.Raw<std::int32_t>(); break;
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan: value.i = m_in.Raw<std::int64_t>(); break;
            case PrimitiveType::DateTime:
                value.i = m_in.Raw<std::int64_t>();
                CheckDate(value.i);
                break;
            case PrimitiveType::UInt16: value.u = m_in.Raw<std::uint16_t>(); break;
            case PrimitiveType::UInt32: value.u = m_in.Raw<std::uint32_t>(); break;
            case PrimitiveType::UInt64: value.u = m_in.Raw<std::uint64_t>(); break;
            default: Fail("invalid primitive type " + std::to_string(static_cast<int>(type)));
        }
        return value;
    }

    // Every reference must name an object of the stream; the references to
    // each array are counted on the way.
    void CheckReferences() {
        auto check = [this](std::int32_t id) {
            const Object* object = m_graph.Find(id);
            if (!object) Fail("reference to object " + std::to_string(id) + " that the stream does not hold");
            // An array stored inline in a slot counts once, just like one stored elsewhere and
            // named once, because both leave a reference in the slot. A count above 1 means the
            // array is shared.
            if (object->kind == Object::Kind::Array) ++m_graph.arrays[object->data].references;
        };
        for (const Value& value : m_graph.values)
            if (value.kind == Value::Kind::Reference) check(value.ref);
        for (const ArrayData& array : m_graph.arrays)
            for (const Value& value : array.elements)
                if (value.kind == Value::Kind::Reference) check(value.ref);
        // A root id of 0 means no root. Otherwise the root counts as one more reference, so a root
        // array that is also held by a member has at least 2.
        if (m_graph.rootId != 0) {
            if (!m_graph.Find(m_graph.rootId)) Fail("the root object " + std::to_string(m_graph.rootId) + " is missing");
            check(m_graph.rootId);
        }
    }

    Cursor m_in;
    Graph& m_graph;
    std::vector<Frame> m_stack;
    std::unordered_map<std::int32_t, std::string> m_libraries;
};

}  // namespace

bool ReadGraph(std::span<const std::uint8_t> bytes, Graph& graph, std::string& error) {
    // Emptied first, so nothing from an earlier read mixes with this one.
    graph = Graph();
    try {
        // Strings and array bytes are copied into the graph, so the input may be freed once this
        // returns. On success, error is left as it was.
        Reader(bytes, graph).Run();
        return true;
    } catch (const ReadError& e) {
        error = e.what();
    } catch (const std::bad_alloc&) {
        error = "out of memory while reading the stream";
    } catch (const std::length_error&) {
        error = "stream too large";
    }
    // Drops whatever was read before the failure, so a caller gets either a whole graph or an
    // empty one.
    graph = Graph();
    return false;
}

}  // namespace tesselka::nrbf
