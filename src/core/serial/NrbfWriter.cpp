#include "src/core/serial/NrbfWriter.h"

#include <cstring>

namespace tesselka::nrbf {

NrbfWriter::NrbfWriter() {
    m_out.reserve(4096);
    // Header: the root is the first object written (id 1); no header objects.
    U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    I32(1);
    I32(-1);
    I32(1);
    I32(0);
}

std::vector<std::uint8_t> NrbfWriter::Finish() {
    U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    return std::move(m_out);
}

void NrbfWriter::I32(std::int32_t value) { Bytes(&value, 4); }

void NrbfWriter::Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_out.insert(m_out.end(), p, p + size);
}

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

std::int32_t NrbfWriter::OwnLibrary() {
    if (m_libraryId == 0) {
        m_libraryId = NewId();
        U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        I32(m_libraryId);
        LengthPrefixed(kOwnLibrary);
    }
    return m_libraryId;
}

std::int32_t NrbfWriter::BeginClass(const ClassLayout& layout) {
    auto known = m_classIds.find(&layout);
    if (known != m_classIds.end()) {
        std::int32_t id = NewObjectId();
        U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
        I32(id);
        I32(known->second);
        return id;
    }
    bool needsLibrary = !layout.system;
    for (const MemberLayout& member : layout.members)
        if (member.type == BinaryType::Class) needsLibrary = true;
    if (needsLibrary) OwnLibrary();

    std::int32_t id = NewObjectId();
    m_classIds.emplace(&layout, id);
    U8(static_cast<std::uint8_t>(layout.system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes));
    I32(id);
    LengthPrefixed(layout.name);
    I32(static_cast<std::int32_t>(layout.members.size()));
    for (const MemberLayout& member : layout.members) LengthPrefixed(member.name);
    for (const MemberLayout& member : layout.members) U8(static_cast<std::uint8_t>(member.type));
    for (const MemberLayout& member : layout.members) {
        switch (member.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(member.primitive)); break;
            case BinaryType::SystemClass: LengthPrefixed(member.className); break;
            case BinaryType::Class:
                LengthPrefixed(member.className);
                I32(m_libraryId);
                break;
            default: break;
        }
    }
    if (!layout.system) I32(m_libraryId);
    return id;
}

void NrbfWriter::WriteBoolean(bool value) { U8(value ? 1 : 0); }
void NrbfWriter::WriteByte(std::uint8_t value) { U8(value); }
void NrbfWriter::WriteInt16(std::int16_t value) { Bytes(&value, 2); }
void NrbfWriter::WriteInt32(std::int32_t value) { I32(value); }
void NrbfWriter::WriteInt64(std::int64_t value) { Bytes(&value, 8); }
void NrbfWriter::WriteSingle(float value) { Bytes(&value, 4); }
void NrbfWriter::WriteDouble(double value) { Bytes(&value, 8); }
void NrbfWriter::WriteDateTime(std::int64_t raw) { Bytes(&raw, 8); }

void NrbfWriter::WriteNull() { U8(static_cast<std::uint8_t>(RecordType::ObjectNull)); }

void NrbfWriter::WriteNulls(std::uint32_t count) {
    if (count == 0) return;
    if (count == 1) {
        WriteNull();
    } else if (count < 256) {
        U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
        U8(static_cast<std::uint8_t>(count));
    } else {
        U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
        I32(static_cast<std::int32_t>(count));
    }
}

void NrbfWriter::WriteString(std::string_view text) {
    auto known = m_strings.find(std::string(text));
    if (known != m_strings.end()) {
        WriteReference(known->second);
        return;
    }
    std::int32_t id = NewObjectId();
    m_strings.emplace(std::string(text), id);
    U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    I32(id);
    LengthPrefixed(text);
}

void NrbfWriter::WriteString(const std::optional<std::string>& text) {
    if (text) WriteString(std::string_view(*text));
    else WriteNull();
}

void NrbfWriter::WriteReference(std::int32_t id) {
    U8(static_cast<std::uint8_t>(RecordType::MemberReference));
    I32(id);
}

bool NrbfWriter::WriteReferenceIfWritten(const void* key) {
    auto known = m_objects.find(key);
    if (known == m_objects.end()) return false;
    WriteReference(known->second);
    return true;
}

void NrbfWriter::Remember(const void* key, std::int32_t id) { m_objects.emplace(key, id); }

void NrbfWriter::WriteByteArray(std::span<const std::uint8_t> bytes) {
    WritePrimitiveArray(PrimitiveType::Byte, bytes, static_cast<std::int32_t>(bytes.size()));
}

void NrbfWriter::WritePrimitiveArray(PrimitiveType type, std::span<const std::uint8_t> raw, std::int32_t length) {
    U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
    I32(NewObjectId());
    I32(length);
    U8(static_cast<std::uint8_t>(type));
    Bytes(raw.data(), raw.size());
}

std::int32_t NrbfWriter::BeginClassArray(std::string_view elementClass, bool systemClass, std::int32_t length) {
    if (!systemClass) OwnLibrary();
    std::int32_t id = NewObjectId();
    U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
    I32(id);
    U8(static_cast<std::uint8_t>(BinaryArrayType::Single));
    I32(1);
    I32(length);
    U8(static_cast<std::uint8_t>(systemClass ? BinaryType::SystemClass : BinaryType::Class));
    LengthPrefixed(elementClass);
    if (!systemClass) I32(m_libraryId);
    return id;
}

}  // namespace tesselka::nrbf
