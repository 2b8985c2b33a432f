#pragma once
// How every UI screenshot is compared with its reference picture.
//
// Drawn in a process of its own (the way ctest runs each test), a screen
// comes out the same to the bit on every run and with any number of
// llvmpipe threads (LP_NUM_THREADS 0, 1 and 4 were tried). The per-channel
// tolerance allows for the rounding of glyph sampling only: a glyph sampled
// at another place of the glyph atlas comes out up to 2 levels apart.
//
// The budget allows for the atlas itself. It lives as long as the process,
// so a screen drawn after other tests finds its glyphs at other places in
// it, and a glyph at the atlas's left or bottom edge repeats its own edge
// pixels outside its outline. Drawn after the other screens of this suite,
// in the suite's order, a screen shows up to 26 edge pixels darker or
// lighter by up to 50 levels (shuffled or repeated in one process, up to
// about 110 pixels, past the budget). One glyph changed in a label ("Delete" drawn
// as "Dolete", one Chinese character of the delete label replaced) changes
// 370 to 500 pixels by more than the tolerance and fails.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/render/Texture2D.h"

namespace tesselka::testing {

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<engine::Color32> pixels;  // bottom row first
};

// The largest difference in any channel that still counts as the same pixel.
constexpr int kScreenshotChannelTolerance = 2;
// How many pixels may differ by more than that.
constexpr std::size_t kScreenshotPixelBudget = 48;

// Whether a screenshot matches its reference (both bottom row first); a
// mismatch tells how many pixels differ, by how much at worst, and where
// (x and y from the top left, as a picture viewer shows them).
inline ::testing::AssertionResult MatchesReference(const Screenshot& actual,
                                                   const engine::codec::DecodedImage& expected) {
    if (actual.width != expected.width || actual.height != expected.height ||
        actual.pixels.size() != expected.pixels.size()) {
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << " is not "
                                             << expected.width << "x" << expected.height;
    }
    std::size_t off = 0;
    int worst = 0;
    int left = actual.width, right = -1, top = actual.height, bottom = -1;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        const engine::Color32 a = actual.pixels[i], e = expected.pixels[i];
        const int d = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
        worst = std::max(worst, d);
        if (d <= kScreenshotChannelTolerance) continue;
        ++off;
        const int x = static_cast<int>(i % static_cast<std::size_t>(actual.width));
        const int y = actual.height - 1 - static_cast<int>(i / static_cast<std::size_t>(actual.width));
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if (off <= kScreenshotPixelBudget) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << off << " pixels differ by more than " << kScreenshotChannelTolerance
                                         << " (at most " << kScreenshotPixelBudget << " may; worst " << worst
                                         << "), within x " << left << ".." << right << ", y " << top << ".."
                                         << bottom;
}

}  // namespace tesselka::testing
