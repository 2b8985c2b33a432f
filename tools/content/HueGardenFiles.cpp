/*
 * Encodes memory buffers as PNG, zip, Base64 and JSON text, with no state kept between calls. For
 * a PNG, EncodeRgbaPng checks the size, Plan picks the pixel layout, and RunPng drives libpng,
 * whose output callback appends to a byte vector. ZipOneEntry deflates first, because the headers
 * it then writes carry the checksum and both sizes. Failures of libpng or of deflate end in
 * std::runtime_error; the two text encoders stand alone.
 */
#include "tools/content/HueGardenFiles.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <stdexcept>

namespace tesselka::content::huegarden {

namespace {

// The io pointer is the byte vector that RunPng registers with png_set_write_fn; libpng delivers
// the file in pieces, in order.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Must exist although there is nothing to flush: given a null pointer, libpng installs its stdio
// flush, which would take the byte vector for a FILE.
void FlushNothing(png_structp) {}

// libpng does not allow its error handler to return, so this jumps to the setjmp in RunPng, which
// turns the error into false.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// Low byte first, as zip fields are stored: 0x0800 is written as 00 08.
void Put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// What libpng is given: rows of one of three layouts.
struct PngPlan {
    // The defaults describe the RGBA fallback, so Plan sets these fields only for the other two
    // layouts.
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    std::vector<png_color> palette;
    std::vector<png_byte> alpha;  // tRNS of the palette
    std::vector<png_byte> pixels;
    int bytesPerPixel = 4;
};

// An image of at most 256 colours becomes a palette image (with the alpha
// of each entry), an opaque one RGB, any other RGBA: smaller files, less
// to compress. The palette lists colours in order of first appearance.
PngPlan Plan(int width, int height, std::span<const std::uint8_t> rgba) {
    PngPlan plan;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    const std::uint8_t* data = rgba.data();
    bool opaque = true;
    // Sorted by colour for the binary search, while entries keeps the order of first appearance
    // that the pixel indices refer to.
    std::vector<std::pair<std::uint32_t, int>> index;  // sorted colour -> entry
    std::vector<std::uint32_t> entries;
    plan.pixels.resize(count);
    png_byte* out = plan.pixels.data();
    std::uint32_t lastKey = 0;
    int lastEntry = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = data + i * 4;
        // Red is the top byte and alpha the lowest, so (1, 2, 3, 255) becomes 0x010203ff. Pixels
        // that differ only in alpha count as different colours.
        const std::uint32_t key = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
        opaque = opaque && p[3] == 255;
        // Runs of one colour skip the search. The test of lastEntry is needed for the first pixel,
        // since the initial lastKey of 0 is also a real colour.
        if (lastEntry >= 0 && key == lastKey) {
            out[i] = static_cast<png_byte>(lastEntry);
            continue;
        }
        // Paired with -1, the key sorts before its own entry, whose number is 0 or more, so the
        // search lands on that entry if there is one.
        auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(key, -1));
        if (it == index.end() || it->first != key) {
            // A 257th colour does not fit a one-byte index. Clearing entries is the sign for the
            // code below that the palette was given up.
            if (entries.size() == 256) {
                entries.clear();
                break;
            }
            it = index.insert(it, {key, static_cast<int>(entries.size())});
            entries.push_back(key);
        }
        lastKey = key;
        lastEntry = it->second;
        out[i] = static_cast<png_byte>(lastEntry);
    }
    if (!entries.empty()) {
        plan.colorType = PNG_COLOR_TYPE_PALETTE;
        plan.bytesPerPixel = 1;
        for (const std::uint32_t key : entries) {
            plan.palette.push_back({static_cast<png_byte>(key >> 24), static_cast<png_byte>(key >> 16), static_cast<png_byte>(key >> 8)});
            plan.alpha.push_back(static_cast<png_byte>(key));
        }
        // Without alpha values RunPng leaves out the tRNS chunk, and the entries count as opaque.
        if (opaque) plan.alpha.clear();
        return plan;
    }
    // The loop above may have stopped early, so opaque covers only the pixels it reached; the rest
    // still has to be checked.
    for (std::size_t i = 0; i < count && opaque; ++i) opaque = data[i * 4 + 3] == 255;
    if (opaque) {
        plan.colorType = PNG_COLOR_TYPE_RGB;
        plan.bytesPerPixel = 3;
        plan.pixels.resize(count * 3);
        png_byte* rgb = plan.pixels.data();
        for (std::size_t i = 0; i < count; ++i) {
            rgb[i * 3 + 0] = data[i * 4 + 0];
            rgb[i * 3 + 1] = data[i * 4 + 1];
            rgb[i * 3 + 2] = data[i * 4 + 2];
        }
        return plan;
    }
    plan.pixels.assign(rgba.begin(), rgba.end());
    return plan;
}

// Runs libpng; false on its failure. Holds no C++ objects that need
// unwinding across the longjmp.
bool RunPng(Bytes& out, int width, int height, const PngPlan& plan, png_bytep* rows, int level) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // Set before the libpng calls that can fail, so that an error in them comes back here and both
    // structures are freed. Neither pointer changes after setjmp, which keeps their values defined
    // after the jump.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, FlushNothing);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, plan.colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (plan.colorType == PNG_COLOR_TYPE_PALETTE) {
        // Palette images compress best unfiltered.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_PLTE(png, info, plan.palette.data(), static_cast<int>(plan.palette.size()));
        if (!plan.alpha.empty()) png_set_tRNS(png, info, plan.alpha.data(), static_cast<int>(plan.alpha.size()), nullptr);
    }
    png_set_rows(png, info, rows);
    // Writes the header, palette and rows in one call, so everything set on info has to be in
    // place by now.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

Bytes EncodeRgbaPng(int width, int height, std::span<const std::uint8_t> rgba, int level) {
    // The signs are checked first and the product is taken in size_t, so neither a negative size
    // nor an int overflow can match by chance.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::runtime_error("PNG: the pixels do not match the size");
    // The plan, the row pointers and the output live in this frame, which the longjmp does not
    // leave; the rows point into the plan, so it must outlast RunPng.
    const PngPlan plan = Plan(width, height, rgba);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(plan.pixels.data() + static_cast<std::size_t>(y) * width * plan.bytesPerPixel);
    Bytes out;
    if (!RunPng(out, width, height, plan, rows.data(), level)) throw std::runtime_error("PNG encoding failed");
    return out;
}

Bytes ZipOneEntry(const std::string& name, std::span<const std::uint8_t> content) {
    // Raw deflate of the whole entry.
    z_stream stream{};
    // Negative window bits leave out the zlib header and trailer, which a zip entry does not have.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("zip: deflateInit2");
    // deflateBound gives the worst-case size, so a single call with Z_FINISH can take the whole
    // input and end the stream.
    Bytes packed(deflateBound(&stream, static_cast<uLong>(content.size())));
    stream.next_in = const_cast<Bytef*>(content.data());
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    // Comes before the check of the result, so that a failed run frees its state too.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("zip: deflate");
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, content.data(), static_cast<uInt>(content.size())));

    constexpr std::uint32_t kDosTime = 0;                                     // 00:00:00
    // Years since 1980 sit above bit 9, the month above bit 5 and the day below: 40 << 9 is 20480,
    // plus 32 and 1 makes 20513.
    constexpr std::uint32_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;  // 2020-01-01
    const auto size = static_cast<std::uint32_t>(content.size());
    const auto packedSize = static_cast<std::uint32_t>(packed.size());
    const auto nameSize = static_cast<std::uint32_t>(name.size());

    Bytes out;
    Put32(out, 0x04034b50);  // local file header
    Put16(out, 20);          // version needed
    Put16(out, 0x0800);      // UTF-8 name
    Put16(out, 8);           // deflate
    Put16(out, kDosTime);
    Put16(out, kDosDate);
    Put32(out, crc);
    Put32(out, packedSize);
    Put32(out, size);
    Put16(out, nameSize);
    Put16(out, 0);
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), packed.begin(), packed.end());

    // The local header takes 30 bytes plus name and data: a name of 5 and 100 packed bytes put the
    // directory at 135.
    const auto centralAt = static_cast<std::uint32_t>(out.size());
    Put32(out, 0x02014b50);  // central directory header
    Put16(out, 20);          // made by
    Put16(out, 20);          // version needed
    Put16(out, 0x0800);
    Put16(out, 8);
    Put16(out, kDosTime);
    Put16(out, kDosDate);
    Put32(out, crc);
    Put32(out, packedSize);
    Put32(out, size);
    Put16(out, nameSize);
    Put16(out, 0);  // extra
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    // Zero because the archive starts with its only local header.
    Put32(out, 0);  // offset of the local header
    out.insert(out.end(), name.begin(), name.end());
    const auto centralSize = static_cast<std::uint32_t>(out.size()) - centralAt;

    Put32(out, 0x06054b50);  // end of central directory
    Put16(out, 0);
    Put16(out, 0);
    // Entries on this disk, then entries in all.
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, centralSize);
    Put32(out, centralAt);
    Put16(out, 0);
    return out;
}

std::string Base64(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Adding to i instead of subtracting from the size keeps inputs shorter than 2 bytes from
    // wrapping the unsigned size.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    // One byte is left: its 8 bits are padded with zeros to two digits, so the letter M (77) gives
    // 19 and 16, written as TQ==.
    if (i + 1 == bytes.size()) {
        const std::uint32_t v = bytes[i] << 16;
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        // As unsigned, UTF-8 bytes from 0x80 up do not fall below 0x20 as negative chars would,
        // and so pass through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else out += ch;
    }
    return out + "\"";
}

}  // namespace tesselka::content::huegarden
