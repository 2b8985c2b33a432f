/*
 * Converts bytes to padded Base64 text and back. The decoder looks each character up in a table
 * built at compile time from the encoder's alphabet, so the two cannot disagree. Blanks are
 * skipped; any other stray character, misplaced padding or incomplete last group is logged through
 * Fail and gives an empty optional.
 */
#include "engine/codec/Base64.h"

#include <array>
#include <string>

#include "engine/log/Log.h"

namespace engine::codec {
namespace {

// A character's index is its 6-bit value.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::int8_t kSkip = -2;
constexpr std::int8_t kInvalid = -1;

// Everything starts as invalid, then the alphabet and the blanks are filled in. "=" stays invalid
// here, so the decoder has to test for it before it tests for kInvalid.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = kInvalid;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    table[' '] = table['\t'] = table['\r'] = table['\n'] = kSkip;
    return table;
}

constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();

std::nullopt_t Fail(const std::string& why) {
    Log::Warning("Base64Decode: " + why);
    return std::nullopt;
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form 24 bits, cut into four 6-bit indices: "Man" is 0x4D616E, giving 19, 22,
        // 5, 46, or "TWFu".
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One byte left over needs two symbols, its missing bits being zero: "M" becomes "TQ==". Two
    // bytes need three symbols: "Ma" becomes "TWE=".
    if (rest == 1) {
        const std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int inGroup = 0;    // symbols collected in the current group of four
    int padding = 0;    // "=" seen; only more "=" and blanks may follow
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        const std::int8_t value = kDecode[c];
        if (value == kSkip) continue;
        if (c == '=') {
            // Padding fills the third and/or fourth place of the last group.
            if (inGroup < 2) return Fail("misplaced padding at " + std::to_string(pos));
            ++padding;
            ++inGroup;
            // Padding counts as a place with zero bits, so the bytes line up as in a full group.
            group <<= 6;
        } else if (value == kInvalid) {
            return Fail("invalid character at " + std::to_string(pos));
        } else {
            if (padding > 0) return Fail("data after padding at " + std::to_string(pos));
            group = (group << 6) | static_cast<std::uint32_t>(value);
            ++inGroup;
        }
        if (inGroup == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            // Each "=" takes away one byte: "TWE=" yields two and "TQ==" one.
            if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
            if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            inGroup = 0;
            // A nonzero value makes later symbols fail, and a further "=" fails because the new
            // group is empty: "TQ==TQ==" is refused at position 4.
            if (padding > 0) padding = 3;  // the text must end here (blanks aside)
        }
    }
    // Unpadded text such as "TWF" is refused; empty or blank text decodes to no bytes.
    if (inGroup != 0) return Fail("length is not a multiple of four");
    return out;
}

}  // namespace engine::codec
