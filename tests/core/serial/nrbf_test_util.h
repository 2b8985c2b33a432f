#pragma once
// Helpers of the serialization tests: hex text, and a small writer of raw
// stream bytes for streams our writer would never produce.

#include <cstdint>
#include <cstring>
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

}  // namespace testutil
