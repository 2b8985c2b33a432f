#pragma once
// The list pages of the library show any number of items with ten
// recycled rows of two tiles: row k shows items 2k and 2k + 1. The row pass
// binds rows to the ten row indices around the one at the leading edge of
// the viewport (four before it, five after), rebinding only the indices
// that have no row. Two variants: the catalog pages (library strips and
// category pages) and the saved pages (my works, photos).
//
// Also here: the geometry every list page shares (tile side, content size,
// row positions, the row index at a scroll offset).

#include <cmath>
#include <functional>
#include <algorithm>
#include <span>

#include <glm/glm.hpp>

namespace tesselka {

// What the pass needs of a row.
class RecycledRow {
public:
    virtual ~RecycledRow() = default;
    // The row index the row shows; -1 when unbound.
    virtual int Index() const = 0;
    // Also shows the row exactly when the index is 0 or more.
    virtual void SetIndex(int index) = 0;
    // Hides every tile.
    virtual void Clear() = 0;
};

enum class RowPassVariant {
    Catalog,  // library strips and category pages
    Saved,    // my works and photos
};

// The page's part of a pass.
struct RowPassHooks {
    // Adds items 2k and (when it exists) 2k + 1 to a row just cleared and
    // starts loading their icons.
    std::function<void(RecycledRow& row, int k)> fill;
    // Puts a row at its position for index k.
    std::function<void(RecycledRow& row, int k)> place;
    // Saved pages, forced pass: refreshes a row already bound to k.
    std::function<void(RecycledRow& row, int k)> recheck;
};

struct RowPassState {
    int pairs = 0;              // row indices: (items + 1) / 2
    int currentGroupIndex = -1; // the index of the last pass
    bool locked = false;        // the page is busy with a tap
};

// Runs the pass for `index`; true when it got past its guard.
bool RunRowPass(RowPassVariant variant, std::span<RecycledRow* const> rows, int index, bool force,
                RowPassState& state, const RowPassHooks& hooks);

namespace rows {

inline constexpr int kRowsPerList = 10;
inline constexpr int kBefore = 4;  // indices bound before the leading one
inline constexpr int kAfter = 5;   // and after it

// Gap, margin: 15 on the catalog pages, 20 on my works and photos.
inline constexpr float kCatalogDelta = 15.0f;
inline constexpr float kSavedDelta = 20.0f;

inline int PairsCount(int items) { return items <= 0 ? 0 : (items + 1) / 2; }
// The side of a tile, from the viewport's extent across the list.
inline float PreviewSize(float crossExtent, float delta) { return (crossExtent - 3.0f * delta) / 2.0f; }
// The content's length along the list.
inline float ContentLength(int pairs, float size, float delta) {
    return delta + static_cast<float>(pairs) * (size + delta);
}
// Where row k starts along the list (its distance from the content's start).
inline float RowOffset(int k, float size, float delta) { return delta + static_cast<float>(k) * (size + delta); }
// The content offset that puts row k at the leading edge.
inline float ShowOffset(int k, float size, float delta) { return static_cast<float>(k) * (size + delta); }
// The row at the leading edge for a content scrolled by `offset`: nearest,
// halves to even.
inline int IndexAtOffset(float offset, float rowLength, float delta) {
    return static_cast<int>(std::nearbyint((offset - delta) / (rowLength + delta)));
}
// The scroll offset a normalized position stands for: the position runs
// over the length the content can move, its length less the viewport's.
inline float OffsetOfNormalized(float normalized, float contentLength, float viewportLength) {
    return normalized * std::max(contentLength - viewportLength, 0.0f);
}

}  // namespace rows
}  // namespace tesselka
