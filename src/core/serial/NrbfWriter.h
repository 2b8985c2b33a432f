#pragma once
// Writes one MS-NRBF stream: the header, one root object and everything
// reachable from it, then the end record. Objects are written where they
// are first reached (nested records); a class is described in full the first
// time (with member types and, for our classes, after its library record)
// and by its id after that; a string or object reached again is written as a
// reference to its first copy.
//
// Usage: BeginClass(layout) followed by exactly one value per member of the
// layout, in order: the primitive writers for primitive members, one of the
// record writers (a nested BeginClass, WriteString, WriteNull, an array...)
// for every other member.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "src/core/serial/Nrbf.h"
#include "src/core/serial/NrbfLayouts.h"

namespace tesselka::nrbf {

class NrbfWriter {
public:
    NrbfWriter();

    // The finished stream (the end record appended). The writer is spent.
    std::vector<std::uint8_t> Finish();

    // Starts a class record; returns its object id.
    std::int32_t BeginClass(const ClassLayout& layout);

    // Inline values of primitive members.
    void WriteBoolean(bool value);
    void WriteByte(std::uint8_t value);
    void WriteInt16(std::int16_t value);
    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    void WriteDateTime(std::int64_t raw);  // ticks with the kind in the top two bits

    // Record values.
    void WriteNull();
    void WriteNulls(std::uint32_t count);  // array elements only
    // Equal strings are written once and referenced after.
    void WriteString(std::string_view text);
    void WriteString(const std::optional<std::string>& text);
    void WriteReference(std::int32_t id);
    // Shared objects: when key was written before, writes a reference to it
    // and answers true; otherwise answers false and the caller writes the
    // object, then calls Remember with the id BeginClass gave.
    bool WriteReferenceIfWritten(const void* key);
    void Remember(const void* key, std::int32_t id);

    // An array of fixed-size primitives (ArraySinglePrimitive).
    void WriteByteArray(std::span<const std::uint8_t> bytes);
    void WritePrimitiveArray(PrimitiveType type, std::span<const std::uint8_t> raw, std::int32_t length);
    // A single-dimension array of our classes (BinaryArray); the elements
    // follow as record values (BeginClass, WriteNull, references).
    std::int32_t BeginClassArray(std::string_view elementClass, bool systemClass, std::int32_t length);

private:
    std::int32_t NewId() { return m_nextId++; }
    // Ids of objects: the first one is the root, which the header names as 1.
    std::int32_t NewObjectId() {
        if (!m_rootTaken) {
            m_rootTaken = true;
            return 1;
        }
        return NewId();
    }
    void U8(std::uint8_t value) { m_out.push_back(value); }
    void I32(std::int32_t value);
    void Bytes(const void* data, std::size_t size);
    void LengthPrefixed(std::string_view text);
    std::int32_t OwnLibrary();  // writes the library record the first time

    std::vector<std::uint8_t> m_out;
    std::int32_t m_nextId = 2;
    bool m_rootTaken = false;
    std::int32_t m_libraryId = 0;
    std::unordered_map<const ClassLayout*, std::int32_t> m_classIds;
    std::unordered_map<std::string, std::int32_t> m_strings;
    std::unordered_map<const void*, std::int32_t> m_objects;
};

}  // namespace tesselka::nrbf
