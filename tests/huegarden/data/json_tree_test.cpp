// Picture descriptions and progress records are read into a tree by the
// mapping's own reader; it must give nlohmann's parser's tree (value kinds
// included: unsigned, signed, floating) for every text that parser takes,
// and refuse every text it refuses. Its check that builds no tree must take
// exactly the same texts. Edge cases, every truncation of a sample, and many
// random mutations of it.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/codec/JsonMap.h"

namespace {

using nlohmann::json;
using namespace std::string_literals;

// The last argument turns exceptions off, so a refused text comes back as a discarded value and
// becomes nullopt here. The text "null" is a value like any other and is returned as one.
std::optional<json> Reference(std::string_view text) {
    json node = json::parse(text.begin(), text.end(), nullptr, false);
    if (node.is_discarded()) return std::nullopt;
    return node;
}

// Equal trees, kinds and all (json's own == takes 1 and 1.0 as equal).
bool SameTree(const json& a, const json& b) {
    // Comparing the kinds first is what separates 1 from 1.0, and an unsigned number from a signed
    // one.
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case json::value_t::object: {
            // With equal sizes the walk below needs to test only one of its two iterators for the
            // end.
            if (a.size() != b.size()) return false;
            // json keeps its members sorted by name, so equal objects meet the same name at each
            // step whatever their order in the text.
            for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
                if (ia.key() != ib.key() || !SameTree(*ia, *ib)) return false;
            return true;
        }
        case json::value_t::array:
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!SameTree(a[i], b[i])) return false;
            return true;
        case json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            // Compares the bits, as == would take 0.0 and -0.0 as equal and hide a lost sign.
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        default: return a == b;
    }
}

::testing::AssertionResult ReadsAsTheParser(std::string_view text) {
    const auto expected = Reference(text);
    const auto actual = engine::codec::ParseJson(text);
    // Both sides must agree on acceptance before the trees are compared, since the comparison
    // below dereferences both results.
    if (expected.has_value() != actual.has_value())
        return ::testing::AssertionFailure() << testing::PrintToString(std::string(text)) << ": the parser "
                                             << (expected ? "accepts" : "refuses") << " it, the reader does not";
    if (expected && !SameTree(*expected, *actual))
        return ::testing::AssertionFailure() << testing::PrintToString(std::string(text)) << ": trees differ: "
                                             << expected->dump() << " vs " << actual->dump();
    // The check without a tree is held to the same verdict from the reference parser, so the
    // reader and the check also agree with each other.
    if (engine::codec::IsJson(text) != expected.has_value())
        return ::testing::AssertionFailure() << testing::PrintToString(std::string(text)) << ": the parser "
                                             << (expected ? "accepts" : "refuses") << " it, the check does not";
    return ::testing::AssertionSuccess();
}

// Pieces joined by appending (no text put in front of another).
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

std::string Repeat(std::string_view piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

TEST(JsonTree, ReadsEdgeCasesAsTheParser) {
    // The texts with a NUL byte carry the s suffix, which keeps the full length of the literal; a
    // plain literal would become a string that ends at its first NUL, and the bytes after it would
    // go untested.
    const std::string cases[] = {
        // Values of every kind, at the top too.
        R"({"a":1,"b":[true,false,null],"c":{"d":"e"},"f":-2.5e+3})", "[]", "{}", "1", "-1", "\"x\"", "true", "null",
        "", " ", "\t\r\n[ 1 ,\n2 ]\r\n",
        // Numbers and their kinds.
        "[0,-0,0.0,-0.0,1e2,1E-2,12,-12]", "[9223372036854775807,9223372036854775808,-9223372036854775808]",
        "[-9223372036854775809,18446744073709551615,18446744073709551616]", "[999999999999999999,-999999999999999999]",
        "[1000000000000000000,-1000000000000000000]", Cat({"[", Repeat("9", 400), "]"}), Cat({"[", Repeat("9", 308), "]"}),
        "[1e400]", "[-1e400]", "[1e-400]", "[1.7976931348623157e308]", "[1.7976931348623159e308]",
        "[0.1,0.30000000000000004,5e-324,2.2250738585072014e-308]", "[01]", "[-]", "[1.]", "[.5]", "[+1]", "[1e]",
        "[1e+]", "[-a]", "[0x1]", "[1.5.5]",
        // Texts and escapes.
        R"(["\" \\ \/ \b \f \n \r \t"])", R"(["\u0000 \u0041 \u00e9 \u07ff \u0800 \uFFFF \u20ac"])",
        R"(["\ud83d\ude00 \uDBFF\uDFFF \ud800\udc00"])", R"(["\ud83d"])", R"(["\ude00"])", R"(["\ud83d\u0041"])",
        R"(["\ud83dx"])", R"(["\u12"])", R"(["\uGGGG"])", R"(["\x"])", "[\"a\tb\"]", "[\"\x7f\"]",
        "[\"caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF\"]", "[\"\xC3\"]", "[\"\xC0\xAF\"]",
        "[\"\xE0\x9F\xBF\"]", "[\"\xED\xA0\x80\"]", "[\"\xF0\x8F\xBF\xBF\"]", "[\"\xF4\x90\x80\x80\"]", "[\"\xF5\x80\x80\x80\"]",
        "[\"\x80\"]", "[\"\xFF\"]", "[\xC3\xA9]", Cat({"[\"", Repeat("abcdefgh", 40), "\xC3\xA9", Repeat("x", 13), "\"]"}),
        // Member names: escapes, repeats (the last one stays), order.
        R"({"b":1,"a":2,"b":{"c":3}})", R"({"a":{"x":1},"a":[2]})", R"({"\u0041":1,"A":2})", R"({"":0})",
        // Structure, near the end and past it.
        R"({"a":1)", R"({"a":1,})", "[1,2,]", "[1 2]", R"({"a" 1})", "{1:2}", R"({"a":1}})", R"({"a":1} x)", "[1],",
        "[tru]", "[truex]", "[nul]", "/**/[]", "[] //",
        // NUL bytes.
        "{\"a\":1}\0junk"s, "[1]\0"s, "\0[1]"s, "[1\0]"s, "[\"\0\"]"s, "{\"a\0\":1}"s,
        // Byte-order marks.
        "\xEF\xBB\xBF{}", "\xEF\xBB\xBF\xEF\xBB\xBF{}", "\xEF\xBB{}", " \xEF\xBB\xBF{}",
        // Nesting.
        Cat({Repeat("[", 20000), Repeat("]", 20000)}), Cat({Repeat("{\"k\":", 20000), "[]", Repeat("}", 20000)}),
        Cat({Repeat("[", 20000), Repeat("]", 19999)}), "[[1,[2,[3,{\"a\":[4]}]]],5]",
    };
    // EXPECT rather than ASSERT, so one run reports every text that differs.
    for (const std::string& text : cases) EXPECT_TRUE(ReadsAsTheParser(text));
}

// Packs the hard spots into one text: a byte-order mark, a repeated member name (PartId), escapes
// with a surrogate pair, raw multi-byte characters and empty containers. 18446744073709551615 is
// the largest unsigned 64-bit value, the next number no longer fits and is read as floating, and
// -9223372036854775808 is the lowest signed one.
const std::string kSample =
    "\xEF\xBB\xBF{\"Name\":\"caf\xC3\xA9\",\"TexWidth\":1024,\"Neg\":-12.5e-3,\"Big\":18446744073709551615,"
    "\"Bigger\":18446744073709551616,\"Low\":-9223372036854775808,\"Flags\":[true,false,null],"
    "\"Esc\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\",\"PartsList\":[{\"PartId\":1,"
    "\"Base64Str\":\"LQ==AAAAAAAAAAAAAAAAAAAAAAAA\",\"PartColor\":{\"r\":1,\"g\":2},\"PartId\":2},"
    "{\"Empty\":{},\"List\":[[],[0],[-0.0E+1]]}],\"Last\":\"\xE6\x97\xA5\xF0\x9F\x98\x80\"}\r\n";

TEST(JsonTree, ReadsEveryTruncationAsTheParser) {
    // If the sample itself were refused, the cuts below would compare little more than refusals.
    ASSERT_TRUE(Reference(kSample).has_value());
    // Runs from the empty text to the whole sample. Cutting only the closing line break leaves a
    // complete object; a shorter cut leaves the object open, often inside an escape or a
    // multi-byte character, and must be refused.
    for (std::size_t n = 0; n <= kSample.size(); ++n) EXPECT_TRUE(ReadsAsTheParser(std::string_view(kSample).substr(0, n)));
}

TEST(JsonTree, ReadsRandomMutationsAsTheParser) {
    // The NUL is appended as a character of its own, since the literal would end at it.
    const std::string alphabet =
        std::string("{}[]:,\"\\/ \t\r\n0123456789-+.eEtrufalsnbxu\x01\x7f\xC3\xA9\xEF\xBB\xBF\x80\xFF\xED\xF0") + '\0';
    // The fixed seed makes a failing round come back on the next run with the same standard
    // library.
    std::mt19937 rng(31);
    // The distribution includes its upper bound, hence n - 1. An n of 0 would wrap around, but
    // three edits at most cannot empty the long sample.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    int accepted = 0;
    for (int round = 0; round < 30000; ++round) {
        std::string text = kSample;
        const int edits = 1 + static_cast<int>(pick(3));
        for (int e = 0; e < edits; ++e) {
            // Picked from the current length, because an earlier insertion or erasure has changed
            // it.
            const std::size_t at = pick(text.size());
            const char c = alphabet[pick(alphabet.size())];
            switch (pick(3)) {
                case 0: text[at] = c; break;
                case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
                default: text.erase(at, 1); break;
            }
        }
        // Counts the texts that stay valid, for the balance check after the loop.
        accepted += Reference(text).has_value();
        ASSERT_TRUE(ReadsAsTheParser(text));
    }
    // Of 30000 rounds more than a tenth must stay valid and more than a tenth must break;
    // otherwise the mutations would exercise mainly one side of the comparison.
    EXPECT_GT(accepted, 3000);
    EXPECT_LT(accepted, 27000);
}

}  // namespace
