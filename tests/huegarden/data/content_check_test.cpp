// The download cache's content check of descriptions and its UTF-8 check,
// each against a plain reference: the description must be accepted exactly
// when nlohmann's parser (strict, no comments) reads it as an object or an
// array, and UTF-8 exactly when it is well-formed by the Unicode table of
// byte ranges. Handwritten edge cases first, then every truncation and many
// random mutations of a sample.

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/huegarden/data/DownloadCache.h"

namespace {

namespace cache = huegarden::cache;
using cache::ContentKind;

// Well-formed UTF-8 by the table of byte ranges of each sequence length.
bool ReferenceUtf8(std::string_view text) {
    std::size_t i = 0;
    // Reads one byte as unsigned and tests it against an inclusive range. A position at or past
    // the end answers false, so a sequence cut off by the end of the text fails its range test
    // without an out-of-bounds read.
    auto in = [&](std::size_t at, unsigned lo, unsigned hi) {
        if (at >= text.size()) return false;
        const unsigned c = static_cast<unsigned char>(text[at]);
        return c >= lo && c <= hi;
    };
    while (i < text.size()) {
        // The cast keeps bytes from 0x80 up positive where char is signed; without it the range
        // comparisons below would go wrong.
        const unsigned c = static_cast<unsigned char>(text[i]);
        // Each branch takes one whole sequence and moves past it. The second byte has narrower
        // ranges after four lead bytes: E0 and F0 start higher to shut out overlong forms, ED
        // stops at 9F to shut out surrogates, and F4 stops at 8F to end at U+10FFFF. Lead bytes 80
        // to C1 and F5 to FF match no branch and end in the refusal. For example, ED A0 80 fails
        // because A0 is above 9F.
        if (c <= 0x7F) i += 1;
        else if (c >= 0xC2 && c <= 0xDF && in(i + 1, 0x80, 0xBF)) i += 2;
        else if (c == 0xE0 && in(i + 1, 0xA0, 0xBF) && in(i + 2, 0x80, 0xBF)) i += 3;
        else if (((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) && in(i + 1, 0x80, 0xBF) && in(i + 2, 0x80, 0xBF)) i += 3;
        else if (c == 0xED && in(i + 1, 0x80, 0x9F) && in(i + 2, 0x80, 0xBF)) i += 3;
        else if (c == 0xF0 && in(i + 1, 0x90, 0xBF) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF)) i += 4;
        else if (c >= 0xF1 && c <= 0xF3 && in(i + 1, 0x80, 0xBF) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF)) i += 4;
        else if (c == 0xF4 && in(i + 1, 0x80, 0x8F) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF)) i += 4;
        else return false;
    }
    return true;
}

// What the check of a description answers, spelled out with the parser's
// tree.
std::optional<std::string> ReferenceDescriptionCheck(std::string_view text) {
    // The texts returned here are compared with those of the check as well, so both the wording
    // and the order of the tests matter: size first, then UTF-8, then JSON. A text that is too
    // long and also malformed must be reported as too long.
    if (text.size() > cache::kMaxTextBytes) return "a text over " + std::to_string(cache::kMaxTextBytes) + " bytes";
    if (!ReferenceUtf8(text)) return "not UTF-8 text";
    // One mark is taken off with the cache's own helper, so the reference relies on that function
    // and doesn't test it independently.
    const std::string_view body = cache::StripBom(text);
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value. A
    // number or text alone parses well and is refused by the test of the node's type on the next
    // line.
    const auto node = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (node.is_discarded() || !(node.is_object() || node.is_array())) return "not a JSON object or array";
    return std::nullopt;
}

// Hands the characters to the check as raw bytes. As in the reference, nullopt means accepted and
// a text gives the reason for refusal.
std::optional<std::string> Check(std::string_view text) {
    return cache::CheckContent(ContentKind::Description,
                               std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Pieces joined by appending (no text put in front of another).
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

// A count of zero or less gives an empty string.
std::string Repeat(std::string_view piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

using namespace std::string_literals;

TEST(DescriptionCheck, AgreesWithTheParserOnEdgeCases) {
    // Each row holds an input and the answer expected by hand. The field is a std::string so that
    // the rows written with the s suffix keep their NUL byte and what follows it; a plain literal
    // would be cut at the NUL. The long rows of nines straddle the range of a double: 308 nines
    // are just under 1e308 and fit, while 309 nines are just under 1e309 and don't.
    const struct {
        std::string text;
        bool accepted;
    } cases[] = {
        {R"({"a":1})", true},
        {R"( [1, -2.5e+3, true, false, null, "x", {}, []] )", true},
        {"\t\r\n{\"a\" :\n[ ]\t}\r\n", true},
        {"{}", true},
        {"[]", true},
        // Near the end.
        {R"({"a":1)", false},
        {R"({"a":1,})", false},
        {R"([1,2,])", false},
        {R"({"a":1}})", false},
        {R"({"a":1}])", false},
        {R"({"a":1} x)", false},
        {R"({"a":1},)", false},
        {R"({"a":"b)", false},
        {R"({"a":"b\)", false},
        {R"({"a":tru)", false},
        {R"([1e)", false},
        {R"([-)", false},
        {R"({"a")", false},
        {R"({"a":)", false},
        // A NUL byte between tokens ends the input; inside a text it is a
        // control character.
        {"{\"a\":1}\0trailing"s, true},
        {"{\"a\":1} \0 }"s, true},
        {"[1\0]"s, false},
        {"\0{}"s, false},
        {"[\"a\0\"]"s, false},
        // Structure.
        {R"([1 2])", false},
        {R"({"a" 1})", false},
        {R"({1:2})", false},
        {R"({"a":1 "b":2})", false},
        {R"({,})", false},
        {R"([,])", false},
        {R"([:])", false},
        {R"({"a":1,,"b":2})", false},
        // Only objects and arrays.
        {R"("text")", false},
        {"1", false},
        {"true", false},
        {"null", false},
        {"", false},
        {"   ", false},
        // Literals.
        {"[true,false,null]", true},
        {"[truex]", false},
        {"[True]", false},
        {"[nul]", false},
        {"[fals]", false},
        // Numbers.
        {"[0, -0, 12, 3.25, 1E5, 1e-5, 2E+2]", true},
        {"[01]", false},
        {"[-01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[+1]", false},
        {"[1e+]", false},
        {"[1.e5]", false},
        {"[0x10]", false},
        {"[1e400]", false},
        {"[-1e400]", false},
        {"[1e-400]", true},
        {"[1.7976931348623157e308]", true},
        {"[1.7976931348623159e308]", false},
        {Cat({"[", Repeat("9", 308), "]"}), true},
        {Cat({"[", Repeat("9", 309), "]"}), false},
        {Cat({"[-", Repeat("9", 400), "]"}), false},
        {Cat({"[", Repeat("9", 308), ".5]"}), true},
        {Cat({"[", Repeat("9", 309), ".5]"}), false},
        {Cat({"[0.", Repeat("9", 500), "]"}), true},
        {"[18446744073709551616, -9223372036854775809]", true},
        // Texts and escapes.
        {R"(["\" \\ \/ \b \f \n \r \t \u00e9 \u20AC"])", true},
        {R"(["\ud83d\ude00"])", true},
        {R"(["\ud83d"])", false},
        {R"(["\ude00"])", false},
        {R"(["\ud83dx"])", false},
        {R"(["\ud83d\u0041"])", false},
        {R"(["\ud83d\n"])", false},
        {R"(["\uZZZZ"])", false},
        {R"(["\u12"])", false},
        {R"(["\x"])", false},
        {R"(["\'"])", false},
        {"[\"tab\there\"]", false},
        {"[\"\x1f\"]", false},
        {"[\"\x7f\"]", true},
        {"[\"caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80\"]", true},
        {"[\xC3\xA9]", false},
        // Byte-order marks: the check strips one, the parser one more.
        {"\xEF\xBB\xBF{}", true},
        {"\xEF\xBB\xBF\xEF\xBB\xBF{}", true},
        {"\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF{}", false},
        {" \xEF\xBB\xBF{}", false},
        {"\xEF\xBB\xBF \xEF\xBB\xBF{}", false},
        // Comments are not JSON.
        {"/* c */ {}", false},
        {"{} // c", false},
        // White space is four characters only.
        {"{\f}", false},
        {"{\v}", false},
        // Deep nesting has no limit; unbalanced nesting fails.
        {Cat({Repeat("[", 100000), Repeat("]", 100000)}), true},
        {Cat({Repeat("{\"a\":", 50000), "1", Repeat("}", 50000)}), true},
        {Cat({Repeat("[", 100000), Repeat("]", 99999)}), false},
        {Cat({Repeat("[", 1000), Repeat("]", 1001)}), false},
        {Cat({Repeat("[{\"k\":", 1000), "0", Repeat("]}", 1000)}), false},
        // Not UTF-8.
        {"[\"\xC0\xAF\"]", false},
        {"[\"\xED\xA0\x80\"]", false},
        {"[\"\xF4\x90\x80\x80\"]", false},
        {"[\"\xE6\x97\"]", false},
    };
    for (const auto& c : cases) {
        // Only the first 60 bytes are traced, because the nested rows run to hundreds of thousands
        // of bytes: 50000 pieces of five bytes, one digit and 50000 braces make 300001.
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 60)));
        const auto reference = ReferenceDescriptionCheck(c.text);
        // The table is first held against the parser and then the check against the reference. A
        // wrong row ends the test here, so it can't be mistaken for an error of the check.
        ASSERT_EQ(!reference.has_value(), c.accepted) << "the table disagrees with the parser";
        EXPECT_EQ(Check(c.text), reference);
    }
}

// Runs of plain text are read eight bytes at a time: a quote, backslash or
// control character must be seen at every position of such a run.
TEST(DescriptionCheck, FindsTextEndsAndControlCharactersAtEveryOffset) {
    // The lone backslash changes its meaning with what follows. With no b after it, it escapes the
    // closing quote and the text never ends; with one or more, it forms the valid escape \b and
    // the description is accepted. No expected answers are written down for this reason; the
    // reference decides each case.
    const std::string specials[] = {"\"", "\\\"", "\\n", "\\u00e9", "\x01", "\x1f", "\t", " ", "\x7f", "\xC3\xA9",
                                    "\xE6\x97\xA5", "\\", "\\q"};
    for (const std::string& special : specials) {
        // The value begins at byte 6 of the text, so 0 to 17 letters put the special piece at
        // bytes 6 to 23. That passes every position of an eight-byte group twice, whether groups
        // are counted from the start of the text or of the value. The lengths after it leave less
        // than, exactly or just over one group.
        for (int before = 0; before <= 17; ++before) {
            for (int after : {0, 1, 7, 8, 9}) {
                const std::string text = "{\"k\":\"" + std::string(before, 'a') + special + std::string(after, 'b') + "\"}";
                SCOPED_TRACE(testing::PrintToString(text));
                EXPECT_EQ(Check(text), ReferenceDescriptionCheck(text));
            }
        }
    }
}

// One accepted description that holds many forms at once: a byte-order mark, multi-byte
// characters, escapes with a surrogate pair, numbers with fraction and exponent, empty and nested
// containers, and a line end after the last brace. The truncation and mutation tests both start
// from it, so a form added here is covered by both.
const std::string kSample =
    "\xEF\xBB\xBF{\"Name\":\"caf\xC3\xA9\",\"TexWidth\":1024,\"Neg\":-12.5e-3,\"Big\":18446744073709551615,"
    "\"Flags\":[true,false,null],\"Esc\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\","
    "\"PartsList\":[{\"PartId\":1,\"Base64Str\":\"LQ==AAAAAAAAAAAAAAAAAAAAAAAA\",\"PartColor\":{\"r\":1,\"g\":2}},"
    "{\"Empty\":{},\"List\":[[],[0],[-0.0E+1]]}],\"Last\":\"\xE6\x97\xA5\xF0\x9F\x98\x80\"}\r\n";

TEST(DescriptionCheck, AgreesWithTheParserOnEveryTruncation) {
    // If the sample itself were refused, the comparisons below could agree without ever reaching
    // an accepted text.
    ASSERT_FALSE(ReferenceDescriptionCheck(kSample)) << "the sample must be a description";
    // Runs from the empty text to the whole sample. Cuts inside a character change the reason: the
    // first one or two bytes split the mark and are not UTF-8, while the first three leave an
    // empty body, which is not JSON.
    for (std::size_t n = 0; n <= kSample.size(); ++n) {
        // The view ends at the cut but the sample's bytes go on behind it, with no NUL in between.
        // The check must therefore stop by the length it was given.
        const std::string_view text = std::string_view(kSample).substr(0, n);
        EXPECT_EQ(Check(text), ReferenceDescriptionCheck(text)) << "first " << n << " bytes";
    }
}

TEST(DescriptionCheck, AgreesWithTheParserOnRandomMutations) {
    // The NUL is appended by itself because building the string from the literal would stop at it.
    // The single bytes of multi-byte characters are in the set to produce broken UTF-8 as well as
    // broken JSON.
    const std::string alphabet = std::string("{}[]:,\"\\/ \t\r\n0123456789-+.eEtrufalsnbx\x01\x7f\xC3\xA9\xEF\xBB\xBF") + '\0';
    // The fixed seed repeats the same mutations on each run with the same standard library, so a
    // failing round can be reproduced.
    std::mt19937 rng(2024);
    // Gives an index from 0 to n - 1. n must not be zero, since n - 1 would wrap around; the
    // sample is far longer than the three bytes that a round can erase at most.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    int accepted = 0;
    for (int round = 0; round < 30000; ++round) {
        std::string text = kSample;
        const int edits = 1 + static_cast<int>(pick(3));
        for (int e = 0; e < edits; ++e) {
            // The position is picked anew for each edit because an insertion or erasure changes
            // the length. It is always that of an existing byte, so an insertion goes in front of
            // a byte and never after the last one.
            const std::size_t at = pick(text.size());
            const char c = alphabet[pick(alphabet.size())];
            switch (pick(3)) {
                // The new byte may equal the old one, so a round can leave the sample unchanged.
                case 0: text[at] = c; break;
                case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
                default: text.erase(at, 1); break;
            }
        }
        const auto reference = ReferenceDescriptionCheck(text);
        // Counts the rounds without a reason for refusal. The bounds after the loop are a tenth
        // and nine tenths of the 30000 rounds; a change to the sample, the alphabet or the number
        // of edits can move the count across them.
        accepted += !reference;
        ASSERT_EQ(Check(text), reference) << testing::PrintToString(text);
    }
    // Both outcomes must be well represented for the comparison to mean much.
    EXPECT_GT(accepted, 3000);
    EXPECT_LT(accepted, 27000);
}

TEST(DescriptionCheck, RefusesATextOverTheSizeLimit) {
    // Brackets around spaces make a valid empty array of exactly the limit, which must still pass.
    std::string text(cache::kMaxTextBytes, ' ');
    text.front() = '[';
    text.back() = ']';
    EXPECT_EQ(Check(text), std::nullopt);
    // One more space keeps the JSON valid, so the size alone can cause the refusal.
    text.push_back(' ');
    EXPECT_EQ(Check(text), ReferenceDescriptionCheck(text));
    // Asks for a refusal outright, so the test doesn't rest on the reference alone.
    EXPECT_TRUE(Check(text).has_value());
}

TEST(Utf8Check, AgreesWithTheByteRangeTableAtEveryAlignment) {
    // Well-formed sequences stand beside their malformed neighbours: F4 8F BF BF is the last code
    // point and F4 90 80 80 lies just beyond it; ED 9F BF comes just before the surrogates and ED
    // A0 80 is the first of them. The cut sequences are tried both at the end of the text and
    // before a letter b, which can't continue them.
    const std::string sequences[] = {"\xC3\xA9",         "\xE6\x97\xA5",     "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF",
                                     "\xC0\xAF",         "\xC1\xBF",         "\xE0\x9F\xBF",     "\xED\xA0\x80",
                                     "\xED\x9F\xBF",     "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",
                                     "\xF8\x88\x80\x80", "\xFF",             "\x80",             "\xBF",
                                     "\xC3",             "\xE6\x97",         "\xF0\x9F\x98",     "\xC3\x28"};
    for (const std::string& sequence : sequences) {
        for (int before = 0; before <= 17; ++before) {
            for (int after : {0, 1, 7, 8, 9}) {
                const std::string text = std::string(before, 'a') + sequence + std::string(after, 'b');
                EXPECT_EQ(cache::IsValidUtf8(text), ReferenceUtf8(text)) << testing::PrintToString(text);
            }
        }
    }
    std::mt19937 rng(7);
    for (int round = 0; round < 20000; ++round) {
        // Texts of 1 to 40 bytes in which about one byte in four is replaced by a value from 0x80
        // to 0xFF, so high bytes meet in combinations the list above doesn't hold.
        std::string text(1 + rng() % 40, 'a');
        for (char& c : text)
            if (rng() % 4 == 0) c = static_cast<char>(0x80 + rng() % 0x80);
        ASSERT_EQ(cache::IsValidUtf8(text), ReferenceUtf8(text)) << testing::PrintToString(text);
    }
}

}  // namespace
