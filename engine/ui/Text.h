#pragma once
// A label: UTF-8 text in a font (by resource name, with fallbacks for other
// scripts), at a size, with line spacing, alignment, wrapping, best fit
// between a minimum and a maximum size, and rich-text colour tags. Shaping
// is cached per text and font; layout per rectangle and settings.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextGenerator.h"

namespace engine::ui {

// Glyph quads for a laid-out text (the glyphs rasterised into the shared
// atlas at size × pixelScale), each in its tag colour times `color`.
void BuildTextMesh(UiMesh& mesh, const ParsedText& parsed, const ShapedText& shaped, const TextLayout& layout,
                   Color color, float pixelScale);

class Text : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    // The font in use (the default font when none was set).
    const std::shared_ptr<Font>& GetFont() const;
    void SetFont(std::shared_ptr<Font> font);
    // By resource name ("RobotoCondensed-Regular", ...).
    void SetFontByName(std::string_view name) { SetFont(Font::Load(name)); }
    int FontSize() const { return m_settings.fontSize; }
    void SetFontSize(int size);
    float LineSpacing() const { return m_settings.lineSpacing; }
    void SetLineSpacing(float spacing);
    TextAnchor Alignment() const { return m_settings.alignment; }
    void SetAlignment(TextAnchor alignment);
    bool SupportRichText() const { return m_richText; }
    void SetSupportRichText(bool rich);
    HorizontalWrapMode HorizontalOverflow() const { return m_settings.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return m_settings.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool ResizeTextForBestFit() const { return m_settings.bestFit; }
    void SetResizeTextForBestFit(bool bestFit);
    int ResizeTextMinSize() const { return m_settings.minSize; }
    void SetResizeTextMinSize(int size);
    int ResizeTextMaxSize() const { return m_settings.maxSize; }
    void SetResizeTextMaxSize(int size);

    // The text without its tags, and the shaping of it.
    const ParsedText& Parsed() const;
    const ShapedText& Shaped() const;
    // Characters that no face of the chain can draw.
    int MissingGlyphCount() const { return Shaped().missingGlyphs; }
    // The layout in the current rectangle.
    const TextLayout& GetLayout() const;
    // The size the layout used (differs from FontSize with best fit).
    int FontSizeUsed() const { return GetLayout().fontSize; }
    // The advance of each laid-out character, in order.
    std::vector<float> CharacterAdvances() const;

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;

    const Texture2D* MainTexture() const override;

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelScale) override;
    std::uint64_t MeshInputsKey() const override;
    void Changed(bool textChanged);
    const TextLayout& LayoutFor(const Rect& rect) const;

private:
    std::string m_text;
    mutable std::shared_ptr<Font> m_font;
    bool m_richText = true;
    TextSettings m_settings;
    std::uint64_t m_revision = 1;

    mutable std::uint64_t m_parsedRevision = 0;
    mutable ParsedText m_parsed;
    mutable std::uint64_t m_shapedRevision = 0;
    mutable ShapedText m_shaped;
    mutable std::uint64_t m_preferredWidthRevision = 0;
    mutable float m_preferredWidth = 0;
    mutable std::uint64_t m_preferredHeightRevision = 0;
    mutable float m_preferredHeightWidth = 0;
    mutable float m_preferredHeight = 0;
    mutable std::uint64_t m_layoutRevision = 0;
    mutable Rect m_layoutRect;
    mutable TextLayout m_layout;
    std::uint64_t m_textRevision = 1;
};

}  // namespace engine::ui
