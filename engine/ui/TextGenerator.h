#pragma once
// Text layout in three steps: rich-text parsing (colour and link tags),
// shaping with the font's fallback chain (size-independent, so it is done
// once per text), and line layout at a size inside a rectangle (greedy
// wrapping at spaces and between CJK characters, alignment, best fit,
// truncation of lines that do not fit).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture2D.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class Font;
class FontFace;

// The text to show with its tags taken out.
struct ParsedText {
    std::u32string chars;
    std::vector<std::optional<Color>> colors;  // per character: a colour tag's colour
    std::vector<int> links;                    // per character: index into linkIds, or -1
    std::vector<std::string> linkIds;
};

// Decodes UTF-8 (bad bytes become U+FFFD) and, when rich, takes out
// <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> ... </color> and
// <link=id> ... </link>. A malformed tag stays as text.
ParsedText ParseRichText(std::string_view utf8, bool rich);
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

struct ShapedGlyph {
    FontFace* face = nullptr;
    std::uint32_t glyph = 0;
    float advance = 0;  // em units (multiply by the size)
    float xOffset = 0;
    float yOffset = 0;
};

struct ShapedText {
    std::u32string chars;
    // Per character: its advance in em units and the glyphs it owns (the
    // first character of a cluster owns the cluster's glyphs).
    std::vector<float> advances;
    std::vector<std::vector<ShapedGlyph>> glyphs;
    int missingGlyphs = 0;
    float ascender = 0.8f;  // em units, of the font's own face
    float lineHeight = 1.2f;
};

ShapedText ShapeText(Font& font, const std::u32string& chars);

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    Rect rect;  // the rectangle in the label's own space
};

struct LaidOutChar {
    int index = 0;            // into the parsed text
    glm::vec2 cursor{0.0f};   // pen position on the baseline
    float width = 0;          // advance
    int line = 0;
};

struct LaidOutLine {
    int start = 0;  // first character
    int end = 0;    // one past the last
    float width = 0;
    float baseline = 0;
    float top = 0;
    float height = 0;
};

struct TextLayout {
    int fontSize = 0;  // the size used (best fit may change it)
    std::vector<LaidOutLine> lines;
    std::vector<LaidOutChar> characters;  // the characters of the lines shown
    glm::vec2 size{0.0f};                 // widest line, height of the lines shown
};

// Lays the shaped text out. Lines that do not fit the rectangle's height
// are dropped when truncating.
TextLayout LayoutText(const ShapedText& shaped, const TextSettings& settings);
// The widest line at a size without wrapping, and the height when wrapping
// at a width (no truncation).
float MeasureWidth(const ShapedText& shaped, float size);
float MeasureHeight(const ShapedText& shaped, float size, float lineSpacing, float wrapWidth, bool wrap);

}  // namespace engine::ui
