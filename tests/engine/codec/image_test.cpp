/*
 * Tests PNG and JPEG encoding, decoding and loading into a texture, mostly by sending generated
 * pictures through the codec and comparing pixels. Texture pixels are kept bottom row first,
 * indexed x + y * width, while files store the top row first, so many checks depend on that flip.
 * Helpers that call libpng and libjpeg directly supply files the codec did not write and read back
 * a file it did. Failure tests capture the log and expect an empty or false result together with
 * an error message.
 */
#include "engine/codec/Image.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include "tests/support/TestRuntime.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;
using namespace engine::codec;
using Bytes = std::vector<std::uint8_t>;

// A picture where every pixel differs from its neighbours in every channel,
// so a flip, a shift or a channel swap shows.
std::vector<Color32> Pattern(int width, int height, bool varyAlpha) {
    // Each cast keeps the low 8 bits, so values wrap around on larger pictures. Pixel (1, 2)
    // becomes red 13, green 27, blue 39 and, with varyAlpha, alpha 39; without it alpha is 255.
    std::vector<Color32> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(Color32{static_cast<std::uint8_t>(x * 7 + y * 3), static_cast<std::uint8_t>(y * 11 + 5),
                                     static_cast<std::uint8_t>((x ^ y) * 13),
                                     static_cast<std::uint8_t>(varyAlpha ? (x * 5 + y * 17) & 0xFF : 255)});
        }
    }
    return pixels;
}

// A smooth picture for lossy round trips: JPEG error stays small on it.
std::vector<Color32> Gradient(int width, int height) {
    // Both sides must be at least 2, since the ramps divide by width - 1 and height - 1. At width
    // 64, x = 0 gives red 0 and x = 63 gives 255.
    std::vector<Color32> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(Color32{static_cast<std::uint8_t>(x * 255 / (width - 1)),
                                     static_cast<std::uint8_t>(y * 255 / (height - 1)), 128, 255});
        }
    }
    return pixels;
}

// CRC-32 as PNG chunks use it, computed bit by bit. 0u - (crc & 1u) is all ones when the low bit
// is set and zero otherwise, so the polynomial is applied without a branch. The ASCII text
// 123456789 gives 0xCBF43926.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian32(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// Rewrites the IHDR size of a PNG with a valid CRC, so only the size check
// can refuse it.
Bytes WithPngSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    PutBigEndian32(&png[16], width);
    PutBigEndian32(&png[20], height);
    // Must follow both size writes, because the checksum covers them. It runs over offsets 12 to
    // 28 and is stored right behind, at 29; the chunk length at offset 8 is not part of it.
    PutBigEndian32(&png[29], Crc32(&png[12], 17));  // chunk type + 13 data bytes
    return png;
}

// --- an independent PNG writer (libpng directly, rows top first) ----------

struct PngFile {
    // Tests fill this struct by position in braces, so the order of the fields matters and new
    // ones belong at the end.
    int width, height, colorType, bitDepth;
    bool interlaced;
    std::vector<Bytes> rowsTopFirst = {};  // packed samples as stored in the file
    std::vector<png_color> palette = {};
    Bytes paletteAlpha = {};          // tRNS for a palette
    // Brace values go in the order index, red, green, blue, gray, at the file's own bit depth.
    // Ignored unless hasTransparentColor is set.
    png_color_16 transparentColor{};  // tRNS for gray / RGB
    bool hasTransparentColor = false;
};

// libpng calls this with the file in pieces; the I/O pointer is the vector that WritePngFile
// registered.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A libpng error jumps back to setjmp without running destructors, so the vectors belong to the
// caller and come in by pointer. The result is then false, and out holds whatever was written so
// far.
bool WritePngFile(const PngFile& file, Bytes* out, std::vector<png_bytep>* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendToVector, nullptr);
    // IHDR goes first: the palette and transparency setters consult its colour type and depth.
    // Nothing is written to out before png_write_info.
    png_set_IHDR(png, info, file.width, file.height, file.bitDepth, file.colorType,
                 file.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!file.palette.empty()) png_set_PLTE(png, info, file.palette.data(), static_cast<int>(file.palette.size()));
    if (!file.paletteAlpha.empty()) {
        png_set_tRNS(png, info, file.paletteAlpha.data(), static_cast<int>(file.paletteAlpha.size()), nullptr);
    }
    if (file.hasTransparentColor) png_set_tRNS(png, info, nullptr, 0, &file.transparentColor);
    png_write_info(png, info);
    // Takes full-size rows even for an interlaced file; libpng splits them into the Adam7 passes
    // itself.
    png_write_image(png, rows->data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The by-value copy provides the non-const row pointers libpng wants and outlives the write. A
// failed write marks the test as failed but still returns the incomplete bytes.
Bytes MakePng(PngFile file) {
    Bytes out;
    std::vector<png_bytep> rows;
    for (Bytes& row : file.rowsTopFirst) rows.push_back(row.data());
    EXPECT_TRUE(WritePngFile(file, &out, &rows));
    return out;
}

// Values are stored bytes, not samples: at 4 bits per pixel 0x21 holds palette index 2, then 1.
Bytes Row(std::initializer_list<int> values) {
    Bytes row;
    for (int v : values) row.push_back(static_cast<std::uint8_t>(v));
    return row;
}

// 16-bit samples, big-endian as PNG stores them.
Bytes Row16(std::initializer_list<int> values) {
    Bytes row;
    for (int v : values) {
        row.push_back(static_cast<std::uint8_t>(v >> 8));
        row.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
    return row;
}

// Reads a PNG with libpng's own simplified reader, rows top first.
std::vector<Color32> ReadPngTopFirst(const Bytes& bytes, int* width, int* height) {
    // The struct must be zeroed and carry its version before the first call. If the header cannot
    // be read, the result is empty and width and height stay as the caller set them.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<Color32> pixels;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return pixels;
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    // libpng writes straight into the vector, which relies on Color32 being four bytes in the
    // order r, g, b, a. Row stride 0 means tightly packed rows.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) pixels.clear();
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return pixels;
}

// A grayscale JPEG, written with libjpeg directly.
Bytes MakeGrayJpeg(int width, int height) {
    // Height must be at least 2 because the ramp divides by height - 1. The standard error handler
    // ends the process on a fatal error.
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this memory, but releasing it is left to the caller. The pointer and size
    // are final only after jpeg_finish_compress, hence the copy below that call.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    // The defaults are derived from in_color_space, so that must be set first; the quality
    // rescales tables the defaults create, so it comes after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    Bytes row(width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) row[x] = static_cast<std::uint8_t>(y * 255 / (height - 1));  // dark at the top
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

// Only the common length is compared, so a caller has to check the picture size separately. The
// subtraction is done in int: 3 - 200 is -197 and counts as 197.
int MaxChannelDifference(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        worst = std::max({worst, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b),
                          std::abs(a[i].a - b[i].a)});
    }
    return worst;
}

// ---------------------------------------------------------------------------

TEST(ImageFormatTest, RecognisedFromTheContentOnly) {
    // The two zeros after the signature start no valid chunk, so the eight signature bytes alone
    // must decide.
    const Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0};
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0};
    const struct {
        const char* name;
        Bytes bytes;
        ImageFormat expected;
    } cases[] = {
        {"png signature", png, ImageFormat::Png},
        {"jpeg start of image", jpeg, ImageFormat::Jpeg},
        {"empty", {}, ImageFormat::Unknown},
        {"png signature cut", Bytes(png.begin(), png.begin() + 7), ImageFormat::Unknown},
        {"png signature damaged", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x00}, ImageFormat::Unknown},
        {"jpeg marker missing", {0xFF, 0xD8}, ImageFormat::Unknown},
        {"gif", {'G', 'I', 'F', '8', '9', 'a'}, ImageFormat::Unknown},
        {"bmp", {'B', 'M', 0, 0, 0, 0}, ImageFormat::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(DetectImageFormat(c.bytes), c.expected) << c.name;
}

TEST(PngCodecTest, RgbaRoundTripIsExact) {
    const auto pixels = Pattern(37, 23, true);
    const Bytes png = EncodePng(37, 23, pixels);
    ASSERT_EQ(DetectImageFormat(png), ImageFormat::Png);
    const auto decoded = DecodeImage(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 37);
    EXPECT_EQ(decoded->height, 23);
    EXPECT_EQ(decoded->pixels, pixels);
}

TEST(PngCodecTest, TextureFormatChoosesRgbOrRgbaFile) {
    const int kColorTypeOffset = 25;  // in IHDR, after signature, length, type, width, height, depth
    Texture2D rgb(5, 4, TextureFormat::RGB24);
    // The texture is fed varying alpha on purpose: the RGB file has no place for it, so decoding
    // must give the same colours with alpha 255.
    rgb.SetPixels32(Pattern(5, 4, true));
    const Bytes rgbPng = EncodeToPNG(rgb);
    ASSERT_GT(rgbPng.size(), 26u);
    EXPECT_EQ(rgbPng[kColorTypeOffset], PNG_COLOR_TYPE_RGB);
    const auto rgbDecoded = DecodeImage(rgbPng);
    ASSERT_TRUE(rgbDecoded);
    std::vector<Color32> opaque = Pattern(5, 4, false);
    EXPECT_EQ(rgbDecoded->pixels, opaque);

    Texture2D rgba(5, 4, TextureFormat::RGBA32);
    rgba.SetPixels32(Pattern(5, 4, true));
    const Bytes rgbaPng = EncodeToPNG(rgba);
    ASSERT_GT(rgbaPng.size(), 26u);
    EXPECT_EQ(rgbaPng[kColorTypeOffset], PNG_COLOR_TYPE_RGBA);
    const auto rgbaDecoded = DecodeImage(rgbaPng);
    ASSERT_TRUE(rgbaDecoded);
    EXPECT_EQ(rgbaDecoded->pixels, Pattern(5, 4, true));
}

TEST(PngCodecTest, FileRowsAreTopFirstAndTextureRowsBottomFirst) {
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    // Written by libpng itself: top row red, green; bottom row blue, white.
    const Bytes file = MakePng({2, 2, PNG_COLOR_TYPE_RGB, 8, false,
                                {Row({255, 0, 0, 0, 255, 0}), Row({0, 0, 255, 255, 255, 255})}});
    const auto decoded = DecodeImage(file);
    ASSERT_TRUE(decoded);
    // The file's top-left pixel is (0, height - 1) in the texture.
    EXPECT_EQ(decoded->pixels[0 + 1 * 2], red);
    EXPECT_EQ(decoded->pixels[1 + 1 * 2], green);
    EXPECT_EQ(decoded->pixels[0 + 0 * 2], blue);
    EXPECT_EQ(decoded->pixels[1 + 0 * 2], white);

    // And back: our encoder puts texture row height - 1 at the file's top.
    int width = 0, height = 0;
    // Read with libpng, not DecodeImage: if encoder and decoder both left out the flip, a round
    // trip would still match.
    const auto topFirst = ReadPngTopFirst(EncodePng(2, 2, decoded->pixels), &width, &height);
    ASSERT_EQ(topFirst.size(), 4u);
    EXPECT_EQ(topFirst, (std::vector<Color32>{red, green, blue, white}));
}

TEST(PngCodecTest, EveryColourTypeDecodesToRgba8) {
    std::vector<png_color> palette = {{10, 20, 30}, {200, 100, 50}, {0, 255, 0}};
    // c1 takes alpha 64 from the second entry of the transparency list; c2 lies past the end of
    // that two-entry list and so stays opaque.
    const Color32 c0{10, 20, 30, 255}, c1{200, 100, 50, 64}, c2{0, 255, 0, 255};
    // Samples below 8 bits are packed from the high end, each row starting on a new byte: 0x01,
    // 0x20 are the 4-bit indices 0, 1, 2 and an unused half. 16-bit samples written as v * 257
    // repeat v in both bytes, so they reduce to exactly v whether the low byte is dropped or the
    // value is scaled. A pixel equal to the transparent colour gets alpha 0 and keeps its colour.
    const struct {
        const char* name;
        PngFile file;
        std::vector<Color32> expectedTopFirst;
    } cases[] = {
        {"gray 8", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {Row({0, 200})}},
         {{0, 0, 0, 255}, {200, 200, 200, 255}}},
        {"gray 1 bit", {4, 1, PNG_COLOR_TYPE_GRAY, 1, false, {Row({0b1010'0000})}},
         {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}},
        {"gray alpha 8", {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {Row({90, 0, 91, 255})}},
         {{90, 90, 90, 0}, {91, 91, 91, 255}}},
        {"rgb 16", {2, 1, PNG_COLOR_TYPE_RGB, 16, false, {Row16({0, 65535, 128 * 257, 7 * 257, 0, 65535})}},
         {{0, 255, 128, 255}, {7, 0, 255, 255}}},
        {"rgba 16", {1, 1, PNG_COLOR_TYPE_RGBA, 16, false, {Row16({65535, 0, 3 * 257, 100 * 257})}},
         {{255, 0, 3, 100}}},
        {"palette 4 bit with alpha", {3, 2, PNG_COLOR_TYPE_PALETTE, 4, false, {Row({0x01, 0x20}), Row({0x21, 0x00})},
                                      palette, Row({255, 64})},
         {c0, c1, c2, c2, c1, c0}},
        {"rgb with transparent colour",
         {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {Row({1, 2, 3, 4, 5, 6})}, {}, {}, png_color_16{0, 4, 5, 6, 0}, true},
         {{1, 2, 3, 255}, {4, 5, 6, 0}}},
        {"gray 16 with transparent level",
         {2, 1, PNG_COLOR_TYPE_GRAY, 16, false, {Row16({50 * 257, 9 * 257})}, {}, {}, png_color_16{0, 0, 0, 0, 9 * 257},
          true},
         {{50, 50, 50, 255}, {9, 9, 9, 0}}},
    };
    for (const auto& c : cases) {
        const auto decoded = DecodeImage(MakePng(c.file));
        ASSERT_TRUE(decoded) << c.name;
        ASSERT_EQ(decoded->width, c.file.width) << c.name;
        ASSERT_EQ(decoded->height, c.file.height) << c.name;
        std::vector<Color32> topFirst;
        for (int y = decoded->height - 1; y >= 0; --y) {
            for (int x = 0; x < decoded->width; ++x) topFirst.push_back(decoded->pixels[x + y * decoded->width]);
        }
        EXPECT_EQ(topFirst, c.expectedTopFirst) << c.name;
    }
}

TEST(PngCodecTest, InterlacedFileDecodesLikeAPlainOne) {
    const int w = 19, h = 13;  // not multiples of 8: partial Adam7 passes
    const auto pixels = Pattern(w, h, true);
    PngFile file{w, h, PNG_COLOR_TYPE_RGBA, 8, true, {}};
    // Texture row 12 is pushed first and becomes the file's top row.
    for (int y = h - 1; y >= 0; --y) {
        Bytes row;
        for (int x = 0; x < w; ++x) {
            const Color32 c = pixels[x + y * w];
            row.insert(row.end(), {c.r, c.g, c.b, c.a});
        }
        file.rowsTopFirst.push_back(row);
    }
    const Bytes png = MakePng(file);
    // The interlace method is the last data byte of IHDR, at offset 28. Without this check a plain
    // file would pass the test and prove nothing about Adam7.
    ASSERT_EQ(png[28], 1) << "fixture must be interlaced";
    const auto decoded = DecodeImage(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, pixels);
}

TEST(JpegCodecTest, RoundTripStaysWithinTolerance) {
    const int w = 64, h = 48;
    const auto pixels = Gradient(w, h);
    const Bytes jpeg = EncodeJpeg(w, h, pixels, 95);
    ASSERT_EQ(DetectImageFormat(jpeg), ImageFormat::Jpeg);
    const auto decoded = DecodeImage(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, w);
    EXPECT_EQ(decoded->height, h);
    // A vertical flip would move green by up to 255 here.
    EXPECT_LE(MaxChannelDifference(decoded->pixels, pixels), 6);

    // Alpha is not stored: every decoded pixel is opaque.
    std::vector<Color32> translucent = pixels;
    for (Color32& c : translucent) c.a = 10;
    const auto opaque = DecodeImage(EncodeJpeg(w, h, translucent, 95));
    ASSERT_TRUE(opaque);
    for (const Color32& c : opaque->pixels) ASSERT_EQ(c.a, 255);

    // The quality reaches the encoder (noise costs bits in proportion to it).
    const auto noise = Pattern(w, h, false);
    // Doubling the left side demands that quality 10 takes less than half the bytes of quality
    // 100; an ignored setting would give equal sizes and fail.
    EXPECT_LT(EncodeJpeg(w, h, noise, 10).size() * 2, EncodeJpeg(w, h, noise, 100).size());
}

TEST(JpegCodecTest, GrayscaleFileDecodesToOpaqueGrayRgba) {
    const auto decoded = DecodeImage(MakeGrayJpeg(16, 16));
    ASSERT_TRUE(decoded);
    for (const Color32& c : decoded->pixels) {
        ASSERT_EQ(c.r, c.g);
        ASSERT_EQ(c.g, c.b);
        ASSERT_EQ(c.a, 255);
    }
    // Dark at the file's top: bright at the texture's bottom row.
    EXPECT_GT(decoded->pixels[0].r, 230);
    // The file's rows rise by 255 / 15 = 17 each, from 0 at the top. Index 15 * 16 starts texture
    // row 15, which is that black top row; the margin leaves room for JPEG error.
    EXPECT_LT(decoded->pixels[15 * 16].r, 25);
}

TEST(ImageDecodeTest, DamagedInputFailsWithALogLine) {
    const auto pixels = Pattern(40, 30, true);
    const Bytes png = EncodePng(40, 30, pixels);
    const Bytes jpeg = EncodeJpeg(40, 30, pixels, 90);
    Bytes garbage(500);
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 131 + 7);
    Bytes pngGarbage(png.begin(), png.begin() + 8);
    pngGarbage.insert(pngGarbage.end(), garbage.begin(), garbage.end());
    Bytes jpegGarbage = {0xFF, 0xD8, 0xFF};
    jpegGarbage.insert(jpegGarbage.end(), garbage.begin(), garbage.end());
    Bytes pngBadCrc = png;
    // Offset 20 is the height's most significant byte, so the height goes from 30 to 16777246.
    pngBadCrc[20] ^= 0x01;  // height changed, CRC left as it was
    Bytes pngBadData = png;
    for (std::size_t i = 50; i < 90; ++i) pngBadData[i] ^= 0x5A;  // inside the compressed data

    // The cuts follow the PNG layout: 8 bytes end the signature, 20 falls between width and
    // height, and 33 ends the header chunk (8 + 4 + 4 + 13 + 4).
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"garbage", garbage},
        {"png signature then garbage", pngGarbage},
        {"jpeg marker then garbage", jpegGarbage},
        {"png signature only", Bytes(png.begin(), png.begin() + 8)},
        {"png cut inside the header", Bytes(png.begin(), png.begin() + 20)},
        {"png cut after the header", Bytes(png.begin(), png.begin() + 33)},
        {"png cut in the data", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"png header crc wrong", pngBadCrc},
        {"png data damaged", pngBadData},
        {"jpeg cut in the header", Bytes(jpeg.begin(), jpeg.begin() + 100)},
        {"jpeg cut in the data", Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2))},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log(engine::LogType::Error);
        EXPECT_FALSE(DecodeImage(c.bytes)) << c.name;
        EXPECT_TRUE(log.Contains("DecodeImage")) << c.name;
    }
}

TEST(ImageDecodeTest, PngCutAfterItsLastPixelStillDecodes) {
    const auto pixels = Pattern(9, 9, true);
    Bytes png = EncodePng(9, 9, pixels);
    // An empty IEND chunk takes 12 bytes: length, type and CRC of 4 each. The pixel data before it
    // is complete, unlike in the cut files that must fail.
    png.resize(png.size() - 12);  // the end chunk is gone
    const auto decoded = DecodeImage(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, pixels);
}

TEST(ImageDecodeTest, OversizedPicturesAreRefusedBeforeAllocation) {
    const Bytes png = EncodePng(64, 64, Pattern(64, 64, false));
    Bytes jpeg = EncodeJpeg(64, 64, Pattern(64, 64, false), 80);

    // Within the limit exactly, and one pixel over it.
    EXPECT_TRUE(DecodeImage(png, 64 * 64));
    // The pixel limit is inclusive: 4096 accepts this picture, 4095 below refuses it.
    EXPECT_TRUE(DecodeImage(jpeg, 64 * 64));
    {
        testsupport::LogCapture log(engine::LogType::Error);
        EXPECT_FALSE(DecodeImage(png, 64 * 64 - 1));
        EXPECT_FALSE(DecodeImage(jpeg, 64 * 64 - 1));
        EXPECT_TRUE(log.Contains("refused"));
    }

    // A side bound holds on each side alone, for both formats.
    const Bytes wide = EncodePng(65, 2, Pattern(65, 2, false));
    const Bytes tallJpeg = EncodeJpeg(2, 65, Pattern(2, 65, false), 80);
    EXPECT_TRUE(DecodeImage(png, ImageLimits{64, 64 * 64}));
    EXPECT_TRUE(DecodeImage(jpeg, ImageLimits{64, 64 * 64}));
    {
        testsupport::LogCapture log(engine::LogType::Error);
        EXPECT_FALSE(DecodeImage(wide, ImageLimits{64, 64 * 64}));
        EXPECT_FALSE(DecodeImage(tallJpeg, ImageLimits{64, 64 * 64}));
        Texture2D texture(1, 1, TextureFormat::RGBA32, false);
        EXPECT_FALSE(LoadImage(texture, wide, ImageLimits{64, 64 * 64}));
        EXPECT_EQ(texture.Width(), 1) << "a refused picture leaves the texture as it was";
        EXPECT_TRUE(log.Contains("64 a side"));
    }

    // A small file that claims a huge size: refused from its header alone
    // (an attempt to allocate 40000 x 40000 x 4 bytes would take 6 GB).
    std::size_t sof = 2;
    while (sof + 9 < jpeg.size() && !(jpeg[sof] == 0xFF && jpeg[sof + 1] == 0xC0)) ++sof;
    // The scan starts behind the two-byte start marker and stops at FF C0 or near the end of the
    // data; only the first outcome lets the writes below hit the frame header.
    ASSERT_LT(sof + 9, jpeg.size()) << "baseline frame header not found";
    // The marker takes 2 bytes, the segment length 2 and the precision 1, so the height begins at
    // sof + 5. 40000 is 0x9C40, stored as 9C 40.
    jpeg[sof + 5] = 40000 >> 8;  // height
    jpeg[sof + 6] = 40000 & 0xFF;
    jpeg[sof + 7] = 40000 >> 8;  // width
    jpeg[sof + 8] = 40000 & 0xFF;
    // 0x7FFFFFFF is the largest side PNG allows; squared it is about 2^62, which no 32-bit pixel
    // count can hold. No limits are passed, so refusal must not depend on the caller.
    for (const Bytes& huge : {WithPngSize(png, 40000, 40000), WithPngSize(png, 0x7FFFFFFF, 0x7FFFFFFF), jpeg}) {
        testsupport::LogCapture log(engine::LogType::Error);
        EXPECT_FALSE(DecodeImage(huge));
        EXPECT_FALSE(log.Messages().empty());
    }
}

TEST(ImageEncodeTest, InvalidInputGivesNoBytes) {
    const auto pixels = Pattern(4, 4, true);
    // One capture spans all five calls, and the count at the end expects one error for each.
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_TRUE(EncodePng(0, 0, {}).empty());
    // -4 * -4 is 16, the number of pixels given, so comparing the product alone would let this
    // through.
    EXPECT_TRUE(EncodePng(-4, -4, pixels).empty());
    EXPECT_TRUE(EncodePng(4, 5, pixels).empty());  // too few pixels
    // Too many pixels are refused as well: 4 x 3 needs 12 and 16 are given.
    EXPECT_TRUE(EncodeJpeg(4, 3, pixels, 75).empty());
    EXPECT_TRUE(EncodeToPNG(Texture2D(0, 3)).empty());
    EXPECT_EQ(log.Messages().size(), 5u);
}

TEST(LoadImageTest, TakesSizeAndFormatFromTheFile) {
    const auto pixels = Pattern(6, 5, true);
    // The platform's image starts as a 1 x 1 RGB texture; a PNG's alpha
    // must survive being loaded into it.
    Texture2D image(1, 1, TextureFormat::RGB24);
    // The incoming alpha turns RGB24 into ARGB32. Further down, a texture that is already RGBA32
    // keeps its format, and a JPEG gives RGB24 even where the texture had alpha.
    ASSERT_TRUE(LoadImage(image, EncodePng(6, 5, pixels)));
    EXPECT_EQ(image.Width(), 6);
    EXPECT_EQ(image.Height(), 5);
    EXPECT_EQ(image.Format(), TextureFormat::ARGB32);
    EXPECT_EQ(std::vector<Color32>(image.Pixels32().begin(), image.Pixels32().end()), pixels);

    Texture2D rgba(2, 2, TextureFormat::RGBA32);
    ASSERT_TRUE(LoadImage(rgba, EncodePng(6, 5, pixels)));
    EXPECT_EQ(rgba.Format(), TextureFormat::RGBA32);

    Texture2D fromJpeg(1, 1, TextureFormat::ARGB32);
    ASSERT_TRUE(LoadImage(fromJpeg, EncodeJpeg(6, 5, pixels, 90)));
    EXPECT_EQ(fromJpeg.Format(), TextureFormat::RGB24);
    EXPECT_EQ(fromJpeg.Width(), 6);
    EXPECT_EQ(fromJpeg.GetPixel32(3, 3).a, 255);
}

TEST(LoadImageTest, UndecodableBytesLeaveTheTextureAsItWas) {
    Texture2D texture(3, 2, TextureFormat::RGBA32);
    // The marker pixel is written before the revision is read, so a later difference could come
    // only from LoadImage.
    texture.SetPixel32(1, 1, Color32{1, 2, 3, 4});
    const auto revision = texture.Revision();
    testsupport::LogCapture log(engine::LogType::Error);
    Bytes png = EncodePng(8, 8, Pattern(8, 8, true));
    png.resize(png.size() / 2);
    EXPECT_FALSE(LoadImage(texture, png));
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_EQ(texture.GetPixel32(1, 1), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(texture.Revision(), revision);
    EXPECT_FALSE(log.Messages().empty());
}

}  // namespace
