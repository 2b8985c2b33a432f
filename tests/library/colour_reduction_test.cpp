// The colour check, the neural quantiser and the reducer that turns a photo
// into a grid picture of few colours: counts, learning schedules, network
// sizes, bounds, and identical bytes on every run.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Md5.h"
#include "engine/render/Texture2D.h"
#include "src/library/NeuQuant.h"
#include "src/library/TextureColoring.h"
#include "src/library/TextureColorsReducer.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace tesselka;
using engine::Color32;
using engine::Texture2D;

// Gradients, two shapes and noise from a fixed generator: every crop of a
// few pixels has many colours, as a photo does.
std::shared_ptr<Texture2D> PhotoLike(int width, int height, std::uint32_t seed = 7,
                                     engine::TextureFormat format = engine::TextureFormat::RGBA32) {
    // The picture depends only on size, seed and format, so two calls with the same arguments give
    // the same pixels. The stored digests in GivesIdenticalBytesOnEveryRun rest on this: another
    // constant in the loop below means other digests there.
    auto texture = std::make_shared<Texture2D>(width, height, format);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps modulo 2^32, so the generator cannot overflow. It advances
            // once per pixel in row order, and its top five bits, 0 to 31, become a noise of -16
            // to 15.
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>(seed >> 27) - 16;
            const int dx = x - width / 3, dy = y - height / 2;
            // The disc grows with the area: at 40 x 40 the limit is 1600 / 16 = 100, a radius just
            // under 10 around (13, 20). At 1 x 1 the limit is 0 and no pixel lies inside.
            const bool disc = dx * dx + dy * dy < width * height / 16;
            const bool band = (x + y) % 17 < 5;
            const int r = disc ? 220 : x * 255 / width;
            const int g = band ? 40 : y * 255 / height;
            const int b = disc ? 30 : 255 - (x + y) * 127 / (width + height);
            // One noise value shifts all three channels of a pixel. The clamp has to come before
            // the cast: 255 + 15 = 270 would otherwise wrap to 14 and turn a bright pixel dark.
            auto byte = [noise](int v) { return static_cast<std::uint8_t>(std::clamp(v + noise, 0, 255)); };
            pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width] = {byte(r), byte(g), byte(b),
                                                                                        255};
        }
    }
    texture->SetPixels32(pixels);
    return texture;
}

std::shared_ptr<Texture2D> FromPixels(int width, int height, const std::vector<Color32>& pixels) {
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->SetPixels32(pixels);
    return texture;
}

// Packs a pixel into one number, red in the low byte and alpha in the high one. Colours that
// differ in alpha alone therefore stay apart, and a caller gets alpha back with a shift by 24.
std::set<std::uint32_t> Colours(const Texture2D& texture) {
    std::set<std::uint32_t> out;
    for (const Color32 c : texture.Pixels32()) {
        out.insert(c.r | c.g << 8 | c.b << 16 | static_cast<std::uint32_t>(c.a) << 24);
    }
    return out;
}

// Hashes the raw Color32 bytes in pixel order, so a change of one channel in one pixel, alpha
// included, gives another digest. Width and height are not hashed: the same pixels as 2 x 3 and 3
// x 2 would match.
std::string Digest(const Texture2D& texture) {
    const auto pixels = texture.Pixels32();
    return engine::codec::Md5Hex(
        std::span(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32)));
}

// Ranges from 0 to 765. Alpha is left out on purpose of the comparison, so a transparent source
// pixel can be measured against its opaque result: (200, 100, 50) against (199, 102, 50) gives 1 +
// 2 = 3.
int Distance(Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// ---- the check ------------------------------------------------------------

TEST(TextureColoringTest, ChecksWhetherThePictureHasAtLeastTheLimitOfColours) {
    struct Case {
        std::string name;
        std::vector<Color32> pixels;
        int limit;
        bool tooMany;
        std::size_t count;
    };
    // Red alone equals i, so the colours differ from one another as long as n is at most 256;
    // green may wrap without harm.
    auto distinct = [](int n) {
        std::vector<Color32> out;
        for (int i = 0; i < n; ++i) {
            out.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7), 9, 255});
        }
        return out;
    };
    // The sixteenth entry repeats the red, green and blue of the first with another alpha, so the
    // count reaches 16 only if alpha takes part in the comparison.
    std::vector<Color32> alphaOnly = distinct(15);
    alphaOnly.push_back({alphaOnly[0].r, alphaOnly[0].g, alphaOnly[0].b, 128});
    // Two equal clear pixels after 15 opaque ones must count as one more colour: 16, neither 15
    // (clear pixels skipped) nor 17 (repeats counted).
    std::vector<Color32> withClear = distinct(15);
    withClear.push_back({0, 0, 0, 0});
    withClear.push_back({0, 0, 0, 0});
    const std::vector<Case> cases = {
        {"exactly the limit", distinct(16), 16, true, 16},
        {"one below the limit", distinct(15), 16, false, 15},
        {"repeats count once", {{1, 2, 3, 255}, {1, 2, 3, 255}, {1, 2, 3, 255}}, 2, false, 1},
        {"alpha alone makes a colour", alphaOnly, 16, true, 16},
        {"transparent black is a colour", withClear, 16, true, 16},
        {"a limit of 0 is always reached", {{5, 5, 5, 255}}, 0, true, 1},
    };
    for (const Case& c : cases) {
        // One row with a column per entry, so the texture holds exactly the pixels of the case and
        // no padding colour joins the count.
        const auto texture = FromPixels(static_cast<int>(c.pixels.size()), 1, c.pixels);
        EXPECT_EQ(TextureColoring::CountDistinctColors(texture->Pixels32()), c.count) << c.name;
        // The limit itself already counts as too many: 16 colours against 16 is true, 15 against
        // 16 is false. The call also leaves its limit in the static MaxColorCount, which is why
        // that is read after it.
        EXPECT_EQ(TextureColoring::CheckToNeedConverColor(*texture, c.limit), c.tooMany) << c.name;
        EXPECT_EQ(TextureColoring::MaxColorCount, c.limit) << c.name;
    }
}

TEST(TextureColoringTest, CountsEveryColourOfALargePicture) {
    // Half opaque, half translucent, each colour once, then some again.
    std::vector<Color32> pixels;
    // Red holds the low byte of i and green the high byte, so the 65536 pairs are all different
    // whatever alpha is. The 1000 pixels appended afterwards repeat the start and must not raise
    // the count.
    for (int i = 0; i < 256 * 256; ++i) {
        const auto alpha = static_cast<std::uint8_t>(i % 2 == 0 ? 255 : 7);
        pixels.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 0, alpha});
    }
    pixels.insert(pixels.end(), pixels.begin(), pixels.begin() + 1000);
    EXPECT_EQ(TextureColoring::CountDistinctColors(pixels), 256u * 256u);
}

TEST(TextureColoringTest, AnUnreadablePictureIsLoggedAndNotConverted) {
    testsupport::LogCapture log(engine::LogType::Error);
    auto texture = PhotoLike(8, 8);
    // The second argument makes the texture unreadable, as the assertion after it confirms. With a
    // limit of 1 a readable picture would answer true, so the false below can only come from the
    // refusal.
    texture->Apply(false, true);
    ASSERT_FALSE(texture->IsReadable());
    EXPECT_FALSE(TextureColoring::CheckToNeedConverColor(*texture, 1));
    EXPECT_TRUE(log.Contains("CheckToNeedConverColor"));
}

// ---- the quantiser --------------------------------------------------------

TEST(NeuQuantTest, LearningScheduleFollowsThePictureLength) {
    using Schedule = NeuQuant::Schedule;
    // The expected values stand in the order samplefac, alphadec, samples, delta, step. Lengths
    // and steps are in bytes, three to a pixel.
    struct Case {
        std::string name;
        int length;
        int samplefac;
        Schedule expected;
    };
    // A step sharing a large factor with the length would return to the same few pixels: at 5988
    // bytes a step of 3 * 499 = 1497 visits just 4 of them. These lengths each rule out one more
    // prime, so the expected step moves from 499 to 491, 487 and at last 503.
    const int by499 = 3 * 499 * 4;
    const int by499And491 = 3 * 499 * 491;
    const int byThreePrimes = 3 * 499 * 491 * 487;
    // Samples are length / (3 * samplefac) and delta is a hundredth of that, at least 1: 4800 / 30
    // = 160 samples give delta 1. Below 1509 bytes samplefac drops to 1, so 22 x 22 with 1452
    // bytes learns 484 pixels in steps of one pixel. For the empty picture delta stays 1, so
    // nothing divides by zero.
    const std::vector<Case> cases = {
        {"22x22: every pixel, in order", 22 * 22 * 3, 10, {1, 30, 484, 4, 3}},
        {"40x40: 160 samples, reduced after each", 40 * 40 * 3, 10, {10, 33, 160, 1, 3 * 499}},
        {"just at the small-picture limit", 1509, 10, {10, 33, 50, 1, 3 * 499}},
        {"divisible by 499", by499, 10, {10, 33, by499 / 30, by499 / 30 / 100, 3 * 491}},
        {"divisible by 499 and 491", by499And491, 10, {10, 33, by499And491 / 30, by499And491 / 3000, 3 * 487}},
        {"divisible by 499, 491 and 487", byThreePrimes, 10,
         {10, 33, byThreePrimes / 30, byThreePrimes / 3000, 3 * 503}},
        {"an empty picture", 0, 10, {1, 30, 0, 1, 3}},
    };
    for (const Case& c : cases) {
        const Schedule s = NeuQuant::LearningSchedule(c.length, c.samplefac);
        EXPECT_EQ(s.samplefac, c.expected.samplefac) << c.name;
        EXPECT_EQ(s.alphadec, c.expected.alphadec) << c.name;
        EXPECT_EQ(s.samples, c.expected.samples) << c.name;
        EXPECT_EQ(s.delta, c.expected.delta) << c.name;
        EXPECT_EQ(s.step, c.expected.step) << c.name;
    }
}

TEST(NeuQuantTest, EachRunSizesItsNetworkByItsOwnRequest) {
    // The first network runs to its end before the second is built, so a size kept in shared state
    // would show up in the second one.
    const auto bytes = TextureColorsReducer::ConvertColorsToBytes(*PhotoLike(40, 40));
    NeuQuant first(bytes, static_cast<int>(bytes.size()), 10, 20);
    // The map holds three bytes per neuron, 20 * 3 = 60, and the radius table has an eighth of the
    // network size, rounded down: 20 / 8 = 2 here and 40 / 8 = 5 below.
    EXPECT_EQ(first.Process().size(), 60u);
    EXPECT_EQ(first.Radpower().size(), 2u);

    NeuQuant second(bytes, static_cast<int>(bytes.size()), 10, 40);
    EXPECT_EQ(second.NetSize(), 40);
    EXPECT_EQ(second.Bias().size(), 40u);
    EXPECT_EQ(second.Freq().size(), 40u);
    EXPECT_EQ(second.Radpower().size(), 5u);
    const auto map = second.Process();
    EXPECT_EQ(map.size(), 120u);
    // Process has to start from a fresh network on each call; learning on from the already trained
    // one would move the colours and change the map.
    EXPECT_EQ(second.Process(), map) << "a second call gives the same map";
}

TEST(NeuQuantTest, AColourCountBelowOneStillGivesANetworkOfOne) {
    testsupport::LogCapture log;
    const auto bytes = TextureColorsReducer::ConvertColorsToBytes(*PhotoLike(40, 40));
    // Zero and a negative count both fall back to one neuron: a map of three bytes, and index 0 as
    // the answer of Map. The log is read once after the loop, so it shows that a message came, not
    // one for each count.
    for (const int count : {0, -5}) {
        NeuQuant quantizer(bytes, static_cast<int>(bytes.size()), 10, count);
        EXPECT_EQ(quantizer.NetSize(), 1) << count;
        EXPECT_EQ(quantizer.Process().size(), 3u) << count;
        EXPECT_EQ(quantizer.Map(bytes[0], bytes[1], bytes[2]), 0) << count;
    }
    EXPECT_TRUE(log.Contains("NeuQuant"));
}

TEST(NeuQuantTest, LearnsOnlyTheWholePixelsOfTheBytesGiven) {
    testsupport::LogCapture log;
    const auto photo = TextureColorsReducer::ConvertColorsToBytes(*PhotoLike(30, 20));  // 1800 bytes
    ASSERT_EQ(photo.size(), 1800u);
    NeuQuant whole(photo, 1800, 10, 16);
    // The reference result: 1800 bytes are exactly 600 pixels, and both cases below must shrink to
    // this same length and so to the same map.
    const auto expected = whole.Process();

    // Bright bytes right after the picture: nothing of them may be learned.
    std::vector<std::uint8_t> padded = photo;
    // The spans in the cases point into this vector, so it must not grow or go away while they are
    // used. In the second case the bytes beyond the span still exist, so reading too far would
    // learn white and change the map, not crash.
    padded.insert(padded.end(), {255, 255, 255, 255, 255});
    struct Case {
        std::string name;
        std::span<const std::uint8_t> bytes;
        int length;
    };
    const std::vector<Case> cases = {
        {"a length ending inside a pixel", padded, 1801},
        {"a length past the bytes", std::span(padded).first(1800), 1805},
    };
    for (const Case& c : cases) {
        NeuQuant quantizer(c.bytes, c.length, 10, 16);
        // 1801 is rounded down to whole pixels, 600 * 3 = 1800, and 1805 is cut to the 1800 bytes
        // that the span holds.
        EXPECT_EQ(quantizer.LengthCount(), 1800) << c.name;
        EXPECT_EQ(quantizer.Process(), expected) << c.name;
    }
}

// ---- the reducer ----------------------------------------------------------

TEST(TextureColorsReducerTest, ConvertsRowsFromTheTopDownWithoutAlpha) {
    // Row 0 is the bottom row.
    const auto texture = FromPixels(2, 2, {{1, 2, 3, 0}, {4, 5, 6, 9}, {7, 8, 9, 255}, {10, 11, 12, 1}});
    // Texture rows are stored bottom first while the bytes start with the top row, so 7 to 12 come
    // before 1 to 6. The four alpha values differ, and none of them may appear.
    EXPECT_EQ(TextureColorsReducer::ConvertColorsToBytes(*texture),
              (std::vector<std::uint8_t>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));
}

TEST(TextureColorsReducerTest, GivesAnOpaquePictureOfAtMostTheColoursAskedInTheSourcesShape) {
    struct Case {
        std::string name;
        int side;
        engine::TextureFormat format;
        engine::FilterMode filter;
    };
    // The sides fall on both sides of the quantiser's small-picture limit: 22 x 22 is 1452 bytes,
    // under 1509, while 40 x 40 is 4800. The formats and filters vary because the result has to
    // copy them from its source.
    const std::vector<Case> cases = {
        {"22x22, every pixel learned", 22, engine::TextureFormat::RGBA32, engine::FilterMode::Point},
        {"40x40, one pixel in ten", 40, engine::TextureFormat::RGBA32, engine::FilterMode::Bilinear},
        {"40x40 without alpha", 40, engine::TextureFormat::RGB24, engine::FilterMode::Point},
        {"64x64", 64, engine::TextureFormat::ARGB32, engine::FilterMode::Point},
    };
    for (const Case& c : cases) {
        auto source = PhotoLike(c.side, c.side, 3, c.format);
        source->SetFilter(c.filter);
        // Transparent areas in the source become opaque colours.
        if (engine::FormatHasAlpha(c.format)) {
            for (int x = 0; x < c.side; ++x) source->SetPixel32(x, 0, {90, 60, 30, 0});
        }
        // Taken after the filter and the clear row are set, so the comparison at the end sees only
        // what the reducer itself might change.
        const std::string before = Digest(*source);
        // Both ends of the accepted range and a value between them. The lower bound checked below
        // is a third, rounded down: 5, 10 and 16 colours.
        for (const int count : {15, 32, 50}) {
            const auto result = TextureColorsReducer::Process(*source, count);
            ASSERT_TRUE(result) << c.name << " " << count;
            EXPECT_EQ(result->Width(), c.side) << c.name;
            EXPECT_EQ(result->Height(), c.side) << c.name;
            EXPECT_EQ(result->Format(), c.format) << c.name;
            EXPECT_EQ(result->Filter(), c.filter) << c.name;
            EXPECT_FALSE(result->Mipmaps()) << c.name;
            const auto colours = Colours(*result);
            EXPECT_LE(colours.size(), static_cast<std::size_t>(count)) << c.name << " " << count;
            // A photo keeps a good part of the palette it asked for (a short
            // learning leaves some neurons on the same colour).
            EXPECT_GE(colours.size(), static_cast<std::size_t>(count) / 3) << c.name << " " << count;
            // The high byte is alpha, so this also covers the bottom row, which was made
            // transparent in the formats that have alpha.
            for (const std::uint32_t colour : colours) EXPECT_EQ(colour >> 24, 255u) << c.name;
            EXPECT_EQ(TextureColorsReducer::s_colorsCount, count);
        }
        EXPECT_EQ(Digest(*source), before) << c.name << ": the source is left unchanged";
    }
}

TEST(TextureColorsReducerTest, EachPixelTakesAColourNearItsOwn) {
    const auto source = PhotoLike(48, 48, 11);
    const auto result = TextureColorsReducer::Process(*source, 50);
    ASSERT_TRUE(result);
    long long total = 0;
    const auto in = source->Pixels32();
    const auto out = result->Pixels32();
    // The two pixel lists share one order, so equal indices are the same place in both pictures.
    // The mean is cut to a whole number, and a limit of 40 over three channels is about 13 for
    // each.
    for (std::size_t i = 0; i < in.size(); ++i) total += Distance(in[i], out[i]);
    EXPECT_LT(total / static_cast<long long>(in.size()), 40) << "mean distance over red, green and blue";
}

TEST(TextureColorsReducerTest, FewColoursAndFlatPicturesKeepTheirColours) {
    struct Case {
        std::string name;
        int side;
        std::vector<Color32> palette;
        // A flat picture may be off by 3 in sum, while the four-colour one may be off by 24, since
        // its neurons are pulled between several colours.
        int tolerance;  // red + green + blue, per pixel
    };
    const std::vector<Case> cases = {
        {"flat 40x40", 40, {{200, 100, 50, 255}}, 3},
        {"flat 1x1", 1, {{17, 230, 90, 255}}, 3},
        {"flat 22x22, transparent", 22, {{0, 0, 0, 0}}, 3},
        {"four colours asked as fifteen", 40,
         {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {250, 250, 250, 255}}, 24},
    };
    for (const Case& c : cases) {
        std::vector<Color32> pixels;
        // Lays the palette out in runs of three pixels and shifts it from row to row, so a sparse
        // sampling still meets several colours. With one colour the index is 0 throughout and the
        // picture is flat.
        for (int i = 0; i < c.side * c.side; ++i) pixels.push_back(c.palette[(i / 3 + i / c.side) % c.palette.size()]);
        const auto source = FromPixels(c.side, c.side, pixels);
        const auto result = TextureColorsReducer::Process(*source, 15);
        ASSERT_TRUE(result) << c.name;
        const auto out = result->Pixels32();
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            ASSERT_LE(Distance(out[i], pixels[i]), c.tolerance) << c.name << " pixel " << i;
            // The clear black case has to come out as opaque black: Distance ignores alpha, so
            // alpha needs this check of its own.
            ASSERT_EQ(out[i].a, 255) << c.name;
        }
        EXPECT_LE(Colours(*result).size(), c.palette.size()) << c.name;
    }
}

TEST(TextureColorsReducerTest, RefusesWhatAGridPictureCannotBe) {
    struct Case {
        std::string name;
        std::shared_ptr<Texture2D> source;
        int count;
    };
    auto unreadable = PhotoLike(8, 8);
    unreadable->Apply(false, true);
    // The counts 14 and 51 sit just outside the accepted range of 15 to 50. The size case is just
    // above the limit: 16384 * 1025 = 16,793,600 pixels against 16384 * 1024 = 16,777,216.
    const std::vector<Case> cases = {
        {"14 colours", PhotoLike(40, 40), 14},
        {"51 colours", PhotoLike(40, 40), 51},
        {"no colours", PhotoLike(40, 40), 0},
        {"an empty picture", std::make_shared<Texture2D>(0, 0), 20},
        {"a picture of no rows", std::make_shared<Texture2D>(40, 0), 20},
        {"over sixteen megapixels", std::make_shared<Texture2D>(16384, 1025), 20},
        {"unreadable pixels", unreadable, 20},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the message of an earlier refusal cannot stand in for a
        // missing one.
        testsupport::LogCapture log(engine::LogType::Error);
        EXPECT_EQ(TextureColorsReducer::Process(*c.source, c.count), nullptr) << c.name;
        EXPECT_TRUE(log.Contains("TextureColorsReducer.Process")) << c.name;
    }
}

TEST(TextureColorsReducerTest, ALargePictureTakesTheNearestPaletteColourOfEveryPixel) {
    // Enough colours to overwrite answers the reducer keeps per colour; each
    // pixel's answer must still be the quantiser's own search.
    const auto source = PhotoLike(256, 256, 21);
    const auto result = TextureColorsReducer::Process(*source, 50);
    ASSERT_TRUE(result);
    const auto bytes = TextureColorsReducer::ConvertColorsToBytes(*source);
    // Rebuilds the reducer's quantiser from outside. Bytes, sample factor and colour count must
    // equal the ones Process uses, or the two maps differ and the pixel comparison means nothing.
    NeuQuant quantizer(bytes, static_cast<int>(bytes.size()), TextureColorsReducer::kSampleFactor, 50);
    // Learning comes first: Map searches the network that Process has trained, and its answers are
    // indices into this map.
    const auto map = quantizer.Process();
    const auto in = source->Pixels32();
    const auto out = result->Pixels32();
    for (std::size_t p = 0; p < in.size(); ++p) {
        // Map gives a palette index, and each entry takes three bytes: index 7 stands for bytes
        // 21, 22 and 23.
        const auto i = static_cast<std::size_t>(quantizer.Map(in[p].r, in[p].g, in[p].b)) * 3;
        ASSERT_EQ(out[p], (Color32{map[i], map[i + 1], map[i + 2], 255})) << "pixel " << p;
    }
}

TEST(TextureColorsReducerTest, TinyAndMidSizedPicturesAreReduced) {
    // From a single pixel up to a picture 600 wide and 5 high. A picture cannot have more colours
    // than pixels, so the bound is 1, 6, 6 and 15 in turn.
    for (const auto& [width, height] : {std::pair{1, 1}, {3, 2}, {2, 3}, {600, 5}}) {
        const auto result = TextureColorsReducer::Process(*PhotoLike(width, height), 15);
        ASSERT_TRUE(result) << width << "x" << height;
        EXPECT_EQ(result->Width(), width);
        EXPECT_EQ(result->Height(), height);
        EXPECT_LE(Colours(*result).size(), static_cast<std::size_t>(std::min(15, width * height)));
    }
}

TEST(TextureColorsReducerTest, GivesIdenticalBytesOnEveryRun) {
    struct Case {
        int side;
        int count;
        std::string digest;
    };
    const std::vector<Case> cases = {
        {40, 50, "5a927a4a920eaecc3ea99d00706eaeb6"},
        {40, 15, "f3be56c700e791b7e9dd07a9a6d360ff"},
        {22, 32, "a3e44d2ef55657ed009680da41347b8a"},
    };
    for (const Case& c : cases) {
        const auto source = PhotoLike(c.side, c.side);
        const auto first = TextureColorsReducer::Process(*source, c.count);
        // Another size in between leaves no trace in the next run.
        ASSERT_TRUE(TextureColorsReducer::Process(*PhotoLike(64, 30, 5), 20));
        const auto second = TextureColorsReducer::Process(*source, c.count);
        ASSERT_TRUE(first && second);
        // Two comparisons for two failures: the first finds state carried over between runs, the
        // second finds a result that repeats within this program but differs from the stored one.
        EXPECT_EQ(Digest(*first), Digest(*second)) << c.side << " " << c.count;
        EXPECT_EQ(Digest(*first), c.digest) << c.side << " " << c.count;
    }
}

}  // namespace
