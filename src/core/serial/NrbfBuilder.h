#pragma once
// Typed access to a record-level graph, used by our record classes to build
// themselves from a stream. Every accessor checks what it finds (class name,
// primitive type, ranges, list sizes) and fails with a BuildError otherwise;
// the serializer turns that into a clean failure. The builders of our
// records follow their own fixed member structure, so their nesting depth is
// bounded by our classes, never by the stream; a budget on the elements they
// make bounds the work a stream that references one large object many times
// can cause.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/core/serial/Nrbf.h"

namespace tesselka::nrbf {

struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class NrbfBuilder {
public:
    // Byte arrays are moved out of the graph into the records built from it
    // (a large picture or model is then copied once, from the stream into
    // the graph); the graph is spent for that use afterwards.
    explicit NrbfBuilder(Graph& graph);

    const Graph& GetGraph() const { return m_graph; }
    [[noreturn]] void Fail(const std::string& message) const;
    // Counts made elements against the budget.
    void Spend(std::uint64_t units);

    // The root value (null for an empty root).
    Value Root() const;

    // The object a value refers to; nullptr for a null value.
    const Object* Deref(const Value& value) const;
    const std::string& ClassName(const Object& object) const { return m_graph.ClassOf(object).name; }
    // A class object of that name; nullptr for a null value; fails otherwise.
    const Object* ClassNamed(const Value& value, std::string_view name) const;
    // A member by name; nullptr when the class has no member of that name.
    const Value* Member(const Object& object, std::string_view name) const;

    std::optional<std::string> String(const Value& value) const;
    bool Boolean(const Value& value) const;
    std::uint8_t Byte(const Value& value) const;
    std::int16_t Int16(const Value& value) const;
    std::int32_t Int32(const Value& value) const;
    std::int64_t Int64(const Value& value) const;
    float Single(const Value& value) const;
    // The raw 64-bit form: ticks and, in the top two bits, the kind.
    std::int64_t DateTimeRaw(const Value& value) const;
    // An enumeration stored as its own record (member "value__") or as a
    // plain integer.
    std::int32_t Enum(const Value& value, std::string_view enumName) const;
    // A byte array; nothing for a null value. An array only this value
    // refers to is moved out of the graph, a shared one is copied; asking
    // for a moved array again fails.
    std::optional<std::vector<std::uint8_t>> ByteArray(const Value& value);

    // The elements of a list (a List`1 record, or a bare array), null runs
    // expanded, up to the list's size. Fails for a null value.
    std::vector<Value> ListElements(const Value& value);
    std::vector<bool> BooleanList(const Value& value);
    // The pairs of a dictionary record (Dictionary`2), as key and value.
    std::vector<std::pair<Value, Value>> DictionaryPairs(const Value& value);

private:
    const Object& ArrayObject(const Value& value) const;
    std::vector<Value> Elements(const ArrayData& array, std::uint64_t count);
    std::int64_t Integer(const Value& value, std::int64_t min, std::int64_t max, const char* what) const;

    Graph& m_graph;
    std::uint64_t m_budget;
};

}  // namespace tesselka::nrbf
