/*
 * Pins the Base64 encoder and decoder to fixed vectors, then to each other, and checks that the
 * decoder skips whitespace but refuses malformed text with an empty result and a log line.
 */
#include "engine/codec/Base64.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestRuntime.h"

namespace {

using engine::codec::Base64Decode;
using engine::codec::Base64Encode;
using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(Base64Test, KnownVectorsBothWays) {
    // RFC 4648 section 10, and the mask byte 0x2D of a region.
    const struct {
        // FB FF BF splits into the 6-bit values 62, 63, 62, 63, the two that are written as + and
        // /.
        Bytes bytes;
        const char* text;
    } cases[] = {
        {BytesOf(""), ""},           {BytesOf("f"), "Zg=="},         {BytesOf("fo"), "Zm8="},
        {BytesOf("foo"), "Zm9v"},    {BytesOf("foob"), "Zm9vYg=="},  {BytesOf("fooba"), "Zm9vYmE="},
        {BytesOf("foobar"), "Zm9vYmFy"}, {Bytes{0x2D}, "LQ=="},       {Bytes{0xFB, 0xFF, 0xBF}, "+/+/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(c.bytes), c.text);
        const auto decoded = Base64Decode(c.text);
        ASSERT_TRUE(decoded) << c.text;
        EXPECT_EQ(*decoded, c.bytes) << c.text;
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    // The lengths leave 0, 1 and 2 bytes over after whole groups of three, so each padding form is
    // met; from 256 bytes on every byte value occurs.
    for (std::size_t length : {255u, 256u, 257u}) {
        Bytes bytes(length);
        for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(255 - i % 256);
        const auto decoded = Base64Decode(Base64Encode(bytes));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, bytes) << length;
    }
}

TEST(Base64Test, LineBreaksAndSpacesAreSkipped) {
    const auto decoded = Base64Decode(" Zm9v\r\nYmFy\tZg\n==\n");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, BytesOf("foobarf"));
}

TEST(Base64Test, MalformedTextIsRefusedWithALogLine) {
    for (const char* text : {"Zm9", "Zm9vY", "Z===", "=Zg=", "Zm=v", "Zg==Zg==", "Zg=", "Zm9v!", "Zm9v-_8=",
                             "Zg==\n=", "\xC3\xA9xyz"}) {
        // A fresh capture for each text keeps an earlier message from satisfying the check.
        testsupport::LogCapture log;
        EXPECT_FALSE(Base64Decode(text)) << text;
        EXPECT_TRUE(log.Contains("Base64Decode")) << text;
    }
}

}  // namespace
