/*
 * Rasterises glyphs on first request and packs them into one shared texture, white with the
 * coverage in alpha. Get looks in m_entries, and on a miss rasterises, finds room with Place,
 * calls Grow while there is none and Reset when growing is no longer possible. Entries hold pixel
 * positions, so they survive a Grow, but a Reset frees them; both raise the epoch. Pixels are
 * written on the CPU side, and ApplyIfChanged must run afterwards to pass them on.
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/log/Log.h"
#include "engine/ui/Font.h"

namespace engine::ui {
namespace {
constexpr int kStartSize = 1024;
constexpr int kLargestSize = 4096;
// Empty pixels on every side of a glyph: a glyph sampled bilinearly at the
// atlas's own edge would otherwise blend with the clamped edge instead of
// with transparency, and draw darker there than the same glyph elsewhere.
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() : m_texture(std::make_shared<Texture2D>(kStartSize, kStartSize, TextureFormat::RGBA32)) {
    m_texture->SetName("UI glyph atlas");
    m_texture->SetWrap(WrapMode::Clamp);
    Reset();
}

void GlyphAtlas::Reset() {
    auto pixels = m_texture->MutablePixels32();
    std::fill(pixels.begin(), pixels.end(), Color32{255, 255, 255, 0});
    m_entries.clear();
    m_shelves.clear();
    m_nextShelfY = 0;
    ++m_epoch;
    m_changed = true;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    const int w = width + 2 * kPadding;
    const int h = height + 2 * kPadding;
    const int atlasWidth = m_texture->Width();
    for (Shelf& shelf : m_shelves) {
        // A glyph may waste at most a quarter of a shelf's height. A shelf 40 high takes padded
        // heights from 30 to 40; one of 29 gives 116 against 120 and goes elsewhere.
        if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.used + w <= atlasWidth) {
            x = shelf.used + kPadding;
            y = shelf.y + kPadding;
            shelf.used += w;
            return true;
        }
    }
    if (m_nextShelfY + h > m_texture->Height() || w > atlasWidth) return false;
    m_shelves.push_back(Shelf{m_nextShelfY, h, w});
    x = kPadding;
    y = m_nextShelfY + kPadding;
    m_nextShelfY += h;
    return true;
}

// From 1024x1024 the sizes go to 1024x2048, 2048x2048, 2048x4096 and 4096x4096. Shelves stay
// valid: more height leaves room for new ones, and more width lengthens those there are.
bool GlyphAtlas::Grow() {
    const int width = m_texture->Width();
    const int height = m_texture->Height();
    if (width >= kLargestSize && height >= kLargestSize) return false;
    // Doubles the height first (the glyphs keep their pixels), then the width.
    const int newWidth = height > width ? width * 2 : width;
    const int newHeight = height > width ? height : height * 2;
    std::vector<Color32> old(m_texture->Pixels32().begin(), m_texture->Pixels32().end());
    m_texture->Reinitialize(newWidth, newHeight);
    auto pixels = m_texture->MutablePixels32();
    std::fill(pixels.begin(), pixels.end(), Color32{255, 255, 255, 0});
    // Doubling the width moves the start of each row: from 1024 to 2048, row 3 moves from offset
    // 3072 to 6144. Copying by rows keeps every glyph at its x and y.
    for (int row = 0; row < height; ++row) {
        std::copy(old.begin() + static_cast<std::ptrdiff_t>(row) * width,
                  old.begin() + static_cast<std::ptrdiff_t>(row + 1) * width,
                  pixels.begin() + static_cast<std::ptrdiff_t>(row) * newWidth);
    }
    // Pixel positions are unchanged, but coordinates divided by the texture size are not.
    ++m_epoch;
    m_changed = true;
    return true;
}

const GlyphAtlas::Entry* GlyphAtlas::Get(FontFace& face, std::uint32_t glyph, int size26_6) {
    const Key key{face.Serial(), glyph, size26_6};
    if (auto it = m_entries.find(key); it != m_entries.end()) return it->second.get();
    FontFace::Bitmap bitmap;
    // A failure is not stored, so the next request tries again.
    if (!face.Rasterize(glyph, size26_6, bitmap)) return nullptr;
    auto entry = std::make_unique<Entry>();
    entry->width = bitmap.width;
    entry->height = bitmap.height;
    entry->left = bitmap.left;
    entry->top = bitmap.top;
    // A glyph without pixels, such as a space, takes no room but is still stored, so it is not
    // rasterised again.
    if (bitmap.width > 0 && bitmap.height > 0) {
        int x = 0, y = 0;
        while (!Place(bitmap.width, bitmap.height, x, y)) {
            if (!Grow()) {
                Log::Warning("GlyphAtlas: full, starting over");
                Reset();
                // A glyph too large even for the empty atlas gives nothing.
                if (!Place(bitmap.width, bitmap.height, x, y)) return nullptr;
                break;
            }
        }
        entry->x = x;
        entry->y = y;
        // Texture rows are stored bottom first; the bitmap's top row goes highest.
        const int atlasWidth = m_texture->Width();
        auto pixels = m_texture->MutablePixels32();
        for (int row = 0; row < bitmap.height; ++row) {
            // For a bitmap 10 high placed at y = 50, row 0 goes to 59 and row 9 to 50.
            const int ty = y + (bitmap.height - 1 - row);
            for (int col = 0; col < bitmap.width; ++col) {
                const std::uint8_t a = bitmap.coverage[static_cast<std::size_t>(row * bitmap.width + col)];
                pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(atlasWidth) + static_cast<std::size_t>(x + col)] =
                    Color32{255, 255, 255, a};
            }
        }
        m_changed = true;
    }
    // The entry is allocated on its own, so this pointer stays valid when the map rehashes, until
    // a Reset.
    const Entry* result = entry.get();
    m_entries.emplace(key, std::move(entry));
    return result;
}

void GlyphAtlas::ApplyIfChanged() {
    if (!m_changed) return;
    m_texture->Apply();
    m_changed = false;
}

}  // namespace engine::ui
