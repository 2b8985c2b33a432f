#pragma once
// One texture holding every glyph the labels have drawn, rasterised on
// demand per face, glyph and size, packed in shelves. When it fills up it
// grows (keeping what it holds); past the largest size it starts over. Its
// epoch changes whenever texture coordinates of glyphs already handed out
// change, so labels rebuild their meshes.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine::ui {

class FontFace;

class GlyphAtlas {
public:
    struct Entry {
        int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas
        int left = 0, top = 0;                     // bearing, pixels
    };

    static GlyphAtlas& Shared();

    // The glyph at a size in 1/64 pixel, rasterised when first asked for;
    // nothing when it cannot be drawn.
    const Entry* Get(FontFace& face, std::uint32_t glyph, int size26_6);
    const std::shared_ptr<Texture2D>& GetTexture() const { return m_texture; }
    std::uint64_t Epoch() const { return m_epoch; }
    int Width() const { return m_texture->Width(); }
    int Height() const { return m_texture->Height(); }
    std::size_t GlyphCount() const { return m_entries.size(); }
    // Marks the texture changed once after a frame's new glyphs.
    void ApplyIfChanged();

private:
    GlyphAtlas();
    // Keyed by the face's serial, not its address: a face freed and another
    // made at the same address must not find the first one's glyphs.
    struct Key {
        std::uint64_t face;
        std::uint32_t glyph;
        int size;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.face) ^ (std::size_t(k.glyph) * 0x9E3779B97F4A7C15ull) ^
                   (std::size_t(k.size) << 20);
        }
    };
    struct Shelf {
        int y, height, used;
    };
    bool Place(int width, int height, int& x, int& y);
    bool Grow();
    void Reset();

    std::shared_ptr<Texture2D> m_texture;
    std::unordered_map<Key, std::unique_ptr<Entry>, KeyHash> m_entries;
    std::vector<Shelf> m_shelves;
    int m_nextShelfY = 0;
    std::uint64_t m_epoch = 1;
    bool m_changed = false;
};

}  // namespace engine::ui
