#pragma once
// A CPU-side texture: width, height, a format and 8-bit RGBA pixels stored
// bottom row first (pixel (x, y) is index x + y * width). The GPU copy, when
// one is needed, is made by the renderer from these pixels. A texture that
// is only ever drawn can give its CPU copy up once it is on the GPU
// (Apply with makeNoLongerReadable); its pixels then read as nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/runtime/Object.h"

namespace engine {

enum class TextureFormat { RGBA32, RGB24, ARGB32, BGRA32, Alpha8 };

// Whether a format stores alpha / colour. A format without alpha reads back
// alpha 1 on every pixel; one without colour (Alpha8) reads back white.
constexpr bool FormatHasAlpha(TextureFormat format) { return format != TextureFormat::RGB24; }
constexpr bool FormatHasColor(TextureFormat format) { return format != TextureFormat::Alpha8; }

// The largest side a texture may have (the GPU's limit); larger requests
// are clamped, negative ones become 0.
inline constexpr int kMaxTextureSize = 16384;

// 8-bit colour, as stored.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
};

// Colour as four floats 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color&, const Color&) = default;
    static Color FromBytes(Color32 c);
    // Each channel clamped to 0..1 and rounded to the nearest byte.
    Color32 ToBytes() const;
};

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture2D : public Object {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TextureFormat Format() const { return m_format; }
    bool Mipmaps() const { return m_mipmaps; }

    FilterMode Filter() const { return m_filter; }
    void SetFilter(FilterMode mode) { m_filter = mode; MarkChanged(); }
    WrapMode Wrap() const { return m_wrap; }
    void SetWrap(WrapMode mode) { m_wrap = mode; MarkChanged(); }

    // Outside the texture: clamped coordinates (as a GPU read with clamping).
    // A SetPixel outside the texture is ignored (a clamped write would
    // paint over the edge pixel).
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 color);

    // A block of pixels, bottom row first. GetPixels returns nothing for a
    // block outside the texture; SetPixels ignores a block that does not fit.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    std::vector<Color> GetPixels() const;
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
    void SetPixels(std::span<const Color> colors);
    std::span<const Color32> Pixels32() const { return m_pixels; }
    // Direct access for bulk writers. Writes that break the format (alpha
    // in an RGB24 texture) are undone by the next Apply and never read back.
    std::span<Color32> MutablePixels32() {
        CheckReadable("MutablePixels32");
        MarkChanged();
        m_rawWritten = true;
        return m_pixels;
    }
    void SetPixels32(std::span<const Color32> colors);
    // Raw bytes in the format's own layout (RGBA32: r g b a; ARGB32: a r g b;
    // BGRA32: b g r a; RGB24: r g b; Alpha8: a), bottom row first. False,
    // texture untouched, when the size does not match.
    bool LoadRawTextureData(std::span<const std::uint8_t> bytes);

    // Resizes, dropping the content (every pixel transparent black; opaque
    // black in a format without alpha).
    void Reinitialize(int width, int height);
    void Reinitialize(int width, int height, TextureFormat format, bool mipmaps);

    // Takes over a whole new picture (a decoder's output) without copying.
    // False, texture untouched, when the size is invalid or does not match
    // the number of pixels.
    bool ReplaceContent(int width, int height, TextureFormat format, std::vector<Color32>&& pixels);

    // Counts changes so the renderer knows when to upload again.
    std::uint64_t Revision() const { return m_revision; }
    // Marks the CPU pixels as changed (the renderer uploads at next use).
    void Apply();
    // The same; with makeNoLongerReadable the pixels go to the GPU now (when
    // there is one) and the CPU copy is released: a texture made at run time
    // that is only drawn is kept once. Mipmaps follow the texture's own flag.
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    // False once the CPU copy was released; reads then give nothing (and
    // writes are ignored), both logged once per texture.
    bool IsReadable() const { return m_readable; }
    // Bytes of the CPU copy.
    std::size_t CpuBytes() const { return m_pixels.capacity() * sizeof(Color32); }

    // A texture packed into an atlas page (TextureAtlas) keeps its own
    // pixels, so it reads and writes as any texture, and knows the rectangle
    // of the page that holds the same pixels. A shader whose texture
    // property is declared "atlas" samples the page there, so objects whose
    // textures share a page draw together. Any change to the texture after
    // packing (pixels, sampler) makes it draw from its own pixels again:
    // Region() then answers nothing.
    struct AtlasRegion {
        std::shared_ptr<Texture2D> page;
        Rect uv;  // in the page's 0..1 texture coordinates
    };
    const AtlasRegion* Region() const {
        return m_region.page && m_regionRevision == m_revision ? &m_region : nullptr;
    }
    // Marks the texture's current content as shown by the page's rectangle.
    void SetRegion(std::shared_ptr<Texture2D> page, const Rect& uv) {
        m_region = AtlasRegion{std::move(page), uv};
        m_regionRevision = m_revision;
    }

    // The pixels changed by single-pixel writes since the GPU copy was last
    // brought up to date, so that a painted pixel uploads a small rectangle
    // and not the whole picture. `whole` when any other write happened.
    struct DirtyRegion {
        bool whole = true;
        int xMin = 0, yMin = 0, xMax = -1, yMax = -1;  // inclusive; empty when xMax < xMin
        std::uint64_t base = 0;                       // the revision the GPU copy must have
    };
    const DirtyRegion& Dirty() const { return m_dirty; }
    // The renderer calls this once its copy matches Revision().
    void MarkUploaded() const;

private:
    // Any change the dirty rectangle does not describe.
    void MarkChanged() {
        ++m_revision;
        m_dirty.whole = true;
    }
    void MarkPixelChanged(int x, int y);
    // False (logged once) when the CPU copy was released.
    bool CheckReadable(const char* what) const;
    // Forces the channels the format does not store to their fixed value.
    Color32 Normalize(Color32 c) const;
    bool Fits(int x, int y, int blockWidth, int blockHeight) const;
    int m_width;
    int m_height;
    TextureFormat m_format;
    bool m_mipmaps;
    FilterMode m_filter = FilterMode::Bilinear;
    WrapMode m_wrap = WrapMode::Repeat;
    std::vector<Color32> m_pixels;
    std::uint64_t m_revision = 1;
    bool m_rawWritten = false;
    bool m_readable = true;
    mutable bool m_reportedUnreadable = false;
    mutable DirtyRegion m_dirty;
    AtlasRegion m_region;
    std::uint64_t m_regionRevision = 0;
};

}  // namespace engine
