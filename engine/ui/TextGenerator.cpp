/*
 * Turns a UTF-8 string into placed characters in stages that run in order: parsing gives plain
 * characters with a colour and a link each, shaping adds glyphs and em-unit advances, and layout
 * multiplies those by a size and sets pen positions. One character index is shared by all the
 * results, so the per-character arrays must stay as long as the character string. BreakLines is
 * the common line breaker behind layout, best fit and both measuring functions, so a change to
 * wrapping moves them together. Results are returned by value and no text state is kept between
 * calls.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include <hb.h>

#include "engine/ui/Font.h"

namespace engine::ui {
namespace {

// A newline is not a space here; BreakLines and ShapeText each treat it separately.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line.
bool NoBreakBefore(char32_t c) {
    static const std::u32string_view kClosing = U"，。、！？；：）」』】》〉％…,.!?;:)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

// The range is half open, and width leaves out trailing spaces although they stay inside the
// range. A forced line was cut where no break was allowed.
struct LineBreak {
    int start = 0;
    int end = 0;
    float width = 0;
    bool forced = false;
};

// A new line may start before character i.
bool BreakBefore(const std::u32string& chars, int i, int lineStart) {
    if (i <= lineStart) return false;
    const char32_t c = chars[static_cast<std::size_t>(i)];
    const char32_t previous = chars[static_cast<std::size_t>(i - 1)];
    // The order of these tests matters. A space never starts a line, so a run of spaces stays at
    // the end of the line before it. The previous-space test comes ahead of the punctuation test,
    // so a closing mark that follows a space may still start a line.
    if (IsSpace(c)) return false;
    if (IsSpace(previous)) return true;
    if (NoBreakBefore(c)) return false;
    return IsCjk(c) || IsCjk(previous);
}

// Trailing spaces are not measured, so they neither shift centred or right-aligned text nor make a
// line count as too wide. A line of spaces alone has width 0.
float LineWidth(const ShapedText& shaped, int start, int end, float size) {
    while (end > start && IsSpace(shaped.chars[static_cast<std::size_t>(end - 1)])) --end;
    float width = 0;
    for (int i = start; i < end; ++i) width += shaped.advances[static_cast<std::size_t>(i)] * size;
    return width;
}

// Greedy breaking in one pass, remembering the latest allowed break on the current line. There is
// at least one line in the result, even for empty text, and callers rely on that when they compute
// size() - 1.
std::vector<LineBreak> BreakLines(const ShapedText& shaped, float size, float maxWidth, bool wrap) {
    std::vector<LineBreak> lines;
    const auto& chars = shaped.chars;
    const int n = static_cast<int>(chars.size());
    int lineStart = 0;
    int opportunity = -1;
    float width = 0;
    // The small tolerance keeps rounding from wrapping a text whose rectangle is exactly its
    // measured width.
    const float limit = maxWidth + 1e-3f;
    auto push = [&](int start, int end, bool forced) {
        lines.push_back(LineBreak{start, end, LineWidth(shaped, start, end, size), forced});
    };
    for (int i = 0; i < n; ++i) {
        const char32_t c = chars[static_cast<std::size_t>(i)];
        if (c == U'\n') {
            // The newline belongs to neither line. "ab\n" gives the ranges 0-2 and 3-3, so a final
            // newline adds an empty line.
            push(lineStart, i, false);
            lineStart = i + 1;
            width = 0;
            opportunity = -1;
            continue;
        }
        if (BreakBefore(chars, i, lineStart)) opportunity = i;
        const float advance = shaped.advances[static_cast<std::size_t>(i)] * size;
        // With advances of 10 and a width of 50, "aaa bbbb" overflows at index 5 and is cut at 4,
        // leaving one b already on the new line. Spaces may hang past the edge. The i > lineStart
        // test leaves at least one character on each line, however narrow the rectangle, and so
        // ends the loop, which repeats because the carried-over part may still be too wide.
        while (wrap && !IsSpace(c) && width + advance > limit && i > lineStart) {
            const bool forced = opportunity <= lineStart;
            const int cut = forced ? i : opportunity;
            push(lineStart, cut, forced);
            lineStart = cut;
            width = 0;
            opportunity = -1;
            // The characters between the cut and i move to the new line, so their width and break
            // chances are worked out again from the new line start. Character i is then tested
            // again for the same reason.
            for (int j = cut; j < i; ++j) {
                if (BreakBefore(chars, j, lineStart)) opportunity = j;
                width += shaped.advances[static_cast<std::size_t>(j)] * size;
            }
            if (BreakBefore(chars, i, lineStart)) opportunity = i;
        }
        width += advance;
    }
    push(lineStart, n, false);
    return lines;
}

struct Fit {
    std::vector<LineBreak> lines;
    bool fits = false;
};

// Tells best fit whether a size is acceptable: the height must fit, no line may be too wide, and
// no word may have been cut. Counting a forced cut as a failure makes best fit shrink the text
// before it splits a word.
Fit TryFit(const ShapedText& shaped, const TextSettings& s, float size) {
    Fit fit;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    fit.lines = BreakLines(shaped, size, s.rect.width, wrap);
    const float lineHeight = shaped.lineHeight * size;
    const float pitch = lineHeight * s.lineSpacing;
    // The first line takes its full height and each later one adds the pitch. With a line height
    // of 24 and spacing 1.5, three lines take 24 + 2 × 36 = 96.
    const float height = lineHeight + pitch * static_cast<float>(fit.lines.size() - 1);
    fit.fits = height <= s.rect.height + 1e-3f;
    for (const auto& line : fit.lines) {
        if (line.forced || line.width > s.rect.width + 1e-3f) fit.fits = false;
    }
    return fit;
}

// The first byte carries the top bits and each later byte six more: U+20AC becomes E2 82 AC. The
// value is not checked here; DecodeUtf8 has already replaced surrogates and values past U+10FFFF
// in parsed text.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
    return -1;
}

// Only a matching pair is removed. A lone quote stays in the value, which makes a colour fail to
// parse.
std::u32string_view StripQuotes(std::u32string_view v) {
    if (v.size() >= 2 && (v.front() == U'"' || v.front() == U'\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// An empty result makes ParseRichText leave the tag as visible text. Hex digits may be in either
// case, but colour names must be lower case.
std::optional<Color> ParseColor(std::u32string_view value) {
    value = StripQuotes(value);
    if (!value.empty() && value[0] == U'#') {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) return std::nullopt;
        // Alpha starts at 255, so six digits give an opaque colour: #FF8000 becomes 255, 128, 0,
        // 255.
        std::uint8_t bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < value.size(); i += 2) {
            const int hi = HexDigit(value[i]);
            const int lo = HexDigit(value[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        return Color::FromBytes(Color32{bytes[0], bytes[1], bytes[2], bytes[3]});
    }
    struct Named {
        std::u32string_view name;
        Color32 color;
    };
    static const Named kNames[] = {
        {U"black", {0, 0, 0, 255}},        {U"white", {255, 255, 255, 255}},  {U"red", {255, 0, 0, 255}},
        {U"green", {0, 128, 0, 255}},      {U"lime", {0, 255, 0, 255}},       {U"blue", {0, 0, 255, 255}},
        {U"yellow", {255, 255, 0, 255}},   {U"cyan", {0, 255, 255, 255}},     {U"magenta", {255, 0, 255, 255}},
        {U"grey", {128, 128, 128, 255}},   {U"gray", {128, 128, 128, 255}},   {U"orange", {255, 165, 0, 255}},
        {U"purple", {128, 0, 128, 255}},   {U"brown", {165, 42, 42, 255}},    {U"silver", {192, 192, 192, 255}},
    };
    for (const auto& named : kNames) {
        if (named.name == value) return Color::FromBytes(named.color);
    }
    return std::nullopt;
}

}  // namespace

// A bad sequence gives one U+FFFD and skips a single byte, so decoding picks up again at the next
// good lead byte. The bytes E2 82 at the end of the text therefore give two replacements.
std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        int length = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (b < 0x80) {
            out += b;
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2;
            c = b & 0x1F;
            minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            c = b & 0x0F;
            minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            c = b & 0x07;
            minimum = 0x10000;
        } else {
            out += 0xFFFD;
            ++i;
            continue;
        }
        if (i + static_cast<std::size_t>(length) > n) {
            out += 0xFFFD;
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const unsigned char cont = p[i + static_cast<std::size_t>(k)];
            if ((cont & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (cont & 0x3F);
        }
        // The minimum rejects overlong forms, such as C0 80 for zero. Surrogates and values past
        // U+10FFFF are refused too, so later steps see only valid code points.
        if (!valid || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += 0xFFFD;
            ++i;
            continue;
        }
        out += c;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

// Colours nest through a stack, so closing one returns to the colour around it. Links do not nest:
// a new link replaces the current one, and closing it leaves none. A tag left open lasts to the
// end of the text.
ParsedText ParseRichText(std::string_view utf8, bool rich) {
    ParsedText parsed;
    const std::u32string text = DecodeUtf8(utf8);
    parsed.chars.reserve(text.size());
    std::vector<Color> colorStack;
    int link = -1;
    // The three arrays must grow together, since later steps look up colour and link by character
    // index.
    auto append = [&](char32_t c) {
        parsed.chars += c;
        parsed.colors.push_back(colorStack.empty() ? std::nullopt : std::optional<Color>(colorStack.back()));
        parsed.links.push_back(link);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (rich && text[i] == U'<') {
            const std::size_t close = text.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                const std::u32string_view tag(text.data() + i + 1, close - i - 1);
                bool taken = false;
                if (tag.starts_with(U"color=")) {
                    if (auto color = ParseColor(tag.substr(6))) {
                        colorStack.push_back(*color);
                        taken = true;
                    }
                } else if (tag == U"/color" && !colorStack.empty()) {
                    colorStack.pop_back();
                    taken = true;
                } else if (tag.starts_with(U"link=") && tag.size() > 5) {
                    parsed.linkIds.push_back(EncodeUtf8(StripQuotes(tag.substr(5))));
                    link = static_cast<int>(parsed.linkIds.size() - 1);
                    taken = true;
                } else if (tag == U"/link" && link >= 0) {
                    link = -1;
                    taken = true;
                }
                // When a tag is not taken, only its "<" is added and scanning goes on with the
                // next character. A good tag inside the rejected stretch is thus still found, as
                // in "<a <color=red>".
                if (taken) {
                    i = close;
                    continue;
                }
            }
        }
        append(text[i]);
    }
    return parsed;
}

// Chooses a face for each character, then shapes each run of equal faces in one HarfBuzz call.
// Without a primary face the advances stay 0, every character counts as missing, and the default
// line metrics remain.
ShapedText ShapeText(Font& font, const std::u32string& chars) {
    ShapedText shaped;
    shaped.chars = chars;
    const std::size_t n = chars.size();
    shaped.advances.assign(n, 0.0f);
    shaped.glyphs.assign(n, {});
    FontFace* primary = font.Primary();
    if (!primary) {
        shaped.missingGlyphs = static_cast<int>(n);
        return shaped;
    }
    shaped.ascender = primary->Ascender() / primary->UnitsPerEm();
    shaped.lineHeight = (primary->Ascender() + primary->Descender() + primary->LineGap()) / primary->UnitsPerEm();
    std::vector<FontFace*> faceOf(n, nullptr);
    FontFace* previous = primary;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = chars[i];
        // A newline keeps a null face, which ends the run and leaves it without glyphs or advance.
        if (c == U'\n') continue;
        // Spaces and control characters take the face before them, so they do not split a run and
        // are not counted as missing.
        if (IsSpace(c) || c < 0x20) {
            faceOf[i] = previous;
            continue;
        }
        FontFace* face = font.FaceFor(c);
        if (!face || face->GlyphIndex(c) == 0) {
            ++shaped.missingGlyphs;
            face = primary;
        }
        faceOf[i] = face;
        previous = face;
    }
    hb_buffer_t* buffer = hb_buffer_create();
    std::size_t i = 0;
    while (i < n) {
        if (!faceOf[i]) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && faceOf[j] == faceOf[i]) ++j;
        FontFace* face = faceOf[i];
        hb_buffer_clear_contents(buffer);
        // The whole text is passed with the run's offset and length. HarfBuzz can then use the
        // neighbouring characters as context, and cluster values come back as indices into the
        // full text.
        hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(chars.data()), static_cast<int>(n),
                            static_cast<unsigned>(i), static_cast<int>(j - i));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(face->HbFont(), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        // Dividing by units per em gives em units, which relies on the HarfBuzz font being scaled
        // to that same number.
        const float upem = face->UnitsPerEm();
        for (unsigned g = 0; g < count; ++g) {
            const std::size_t cluster = std::min<std::size_t>(infos[g].cluster, n - 1);
            ShapedGlyph glyph{face, infos[g].codepoint, static_cast<float>(positions[g].x_advance) / upem,
                              static_cast<float>(positions[g].x_offset) / upem,
                              static_cast<float>(positions[g].y_offset) / upem};
            // Glyphs of one cluster add up on its first character. If "fi" becomes a ligature, the
            // f gets the whole advance and the i gets 0 and no glyphs.
            shaped.advances[cluster] += glyph.advance;
            shaped.glyphs[cluster].push_back(glyph);
        }
        i = j;
    }
    hb_buffer_destroy(buffer);
    return shaped;
}

// With wrapping off the width of 0 is ignored, so only newlines split the text.
float MeasureWidth(const ShapedText& shaped, float size) {
    float widest = 0;
    for (const auto& line : BreakLines(shaped, size, 0, false)) widest = std::max(widest, line.width);
    return widest;
}

// Empty text measures one line height here, while LayoutText gives it a height of 0.
float MeasureHeight(const ShapedText& shaped, float size, float lineSpacing, float wrapWidth, bool wrap) {
    const auto lines = BreakLines(shaped, size, wrapWidth, wrap);
    const float lineHeight = shaped.lineHeight * size;
    return lineHeight + lineHeight * lineSpacing * static_cast<float>(lines.size() - 1);
}

// Settles the size first, then breaks lines, drops those that do not fit, and places the rest from
// the top down, with y growing upwards.
TextLayout LayoutText(const ShapedText& shaped, const TextSettings& s) {
    TextLayout layout;
    int size = std::max(s.fontSize, 0);
    Fit fit;
    if (s.bestFit) {
        // If the minimum is above the maximum, the range shrinks to the maximum: 30 and 20 give
        // only 20.
        int lo = std::max(0, std::min(s.minSize, s.maxSize));
        int hi = std::max(lo, s.maxSize);
        // The largest whole size that fits; the smallest when none does.
        int best = lo;
        bool found = false;
        while (lo <= hi) {
            // The halving assumes that a size below a fitting one fits too. From 10 to 40 with 22
            // as the answer, it tries 25, 17, 21, 23 and 22.
            const int mid = lo + (hi - lo) / 2;
            if (TryFit(shaped, s, static_cast<float>(mid)).fits) {
                best = mid;
                found = true;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = found ? best : std::max(0, std::min(s.minSize, s.maxSize));
    }
    layout.fontSize = size;
    const float fsize = static_cast<float>(size);
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<LineBreak> lines = BreakLines(shaped, fsize, s.rect.width, wrap);
    const float lineHeight = shaped.lineHeight * fsize;
    const float pitch = lineHeight * s.lineSpacing;
    std::size_t count = lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        std::size_t fitting = 0;
        if (s.rect.height + 1e-3f >= lineHeight) {
            // A height of 100 with line height and pitch 24 gives floor(76 / 24) + 1 = 4 lines.
            // The small addend stops rounding from losing a line that fits exactly. A pitch of
            // zero or less cannot be divided by, so all lines are kept.
            fitting = pitch > 0 ? static_cast<std::size_t>(std::floor((s.rect.height - lineHeight) / pitch + 1e-4f)) + 1
                                : count;
        }
        count = std::min(count, fitting);
    }
    // BreakLines returns one empty line for empty text; it is dropped here.
    if (shaped.chars.empty()) count = 0;
    const float total = count > 0 ? lineHeight + pitch * static_cast<float>(count - 1) : 0.0f;
    // The spare height is shared out by the alignment. When overflowing lines make it negative, a
    // fraction of 0.5 lets the block spill equally above and below.
    const float top = s.rect.YMax() - (s.rect.height - total) * VerticalFractionFromTop(s.alignment);
    const float horizontal = HorizontalFraction(s.alignment);
    float widest = 0;
    for (std::size_t l = 0; l < count; ++l) {
        const LineBreak& b = lines[l];
        LaidOutLine line;
        line.start = b.start;
        line.end = b.end;
        line.width = b.width;
        line.top = top - pitch * static_cast<float>(l);
        line.height = lineHeight;
        line.baseline = line.top - shaped.ascender * fsize;
        widest = std::max(widest, b.width);
        float x = s.rect.x + (s.rect.width - b.width) * horizontal;
        // Trailing spaces get entries too, past the aligned width. The stored index refers to the
        // parsed text, not to the position in this list.
        for (int i = b.start; i < b.end; ++i) {
            const float advance = shaped.advances[static_cast<std::size_t>(i)] * fsize;
            layout.characters.push_back(LaidOutChar{i, {x, line.baseline}, advance, static_cast<int>(l)});
            x += advance;
        }
        layout.lines.push_back(line);
    }
    layout.size = {widest, total};
    return layout;
}

}  // namespace engine::ui
