/*
 * Converts between float and byte colours and carries out the pixel reads, writes, resizing and
 * release of a CPU-side texture. Writes through the setters pass through Normalize, so channels
 * the format lacks hold their fixed value, while raw writes through MutablePixels32 wait for Apply
 * to do it. A single-pixel write widens a dirty rectangle and other changes mark the whole
 * picture; both raise the revision that tells the renderer, and a packed texture's atlas region,
 * that the content moved on. Pixel access first asks CheckReadable, since the pixels may have been
 * released.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/GlDevice.h"

namespace engine {
namespace {

// One channel: clamped to 0..1, then the nearest byte with halves to even
// (the product is taken in float, as the games compute it). NaN reads as 0.
std::uint8_t ChannelToByte(float value) {
    // Written as a negated comparison because NaN fails every ordered comparison; `value <= 0`
    // would let it through to the cast.
    if (!(value > 0.0f)) return 0;  // also NaN
    // Together with the test above this leaves the product between 0 and 255, so the cast below
    // cannot go out of a byte's range.
    if (value >= 1.0f) return 255;
    // For 0.5 the product is 127.5. Near 2^23 neighbouring floats are 1 apart, so the sum must
    // round, here to the even 8388736, and the result is 128.
    const float scaled = value * 255.0f;
    // Adding and taking away 2^23 leaves the nearest whole number under the
    // current rounding mode: std::nearbyint's result, without a libm call
    // per channel (the compiler may not fold it without fast-math).
    return static_cast<std::uint8_t>((scaled + 8388608.0f) - 8388608.0f);
}

constexpr std::array<float, 256> MakeByteChannels() {
    std::array<float, 256> table{};
    for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<float>(i) / 255.0f;
    return table;
}

// byte / 255 for every byte, computed once.
constexpr std::array<float, 256> kByteChannels = MakeByteChannels();

// A byte cannot index past the 256 entries, so no check is needed. ToBytes turns the result back
// into the same byte: 51 gives 0.2, and 0.2 gives 51.
float ByteToChannel(std::uint8_t value) { return kByteChannels[value]; }

inline Color32 ColorToBytes(const Color& c) {
    return Color32{ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)};
}

// Brings a requested side into 0..kMaxTextureSize and logs when it had to change: -5 becomes 0 and
// 20000 becomes 16384. The texture is still made, so callers must read the size back instead of
// assuming the one they asked for.
int CheckedSide(int side, const char* what) {
    if (side < 0) {
        Log::Error(std::string("Texture2D: negative ") + what + " " + std::to_string(side) + ", using 0");
        return 0;
    }
    if (side > kMaxTextureSize) {
        Log::Error(std::string("Texture2D: ") + what + " " + std::to_string(side) + " exceeds " +
                   std::to_string(kMaxTextureSize) + ", clamped");
        return kMaxTextureSize;
    }
    return side;
}

// Widens before multiplying, so the product is not formed in int. A negative side would turn into
// a huge count, which is why callers check or clamp the sides first.
std::size_t Area(int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }

}  // namespace

Color Color::FromBytes(Color32 c) {
    return Color{ByteToChannel(c.r), ByteToChannel(c.g), ByteToChannel(c.b), ByteToChannel(c.a)};
}

Color32 Color::ToBytes() const { return ColorToBytes(*this); }

// The pixels are filled in the body because Normalize reads m_format, which must be set by then.
// The dirty region starts as whole, so a first upload covers everything.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : m_width(CheckedSide(width, "width")),
      m_height(CheckedSide(height, "height")),
      m_format(format),
      m_mipmaps(mipmaps) {
    m_pixels.assign(Area(m_width, m_height), Normalize(Color32{}));
}

// An RGB24 pixel (10, 20, 30, 0) becomes (10, 20, 30, 255); an Alpha8 pixel keeps its alpha and
// turns white. Applying it twice changes nothing more, so reads may repeat it on pixels that are
// already normalised.
Color32 Texture2D::Normalize(Color32 c) const {
    if (!FormatHasAlpha(m_format)) c.a = 255;
    if (!FormatHasColor(m_format)) c.r = c.g = c.b = 255;
    return c;
}

// An empty block fits too, even at the far edge: in a texture 8 wide, x = 6 takes a width of 2 but
// not 3, and x = 8 takes only 0.
bool Texture2D::Fits(int x, int y, int blockWidth, int blockHeight) const {
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0) return false;
    // 64-bit sums: x + blockWidth may exceed int.
    return static_cast<long long>(x) + blockWidth <= m_width && static_cast<long long>(y) + blockHeight <= m_height;
}

// The flag is shared by all callers, so only the first refused operation is named in the log. It
// is mutable because const reads report as well.
bool Texture2D::CheckReadable(const char* what) const {
    if (m_readable) return true;
    if (!m_reportedUnreadable) {
        m_reportedUnreadable = true;
        Log::Error("Texture2D." + std::string(what) + ": '" + Name() +
                   "' gave its pixels up after upload; nothing is read or written");
    }
    return false;
}

// Grows the rectangle to cover the new pixel. Writes at (3, 5) and then (7, 2) give x 3..7 and y
// 2..5, which is 20 pixels to upload for two changed ones.
void Texture2D::MarkPixelChanged(int x, int y) {
    ++m_revision;
    // Whole already covers the pixel; only MarkUploaded takes that state back.
    if (m_dirty.whole) return;
    // An empty rectangle (xMax below xMin) has no corner to extend from, so the first pixel sets
    // all four sides. Taking minima with the empty 0 would stretch it to the origin.
    if (m_dirty.xMax < m_dirty.xMin) {
        m_dirty.xMin = m_dirty.xMax = x;
        m_dirty.yMin = m_dirty.yMax = y;
        return;
    }
    m_dirty.xMin = std::min(m_dirty.xMin, x);
    m_dirty.xMax = std::max(m_dirty.xMax, x);
    m_dirty.yMin = std::min(m_dirty.yMin, y);
    m_dirty.yMax = std::max(m_dirty.yMax, y);
}

// Empties the rectangle and records the current revision as its base. Later pixel writes raise
// m_revision but leave the base, so the rectangle describes exactly what changed since that
// revision. Const, since only the mutable bookkeeping changes.
void Texture2D::MarkUploaded() const {
    m_dirty = DirtyRegion{false, 0, 0, -1, -1, m_revision};
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    // The empty test must come before the clamps: with a side of 0 the upper bound would be -1,
    // below the lower one, which std::clamp does not allow.
    if (!CheckReadable("GetPixel") || m_pixels.empty()) return Normalize(Color32{});
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    // Normalised on reading as well, because a raw write may not have been through Apply yet.
    return Normalize(m_pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * m_width]);
}

Color Texture2D::GetPixel(int x, int y) const { return Color::FromBytes(GetPixel32(x, y)); }

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    // Outside the texture a write has nothing to land on.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || !CheckReadable("SetPixel")) return;
    m_pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * m_width] = Normalize(color);
    MarkPixelChanged(x, y);
}

void Texture2D::SetPixel(int x, int y, Color color) { SetPixel32(x, y, color.ToBytes()); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    std::vector<Color> result;
    if (!CheckReadable("GetPixels")) return result;
    // A 0 x 0 texture asked for all its pixels passes this test and yields an empty result without
    // an error.
    if (!Fits(x, y, blockWidth, blockHeight)) {
        Log::Error("Texture2D.GetPixels: block (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                   std::to_string(blockWidth) + ", " + std::to_string(blockHeight) + ") is outside the " +
                   std::to_string(m_width) + "x" + std::to_string(m_height) + " texture");
        return result;
    }
    result.resize(Area(blockWidth, blockHeight));
    Color* out = result.data();
    for (int row = 0; row < blockHeight; ++row) {
        const Color32* in = m_pixels.data() + static_cast<std::size_t>(y + row) * m_width + x;
        for (int col = 0; col < blockWidth; ++col) *out++ = Color::FromBytes(Normalize(in[col]));
    }
    return result;
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, m_width, m_height); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
    if (!CheckReadable("SetPixels")) return;
    // Fits rejects negative sides before Area could turn them into huge counts. Surplus colours
    // are accepted and left unread; the overload without a block wants the exact number.
    if (!Fits(x, y, blockWidth, blockHeight) || colors.size() < Area(blockWidth, blockHeight)) {
        Log::Error("Texture2D.SetPixels: block (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                   std::to_string(blockWidth) + ", " + std::to_string(blockHeight) + ") with " +
                   std::to_string(colors.size()) + " colours does not fit the " + std::to_string(m_width) + "x" +
                   std::to_string(m_height) + " texture; ignored");
        return;
    }
    const Color* in = colors.data();
    const bool allChannels = FormatHasAlpha(m_format) && FormatHasColor(m_format);
    for (int row = 0; row < blockHeight; ++row) {
        Color32* out = m_pixels.data() + static_cast<std::size_t>(y + row) * m_width + x;
        for (int col = 0; col < blockWidth; ++col) out[col] = ColorToBytes(*in++);
        // Formats that drop a channel get a second pass over the row just written; the others skip
        // it.
        if (!allChannels) {
            for (int col = 0; col < blockWidth; ++col) out[col] = Normalize(out[col]);
        }
    }
    // m_rawWritten is left as it was: raw writes outside this block may still be waiting for Apply
    // to normalise them.
    MarkChanged();
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    if (!CheckReadable("SetPixels")) return;
    if (colors.size() != m_pixels.size()) {
        Log::Error("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for a texture of " +
                   std::to_string(m_pixels.size()) + " pixels; ignored");
        return;
    }
    SetPixels(0, 0, m_width, m_height, colors);
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    if (!CheckReadable("SetPixels32")) return;
    if (colors.size() != m_pixels.size()) {
        Log::Error("Texture2D.SetPixels32: " + std::to_string(colors.size()) + " colours for a texture of " +
                   std::to_string(m_pixels.size()) + " pixels; ignored");
        return;
    }
    if (FormatHasAlpha(m_format) && FormatHasColor(m_format)) {
        std::copy(colors.begin(), colors.end(), m_pixels.begin());
    } else {
        std::transform(colors.begin(), colors.end(), m_pixels.begin(), [this](Color32 c) { return Normalize(c); });
    }
    // Every pixel was just replaced with a normalised one, so no earlier raw write is left for
    // Apply to treat.
    m_rawWritten = false;
    MarkChanged();
}

bool Texture2D::LoadRawTextureData(std::span<const std::uint8_t> bytes) {
    if (!CheckReadable("LoadRawTextureData")) return false;
    // A 2 x 2 RGB24 texture therefore needs exactly 12 bytes, with no padding between rows.
    std::size_t perPixel = m_format == TextureFormat::RGB24 ? 3 : m_format == TextureFormat::Alpha8 ? 1 : 4;
    if (bytes.size() != m_pixels.size() * perPixel) {
        Log::Error("Texture2D.LoadRawTextureData: " + std::to_string(bytes.size()) + " bytes for a " +
                   std::to_string(m_width) + "x" + std::to_string(m_height) + " texture that needs " +
                   std::to_string(m_pixels.size() * perPixel) + "; ignored");
        return false;
    }
    const std::uint8_t* in = bytes.data();
    Color32* out = m_pixels.data();
    const std::size_t count = m_pixels.size();
    // Each case reorders the bytes into r, g, b, a and fills in the channels the format lacks, so
    // the result needs no Normalize. ARGB32 bytes 255, 10, 20, 30 become r 10, g 20, b 30, a 255.
    switch (m_format) {
        case TextureFormat::RGBA32:
            for (std::size_t i = 0; i < count; ++i, in += 4) out[i] = Color32{in[0], in[1], in[2], in[3]};
            break;
        case TextureFormat::ARGB32:
            for (std::size_t i = 0; i < count; ++i, in += 4) out[i] = Color32{in[1], in[2], in[3], in[0]};
            break;
        case TextureFormat::BGRA32:
            for (std::size_t i = 0; i < count; ++i, in += 4) out[i] = Color32{in[2], in[1], in[0], in[3]};
            break;
        case TextureFormat::RGB24:
            for (std::size_t i = 0; i < count; ++i, in += 3) out[i] = Color32{in[0], in[1], in[2], 255};
            break;
        case TextureFormat::Alpha8:
            for (std::size_t i = 0; i < count; ++i) out[i] = Color32{255, 255, 255, in[i]};
            break;
    }
    m_rawWritten = false;
    MarkChanged();
    return true;
}

void Texture2D::Reinitialize(int width, int height) { Reinitialize(width, height, m_format, m_mipmaps); }

// Also makes a released texture usable again, as it gets fresh pixels. Filter and wrap mode stay.
// The format must be stored before the fill, because Normalize depends on it.
void Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipmaps) {
    m_width = CheckedSide(width, "width");
    m_height = CheckedSide(height, "height");
    m_format = format;
    m_mipmaps = mipmaps;
    m_pixels.assign(Area(m_width, m_height), Normalize(Color32{}));
    m_rawWritten = false;
    m_readable = true;
    MarkChanged();
}

bool Texture2D::ReplaceContent(int width, int height, TextureFormat format, std::vector<Color32>&& pixels) {
    // Checked before any member changes, so on failure the texture is untouched and the caller's
    // vector has not been moved from.
    if (width < 0 || height < 0 || width > kMaxTextureSize || height > kMaxTextureSize ||
        pixels.size() != Area(width, height)) {
        Log::Error("Texture2D: a " + std::to_string(width) + "x" + std::to_string(height) + " picture with " +
                   std::to_string(pixels.size()) + " pixels cannot become the texture's content");
        return false;
    }
    m_width = width;
    m_height = height;
    m_format = format;
    m_pixels = std::move(pixels);
    m_readable = true;
    // The flag also makes Apply mark the whole picture dirty; without it an old small rectangle
    // could stand for entirely new content.
    m_rawWritten = true;  // normalise below if the format drops a channel
    Apply();
    return true;
}

// Raises the revision even when nothing was written, which also ends an atlas region set earlier,
// since Region() compares revisions.
void Texture2D::Apply() {
    const bool raw = m_rawWritten;
    if (raw && !(FormatHasAlpha(m_format) && FormatHasColor(m_format))) {
        for (Color32& c : m_pixels) c = Normalize(c);
    }
    m_rawWritten = false;
    // Single-pixel writes are already in the dirty rectangle; raw writes
    // through MutablePixels32 may be anywhere.
    ++m_revision;
    if (raw) m_dirty.whole = true;
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    // Runs before the upload so that the pixels handed over are normalised and carry the final
    // revision.
    Apply();
    if (!makeNoLongerReadable || !m_readable) return;
    if (detail::GlDevice::Active() && !detail::GlDevice::Upload(*this)) {
        Log::Warning("Texture2D: '" + Name() + "' could not be uploaded; it keeps its pixels");
        return;
    }
    // On the null back end nothing draws, so nothing needs the pixels either.
    std::vector<Color32>().swap(m_pixels);
    // Width and height stay, so bounds checks still pass on the now empty vector; this flag is
    // what stops the accesses. The swap above frees the storage, where clear() would keep the
    // capacity.
    m_readable = false;
}

}  // namespace engine
