#pragma once
// Fonts by resource name. A font is a chain of faces: its own face first,
// then fallbacks (Noto Sans CJK for Chinese, Japanese and Korean, DejaVu
// Sans for the rest), so each character is drawn by the first face that has
// it. Faces are shaped with HarfBuzz in font units (so shaping does not
// depend on the size) and rasterised with FreeType.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/runtime/Object.h"

struct hb_font_t;

namespace engine::ui {

// One face of a font file.
class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Shared per file and face index; nothing (logged) when the file does not open.
    static std::shared_ptr<FontFace> Open(const std::string& path, int faceIndex);

    const std::string& Path() const { return m_path; }
    int FaceIndex() const { return m_index; }
    // Unique for the life of the process: a face opened again after the
    // last user let go of it gets a new one, though it may reuse the
    // memory (and so the address) of the old.
    std::uint64_t Serial() const { return m_serial; }
    hb_font_t* HbFont() const { return m_hbFont; }
    // 0 when the face has no glyph for the character.
    std::uint32_t GlyphIndex(char32_t codepoint) const;
    float UnitsPerEm() const { return m_unitsPerEm; }
    // Above the baseline, below it (positive), and the gap between lines, in font units.
    float Ascender() const { return m_ascender; }
    float Descender() const { return m_descender; }
    float LineGap() const { return m_lineGap; }

    struct Bitmap {
        int width = 0;
        int height = 0;
        int left = 0;  // from the pen to the bitmap's left edge, pixels
        int top = 0;   // from the baseline up to the bitmap's top edge, pixels
        std::vector<std::uint8_t> coverage;  // rows top first
    };
    // Renders a glyph at a size given in 1/64 pixel. False when it cannot.
    bool Rasterize(std::uint32_t glyph, int size26_6, Bitmap& out);

private:
    FontFace() = default;
    std::string m_path;
    int m_index = 0;
    std::uint64_t m_serial = 0;
    void* m_ftFace = nullptr;  // FT_Face
    hb_font_t* m_hbFont = nullptr;
    float m_unitsPerEm = 1000.0f;
    float m_ascender = 800.0f;
    float m_descender = 200.0f;
    float m_lineGap = 0.0f;
    int m_currentSize = 0;
};

struct FontSource {
    std::string path;
    int faceIndex = 0;
};

class Font : public Object {
public:
    // The font registered under this resource name; an unknown name gives
    // the default font (logged once per name). Fonts are shared per name.
    static std::shared_ptr<Font> Load(std::string_view name);
    static std::shared_ptr<Font> Default();
    // Registers (or replaces) a name: candidate files in order of
    // preference (the first that exists is the font's own face); the
    // common fallbacks follow it.
    static void Register(std::string name, std::vector<FontSource> candidates);
    static bool Exists(std::string_view name);

    // The face that draws this character: the first in the chain that has
    // it; the font's own face when none has it.
    FontFace* FaceFor(char32_t codepoint);
    FontFace* Primary();
    bool HasCharacter(char32_t codepoint);
    // Whether every face failed to open.
    bool IsEmpty();

    // The size the font was made for, and its line height at that size
    // (used by code that measures fixed-size fonts).
    int FontSize() const { return 16; }
    // Whether the font draws at any size asked (an outline font; every font
    // registered here is one). A fixed font, like a bitmap font, is drawn at
    // the size it was made for, and the code that sizes its labels measures
    // them itself; marking a font fixed runs that code with the fonts we have.
    bool Dynamic() const { return m_dynamic; }
    void SetDynamic(bool dynamic) { m_dynamic = dynamic; }
    // Line metrics at a size in canvas units.
    float LineHeight(float size);
    float Ascent(float size);

private:
    Font(std::string name, std::vector<FontSource> sources);
    FontFace* FaceAt(std::size_t index);

    std::vector<FontSource> m_sources;
    std::vector<std::shared_ptr<FontFace>> m_faces;
    std::vector<bool> m_tried;
    std::unordered_map<char32_t, int> m_faceOf;  // index into m_sources, -1 none
    bool m_dynamic = true;
};

}  // namespace engine::ui
