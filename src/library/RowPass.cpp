/*
 * Moves a fixed set of rows along a longer list: for the window of places around an index, rows
 * already there stay and the others are taken from the far end and bound anew. The pass finds rows
 * by their Index and keeps the current index in the state; what a row shows and where it stands is
 * left to the hooks. The Saved variant differs in when it runs, how it refreshes and how it tracks
 * free rows.
 */
#include "src/library/RowPass.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tesselka {
namespace {

// Ten rows are the rule; a page that somehow holds more still works.
constexpr std::size_t kInlineRows = 16;

}  // namespace

bool RunRowPass(RowPassVariant variant, std::span<RecycledRow* const> rows, int index, bool force,
                RowPassState& state, const RowPassHooks& hooks) {
    const bool saved = variant == RowPassVariant::Saved;
    const bool inside = index >= 0 && index < state.pairs;
    if (saved) {
        if (!inside || state.locked) {
            if (state.pairs == 0) {
                for (RecycledRow* row : rows) row->Clear();
            }
            return false;
        }
        // Force does not lift this test. A caller that wants the rows rechecked at the same index
        // must first change currentGroupIndex, for instance to -1.
        if (index == state.currentGroupIndex) return false;
    } else {
        // Without force, an index outside the list or a locked state ends the pass; with force it
        // runs in both cases.
        if (inside ? (state.locked && !force) : !force) return false;
        if (index == state.currentGroupIndex && !force) return false;
    }

    // The free rows, lowest index first.
    std::array<RecycledRow*, kInlineRows> inlineFree{};
    std::vector<RecycledRow*> heapFree;
    std::span<RecycledRow*> free;
    if (rows.size() <= kInlineRows) {
        std::copy(rows.begin(), rows.end(), inlineFree.begin());
        free = std::span<RecycledRow*>(inlineFree.data(), rows.size());
    } else {
        heapFree.assign(rows.begin(), rows.end());
        free = heapFree;
    }
    std::stable_sort(free.begin(), free.end(), [](const RecycledRow* a, const RecycledRow* b) { return a->Index() < b->Index(); });
    std::size_t freeBegin = 0, freeEnd = free.size();
    // Closes the gap by shifting the later rows down, so the free part stays sorted and both of
    // its ends stay usable.
    auto removeFree = [&](RecycledRow* row) {
        auto it = std::find(free.begin() + static_cast<std::ptrdiff_t>(freeBegin),
                            free.begin() + static_cast<std::ptrdiff_t>(freeEnd), row);
        if (it == free.begin() + static_cast<std::ptrdiff_t>(freeEnd)) return;
        std::move(it + 1, free.begin() + static_cast<std::ptrdiff_t>(freeEnd), it);
        --freeEnd;
    };

    const int oldIndex = state.currentGroupIndex;
    state.currentGroupIndex = index;
    auto bind = [&](RecycledRow& row, int k) {
        if (saved) {
            row.Clear();
            row.SetIndex(k);
        } else {
            row.SetIndex(k);
            row.Clear();
        }
        if (hooks.fill) hooks.fill(row, k);
    };
    auto find = [&](int k) -> RecycledRow* {
        for (RecycledRow* row : rows) {
            if (row->Index() == k) return row;
        }
        return nullptr;
    };

    for (int k = index - rows::kBefore; k <= index + rows::kAfter; ++k) {
        if (saved && k == state.pairs) {
            // The former last row after a delete.
            if (RecycledRow* last = find(k)) last->Clear();
        }
        if (k < 0 || k >= state.pairs) continue;
        if (RecycledRow* row = find(k)) {
            if (force) {
                if (saved) {
                    if (hooks.recheck) hooks.recheck(*row, k);
                } else {
                    bind(*row, k);
                }
            }
            // A row that already stands in the window must not be taken for a later place.
            if (saved) removeFree(row);
            continue;
        }
        if (freeBegin >= freeEnd) continue;
        // Moving down takes the lowest row, moving up the highest. If the window went from 0..9 to
        // 3..12, place 10 would take the row of 0, place 11 that of 1 and place 12 that of 2.
        RecycledRow* row = oldIndex < index ? free[freeBegin] : free[freeEnd - 1];
        bind(*row, k);
        if (hooks.place) hooks.place(*row, k);
        removeFree(row);
    }
    return true;
}

}  // namespace tesselka
