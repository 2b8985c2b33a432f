#pragma once
// The binary object-graph format (MS-NRBF): its enumerations, and the
// record-level graph that NrbfReader produces from a stream. The graph knows
// nothing of our record classes; NrbfBuilder turns it into them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tesselka::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// Size in bytes of a fixed-size primitive; 0 for Char and Decimal (variable)
// and for values that are not primitives of a stream.
std::size_t PrimitiveSize(PrimitiveType type);
bool IsValidPrimitive(PrimitiveType type);

// The library name our own record classes are stored under, and the one of
// the runtime's classes (lists, dictionaries, primitives).
inline constexpr std::string_view kOwnLibrary = "Tesselka.Core, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kSystemLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The declared type of one member: for Primitive and PrimitiveArray the
// primitive; for SystemClass and Class the class name (and library).
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
    std::string className;
    std::int32_t libraryId = 0;
};

// One value in a member or array slot.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference, NullRun };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::None;
    union {
        std::int64_t i;    // signed integers, Boolean (0/1), Char (code point), TimeSpan, DateTime (raw)
        std::uint64_t u;   // unsigned integers
        float f;           // Single
        double d;          // Double
        std::int32_t ref;  // Reference: object id
        std::uint32_t run; // NullRun: number of nulls
        std::uint32_t textIndex;  // Decimal: index into Graph::texts
    };
    Value() : i(0) {}

    static Value Null() { return Value(); }
    static Value Reference(std::int32_t id) {
        Value v;
        v.kind = Kind::Reference;
        v.ref = id;
        return v;
    }
    bool IsNull() const { return kind == Kind::Null; }
};

// The metadata of a class record, shared by every ClassWithId that names it.
struct ClassInfo {
    std::string name;
    std::string library;     // empty for system classes
    bool hasTypes = false;   // false for the records written without member types
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // one per member (Object when not given)
};

// Elements of one array record.
struct ArrayData {
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths;
    MemberType elementType;
    std::uint64_t elementCount = 0;            // product of the lengths
    std::vector<std::uint8_t> primitiveBytes;  // fixed-size primitive elements, raw little-endian
    std::vector<Value> elements;               // every other element kind (nulls may be runs)
    // Values that refer to the array (members, elements, the root): an
    // array only one value refers to can be moved out of the graph.
    std::uint32_t references = 0;
    bool movedOut = false;  // its primitive bytes now belong to a record
};

struct Object {
    enum class Kind : std::uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    std::int32_t id = 0;
    // Class: index in Graph::classes; String: in Graph::strings; Array: in Graph::arrays.
    std::uint32_t data = 0;
    // Class: member values, a range of Graph::values.
    std::uint32_t firstValue = 0;
    std::uint32_t valueCount = 0;
};

// A whole stream: its objects by id and the root's id (0 for an empty root).
struct Graph {
    std::int32_t rootId = 0;
    std::vector<ClassInfo> classes;
    std::vector<Object> objects;
    std::vector<Value> values;
    std::vector<std::string> texts;    // Decimal values
    std::vector<std::string> strings;  // string objects
    std::vector<ArrayData> arrays;
    // Object id -> position in objects: small positive ids (the usual ones)
    // in a table (position + 1, 0 for none), others in a map.
    std::vector<std::uint32_t> denseIndex;
    std::unordered_map<std::int32_t, std::uint32_t> index;
    std::size_t streamBytes = 0;  // bytes the stream took, up to its end record

    const Object* Find(std::int32_t id) const;
    // Records the object's position; false when the id is taken.
    bool AddId(std::int32_t id, std::uint32_t position);
    std::span<const Value> Members(const Object& object) const;
    const ClassInfo& ClassOf(const Object& object) const { return classes[object.data]; }
    const std::string& StringOf(const Object& object) const { return strings[object.data]; }
    const ArrayData& ArrayOf(const Object& object) const { return arrays[object.data]; }
};

}  // namespace tesselka::nrbf
