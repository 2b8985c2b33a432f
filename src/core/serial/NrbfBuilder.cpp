/*
 * Reads typed values out of a parsed Graph and throws a BuildError when a value does not have the
 * expected shape. Deref resolves a reference to its object, Member finds a field by name, and the
 * scalar readers check and convert what the field holds. The list and dictionary readers combine
 * these steps and charge the elements they make to a shared budget. The graph is changed in one
 * place, ByteArray, which may move an array's bytes out.
 */
#include "src/core/serial/NrbfBuilder.h"

#include <cstring>
#include <limits>

#include "src/core/serial/NrbfLayouts.h"

namespace tesselka::nrbf {

// The builder keeps a reference, so the graph must outlive it, and streamBytes must be filled in
// beforehand because the budget is fixed here. A stream of 100 bytes gets 200 + 1048576 = 1048776
// units.
NrbfBuilder::NrbfBuilder(Graph& graph)
    // A stream spends at least one byte per element it holds; twice its size
    // plus a margin is room for every honest stream.
    : m_graph(graph), m_budget(static_cast<std::uint64_t>(graph.streamBytes) * 2 + (1u << 20)) {}

void NrbfBuilder::Fail(const std::string& message) const { throw BuildError(message); }

void NrbfBuilder::Spend(std::uint64_t units) {
    // Compared before subtracting, because the unsigned budget would otherwise wrap round to a
    // huge value.
    if (units > m_budget) Fail("the object graph is too large for its stream");
    m_budget -= units;
}

Value NrbfBuilder::Root() const { return m_graph.rootId == 0 ? Value::Null() : Value::Reference(m_graph.rootId); }

const Object* NrbfBuilder::Deref(const Value& value) const {
    switch (value.kind) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Reference: {
            const Object* object = m_graph.Find(value.ref);
            if (!object) Fail("reference to a missing object");
            return object;
        }
        // Null runs end up here as well as primitives; Elements expands the runs into single nulls
        // before callers see them.
        default: Fail("a primitive value where an object is expected");
    }
}

const Object* NrbfBuilder::ClassNamed(const Value& value, std::string_view name) const {
    const Object* object = Deref(value);
    if (!object) return nullptr;
    if (object->kind != Object::Kind::Class) Fail("expected a " + std::string(name) + " record");
    if (ClassName(*object) != name) Fail("expected a " + std::string(name) + " record, found " + ClassName(*object));
    return object;
}

const Value* NrbfBuilder::Member(const Object& object, std::string_view name) const {
    const ClassInfo& info = m_graph.ClassOf(object);
    std::span<const Value> values = m_graph.Members(object);
    // Names and values are matched by position, and the second bound keeps the index inside the
    // object's own values if there are fewer of them than names. The returned pointer refers into
    // the graph's storage.
    for (std::size_t i = 0; i < info.memberNames.size() && i < values.size(); ++i)
        if (info.memberNames[i] == name) return &values[i];
    return nullptr;
}

std::optional<std::string> NrbfBuilder::String(const Value& value) const {
    const Object* object = Deref(value);
    if (!object) return std::nullopt;
    if (object->kind != Object::Kind::String) Fail("expected a string");
    return m_graph.StringOf(*object);
}

bool NrbfBuilder::Boolean(const Value& value) const {
    if (value.kind != Value::Kind::Primitive || value.type != PrimitiveType::Boolean) Fail("expected a Boolean");
    return value.i != 0;
}

// The stored width does not matter, only whether the number fits: an Int32 of 200 is accepted as a
// byte and one of 300 fails.
std::int64_t NrbfBuilder::Integer(const Value& value, std::int64_t min, std::int64_t max, const char* what) const {
    if (value.kind != Value::Kind::Primitive) Fail(std::string("expected ") + what);
    switch (value.type) {
        case PrimitiveType::SByte:
        case PrimitiveType::Int16:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
            if (value.i < min || value.i > max) Fail(std::string(what) + " out of range");
            return value.i;
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            // There is no check against min, since an unsigned value is at least 0 and the callers
            // here pass a min of 0 or less. Their max is not negative, so the cast keeps its
            // value.
            if (value.u > static_cast<std::uint64_t>(max)) Fail(std::string(what) + " out of range");
            return static_cast<std::int64_t>(value.u);
        default: Fail(std::string("expected ") + what);
    }
}

std::uint8_t NrbfBuilder::Byte(const Value& value) const { return static_cast<std::uint8_t>(Integer(value, 0, 255, "a byte")); }
std::int16_t NrbfBuilder::Int16(const Value& value) const {
    return static_cast<std::int16_t>(Integer(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), "a 16-bit integer"));
}
std::int32_t NrbfBuilder::Int32(const Value& value) const {
    return static_cast<std::int32_t>(Integer(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "a 32-bit integer"));
}
std::int64_t NrbfBuilder::Int64(const Value& value) const {
    return Integer(value, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), "a 64-bit integer");
}

float NrbfBuilder::Single(const Value& value) const {
    if (value.kind == Value::Kind::Primitive && value.type == PrimitiveType::Single) return value.f;
    // A Double is accepted too and narrowed to float, which can lose precision.
    if (value.kind == Value::Kind::Primitive && value.type == PrimitiveType::Double) return static_cast<float>(value.d);
    Fail("expected a float");
}

std::int64_t NrbfBuilder::DateTimeRaw(const Value& value) const {
    if (value.kind != Value::Kind::Primitive || value.type != PrimitiveType::DateTime) Fail("expected a date");
    return value.i;
}

// For the record form the class name must match enumName, while a plain integer carries no name to
// check. The number itself is not compared with the enumeration's values.
std::int32_t NrbfBuilder::Enum(const Value& value, std::string_view enumName) const {
    if (value.kind == Value::Kind::Primitive) return Int32(value);
    const Object* object = ClassNamed(value, enumName);
    if (!object) Fail("a null " + std::string(enumName));
    const Value* inner = Member(*object, "value__");
    if (!inner) Fail("an " + std::string(enumName) + " record without its value");
    return Int32(*inner);
}

const Object& NrbfBuilder::ArrayObject(const Value& value) const {
    const Object* object = Deref(value);
    if (!object) Fail("a null array");
    if (object->kind != Object::Kind::Array) Fail("expected an array");
    return *object;
}

std::optional<std::vector<std::uint8_t>> NrbfBuilder::ByteArray(const Value& value) {
    if (value.IsNull()) return std::nullopt;
    // The array is looked up again through m_graph.arrays because the move below needs it
    // writable, while ArrayObject hands out a const object.
    ArrayData& array = m_graph.arrays[ArrayObject(value).data];
    if (array.elementType.binaryType != BinaryType::Primitive || array.elementType.primitive != PrimitiveType::Byte || array.lengths.size() != 1)
        Fail("expected a byte array");
    if (array.movedOut) Fail("a byte array that was read before");
    // Charged for shared arrays on each call, so many references to one large array use up the
    // budget instead of copying it without limit.
    Spend(array.primitiveBytes.size());
    // With several references the bytes stay in the graph for the next reader, and movedOut stays
    // false.
    if (array.references > 1) return array.primitiveBytes;
    array.movedOut = true;
    return std::move(array.primitiveBytes);
}

std::vector<Value> NrbfBuilder::Elements(const ArrayData& array, std::uint64_t count) {
    // The count may come from a list's own size field, so it is held against the array before
    // memory is reserved for it.
    if (count > array.elementCount) Fail("a list longer than its array");
    if (array.elementType.binaryType == BinaryType::Primitive) Fail("expected an array of objects");
    Spend(count);
    std::vector<Value> out;
    out.reserve(static_cast<std::size_t>(count));
    for (const Value& element : array.elements) {
        if (out.size() >= count) break;
        if (element.kind == Value::Kind::NullRun) {
            // The run is cut to the room left: with a count of 3 and one element already out, a
            // run of 5 adds 2 nulls.
            std::uint64_t nulls = std::min<std::uint64_t>(element.run, count - out.size());
            out.insert(out.end(), static_cast<std::size_t>(nulls), Value::Null());
        } else {
            out.push_back(element);
        }
    }
    return out;
}

std::vector<Value> NrbfBuilder::ListElements(const Value& value) {
    const Object* object = Deref(value);
    if (!object) Fail("a null list");
    if (object->kind == Object::Kind::Array) {
        const ArrayData& array = m_graph.ArrayOf(*object);
        if (array.lengths.size() != 1) Fail("a list of more than one dimension");
        // A bare array has no separate size, so its full length is used.
        return Elements(array, array.elementCount);
    }
    if (object->kind != Object::Kind::Class || !ClassName(*object).starts_with(kListPrefix)) Fail("expected a list");
    const Value* items = Member(*object, "_items");
    const Value* size = Member(*object, "_size");
    if (!items || !size) Fail("a list without its items");
    std::int32_t count = Int32(*size);
    // Checked before the cast below, which would turn -1 into an enormous unsigned count.
    if (count < 0) Fail("a list of negative size");
    if (items->IsNull()) {
        if (count != 0) Fail("a list without its items");
        return {};
    }
    const ArrayData& array = m_graph.ArrayOf(ArrayObject(*items));
    if (array.lengths.size() != 1) Fail("a list of more than one dimension");
    // The array may be longer than the list: with 4 slots in _items and a _size of 3, the last
    // slot is left out.
    return Elements(array, static_cast<std::uint64_t>(count));
}

// Accepts the same two forms as ListElements, but reads the bytes directly, because Boolean
// elements are stored as raw primitives and Elements refuses primitive arrays.
std::vector<bool> NrbfBuilder::BooleanList(const Value& value) {
    const Object* object = Deref(value);
    if (!object) Fail("a null list");
    std::uint64_t count = 0;
    const ArrayData* array = nullptr;
    if (object->kind == Object::Kind::Array) {
        array = &m_graph.ArrayOf(*object);
        count = array->elementCount;
    } else {
        if (object->kind != Object::Kind::Class || !ClassName(*object).starts_with(kListPrefix)) Fail("expected a list");
        const Value* items = Member(*object, "_items");
        const Value* size = Member(*object, "_size");
        if (!items || !size) Fail("a list without its items");
        std::int32_t n = Int32(*size);
        if (n < 0) Fail("a list of negative size");
        count = static_cast<std::uint64_t>(n);
        if (items->IsNull()) {
            if (count != 0) Fail("a list without its items");
            return {};
        }
        array = &m_graph.ArrayOf(ArrayObject(*items));
    }
    // This check also protects the loop below, which relies on one byte for each element in
    // primitiveBytes.
    if (array->elementType.binaryType != BinaryType::Primitive || array->elementType.primitive != PrimitiveType::Boolean || array->lengths.size() != 1)
        Fail("expected a list of Booleans");
    if (count > array->elementCount) Fail("a list longer than its array");
    Spend(count);
    std::vector<bool> out(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < count; ++i) out[i] = array->primitiveBytes[i] != 0;
    return out;
}

// Pairs come back in stored order and repeated keys are kept, so the caller decides what a
// duplicate means. The keys and values are unresolved Values that still need this builder to read
// them.
std::vector<std::pair<Value, Value>> NrbfBuilder::DictionaryPairs(const Value& value) {
    const Object* object = Deref(value);
    if (!object) Fail("a null dictionary");
    if (object->kind != Object::Kind::Class || !ClassName(*object).starts_with(kDictionaryPrefix)) Fail("expected a dictionary");
    const Value* pairs = Member(*object, "KeyValuePairs");
    // An empty dictionary may be stored without its pairs.
    if (!pairs || pairs->IsNull()) return {};
    const ArrayData& array = m_graph.ArrayOf(ArrayObject(*pairs));
    if (array.lengths.size() != 1) Fail("a dictionary of more than one dimension");
    // Elements charges the budget and expands null runs; a null pair then fails in the loop.
    std::vector<Value> elements = Elements(array, array.elementCount);
    std::vector<std::pair<Value, Value>> out;
    out.reserve(elements.size());
    for (const Value& element : elements) {
        const Object* pair = Deref(element);
        if (!pair || pair->kind != Object::Kind::Class || !ClassName(*pair).starts_with(kPairPrefix)) Fail("expected a key and value pair");
        const Value* key = Member(*pair, "key");
        const Value* val = Member(*pair, "value");
        if (!key || !val) Fail("a pair without its key or value");
        out.emplace_back(*key, *val);
    }
    return out;
}

}  // namespace tesselka::nrbf
