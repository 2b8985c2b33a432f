#pragma once
// Helpers of the serialization tests: hex text, a small writer of raw
// stream bytes for streams our writer would never produce, and a checker of
// the format's grammar that shares no code with the reader.

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testutil {

inline std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> out;
    int high = -1;
    for (char c : hex) {
        int v = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (v < 0) continue;  // blanks and line breaks
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

inline std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
        if (i % 32 == 31) out += '\n';
    }
    return out;
}

class RawStream {
public:
    RawStream& U8(int v) {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    RawStream& I16(std::int16_t v) { return Raw(&v, 2); }
    RawStream& I32(std::int32_t v) { return Raw(&v, 4); }
    RawStream& I64(std::int64_t v) { return Raw(&v, 8); }
    RawStream& F64(double v) { return Raw(&v, 8); }
    RawStream& Str(std::string_view s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t byte = n & 0x7F;
            n >>= 7;
            if (n) byte |= 0x80;
            U8(byte);
        } while (n);
        return Raw(s.data(), s.size());
    }
    RawStream& Raw(const void* p, std::size_t n) {
        const auto* c = static_cast<const std::uint8_t*>(p);
        b.insert(b.end(), c, c + n);
        return *this;
    }
    RawStream& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    RawStream& End() { return U8(11); }
    // ClassWithMembersAndTypes with one Int32 member "v" (library 2 must exist).
    RawStream& IntClass(std::int32_t id, std::string_view name, std::int32_t value) {
        return U8(5).I32(id).Str(name).I32(1).Str("v").U8(0).U8(8).I32(2).I32(value);
    }
    RawStream& Library(std::int32_t id = 2, std::string_view name = "Lib") { return U8(12).I32(id).Str(name); }

    std::vector<std::uint8_t> b;
};

// What CheckGrammar found in a stream.
struct GrammarReport {
    std::string error;           // the first violation; empty when there is none
    int inlineArrays = 0;        // array records met as a member or element value
    int topLevelArrays = 0;      // array records at the top level
    int forwardToNonArrays = 0;  // references to a later object that is no array
    std::vector<int> topLevel;   // record types at the top level, in order (libraries left out)
    std::vector<std::int32_t> topLevelArrayIds;  // the ids of the top-level arrays, in order
    std::vector<std::int32_t> forwardIds;        // ids referred to before their record, in stream order
};

// Walks a stream along the grammar of the format:
//   stream         = header *(referenceable) MessageEnd
//   referenceable  = Classes / Arrays / BinaryObjectString
//   Classes        = *(BinaryLibrary) classRecord *(memberValue)
//   memberValue    = *(BinaryLibrary) (untyped primitive / MemberPrimitiveTyped / MemberReference /
//                                      BinaryObjectString / ObjectNull / Classes)
//   Arrays         = *(BinaryLibrary) arrayRecord *(elements: memberValue or a run of nulls)
// An array record where a member or element value belongs breaks the
// grammar; it is counted in inlineArrays (the form of an older writer) and
// read on, so that a caller can tell the two forms apart. Anything else
// outside the grammar, an id used twice, a class id or library id that no
// earlier record gives, or a reference to nothing is an error. Only class
// records with member types are understood (our writer writes no others).
class GrammarChecker {
public:
    explicit GrammarChecker(std::span<const std::uint8_t> bytes) : m_b(bytes) {}

    GrammarReport Run() {
        try {
            if (U8() != 0) Fail("no header record");
            m_rootId = I32();
            I32();
            if (I32() != 1 || I32() != 0) Fail("unsupported version");
            while (true) {
                int type = U8();
                while (type == 12) {
                    Library();
                    type = U8();
                }
                if (type == 11) break;
                m_report.topLevel.push_back(type);
                if (IsArray(type)) {
                    ++m_report.topLevelArrays;
                    std::int32_t id;
                    Need(4);
                    std::memcpy(&id, m_b.data() + m_at, 4);
                    m_report.topLevelArrayIds.push_back(id);
                    Array(type);
                } else if (IsClass(type)) {
                    Class(type);
                } else if (type == 6) {
                    String();
                } else {
                    Fail("record " + std::to_string(type) + " at the top level");
                }
            }
            for (std::int32_t id : m_report.forwardIds) {
                auto it = m_objects.find(id);
                if (it == m_objects.end()) Fail("a reference to object " + std::to_string(id) + " that the stream does not hold");
                if (it->second != 'a') ++m_report.forwardToNonArrays;
            }
            if (m_rootId != 0 && !m_objects.count(m_rootId)) Fail("the root is missing");
        } catch (const std::runtime_error& e) {
            if (m_report.error.empty()) m_report.error = e.what();
        }
        return m_report;
    }

private:
    struct Member {
        int binaryType;
        int primitive;
    };

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("offset " + std::to_string(m_at) + ": " + what);
    }
    void Need(std::size_t n) const {
        if (m_b.size() - m_at < n) Fail("truncated");
    }
    int U8() {
        Need(1);
        return m_b[m_at++];
    }
    std::int32_t I32() {
        Need(4);
        std::int32_t v;
        std::memcpy(&v, m_b.data() + m_at, 4);
        m_at += 4;
        return v;
    }
    void Skip(std::size_t n) {
        Need(n);
        m_at += n;
    }
    std::string Text() {
        std::uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Fail("string length too long");
            int byte = U8();
            n |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) break;
        }
        Need(n);
        std::string text(reinterpret_cast<const char*>(m_b.data() + m_at), n);
        m_at += n;
        return text;
    }
    static bool IsArray(int type) { return type == 7 || type == 15 || type == 16 || type == 17; }
    static bool IsClass(int type) { return type >= 1 && type <= 5; }
    static std::size_t PrimitiveSize(int p) {
        switch (p) {
            case 1: case 2: case 10: return 1;
            case 7: case 14: return 2;
            case 8: case 11: case 15: return 4;
            case 6: case 9: case 12: case 13: case 16: return 8;
            default: return 0;
        }
    }
    void Primitive(int p) {
        if (p == 5) Text();                       // Decimal
        else if (p == 3) Skip(1);                 // Char (our streams hold ASCII only)
        else if (std::size_t n = PrimitiveSize(p)) Skip(n);
        else Fail("primitive type " + std::to_string(p));
    }
    void NewObject(std::int32_t id, char kind) {
        if (id == 0 || !m_objects.emplace(id, kind).second) Fail("object id " + std::to_string(id) + " used twice or 0");
    }
    void Library() {
        std::int32_t id = I32();
        Text();
        if (!m_libraries.insert(id).second) Fail("library id used twice");
    }
    void NeedLibrary(std::int32_t id) const {
        if (!m_libraries.count(id)) Fail("library " + std::to_string(id) + " not given before its use");
    }
    Member AdditionalInfo(int binaryType) {
        Member m{binaryType, 0};
        switch (binaryType) {
            case 0: case 7: m.primitive = U8(); break;
            case 3: Text(); break;
            case 4: Text(); NeedLibrary(I32()); break;
            case 1: case 2: case 5: case 6: break;
            default: Fail("member type " + std::to_string(binaryType));
        }
        return m;
    }
    void Class(int type) {
        std::int32_t id = I32();
        std::vector<Member> members;
        if (type == 1) {
            std::int32_t meta = I32();
            auto it = m_classes.find(meta);
            if (it == m_classes.end()) Fail("class id " + std::to_string(meta) + " names no earlier class record");
            members = it->second;
        } else {
            if (type == 2 || type == 3) Fail("a class record without member types");
            Text();
            std::int32_t count = I32();
            if (count < 0 || count > 1000) Fail("member count");
            for (int i = 0; i < count; ++i) Text();
            std::vector<int> types;
            for (int i = 0; i < count; ++i) types.push_back(U8());
            for (int t : types) members.push_back(AdditionalInfo(t));
            if (type == 5) NeedLibrary(I32());
            m_classes[id] = members;
        }
        NewObject(id, 'c');
        for (const Member& m : members) {
            if (m.binaryType == 0) Primitive(m.primitive);
            else Value(false);
        }
    }
    void String() {
        NewObject(I32(), 's');
        Text();
    }
    // One member or element value; answers the nulls it stands for.
    std::uint32_t Value(bool element) {
        int type = U8();
        while (type == 12) {
            Library();
            type = U8();
        }
        switch (type) {
            case 6: String(); return 1;
            case 8: Primitive(U8()); return 1;
            case 9: {
                std::int32_t id = I32();
                if (!m_objects.count(id)) m_report.forwardIds.push_back(id);
                return 1;
            }
            case 10: return 1;
            case 13:
            case 14: {
                if (!element) Fail("a run of nulls as a member value");
                std::int32_t n = type == 13 ? U8() : I32();
                if (n <= 0) Fail("an empty run of nulls");
                return static_cast<std::uint32_t>(n);
            }
            default:
                if (IsClass(type)) {
                    Class(type);
                    return 1;
                }
                if (IsArray(type)) {
                    ++m_report.inlineArrays;
                    Array(type);
                    return 1;
                }
                Fail("record " + std::to_string(type) + " as a value");
        }
    }
    void Elements(std::int64_t count, bool strings) {
        for (std::int64_t i = 0; i < count;) {
            std::size_t at = m_at;
            i += Value(true);
            if (strings && m_b[at] != 6 && m_b[at] != 9 && m_b[at] != 10 && m_b[at] != 13 && m_b[at] != 14)
                Fail("a string array element that is no string, reference or null");
        }
    }
    void Array(int type) {
        std::int32_t id = I32();
        NewObject(id, 'a');
        if (type == 15 || type == 16 || type == 17) {
            std::int32_t length = I32();
            if (length < 0) Fail("negative length");
            if (type == 15) {
                int p = U8();
                for (std::int32_t i = 0; i < length; ++i) Primitive(p);
            } else {
                Elements(length, type == 17);
            }
            return;
        }
        int arrayType = U8();
        std::int32_t rank = I32();
        if (rank < 1 || rank > 32) Fail("rank");
        std::int64_t count = 1;
        for (std::int32_t i = 0; i < rank; ++i) count *= I32();
        if (arrayType >= 3) Skip(4 * static_cast<std::size_t>(rank));
        Member element = AdditionalInfo(U8());
        if (element.binaryType == 0) {
            for (std::int64_t i = 0; i < count; ++i) Primitive(element.primitive);
        } else {
            Elements(count, false);
        }
    }

    std::span<const std::uint8_t> m_b;
    std::size_t m_at = 0;
    std::int32_t m_rootId = 0;
    GrammarReport m_report;
    std::map<std::int32_t, char> m_objects;  // id -> 'c'lass, 's'tring, 'a'rray
    std::map<std::int32_t, std::vector<Member>> m_classes;
    std::set<std::int32_t> m_libraries;
};

inline GrammarReport CheckGrammar(std::span<const std::uint8_t> bytes) { return GrammarChecker(bytes).Run(); }

}  // namespace testutil
