/*
 * Turns a string into quads through a chain of cached steps: parsing, shaping, layout and mesh
 * building. Two counters drive the caches: the text revision covers what affects parsing and
 * shaping, and the general revision covers those and the layout settings as well. Setters only
 * raise counters and mark the graphic dirty; each step is redone when a getter finds its stored
 * revision out of date.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Pass true when the characters, the font or the markup handling change. Size and alignment pass
// false, since shaping takes no size and its result can be reused.
void Text::Changed(bool textChanged) {
    ++m_revision;
    if (textChanged) ++m_textRevision;
    SetAllDirty();
}

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    Changed(true);
}

const std::shared_ptr<Font>& Text::GetFont() const {
    // The default font is fetched on first use, so setting a null font returns to it.
    if (!m_font) m_font = Font::Default();
    return m_font;
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (font == m_font) return;
    m_font = std::move(font);
    Changed(true);
}

void Text::SetFontSize(int size) {
    if (size == m_settings.fontSize) return;
    // Negative sizes become 0, which yields no quads.
    m_settings.fontSize = std::max(size, 0);
    Changed(false);
}

void Text::SetLineSpacing(float spacing) {
    m_settings.lineSpacing = spacing;
    Changed(false);
}

void Text::SetAlignment(TextAnchor alignment) {
    m_settings.alignment = alignment;
    Changed(false);
}

void Text::SetSupportRichText(bool rich) {
    if (rich == m_richText) return;
    m_richText = rich;
    Changed(true);
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    m_settings.horizontalOverflow = mode;
    Changed(false);
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    m_settings.verticalOverflow = mode;
    Changed(false);
}

void Text::SetResizeTextForBestFit(bool bestFit) {
    if (bestFit == m_settings.bestFit) return;
    m_settings.bestFit = bestFit;
    Changed(false);
}

void Text::SetResizeTextMinSize(int size) {
    m_settings.minSize = size;
    Changed(false);
}

void Text::SetResizeTextMaxSize(int size) {
    m_settings.maxSize = size;
    Changed(false);
}

const ParsedText& Text::Parsed() const {
    // Compared with the text revision alone, so a new alignment or size does not parse again.
    if (m_parsedRevision != m_textRevision) {
        m_parsed = ParseRichText(m_text, m_richText);
        m_parsedRevision = m_textRevision;
    }
    return m_parsed;
}

const ShapedText& Text::Shaped() const {
    if (m_shapedRevision != m_textRevision) {
        const ParsedText& parsed = Parsed();
        m_shaped = ShapeText(*GetFont(), parsed.chars);
        m_shapedRevision = m_textRevision;
    }
    return m_shaped;
}

const TextLayout& Text::LayoutFor(const Rect& rect) const {
    // The rectangle is part of the key, because a resize changes the layout without touching the
    // revision.
    if (m_layoutRevision != m_revision || !(rect == m_layoutRect)) {
        TextSettings settings = m_settings;
        settings.rect = rect;
        m_layout = LayoutText(Shaped(), settings);
        m_layoutRevision = m_revision;
        m_layoutRect = rect;
    }
    return m_layout;
}

const TextLayout& Text::GetLayout() const {
    const RectTransform* rect = GetRectTransform();
    return LayoutFor(rect ? rect->GetRect() : Rect{});
}

std::vector<float> Text::CharacterAdvances() const {
    std::vector<float> advances;
    for (const auto& c : GetLayout().characters) advances.push_back(c.width);
    return advances;
}

float Text::PreferredWidth() const {
    // Empty text asks for no room and skips shaping.
    if (m_text.empty()) return 0.0f;
    if (m_preferredWidthRevision != m_revision) {
        m_preferredWidth = MeasureWidth(Shaped(), static_cast<float>(m_settings.fontSize));
        m_preferredWidthRevision = m_revision;
    }
    return m_preferredWidth;
}

float Text::PreferredHeight() const {
    if (m_text.empty()) return 0.0f;
    const RectTransform* rect = GetRectTransform();
    const float width = rect ? rect->GetRect().width : 0.0f;
    // The width belongs to the key, as wrapping to a narrower rectangle can add lines.
    if (m_preferredHeightRevision != m_revision || m_preferredHeightWidth != width) {
        m_preferredHeight = MeasureHeight(Shaped(), static_cast<float>(m_settings.fontSize), m_settings.lineSpacing,
                                          width, m_settings.horizontalOverflow == HorizontalWrapMode::Wrap);
        m_preferredHeightRevision = m_revision;
        m_preferredHeightWidth = width;
    }
    return m_preferredHeight;
}

const Texture2D* Text::MainTexture() const { return GlyphAtlas::Shared().GetTexture().get(); }

// The quads hold texture coordinates into the shared atlas, so a new atlas epoch makes an
// otherwise unchanged mesh outdated.
std::uint64_t Text::MeshInputsKey() const { return GlyphAtlas::Shared().Epoch(); }

void Text::OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelScale) {
    BuildTextMesh(mesh, Parsed(), Shaped(), LayoutFor(rect), GetColor(), pixelScale);
}

// Appends to the mesh, keeping what it already holds. The layout must come from the same shaped
// text, because its character indices are used on the glyph list without a bounds check.
void BuildTextMesh(UiMesh& mesh, const ParsedText& parsed, const ShapedText& shaped, const TextLayout& layout,
                   Color base, float pixelScale) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Written as a negation so that NaN also falls back to 1.
    if (!(pixelScale > 0.0f)) pixelScale = 1.0f;
    const float size = static_cast<float>(layout.fontSize);
    // The pixel size in 26.6 fixed point, in 64ths of a pixel: size 14 at scale 2 gives 14 * 2 *
    // 64 = 1792.
    const int size26_6 = static_cast<int>(std::lround(size * pixelScale * 64.0f));
    if (size26_6 <= 0) return;
    const std::size_t first = mesh.vertices.size();
    const std::size_t firstIndex = mesh.indices.size();
    // Glyphs added while building may grow the atlas and move every texture
    // coordinate; then the mesh is built once more from the cached glyphs.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint64_t epoch = atlas.Epoch();
        // Drops the quads of a first attempt but leaves the caller's earlier vertices.
        mesh.vertices.resize(first);
        mesh.indices.resize(firstIndex);
        mesh.vertices.reserve(first + layout.characters.size() * 4);
        mesh.indices.reserve(firstIndex + layout.characters.size() * 6);
        for (const LaidOutChar& c : layout.characters) {
            const auto index = static_cast<std::size_t>(c.index);
            // Characters beyond the colour list simply take the base colour.
            const auto& tagColor = index < parsed.colors.size() ? parsed.colors[index] : std::nullopt;
            const Color32 color = (tagColor ? MultiplyColor(*tagColor, base) : base).ToBytes();
            float pen = c.cursor.x;
            for (const ShapedGlyph& g : shaped.glyphs[index]) {
                const GlyphAtlas::Entry* found = g.face ? atlas.Get(*g.face, g.glyph, size26_6) : nullptr;
                // Glyphs without a bitmap, such as spaces, add no quad but still advance the pen
                // below.
                if (found && found->width > 0 && found->height > 0) {
                    const GlyphAtlas::Entry e = *found;
                    const float aw = static_cast<float>(atlas.Width());
                    const float ah = static_cast<float>(atlas.Height());
                    // Shaping offsets are per unit of font size and are multiplied by it; bitmap
                    // measures are in pixels and are divided by the scale. A left bearing of 3
                    // pixels at scale 2 is 1.5 layout units.
                    const float x0 = pen + g.xOffset * size + static_cast<float>(e.left) / pixelScale;
                    const float y1 = c.cursor.y + g.yOffset * size + static_cast<float>(e.top) / pixelScale;
                    const float x1 = x0 + static_cast<float>(e.width) / pixelScale;
                    const float y0 = y1 - static_cast<float>(e.height) / pixelScale;
                    mesh.AddQuad({x0, y0}, {x1, y1}, {static_cast<float>(e.x) / aw, static_cast<float>(e.y) / ah},
                                 {static_cast<float>(e.x + e.width) / aw, static_cast<float>(e.y + e.height) / ah},
                                 color);
                }
                pen += g.advance * size;
            }
        }
        // An unchanged epoch means that every coordinate written in this pass still fits the
        // atlas.
        if (atlas.Epoch() == epoch) break;
    }
}

}  // namespace engine::ui
