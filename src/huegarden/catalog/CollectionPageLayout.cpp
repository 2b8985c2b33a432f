/*
 * Pure arithmetic that turns a cell's index or a cell count into canvas units; no state is kept.
 */
#include "src/huegarden/catalog/CollectionPageLayout.h"

#include <cstdint>

namespace huegarden::collection_page {

glm::vec2 PicturePosition(std::size_t a) {
    return {static_cast<float>(a % 2) * 520.0f + 280.0f, -(static_cast<float>(a / 2) * 520.0f + 250.0f)};
}

// An odd last picture takes a full row: 3 and 4 pictures both give 1080.
float PictureContentHeight(std::size_t n) {
    return static_cast<float>(n / 2) * 520.0f + (n % 2 == 1 ? 560.0f : 40.0f);
}

glm::vec2 PuzzlePosition(std::size_t a) { return {0.0f, -(static_cast<float>(a) * 945.0f + 492.5f)}; }

float PuzzleContentHeight(std::size_t n) { return static_cast<float>(n) * 945.0f + 40.0f; }

// Day 0 stands alone; days 3 and 4 share row 2, at y -1682.5.
glm::vec2 CalendarPosition(std::size_t a) {
    const float rows = static_cast<float>((a + 1) / 2);
    if (a == 0) return {0.0f, -492.5f};
    return {a % 2 == 1 ? 230.0f : -230.0f, -(722.5f + 480.0f * rows)};
}

// Four days give m = 3, two rows and 1945; zero days give 505.
float CalendarContentHeight(std::size_t n) {
    // Truncating division and remainder, as for a signed count.
    const std::int64_t m = static_cast<std::int64_t>(n) - 1;
    return static_cast<float>(m / 2 + m % 2) * 480.0f + 985.0f;
}

}  // namespace huegarden::collection_page
