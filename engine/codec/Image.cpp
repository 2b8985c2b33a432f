/*
 * Turns PNG and JPEG bytes into bottom-first Color32 pixels or textures, and pixels back into
 * files, through libpng and libjpeg-turbo. A decode recognises the format by signature, reads the
 * header, checks the size against the limits, allocates the pixels and then has the library write
 * rows into them in flipped order. An encode checks its input, then feeds flipped rows to the
 * library, whose output callbacks append to a vector. Each library call sequence sits in a small
 * function that arms setjmp; the error callbacks leave a message in a struct owned by the caller
 * and jump back there, and guard objects in the caller free the library state. The public
 * functions turn standard exceptions into a log line and an empty result.
 */
#include "engine/codec/Image.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

// After <cstdio> and <cstddef>: libjpeg's header needs FILE and size_t.
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include "engine/log/Log.h"

// Both libraries report errors by longjmp. Every function below that calls
// setjmp is kept free of C++ objects with destructors (and of locals that are
// read after the jump), so a jump never skips a destructor; the objects that
// own memory live one frame up, in the calling function.

namespace engine::codec {
namespace {

// The arguments are 64 bits wide so that the product cannot wrap: both sides are first held to
// maxSide, a 32-bit value, and the product of two such values still fits in 64 bits. A side or an
// area exactly at its limit is accepted.
bool WithinLimits(std::uint64_t width, std::uint64_t height, const ImageLimits& limits) {
    return width <= limits.maxSide && height <= limits.maxSide && width * height <= limits.maxPixels;
}

std::string LimitsText(const ImageLimits& limits) {
    return "limit " + std::to_string(limits.maxSide) + " a side and " + std::to_string(limits.maxPixels) + " pixels";
}

constexpr std::size_t kMessageSize = 256;

// Widens before multiplying, because a product of two valid sides may not fit an int: 65535 x
// 65535 is 4,294,836,225. Neither argument may be negative, as the cast would turn it into a huge
// count.
std::size_t PixelCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Files store rows top first, textures bottom first: file row i is texture
// row height - 1 - i. Rows are handed to the libraries one at a time at
// these addresses, so the flip costs nothing.
template <class Row, class Pixel>
Row FileRow(Pixel* pixels, int width, int height, int fileRow) {
    // With width 4 and height 3, file row 0 starts at pixel 8 and file row 2 at pixel 0. The
    // const_cast lets one helper serve both directions, since libjpeg's row type is not const even
    // for input; the encoders' rows are just read.
    return reinterpret_cast<Row>(
        const_cast<Color32*>(pixels + static_cast<std::size_t>(height - 1 - fileRow) * static_cast<std::size_t>(width)));
}

bool CheckEncodeInput(const char* what, int width, int height, std::size_t pixelCount) {
    // Runs before the count is compared, so PixelCount below never sees a negative side. 65535 is
    // the largest side a JPEG's 16-bit size fields can hold, and PNG output is held to the same
    // bound.
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) {
        Log::Error(std::string(what) + ": cannot encode a " + std::to_string(width) + "x" + std::to_string(height) +
                   " picture");
        return false;
    }
    // The row loops trust width and height and never look at the span's size again, so a short
    // span has to be refused here or they would read past its end.
    if (pixelCount != PixelCount(width, height)) {
        Log::Error(std::string(what) + ": " + std::to_string(pixelCount) + " pixels given for a " +
                   std::to_string(width) + "x" + std::to_string(height) + " picture");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- PNG ----

struct PngError {
    // Filled by PngOnError before it jumps and read by the caller afterwards, so it has to live in
    // the caller's frame and not in the function that is abandoned.
    char message[kMessageSize];
};

// A read cursor over the caller's bytes, which are borrowed and must outlive the reader. position
// never exceeds size.
struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
};

struct PngSink {
    std::vector<std::uint8_t>* out;
};

// libpng requires its error callback not to return, so this ends in a jump to the setjmp armed
// last, in PngReadHeader, PngReadRows or PngWriteAll, which then returns false. The text is cut to
// fit the buffer.
void PngOnError(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    if (error) std::snprintf(error->message, sizeof error->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

// Warnings (odd colour profiles, extra data) do not stop a picture.
void PngOnWarning(png_structp, png_const_charp) {}

void PngOnRead(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding length to position, so a large length cannot
    // wrap. With size 100 and position 90, a request for 20 exceeds the 10 left and ends the
    // decode; a partial read is never handed back.
    if (length > source->size - source->position) png_error(png, "unexpected end of data (truncated file)");
    std::memcpy(out, source->data + source->position, length);
    source->position += length;
}

void PngOnWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    // The exception must not travel through libpng's C frames, so it is reduced to a flag.
    // png_error is raised after the catch block has ended, because jumping out of a handler would
    // skip the release of the caught exception.
    bool appended = true;
    try {
        sink->out->insert(sink->out->end(), data, data + length);
    } catch (...) {
        appended = false;
    }
    if (!appended) png_error(png, "out of memory");
}

// Nothing to flush, as the bytes already sit in the vector; passing a callback keeps libpng from
// installing its own, which expects a FILE.
void PngOnFlush(png_structp) {}

struct PngHeader {
    png_uint_32 width;
    png_uint_32 height;
    // Bytes in one row after conversion. The encoder leaves it 0, as PngWriteAll does not use it.
    std::size_t rowBytes;
    int passes;  // 7 for an interlaced file
};

// Reads the header and sets up the conversion of every colour type, bit
// depth and interlacing to 8-bit RGBA. No gamma is applied: the file's bytes
// are the colours.
bool PngReadHeader(png_structp png, png_infop info, PngHeader* header) {
    // Transformations have to be requested between png_read_info and png_read_update_info; the
    // update then reports the layout of the converted rows, which DecodePng checks before it
    // allocates.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    // Transparency can also come from a tRNS chunk, for example a palette file with a clear entry.
    // It becomes a real alpha channel here, and the filler below is then left out, since two
    // fourth channels would not fit the RGBA row.
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparency) png_set_tRNS_to_alpha(png);
    // Scales 16-bit samples to 8 bits with rounding rather than dropping the low byte.
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Files without any transparency get an opaque alpha byte after RGB, which brings them to four
    // bytes a pixel like the rest.
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Returns 1 for a plain file and 7 for an interlaced one; PngReadRows has to go over the
    // picture that many times.
    header->passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    header->rowBytes = png_get_rowbytes(png, info);
    return true;
}

bool PngReadRows(png_structp png, Color32* pixels, int width, int height, int passes) {
    // Armed anew because the jump buffer still refers to PngReadHeader's frame, which has
    // returned; jumping there would be undefined.
    if (setjmp(png_jmpbuf(png))) return false;
    // Each pass of an interlaced file fills its pixels into the rows in
    // place. Trailing chunks after the image data are not read: a file cut
    // after its last pixel still gives the whole picture.
    for (int pass = 0; pass < passes; ++pass) {
        // The same addresses must be passed in every pass, since a later pass fills in pixels
        // between those already written.
        for (int row = 0; row < height; ++row) png_read_row(png, FileRow<png_bytep>(pixels, width, height, row), nullptr);
    }
    return true;
}

struct PngReadGuard {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Covers every return path of the decoder, including the one where the reader was created but
    // its info struct was not; libpng then gets a null info pointer.
    ~PngReadGuard() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    // error and source are declared before the guard, so they outlive the reader that holds
    // pointers to them.
    PngError error{};
    PngSource source{bytes.data(), bytes.size(), 0};
    PngReadGuard guard;
    guard.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, PngOnError, PngOnWarning);
    if (!guard.png) {
        Log::Error("DecodeImage: cannot start the PNG reader");
        return std::nullopt;
    }
    guard.info = png_create_info_struct(guard.png);
    if (!guard.info) {
        Log::Error("DecodeImage: cannot start the PNG reader");
        return std::nullopt;
    }
    png_set_read_fn(guard.png, &source, PngOnRead);

    PngHeader header{};
    if (!PngReadHeader(guard.png, guard.info, &header)) {
        Log::Error(std::string("DecodeImage: PNG header unreadable: ") + error.message);
        return std::nullopt;
    }
    // Runs on header values alone, before the pixel vector is sized. The 0x7fffffff test keeps the
    // later casts to int in range whatever limits the caller gives.
    if (header.width == 0 || header.height == 0 || header.width > 0x7fffffffu || header.height > 0x7fffffffu ||
        !WithinLimits(header.width, header.height, limits)) {
        Log::Error("DecodeImage: PNG of " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                   " pixels refused (" + LimitsText(limits) + ")");
        return std::nullopt;
    }
    // Rows are written straight into Color32 memory, so a converted row must be exactly four bytes
    // a pixel: 400 for a width of 100. A longer row would run into its neighbour or past the end
    // of the vector.
    if (header.rowBytes != static_cast<std::size_t>(header.width) * 4) {
        Log::Error("DecodeImage: PNG row layout not convertible to RGBA");
        return std::nullopt;
    }

    // The vector lives in this frame and not in PngReadRows, so after a failed read it is freed by
    // the normal return.
    DecodedImage image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    image.pixels.resize(PixelCount(image.width, image.height));
    if (!PngReadRows(guard.png, image.pixels.data(), image.width, image.height, header.passes)) {
        Log::Error(std::string("DecodeImage: PNG data unreadable: ") + error.message);
        return std::nullopt;
    }
    return image;
}

// Writes a complete file through the callbacks set by the caller. False means libpng reported an
// error, and part of the file may then already be in the sink.
bool PngWriteAll(png_structp png, png_infop info, const PngHeader* header, bool withAlpha, const Color32* pixels) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, header->width, header->height, 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Speed over size: one filter for all rows (the adaptive choice among
    // five doubles the time) and zlib's fastest level. On a 2048 x 2048
    // shaded picture this is about 4.5 times faster than level 6 for files
    // about a fifth larger; flat-coloured art stays small either way.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_compression_buffer_size(png, 1 << 16);
    // The header goes out before the filler is set: writing it fixes the file's channel count, and
    // the filler then tells libpng that the rows in memory are wider than that.
    png_write_info(png, info);
    // The pixels stay 4 bytes wide in memory; RGB output drops the fourth.
    if (!withAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    const int width = static_cast<int>(header->width), height = static_cast<int>(header->height);
    for (int row = 0; row < height; ++row) png_write_row(png, FileRow<png_const_bytep>(pixels, width, height, row));
    // Writes out what the compressor still holds and the end chunk; without it the file would be
    // incomplete.
    png_write_end(png, nullptr);
    return true;
}

struct PngWriteGuard {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriteGuard() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

std::vector<std::uint8_t> EncodePngImpl(int width, int height, std::span<const Color32> pixels, bool withAlpha) {
    // Declared ahead of the guard so that it is still alive when the writer pointing to it is
    // destroyed.
    std::vector<std::uint8_t> out;
    if (!CheckEncodeInput("EncodePng", width, height, pixels.size())) return out;
    PngError error{};
    PngWriteGuard guard;
    guard.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, PngOnError, PngOnWarning);
    if (guard.png) guard.info = png_create_info_struct(guard.png);
    if (!guard.png || !guard.info) {
        Log::Error("EncodePng: cannot start the PNG writer");
        return out;
    }
    // A starting guess of one byte a pixel plus room for headers, to save regrowth; PngOnWrite
    // lets the vector grow beyond it.
    out.reserve(PixelCount(width, height) + 1024);
    PngSink sink{&out};
    png_set_write_fn(guard.png, &sink, PngOnWrite, PngOnFlush);
    const PngHeader header{static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 0, 1};
    if (!PngWriteAll(guard.png, guard.info, &header, withAlpha, pixels.data())) {
        Log::Error(std::string("EncodePng: ") + error.message);
        // Drops what was already written, so a caller sees either a whole file or an empty vector.
        return {};
    }
    return out;
}

// --------------------------------------------------------------- JPEG ----

// A corrupt progressive file can hold thousands of tiny scans, each making
// the decoder pass over the whole picture again.
constexpr int kMaxJpegScans = 500;

// The callbacks receive just cinfo, whose err points at manager. Because manager is the first
// member, casting that pointer back reaches the jump buffer and the message.
struct JpegError {
    jpeg_error_mgr manager;  // first: libjpeg sees only this part
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which prints the message and ends the process. It must not
// return, as libjpeg does not expect to continue after a fatal error.
[[noreturn]] void JpegOnErrorExit(j_common_ptr cinfo) {
    auto* error = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, error->message);
    std::longjmp(error->jump, 1);
}

void JpegOnMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;  // trace messages
    // libjpeg pads a truncated file with an end marker and only warns; the
    // result would be a half-grey picture reported as success.
    if (cinfo->err->msg_code == JWRN_JPEG_EOF) JpegOnErrorExit(cinfo);
    // Other warnings, such as damaged data the decoder can step over, are counted and the decode
    // goes on.
    cinfo->err->num_warnings++;
}

// libjpeg calls this repeatedly while it works, which allows stopping in the middle of a long
// call. Scan 500 is still accepted; when scan 501 is reached, it writes its own message and jumps
// like a fatal error.
void JpegOnProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decompress->input_scan_number > kMaxJpegScans) {
        auto* error = reinterpret_cast<JpegError*>(cinfo->err);
        std::snprintf(error->message, sizeof error->message, "more than %d scans", kMaxJpegScans);
        std::longjmp(error->jump, 1);
    }
}

void JpegSetErrors(JpegError* error) {
    // Fills in the complete default handler table, so the two replacements have to come after it.
    jpeg_std_error(&error->manager);
    error->manager.error_exit = JpegOnErrorExit;
    error->manager.emit_message = JpegOnMessage;
    std::snprintf(error->message, sizeof error->message, "unknown error");
}

struct JpegHeader {
    JDIMENSION width;
    JDIMENSION height;
    J_COLOR_SPACE colorSpace;
};

// Expects cinfo->err to be set already, since even creating the decoder can report an error. The
// data is not copied by jpeg_mem_src and must stay valid until the rows have been read.
bool JpegReadHeader(jpeg_decompress_struct* cinfo, JpegError* error, jpeg_progress_mgr* progress,
                    const std::uint8_t* data, std::size_t size, JpegHeader* header) {
    if (setjmp(error->jump)) return false;
    // Creation clears the struct apart from err, so progress is assigned after it; set earlier, it
    // would be lost and the scan limit would not apply.
    jpeg_create_decompress(cinfo);
    cinfo->progress = progress;
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    // TRUE makes a file that holds tables but no picture an error.
    jpeg_read_header(cinfo, TRUE);
    header->width = cinfo->image_width;
    header->height = cinfo->image_height;
    header->colorSpace = cinfo->jpeg_color_space;
    return true;
}

bool JpegReadRows(jpeg_decompress_struct* cinfo, JpegError* error, Color32* pixels, JDIMENSION width,
                  JDIMENSION height) {
    // Needed again for this frame: the jump buffer filled in JpegReadHeader became invalid when
    // that function returned.
    if (setjmp(error->jump)) return false;
    // libjpeg-turbo writes RGBA (alpha 255) straight into our pixels; grey
    // pictures are expanded to RGB on the way.
    cinfo->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(cinfo);
    // The pixel vector was sized from the header, so the decoder's own output size is compared
    // with it before a row is written.
    if (cinfo->output_width != width || cinfo->output_height != height || cinfo->output_components != 4) {
        std::snprintf(error->message, sizeof error->message, "unexpected output layout");
        return false;
    }
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    while (cinfo->output_scanline < cinfo->output_height) {
        // A few rows per call, as many as the decoder produces at once.
        JSAMPROW rows[16];
        const int first = static_cast<int>(cinfo->output_scanline);
        // For a height of 20 the first call offers 16 rows and, if all are delivered, the next
        // offers 4. The decoder may deliver fewer than offered, so first is taken from
        // output_scanline each time round instead of being advanced by count.
        const int count = std::min(16, h - first);
        for (int i = 0; i < count; ++i) rows[i] = FileRow<JSAMPROW>(pixels, w, h, first + i);
        // Zero rows means the decoder cannot go on; without this test the loop would repeat
        // forever.
        if (jpeg_read_scanlines(cinfo, rows, static_cast<JDIMENSION>(count)) == 0) {
            std::snprintf(error->message, sizeof error->message, "no progress reading scanlines");
            return false;
        }
    }
    // The trailer is not read: a file cut just after its last scan still
    // gives the whole picture.
    return true;
}

// Zeroing the struct lets the destructor run even if creation failed or was never reached. It does
// not end the decompression first, so leaving the trailer unread raises no error.
struct JpegDecompressGuard {
    jpeg_decompress_struct cinfo;
    JpegDecompressGuard() { std::memset(&cinfo, 0, sizeof cinfo); }
    ~JpegDecompressGuard() { jpeg_destroy_decompress(&cinfo); }  // safe on a never-created struct (mem null)
};

std::optional<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    // error and progress come before the guard so that they outlive the decoder, which keeps
    // pointers to both.
    JpegError error;
    JpegSetErrors(&error);
    jpeg_progress_mgr progress{};
    progress.progress_monitor = JpegOnProgress;
    JpegDecompressGuard guard;
    guard.cinfo.err = &error.manager;

    JpegHeader header{};
    if (!JpegReadHeader(&guard.cinfo, &error, &progress, bytes.data(), bytes.size(), &header)) {
        Log::Error(std::string("DecodeImage: JPEG header unreadable: ") + error.message);
        return std::nullopt;
    }
    if (header.width == 0 || header.height == 0 || !WithinLimits(header.width, header.height, limits)) {
        Log::Error("DecodeImage: JPEG of " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                   " pixels refused (" + LimitsText(limits) + ")");
        return std::nullopt;
    }
    // libjpeg has no conversion from these four-ink colour spaces to RGB. Testing here gives a
    // clear message and comes before the pixels are allocated.
    if (header.colorSpace == JCS_CMYK || header.colorSpace == JCS_YCCK) {
        Log::Error("DecodeImage: CMYK JPEG pictures are not supported");
        return std::nullopt;
    }

    DecodedImage image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    image.pixels.resize(PixelCount(image.width, image.height));
    if (!JpegReadRows(&guard.cinfo, &error, image.pixels.data(), header.width, header.height)) {
        Log::Error(std::string("DecodeImage: JPEG data unreadable: ") + error.message);
        return std::nullopt;
    }
    return image;
}

// Compressed bytes go through a fixed staging buffer into a vector.
struct JpegVectorDestination {
    jpeg_destination_mgr manager;  // first: libjpeg sees only this part
    std::vector<std::uint8_t>* out;
    // 65,536 bytes, handed to the vector whenever it fills up and once more at the end.
    JOCTET buffer[1 << 16];
};

// Keeps an allocation failure from unwinding through libjpeg's C frames. The callers raise the
// libjpeg error after this has returned, outside the catch block.
bool JpegAppend(JpegVectorDestination* destination, std::size_t count) {
    try {
        destination->out->insert(destination->out->end(), destination->buffer, destination->buffer + count);
        return true;
    } catch (...) {
        return false;
    }
}

// Called from jpeg_start_compress. libjpeg writes through these two fields, so they must describe
// an empty buffer before the first byte is produced.
void JpegOnInitDestination(j_compress_ptr cinfo) {
    auto* destination = reinterpret_cast<JpegVectorDestination*>(cinfo->dest);
    destination->manager.next_output_byte = destination->buffer;
    destination->manager.free_in_buffer = sizeof destination->buffer;
}

// By libjpeg's contract the entire buffer is full here and free_in_buffer may be out of date, so
// the full size is appended without looking at it. TRUE says the buffer was emptied; FALSE would
// suspend the compressor.
boolean JpegOnEmptyBuffer(j_compress_ptr cinfo) {
    auto* destination = reinterpret_cast<JpegVectorDestination*>(cinfo->dest);
    if (!JpegAppend(destination, sizeof destination->buffer)) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    destination->manager.next_output_byte = destination->buffer;
    destination->manager.free_in_buffer = sizeof destination->buffer;
    return TRUE;
}

// Called from jpeg_finish_compress for the last, partly filled buffer: with 60,000 bytes free,
// 5,536 are appended. An encode that fails earlier does not get here, and its tail is dropped.
void JpegOnTermDestination(j_compress_ptr cinfo) {
    auto* destination = reinterpret_cast<JpegVectorDestination*>(cinfo->dest);
    const std::size_t used = sizeof destination->buffer - destination->manager.free_in_buffer;
    if (!JpegAppend(destination, used)) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
}

bool JpegWriteAll(jpeg_compress_struct* cinfo, JpegError* error, JpegVectorDestination* destination, JDIMENSION width,
                  JDIMENSION height, int quality, const Color32* pixels) {
    if (setjmp(error->jump)) return false;
    // Clears the struct apart from err, so the destination and the picture's size are set after
    // it.
    jpeg_create_compress(cinfo);
    cinfo->dest = &destination->manager;
    cinfo->image_width = width;
    cinfo->image_height = height;
    cinfo->input_components = 4;
    cinfo->in_color_space = JCS_EXT_RGBX;  // the alpha byte is skipped
    // Chooses the file's colour space from in_color_space, which must therefore be set first; it
    // also resets the quantisation tables, so the quality follows it.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    // jpeg_write_scanlines advances next_scanline, which is what moves this loop on.
    while (cinfo->next_scanline < height) {
        JSAMPROW row = FileRow<JSAMPROW>(pixels, w, h, static_cast<int>(cinfo->next_scanline));
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    // Flushes the remaining data and, through JpegOnTermDestination, the staging buffer.
    jpeg_finish_compress(cinfo);
    return true;
}

struct JpegCompressGuard {
    jpeg_compress_struct cinfo;
    // A zeroed struct can be destroyed even when JpegWriteAll failed before the compressor was
    // created.
    JpegCompressGuard() { std::memset(&cinfo, 0, sizeof cinfo); }
    ~JpegCompressGuard() { jpeg_destroy_compress(&cinfo); }
};

}  // namespace

ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The size is tested before the bytes are compared, so an empty or very short input yields
    // Unknown without reading past its end.
    if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0) return ImageFormat::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

// Sets the area limit alone; maxSide keeps its default.
std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels) {
    ImageLimits limits;
    limits.maxPixels = maxPixels;
    return DecodeImage(bytes, limits);
}

std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    // Sizing the pixel vector can throw for a large picture that is still within the limits; that
    // ends as a logged failure like a corrupt file.
    try {
        switch (DetectImageFormat(bytes)) {
            case ImageFormat::Png: return DecodePng(bytes, limits);
            case ImageFormat::Jpeg: return DecodeJpeg(bytes, limits);
            case ImageFormat::Unknown: break;
        }
        Log::Error("DecodeImage: " + std::to_string(bytes.size()) + " bytes are neither PNG nor JPEG");
    } catch (const std::exception& e) {
        Log::Error(std::string("DecodeImage: ") + e.what());
    }
    return std::nullopt;
}

bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes) { return LoadImage(texture, bytes, ImageLimits{}); }

bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    // Detected here as well, because the decoded picture does not say which format it came from.
    const ImageFormat format = DetectImageFormat(bytes);
    std::optional<DecodedImage> image = DecodeImage(bytes, limits);
    // DecodeImage has already logged the reason, and the texture has not been touched yet.
    if (!image) return false;
    // Checked after decoding, separately from the caller's limits, which may allow a larger side
    // than a texture can have.
    if (image->width > kMaxTextureSize || image->height > kMaxTextureSize) {
        Log::Error("LoadImage: a " + std::to_string(image->width) + "x" + std::to_string(image->height) +
                   " picture exceeds the largest texture side " + std::to_string(kMaxTextureSize));
        return false;
    }
    // A JPEG has no alpha and becomes RGB24; a PNG keeps a four-channel
    // format and takes ARGB32 in a texture that had none.
    TextureFormat textureFormat = TextureFormat::RGB24;
    if (format == ImageFormat::Png) {
        const TextureFormat current = texture.Format();
        // Both properties are required: a format with alpha but no colour would lose the picture's
        // RGB, so it also changes to ARGB32.
        textureFormat = FormatHasAlpha(current) && FormatHasColor(current) ? current : TextureFormat::ARGB32;
    }
    // The pixels are moved, not copied, and are already in the bottom-first order textures use.
    return texture.ReplaceContent(image->width, image->height, textureFormat, std::move(image->pixels));
}

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color32> pixelsBottomFirst) {
    return EncodePng(width, height, pixelsBottomFirst, PngChannels::Rgba);
}

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color32> pixelsBottomFirst,
                                    PngChannels channels) {
    try {
        return EncodePngImpl(width, height, pixelsBottomFirst, channels == PngChannels::Rgba);
    } catch (const std::exception& e) {
        Log::Error(std::string("EncodePng: ") + e.what());
        return {};
    }
}

std::vector<std::uint8_t> EncodeJpeg(int width, int height, std::span<const Color32> pixelsBottomFirst, int quality) {
    std::vector<std::uint8_t> out;
    try {
        if (!CheckEncodeInput("EncodeJpeg", width, height, pixelsBottomFirst.size())) return out;
        // Clamps instead of refusing: 0 becomes 1 and 150 becomes 100.
        quality = quality < 1 ? 1 : quality > 100 ? 100 : quality;
        JpegError error;
        JpegSetErrors(&error);
        JpegCompressGuard guard;
        guard.cinfo.err = &error.manager;
        // On the heap because its 64 KiB buffer is large for a stack frame.
        auto destination = std::make_unique<JpegVectorDestination>();
        destination->manager.init_destination = JpegOnInitDestination;
        destination->manager.empty_output_buffer = JpegOnEmptyBuffer;
        destination->manager.term_destination = JpegOnTermDestination;
        destination->out = &out;
        // A starting guess of half a byte a pixel; the vector grows if the file needs more.
        out.reserve(PixelCount(width, height) / 2 + 1024);
        if (!JpegWriteAll(&guard.cinfo, &error, destination.get(), static_cast<JDIMENSION>(width),
                          static_cast<JDIMENSION>(height), quality, pixelsBottomFirst.data())) {
            Log::Error(std::string("EncodeJpeg: ") + error.message);
            // Discards the partial file already appended to out.
            return {};
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("EncodeJpeg: ") + e.what());
        return {};
    }
    return out;
}

std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture) {
    // A texture without alpha writes an RGB file; every other format RGBA.
    const PngChannels channels = FormatHasAlpha(texture.Format()) ? PngChannels::Rgba : PngChannels::Rgb;
    return EncodePng(texture.Width(), texture.Height(), texture.Pixels32(), channels);
}

std::vector<std::uint8_t> EncodeToJPG(const Texture2D& texture, int quality) {
    // JPEG has no alpha channel, so the texture's alpha is dropped whatever its format.
    return EncodeJpeg(texture.Width(), texture.Height(), texture.Pixels32(), quality);
}

}  // namespace engine::codec
