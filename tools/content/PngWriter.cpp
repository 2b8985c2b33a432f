/*
 * Turns a canvas into a PNG held in memory. The pixels are copied into one RGBA buffer that libpng
 * reads through row pointers, and its output goes through a callback that appends to the result
 * vector. An encoder error jumps back into the encoding function, which frees the libpng
 * structures and returns an empty vector.
 */
#include "tools/content/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <string>

#include "engine/log/Log.h"

namespace tesselka::content {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A null flush callback would make libpng use its own, which treats the io pointer as a FILE,
// while here it is a vector.
void FlushNothing(png_structp) {}

void OnPngError(png_structp png, png_const_charp message) {
    engine::Log::Error(std::string("PNG encoding failed: ") + message);
    // libpng requires that its error handler never returns. The log call's temporary string is
    // already destroyed at this point.
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp message) {
    engine::Log::Warning(std::string("PNG encoding: ") + message);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Canvas& canvas) {
    // Rows are prepared before libpng takes control, so no C++ object needs
    // unwinding across its longjmp.
    const int width = canvas.Width(), height = canvas.Height();
    std::vector<png_byte> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < canvas.Pixels().size(); ++i) {
        const Rgb& p = canvas.Pixels()[i];
        rgba[i * 4 + 0] = p.r;
        rgba[i * 4 + 1] = p.g;
        rgba[i * 4 + 2] = p.b;
        rgba[i * 4 + 3] = 255;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<std::size_t>(y) * width * 4;

    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png == nullptr) {
        engine::Log::Error("PNG encoding failed: no encoder");
        return {};
    }
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 on the first pass; a later error comes back here with 1, so the cleanup is
    // shared and partly written bytes are dropped.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    png_set_write_fn(png, &out, AppendBytes, FlushNothing);
    png_set_compression_level(png, Z_BEST_COMPRESSION);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace tesselka::content
