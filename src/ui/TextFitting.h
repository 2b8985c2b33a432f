#pragma once
// The arithmetic of fitting a label's words into its rectangle with a
// fixed font: the text is laid out once at the font's own size, and every
// candidate size is then tested by scaling the measured word widths, so the
// size search costs no further layout.

#include <string_view>
#include <vector>

namespace tesselka {

struct MeasuredWords {
    std::vector<float> wordWidths;  // at the font's own size
    float spaceWidth = 0;           // at the font's own size
};

struct FixedFontMetrics {
    float fontSize = 0;    // the size the font was laid out at
    float lineHeight = 0;  // the line height at that size
};

class TextFitting {
public:
    // Splits the text at each space (consecutive spaces give empty words)
    // and adds up each word's character advances. `advances` holds one
    // advance per character of the text as laid out (codepoints); missing
    // ones add nothing.
    static MeasuredWords MeasureWords(std::string_view text, const std::vector<float>& advances);

    // Whether the words, wrapped greedily at spaces, fit a rectangle of
    // this width and height at font size `size`.
    static bool Fits(const MeasuredWords& words, const FixedFontMetrics& font, int size, float width, float height);

    // The largest whole size in [minSize, maxSize] at which the words fit;
    // minSize when none fits. Every size tested is appended to `tested`
    // when given.
    static int ChooseSize(const MeasuredWords& words, const FixedFontMetrics& font, int minSize, int maxSize,
                          float width, float height, std::vector<int>* tested = nullptr);

    // Number of codepoints of UTF-8 text (a broken byte counts as one).
    static int CodepointCount(std::string_view text);
};

}  // namespace tesselka
