// A region's mask read two ways, each held against the plain reading: the
// picture check judges a mask by the length its Base64 text decodes to, and
// the region's pixels come from a word-at-a-time scan of the decoded bits.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/codec/Base64.h"
#include "src/huegarden/data/TextureInfo.h"
#include "tests/support/TestRuntime.h"

namespace {

using huegarden::Part;
using huegarden::TextureInfo;
using huegarden::Vec2;
using Bytes = std::vector<std::uint8_t>;
using namespace std::string_literals;

// A raster picture of one region: a w x h box at the origin.
TextureInfo OneRegion(int w, int h, std::string mask) {
    // Size, number and fill colour are all set to values the raster check accepts, so a refusal
    // can only be about the mask or its length.
    TextureInfo info;
    info.TexWidth = info.TexHeight = TextureInfo::kPictureSide;
    Part part;
    part.PartId = 4;
    part.ColorId = 1;
    part.PartColor = {10, 20, 30, 255};
    part.PartWidth = w;
    part.PartHeight = h;
    part.Base64Str = std::move(mask);
    info.PartsList.push_back(std::move(part));
    return info;
}

// The check's answer spelled out with the decoder.
std::optional<std::string> ReferenceCheck(int w, int h, const std::string& mask) {
    // The order matters: an unreadable text is refused as such before its length is looked at.
    const auto bytes = engine::codec::Base64Decode(mask);
    if (!bytes) return "region 4 has a mask that is not Base64";
    // Bits are rounded up to whole bytes: 5 x 5 is 25 bits, and (25 + 7) / 8 gives 4. Only a
    // shorter mask is refused; extra bytes pass.
    const std::uint64_t needed = (static_cast<std::uint64_t>(w) * h + 7) / 8;
    if (bytes->size() < needed)
        return "region 4 has a mask of " + std::to_string(bytes->size()) + " bytes for a " + std::to_string(w) + " x " +
               std::to_string(h) + " box";
    return std::nullopt;
}

TEST(MaskCheck, JudgesMaskLengthsAsTheDecoderReadsThem) {
    // The texts put padding, blanks and foreign characters in places where a length computed from
    // the text alone could differ from the decoder's. The s suffix keeps the text with the NUL at
    // four characters; a plain literal would end at the NUL.
    const std::string masks[] = {"",         "LQ==",     "LQ=",      "LQ",       "LQ===",   "L===",    "====",
                                 "LQE=",     "LQEA",     "LQEAAA==", "LQ==LQ==", "LQ=A",    "LQ=\n=",  " L Q = = ",
                                 "\tLQEA\r\n", "LQEA ", "L*==",     "LQ-_",     "LQ.=",    "LQEA=",   "LQEAA",
                                 "=LQE",     "L=QE",     "LQE\x80", "LQ\0A"s,    "AAAAAAAA", "AAAAAA==", "AAAAAAA="};
    for (const std::string& mask : masks) {
        // These boxes need 1, 1, 1, 2, 2, 4 and 6 bytes, so the longest texts, which decode to 6,
        // 4 and 5 bytes, fall on both sides of the limit.
        for (const auto& [w, h] : {std::pair{1, 1}, {3, 2}, {8, 1}, {9, 1}, {4, 4}, {5, 5}, {6, 8}}) {
            SCOPED_TRACE(testing::PrintToString(mask) + " " + std::to_string(w) + "x" + std::to_string(h));
            std::optional<std::string> verdict;
            bool decoderLogged = false;
            {
                // This capture encloses the check alone. The reference below decodes the same text
                // and would otherwise add its own warning to the one being looked for.
                testsupport::LogCapture log;
                verdict = OneRegion(w, h, mask).ValidateRaster();
                decoderLogged = log.Contains("Base64Decode");
            }
            testsupport::LogCapture quiet;
            EXPECT_EQ(verdict, ReferenceCheck(w, h, mask));
            // A refused text still gets the decoder's own warning.
            EXPECT_EQ(decoderLogged, !engine::codec::Base64Decode(mask).has_value());
        }
    }
}

TEST(MaskCheck, AgreesWithTheDecoderOnRandomTexts) {
    // Digits and letters are mixed with padding, blanks and two refused characters, so that both
    // valid and invalid texts turn up.
    const std::string alphabet = "ABCDabcd0189+/= \t\r\n*-";
    testsupport::LogCapture quiet;
    // The seed is fixed, so every run tries the same texts and a failure can be repeated.
    std::mt19937 rng(99);
    int valid = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string mask(rng() % 14, 'A');
        for (char& c : mask) c = alphabet[rng() % alphabet.size()];
        const int w = 1 + static_cast<int>(rng() % 6), h = 1 + static_cast<int>(rng() % 6);
        const auto reference = ReferenceCheck(w, h, mask);
        valid += engine::codec::Base64Decode(mask).has_value();
        ASSERT_EQ(OneRegion(w, h, mask).ValidateRaster(), reference) << testing::PrintToString(mask);
    }
    // Without this floor the loop could pass on refusals alone and never compare a decoded length.
    EXPECT_GT(valid, 500);
}

// The pixels of a mask by the plain reading: bit k (low bit first) is box
// pixel (k % w, k / w), rows upwards from the box's lower-left corner.
std::vector<Vec2> ReferencePixels(Vec2 start, int w, int h, const Bytes& mask) {
    std::vector<Vec2> pixels;
    // The shorter of box and mask sets the end: a short mask leaves the last pixels out, and bits
    // past the box are ignored.
    const std::uint64_t bits = std::min<std::uint64_t>(static_cast<std::uint64_t>(w) * h, mask.size() * 8ull);
    for (std::uint64_t k = 0; k < bits; ++k)
        if (mask[k >> 3] & (1u << (k & 7)))
            pixels.emplace_back(start.x + static_cast<int>(k % w), start.y + static_cast<int>(k / w));
    return pixels;
}

TEST(MaskPixels, MatchThePlainReadingForEveryWidthAndMaskLength) {
    std::mt19937 rng(5);
    enum class Fill { Random, Sparse, Full, Empty };
    int checked = 0;
    // The widths crowd around 8, 64 and 128, where a row ends just before, on or just after a byte
    // or word boundary. With a width of 65 each row starts one bit later within its word than the
    // row before.
    for (int w : {1, 2, 7, 8, 9, 31, 63, 64, 65, 66, 100, 127, 128, 129, 200}) {
        for (int h : {1, 2, 3, 17}) {
            const std::size_t exact = (static_cast<std::size_t>(w) * h + 7) / 8;
            // Short, exact, with trailing bytes; the bits past the box are set.
            for (std::size_t length : {exact / 2, exact > 0 ? exact - 1 : 0, exact, exact + 1, exact + 9}) {
                for (Fill fill : {Fill::Random, Fill::Sparse, Fill::Full, Fill::Empty}) {
                    // A length of 0 occurs too: for a 1 x 1 box both exact / 2 and exact - 1 are
                    // 0, and the result must be an empty list.
                    Bytes mask(length);
                    for (auto& b : mask) {
                        switch (fill) {
                            case Fill::Random: b = static_cast<std::uint8_t>(rng()); break;
                            // About one byte in five carries a single bit, which gives long runs
                            // of zeros for the scan to cross without losing its position.
                            case Fill::Sparse: b = rng() % 5 == 0 ? static_cast<std::uint8_t>(1u << (rng() % 8)) : 0; break;
                            case Fill::Full: b = 0xFF; break;
                            case Fill::Empty: b = 0; break;
                        }
                    }
                    const Vec2 start(static_cast<int>(rng() % 50), static_cast<int>(rng() % 50));
                    Part part;
                    part.PartStartPoint = start;
                    part.PartWidth = w;
                    part.PartHeight = h;
                    part.Base64Str = engine::codec::Base64Encode(mask);
                    part.ParsePixelsVectors();
                    ASSERT_TRUE(part.PixelsVectors.has_value());
                    ASSERT_EQ(*part.PixelsVectors, ReferencePixels(start, w, h, mask))
                        << w << " x " << h << ", " << length << " bytes, fill " << static_cast<int>(fill);
                    // The list was made its exact size up front.
                    EXPECT_EQ(part.PixelsVectors->capacity(), part.PixelsVectors->size());
                    ++checked;
                }
            }
        }
    }
    // 15 widths, 4 heights, 5 lengths and 4 fills make 1200 combinations; the count shows that
    // none was passed over.
    EXPECT_EQ(checked, 15 * 4 * 5 * 4);
}

TEST(MaskPixels, AnEmptyBoxOrAnUnreadableMaskGivesNoPixels) {
    // The text /w== is the byte 0xFF, all bits set, so in the first three cases the empty result
    // must come from the box. The width of -3 must not turn into a huge unsigned pixel count.
    const struct {
        int w, h;
        std::string mask;
    } cases[] = {{0, 4, "/w=="}, {4, 0, "/w=="}, {-3, 2, "/w=="}, {3, 2, "L*=="}, {3, 2, ""}};
    testsupport::LogCapture quiet;
    for (const auto& c : cases) {
        Part part;
        part.PartWidth = c.w;
        part.PartHeight = c.h;
        part.Base64Str = c.mask;
        part.ParsePixelsVectors();
        // The list must exist even when it is empty, since an absent one means the mask has not
        // been parsed yet.
        ASSERT_TRUE(part.PixelsVectors.has_value()) << c.mask;
        EXPECT_TRUE(part.PixelsVectors->empty()) << c.w << " x " << c.h << " " << c.mask;
    }
}

}  // namespace
