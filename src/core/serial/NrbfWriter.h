#pragma once
// Writes one MS-NRBF stream: the header, one root object and everything
// reachable from it, then the end record. Class and string records are
// written where they are first reached (nested in the record that holds
// them); a class is described in full the first time (with member types and,
// for our classes, after its library record) and by its id after that; a
// string or object reached again is written as a reference to its first copy.
//
// The format allows no array record as a member or element value: there an
// array is a member reference, and the array record itself follows at the
// top level once the top-level record that holds the reference is complete.
// Those array records come in the order of their references in the stream,
// as a queue would hand them out: first the arrays the top-level record
// refers to, then the ones their elements refer to, and so on. A record that
// refers to an earlier one (a class by its id, a string, a library) only
// ever refers back in the finished stream: when the earlier copy lies in an
// array record that will come later, the class, string or library is
// written again. (A shared object, which cannot be written twice, may be
// referred to before its record; the format allows that.)
//
// Usage: BeginClass(layout) followed by exactly one value per member of the
// layout, in order: the primitive writers for primitive members, one of the
// record writers (a nested BeginClass, WriteString, WriteNull, an array...)
// for every other member. BeginClassArray(..., n) is followed by n element
// values (a run of nulls counts as its length). The writer counts the values
// to know where each record ends.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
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
    // follow as record values (BeginClass, WriteNull, references). Returns
    // the array's object id.
    std::int32_t BeginClassArray(std::string_view elementClass, bool systemClass, std::int32_t length);

private:
    // A held-back array record's place in the stream: its depth (0 for the
    // top level, 1 for an array the top-level record refers to, 2 for one
    // their elements refer to...) and its number in a count that never
    // restarts (0 for the top level).
    //
    // The queue order is the order of depth first, then of number: an array
    // is only started while the record that refers to it is open, so the
    // arrays of one depth are begun in queue order, and each is complete
    // before the next one of its depth begins. So each depth keeps its
    // records in one buffer, and the stream is the top level followed by the
    // buffers of depth 1, 2, ...
    struct Place {
        std::uint32_t depth = 0;
        std::uint32_t number = 0;
    };
    // An open record: the values it still expects and where it is written.
    struct Open {
        std::uint64_t left;
        Place place;
    };
    // A record written earlier that later records refer to.
    struct Known {
        std::int32_t id = 0;
        Place place;
    };
    // A byte buffer for the many tiny writes: appends are inline; never
    // zero-filled.
    struct Arena {
        std::unique_ptr<std::uint8_t[]> data;
        std::size_t capacity = 0;
        std::size_t size = 0;
        void Append(const void* bytes, std::size_t n) {
            if (n == 0) return;  // an empty array's bytes may be no pointer at all
            if (capacity - size < n) Grow(n);
            std::memcpy(data.get() + size, bytes, n);
            size += n;
        }
        void Grow(std::size_t n);
    };
    // A stretch of the finished stream: of the top level's buffer, or of a
    // depth's buffer set aside when its top-level record was complete.
    struct Piece {
        bool topLevel;
        std::size_t arena;  // in m_setAside
        std::size_t begin;
        std::size_t end;
    };

    std::int32_t NewId() { return m_nextId++; }
    // Ids of objects: the first one is the root, which the header names as 1.
    std::int32_t NewObjectId() {
        if (!m_rootTaken) {
            m_rootTaken = true;
            return 1;
        }
        return NewId();
    }
    void Bytes(const void* data, std::size_t size) { m_depths[m_target.depth].Append(data, size); }
    void U8(std::uint8_t value) { Bytes(&value, 1); }
    void I32(std::int32_t value) { Bytes(&value, 4); }
    void LengthPrefixed(std::string_view text);
    std::int32_t OwnLibrary();  // writes a library record where the current record needs one

    // True when what was written at that place comes before what is written
    // now, in the finished stream.
    bool Precedes(const Place& place) const {
        if (place.number <= m_settled) return true;  // the top level, or set aside earlier
        return place.depth < m_target.depth || (place.depth == m_target.depth && place.number <= m_target.number);
    }

    // A value of the open record is written (a run of nulls counts as
    // many); true when that completes the record (or the value is a record
    // of the top level).
    bool Consume(std::uint64_t count) {
        if (m_open.empty()) return true;
        Open& open = m_open.back();
        if (open.left > count) {
            open.left -= count;
            return false;
        }
        open.left = 0;
        return true;
    }
    void Took(std::uint64_t count) {
        if (Consume(count)) Close();
    }
    // Closes the records that have all their values and goes on where the
    // open one is written; at the top level the held-back array records
    // take their place in the stream.
    void Close();
    void Push(std::uint64_t count) {
        if (count > 0) m_open.push_back(Open{count, m_target});
    }
    // An array record met as a value: writes its reference where the value
    // goes and makes the array's place the target.
    void HoldBack(std::int32_t id);
    // Sets the top level so far and the held-back array records aside, in
    // stream order.
    void Settle();

    std::vector<Arena> m_depths = std::vector<Arena>(1);  // by depth; 0 is the top level
    std::vector<Arena> m_setAside;  // depth buffers of complete top-level records
    std::vector<Piece> m_pieces;    // the stream so far, in order
    std::size_t m_topSettled = 0;   // bytes of the top level already in m_pieces
    Place m_target;                 // where bytes go now
    std::uint32_t m_lastNumber = 0;
    std::uint32_t m_settled = 0;    // numbers up to this one have their place in the stream
    std::vector<Open> m_open;

    std::int32_t m_nextId = 2;
    bool m_rootTaken = false;
    Known m_library;
    std::unordered_map<const ClassLayout*, Known> m_classIds;
    std::unordered_map<std::string, Known> m_strings;
    std::unordered_map<const void*, std::int32_t> m_objects;
};

}  // namespace tesselka::nrbf
