/*
 * Checks the rule that decides whether a screenshot matches its reference picture. A small
 * gradient picture is copied, altered by known amounts and compared again, so each step shows
 * which side of the channel tolerance or the pixel budget it falls on. A wrong size fails as well,
 * and the failure message must give the pixel count and the rows.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/ui/ScreenshotRule.h"

namespace tesselka::testing {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;

engine::codec::DecodedImage Reference() {
    engine::codec::DecodedImage image;
    image.width = kWidth;
    image.height = kHeight;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        // Red runs from 100 to 149 and green from 50 to 74, which leaves room to shift a channel
        // without wrapping the byte.
        const auto v = static_cast<std::uint8_t>(100 + i % 50);
        image.pixels.push_back({v, static_cast<std::uint8_t>(v / 2), 30, 255});
    }
    return image;
}

Screenshot Copy(const engine::codec::DecodedImage& image) { return {image.width, image.height, image.pixels}; }

TEST(ScreenshotRule, RoundingEverywhereAndABudgetOfPixelsPass) {
    const engine::codec::DecodedImage reference = Reference();
    EXPECT_TRUE(MatchesReference(Copy(reference), reference));

    Screenshot rounded = Copy(reference);
    for (auto& p : rounded.pixels) p.r = static_cast<std::uint8_t>(p.r + kScreenshotChannelTolerance);
    EXPECT_TRUE(MatchesReference(rounded, reference));
    rounded.pixels[7].b = static_cast<std::uint8_t>(rounded.pixels[7].b - kScreenshotChannelTolerance - 1);
    EXPECT_TRUE(MatchesReference(rounded, reference));  // one pixel of the budget

    Screenshot marked = Copy(reference);
    // Every third pixel, so the marks are distinct. The last index, 1199, is not a multiple of 3
    // and stays free for the pixel that breaks the budget.
    for (std::size_t i = 0; i < kScreenshotPixelBudget; ++i) marked.pixels[i * 3].g = 255;
    EXPECT_TRUE(MatchesReference(marked, reference));
    marked.pixels[kWidth * kHeight - 1].g = 255;  // top right
    const ::testing::AssertionResult over = MatchesReference(marked, reference);
    EXPECT_FALSE(over);
    const std::string message = over.message();
    EXPECT_NE(message.find(std::to_string(kScreenshotPixelBudget + 1) + " pixels"), std::string::npos) << message;
    EXPECT_NE(message.find(", y 0.."), std::string::npos) << message;  // the top row is y 0

    Screenshot narrower = Copy(reference);
    narrower.width = kWidth - 1;
    // The pixels shrink along with the width, so the picture is consistent in itself and differs
    // from the reference in size.
    narrower.pixels.resize(static_cast<std::size_t>((kWidth - 1) * kHeight));
    EXPECT_FALSE(MatchesReference(narrower, reference));
}

}  // namespace
}  // namespace tesselka::testing
