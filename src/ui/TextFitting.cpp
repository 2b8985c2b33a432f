/*
 * Measures the words once from the character advances, then looks for a whole font size by scaling
 * those widths and wrapping the words line by line. Words are counted in codepoints, not bytes, so
 * that their lengths line up with the advances. ChooseSize tries its candidates through Fits, and
 * no state is kept between calls.
 */
#include "src/ui/TextFitting.h"

#include <algorithm>
#include <cmath>

namespace tesselka {
namespace {

// The words of the text split at every space, as codepoint counts.
std::vector<int> WordLengths(std::string_view text) {
    // Two spaces in a row give a word of length 0 between them, and an empty text gives a single
    // such word, so the list is never empty.
    std::vector<int> lengths;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = text.find(' ', start);
        const std::string_view word =
            text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
        lengths.push_back(TextFitting::CodepointCount(word));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return lengths;
}

}  // namespace

int TextFitting::CodepointCount(std::string_view text) {
    int count = 0;
    for (unsigned char c : text) {
        // A two-byte letter such as C3 A9 counts once: the first byte passes the test, the second
        // has the continuation pattern 10xxxxxx.
        if ((c & 0xC0) != 0x80) ++count;  // every byte that does not continue a sequence
    }
    return count;
}

MeasuredWords TextFitting::MeasureWords(std::string_view text, const std::vector<float>& advances) {
    MeasuredWords measured;
    const std::vector<int> lengths = WordLengths(text);
    const std::size_t characters = advances.size();

    if (lengths.size() >= 2 && characters >= 1) {
        // The length of the first word is also the index of the first space: 2 in "ab cd".
        const std::size_t spaceIndex = static_cast<std::size_t>(lengths.front());
        if (spaceIndex < characters) measured.spaceWidth = advances[spaceIndex];
    }

    std::size_t index = 0;
    measured.wordWidths.reserve(lengths.size());
    for (int length : lengths) {
        float width = 0;
        for (int letter = 0; letter < length; ++letter, ++index) {
            if (index < characters) width += advances[index];
        }
        ++index;  // the space after the word
        measured.wordWidths.push_back(width);
    }
    return measured;
}

bool TextFitting::Fits(const MeasuredWords& words, const FixedFontMetrics& font, int size, float width, float height) {
    if (!(font.fontSize > 0)) return false;
    const float k = static_cast<float>(size) / font.fontSize;
    const float space = words.spaceWidth * k;
    const float lineHeight = std::ceil(font.lineHeight * k);
    if (height <= lineHeight) return false;

    int lines = 1;
    float lineWidth = 0;
    for (float unscaled : words.wordWidths) {
        const float word = unscaled * k;
        for (;;) {
            // Every word is charged a space, even the first on a line, and the sum must stay below
            // the width. With a space of 5, words of 40 and 50 come to 45 and then 100, so a width
            // of 100 sends the second to a new line.
            if (space + lineWidth + word < width) {
                lineWidth += space + word;
                break;
            }
            // A word too wide even for an empty line keeps opening lines until the height is used
            // up, and so ends here.
            if (!(height > lineHeight * static_cast<float>(lines + 1))) return false;
            ++lines;
            lineWidth = 0;
        }
    }
    return true;
}

int TextFitting::ChooseSize(const MeasuredWords& words, const FixedFontMetrics& font, int minSize, int maxSize,
                            float width, float height, std::vector<int>* tested) {
    // A minimum above the maximum would never end the search below; the
    // maximum then bounds both ends.
    int lo = std::min(minSize, maxSize);
    int hi = maxSize;
    auto fits = [&](int size) {
        if (tested) tested->push_back(size);
        return Fits(words, font, size, width, height);
    };
    // Once this fails, hi is always a size known not to fit.
    if (fits(hi)) return hi;
    for (;;) {
        const int t = (lo + hi) / 2;
        if (fits(t)) {
            // A fitting size is final when the next midpoint would be the same again. From 10 to
            // 20 with 14 the largest that fits, the tests run 20, 15, 12, 13, 14, and (14 + 15) /
            // 2 is 14 again.
            if (t == hi || t == (t + hi) / 2) return t;
            lo = t;
        } else {
            // The midpoint has sunk to the minimum and that has failed too, so it is returned
            // although the words do not fit.
            if (t == lo) return lo;
            hi = t;
        }
    }
}

}  // namespace tesselka
