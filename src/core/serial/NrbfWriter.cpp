/*
 * Turns a run of begin and value calls into the bytes of one stream. Bytes go to the buffer of the
 * current target's depth, while m_open holds the count of values each unfinished record still
 * expects. The value that brings a count to zero leads to Close, which drops finished records and
 * moves the target back to the enclosing one. Once nothing is open, Settle fixes the order of the
 * buffers as pieces, and Finish joins them.
 */
#include "src/core/serial/NrbfWriter.h"

namespace tesselka::nrbf {

NrbfWriter::NrbfWriter() {
    // Header: the root is the first object written (id 1); no header objects.
    U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    I32(1);
    I32(-1);
    I32(1);
    I32(0);
}

std::vector<std::uint8_t> NrbfWriter::Finish() {
    // A caller that wrote fewer values than its records declare still gets
    // every byte it wrote (tests write such streams on purpose).
    m_open.clear();
    m_target = Place{};
    // Picks up what unfinished records left in the buffers; when everything was closed already, it
    // finds nothing new.
    Settle();
    std::size_t total = 1;
    for (const Piece& piece : m_pieces) total += piece.end - piece.begin;
    std::vector<std::uint8_t> stream;
    stream.reserve(total);
    for (const Piece& piece : m_pieces) {
        // Top-level pieces are offsets, not pointers, so they stay valid when that buffer is
        // reallocated between two calls of Settle.
        const std::uint8_t* data = (piece.topLevel ? m_depths[0] : m_setAside[piece.arena]).data.get();
        stream.insert(stream.end(), data + piece.begin, data + piece.end);
    }
    stream.push_back(static_cast<std::uint8_t>(RecordType::MessageEnd));
    return stream;
}

// Doubling keeps many small appends cheap, and size + n covers one large append: a full buffer of
// 4096 asked for 10000 more grows to 14096, not 8192.
void NrbfWriter::Arena::Grow(std::size_t n) {
    const std::size_t grown = std::max({capacity * 2, size + n, std::size_t{4096}});
    std::unique_ptr<std::uint8_t[]> bigger(new std::uint8_t[grown]);
    if (size > 0) std::memcpy(bigger.get(), data.get(), size);
    data = std::move(bigger);
    capacity = grown;
}

// Writes the length seven bits at a time, lowest first, with the high bit set while more follow:
// 300 becomes AC 02. The loop runs at least once, so empty text still gets its single zero byte.
void NrbfWriter::LengthPrefixed(std::string_view text) {
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    do {
        std::uint8_t b = length & 0x7F;
        length >>= 7;
        if (length) b |= 0x80;
        U8(b);
    } while (length);
    Bytes(text.data(), text.size());
}

// May write a whole record into the current target, so callers must ask for the id before the
// first byte of their own record.
std::int32_t NrbfWriter::OwnLibrary() {
    if (m_library.id != 0 && Precedes(m_library.place)) return m_library.id;
    m_library = Known{NewId(), m_target};
    U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    I32(m_library.id);
    LengthPrefixed(kOwnLibrary);
    return m_library.id;
}

// Finishing an inner record can finish its holders too, because a holder's count is lowered when
// the inner record begins; hence a loop rather than one pop.
void NrbfWriter::Close() {
    while (!m_open.empty() && m_open.back().left == 0) m_open.pop_back();
    m_target = m_open.empty() ? Place{} : m_open.back().place;
    if (m_open.empty()) Settle();
}

void NrbfWriter::HoldBack(std::int32_t id) {
    // Not closed yet: the open record may be complete with this value, but
    // the array's own record has to be written before it closes.
    U8(static_cast<std::uint8_t>(RecordType::MemberReference));
    I32(id);
    Consume(1);
    // Numbers start at 1 here, since 0 stands for the top level. The buffer for the new depth must
    // exist before the next byte is written.
    m_target = Place{m_target.depth + 1, ++m_lastNumber};
    if (m_depths.size() <= m_target.depth) m_depths.resize(m_target.depth + 1);
}

void NrbfWriter::Settle() {
    if (m_depths[0].size > m_topSettled) m_pieces.push_back(Piece{true, 0, m_topSettled, m_depths[0].size});
    m_topSettled = m_depths[0].size;
    for (std::size_t depth = 1; depth < m_depths.size(); ++depth) {
        if (m_depths[depth].size == 0) continue;
        m_pieces.push_back(Piece{false, m_setAside.size(), 0, m_depths[depth].size});
        m_setAside.push_back(std::move(m_depths[depth]));
        // Moving an arena empties its pointer but leaves size and capacity as they were; without
        // this reset the next append would write through a null pointer.
        m_depths[depth] = Arena{};
    }
    m_settled = m_lastNumber;
}

// Layouts are recognised by address, so each class needs one layout object that outlives the
// writer's use of it.
std::int32_t NrbfWriter::BeginClass(const ClassLayout& layout) {
    const std::uint64_t members = layout.members.size();
    auto known = m_classIds.find(&layout);
    if (known != m_classIds.end() && Precedes(known->second.place)) {
        std::int32_t id = NewObjectId();
        U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
        I32(id);
        I32(known->second.id);
        // The members come first: the record that holds this one closes after them.
        const bool done = Consume(1);
        if (members > 0) Push(members);
        else if (done) Close();
        return id;
    }
    // A system class needs the library as well when a member is of one of our classes, because
    // that member's type entry carries the library id.
    bool needsLibrary = !layout.system;
    for (const MemberLayout& member : layout.members)
        if (member.type == BinaryType::Class) needsLibrary = true;
    const std::int32_t library = needsLibrary ? OwnLibrary() : 0;

    // The library may have taken an id just before, yet the root still gets 1: for a first class
    // of ours the library is 2 and the class is 1.
    std::int32_t id = NewObjectId();
    m_classIds.insert_or_assign(&layout, Known{id, m_target});
    U8(static_cast<std::uint8_t>(layout.system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes));
    I32(id);
    LengthPrefixed(layout.name);
    I32(static_cast<std::int32_t>(layout.members.size()));
    for (const MemberLayout& member : layout.members) LengthPrefixed(member.name);
    for (const MemberLayout& member : layout.members) U8(static_cast<std::uint8_t>(member.type));
    // Names, type bytes and extra type details form three separate runs in member order. Types
    // with no extra detail add nothing to the third.
    for (const MemberLayout& member : layout.members) {
        switch (member.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(member.primitive)); break;
            case BinaryType::SystemClass: LengthPrefixed(member.className); break;
            case BinaryType::Class:
                LengthPrefixed(member.className);
                I32(library);
                break;
            default: break;
        }
    }
    if (!layout.system) I32(library);
    // Consume must run before Push, or the count would be taken from the new record instead of its
    // holder. A class without members opens nothing and so may close the holder at once.
    const bool done = Consume(1);
    if (members > 0) Push(members);
    else if (done) Close();
    return id;
}

void NrbfWriter::WriteBoolean(bool value) {
    U8(value ? 1 : 0);
    Took(1);
}
void NrbfWriter::WriteByte(std::uint8_t value) {
    U8(value);
    Took(1);
}
// Numbers are copied as they lie in memory, so the format's little-endian order depends on a
// little-endian machine.
void NrbfWriter::WriteInt16(std::int16_t value) {
    Bytes(&value, 2);
    Took(1);
}
void NrbfWriter::WriteInt32(std::int32_t value) {
    I32(value);
    Took(1);
}
void NrbfWriter::WriteInt64(std::int64_t value) {
    Bytes(&value, 8);
    Took(1);
}
void NrbfWriter::WriteSingle(float value) {
    Bytes(&value, 4);
    Took(1);
}
void NrbfWriter::WriteDouble(double value) {
    Bytes(&value, 8);
    Took(1);
}
void NrbfWriter::WriteDateTime(std::int64_t raw) {
    Bytes(&raw, 8);
    Took(1);
}

void NrbfWriter::WriteNull() {
    U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
    Took(1);
}

// The short form holds its count in one byte: 255 nulls take two bytes, 256 take five. A zero
// count must not write a record, as it fills no element.
void NrbfWriter::WriteNulls(std::uint32_t count) {
    if (count == 0) return;
    if (count == 1) {
        U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
    } else if (count < 256) {
        U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
        U8(static_cast<std::uint8_t>(count));
    } else {
        U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
        I32(static_cast<std::int32_t>(count));
    }
    Took(count);
}

void NrbfWriter::WriteString(std::string_view text) {
    auto known = m_strings.find(std::string(text));
    if (known != m_strings.end() && Precedes(known->second.place)) {
        WriteReference(known->second.id);
        return;
    }
    std::int32_t id = NewObjectId();
    // The text is known, but its copy comes later in the finished stream; from here on the new
    // copy is the one referred to.
    if (known != m_strings.end()) known->second = Known{id, m_target};
    else m_strings.emplace(std::string(text), Known{id, m_target});
    U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    I32(id);
    LengthPrefixed(text);
    Took(1);
}

void NrbfWriter::WriteString(const std::optional<std::string>& text) {
    // The explicit string_view picks the other overload; a plain std::string would convert to
    // either one and be ambiguous.
    if (text) WriteString(std::string_view(*text));
    else WriteNull();
}

void NrbfWriter::WriteReference(std::int32_t id) {
    U8(static_cast<std::uint8_t>(RecordType::MemberReference));
    I32(id);
    Took(1);
}

bool NrbfWriter::WriteReferenceIfWritten(const void* key) {
    auto known = m_objects.find(key);
    if (known == m_objects.end()) return false;
    WriteReference(known->second);
    return true;
}

// Keys are addresses, so an object must stay alive while the writer is in use. Remembering a key
// twice keeps the first id.
void NrbfWriter::Remember(const void* key, std::int32_t id) { m_objects.emplace(key, id); }

void NrbfWriter::WriteByteArray(std::span<const std::uint8_t> bytes) {
    WritePrimitiveArray(PrimitiveType::Byte, bytes, static_cast<std::int32_t>(bytes.size()));
}

// The raw bytes must match length, which counts elements: three Int32 values mean 12 bytes and a
// length of 3. The elements are not counted as values; HoldBack has already counted the array for
// its holder.
void NrbfWriter::WritePrimitiveArray(PrimitiveType type, std::span<const std::uint8_t> raw, std::int32_t length) {
    const std::int32_t id = NewObjectId();
    if (!m_open.empty()) HoldBack(id);
    U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
    I32(id);
    I32(length);
    U8(static_cast<std::uint8_t>(type));
    Bytes(raw.data(), raw.size());
    Close();
}

std::int32_t NrbfWriter::BeginClassArray(std::string_view elementClass, bool systemClass, std::int32_t length) {
    const std::int32_t id = NewObjectId();
    if (!m_open.empty()) HoldBack(id);
    // Asked for after HoldBack, so the check is made from the array's place and a new library
    // record lands directly before the array.
    const std::int32_t library = systemClass ? 0 : OwnLibrary();
    U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
    I32(id);
    U8(static_cast<std::uint8_t>(BinaryArrayType::Single));
    I32(1);
    I32(length);
    U8(static_cast<std::uint8_t>(systemClass ? BinaryType::SystemClass : BinaryType::Class));
    LengthPrefixed(elementClass);
    if (!systemClass) I32(library);
    // A length of zero or less opens nothing, and Close then returns straight to the holder.
    // Otherwise Close leaves the array open for its elements.
    Push(static_cast<std::uint64_t>(std::max(length, 0)));
    Close();
    return id;
}

}  // namespace tesselka::nrbf
