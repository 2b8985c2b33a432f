// The row pass over ten fake rows, both variants, as one table; and the
// list geometry the pages share.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/library/RowPass.h"

namespace {

using namespace tesselka;

class FakeRow : public RecycledRow {
public:
    explicit FakeRow(bool clearUnbinds) : m_clearUnbinds(clearUnbinds) {}
    int Index() const override { return m_index; }
    void SetIndex(int index) override { m_index = index; }
    void Clear() override {
        ++clears;
        items.clear();
        if (m_clearUnbinds) m_index = -1;
    }
    std::vector<int> items;
    int binds = 0;
    int clears = 0;

private:
    int m_index = -1;
    bool m_clearUnbinds;
};

struct Step {
    int index;
    int items = -1;  // the list's length from this step on; -1 unchanged
    bool force = false;
    bool locked = false;
    bool resetCurrent = false;  // the page forgets the last index first (a rebuild)
};

struct Case {
    std::string name;
    RowPassVariant variant;
    int items;
    std::vector<Step> steps;
    std::set<int> bound;  // the row indices bound after the last step
    int lastBinds;        // rows bound or rebound by the last step
    bool lastRan = true;
};

std::set<int> Window(int from, int to) {
    std::set<int> out;
    for (int k = from; k <= to; ++k) out.insert(k);
    return out;
}

TEST(RowPassTest, BindsTheTenIndicesAroundTheLeadingRow) {
    const RowPassVariant A = RowPassVariant::Catalog;
    const RowPassVariant B = RowPassVariant::Saved;
    const std::vector<Case> cases = {
        {"A first pass", A, 100, {{10}}, Window(6, 15), 10},
        {"B first pass", B, 100, {{10}}, Window(6, 15), 10},
        {"A one row forward", A, 100, {{10}, {11}}, Window(7, 16), 1},
        {"B one row forward", B, 100, {{10}, {11}}, Window(7, 16), 1},
        {"A one row back", A, 100, {{10}, {9}}, Window(5, 14), 1},
        {"B one row back", B, 100, {{10}, {9}}, Window(5, 14), 1},
        {"A 3-row fling forward", A, 100, {{10}, {13}}, Window(9, 18), 3},
        {"B 3-row fling back", B, 100, {{13}, {10}}, Window(6, 15), 3},
        {"A fling past the window", A, 100, {{10}, {40}}, Window(36, 45), 10},
        {"A 0 items binds nothing", A, 0, {{0}}, {}, 0, false},
        {"B 0 items", B, 0, {{0}}, {}, 0, false},
        {"A 3 items", A, 3, {{0}}, {0, 1}, 2},
        {"B 3 items", B, 3, {{0}}, {0, 1}, 2},
        {"A same index twice", A, 100, {{10}, {10}}, Window(6, 15), 0, false},
        {"B same index twice", B, 100, {{10}, {10}}, Window(6, 15), 0, false},
        {"A forced same index rebinds in place", A, 100, {{10}, {10, -1, true}}, Window(6, 15), 10},
        {"A locked", A, 100, {{10}, {11, -1, false, true}}, Window(6, 15), 0, false},
        {"A locked but forced", A, 100, {{10}, {11, -1, true, true}}, Window(7, 16), 10},
        {"B locked even forced", B, 100, {{10}, {11, -1, true, true}}, Window(6, 15), 0, false},
        {"A index past the end refused", A, 100, {{10}, {50}}, Window(6, 15), 0, false},
        // Rows left outside the window keep what they show.
        {"A index past the end forced", A, 20, {{5}, {12, -1, true}}, Window(1, 9), 2},
        // The last work deleted: ten pairs become nine; the row that
        // showed the former last index goes.
        {"B deleting the last item", B, 20, {{5}, {5, 17, true, false, true}}, Window(1, 8), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FakeRow> storage;
        for (int i = 0; i < rows::kRowsPerList; ++i) storage.emplace_back(c.variant == RowPassVariant::Saved);
        std::vector<RecycledRow*> rowPointers;
        for (FakeRow& row : storage) rowPointers.push_back(&row);
        int items = c.items;
        RowPassHooks hooks;
        hooks.fill = [&items](RecycledRow& row, int k) {
            auto& fake = static_cast<FakeRow&>(row);
            ++fake.binds;
            fake.items.push_back(2 * k);
            if (2 * k + 1 < items) fake.items.push_back(2 * k + 1);
        };
        hooks.recheck = [&items](RecycledRow& row, int k) {
            auto& fake = static_cast<FakeRow&>(row);
            fake.items = {2 * k};
            if (2 * k + 1 < items) fake.items.push_back(2 * k + 1);
        };
        RowPassState state;
        bool ran = false;
        for (std::size_t s = 0; s < c.steps.size(); ++s) {
            const Step& step = c.steps[s];
            if (step.items >= 0) items = step.items;
            if (step.resetCurrent) state.currentGroupIndex = -1;
            state.pairs = rows::PairsCount(items);
            state.locked = step.locked;
            if (s + 1 == c.steps.size()) {
                for (FakeRow& row : storage) row.binds = 0;
            }
            ran = RunRowPass(c.variant, rowPointers, step.index, step.force, state, hooks);
        }
        std::set<int> bound;
        int binds = 0;
        for (const FakeRow& row : storage) {
            binds += row.binds;
            if (row.Index() < 0) continue;
            EXPECT_TRUE(bound.insert(row.Index()).second) << "two rows show index " << row.Index();
            const std::vector<int> expected =
                2 * row.Index() + 1 < items ? std::vector<int>{2 * row.Index(), 2 * row.Index() + 1}
                                            : std::vector<int>{2 * row.Index()};
            EXPECT_EQ(row.items, expected) << "row " << row.Index();
        }
        EXPECT_EQ(bound, c.bound);
        EXPECT_EQ(binds, c.lastBinds);
        EXPECT_EQ(ran, c.lastRan);
        if (c.items == 0 && c.variant == RowPassVariant::Saved) {
            for (const FakeRow& row : storage) EXPECT_EQ(row.clears, 1);  // every row cleared
        }
    }
}

TEST(RowGeometryTest, SizesOffsetsAndTheRowAtAnOffset) {
    // 7 pictures: 4 row indices, the last showing one tile.
    EXPECT_EQ(rows::PairsCount(7), 4);
    EXPECT_EQ(rows::PairsCount(0), 0);
    EXPECT_EQ(rows::PairsCount(1), 1);
    // A strip 520 high: tiles of 237.5, content 15 + 4 x 252.5.
    EXPECT_FLOAT_EQ(rows::PreviewSize(520.0f, 15.0f), 237.5f);
    EXPECT_FLOAT_EQ(rows::ContentLength(4, 237.5f, 15.0f), 1025.0f);
    EXPECT_FLOAT_EQ(rows::RowOffset(3, 237.5f, 15.0f), 772.5f);
    // My works: gap 20.
    EXPECT_FLOAT_EQ(rows::PreviewSize(1080.0f, rows::kSavedDelta), 510.0f);

    // Scrolling to a row and reading the row back agree; halfway between
    // two rows goes to the even one.
    const float size = 100.0f, d = 15.0f;
    for (int k : {0, 1, 7, 250}) EXPECT_EQ(rows::IndexAtOffset(rows::ShowOffset(k, size, d), size, d), k);
    EXPECT_EQ(rows::IndexAtOffset(d + 2.5f * (size + d), size, d), 2);
    EXPECT_EQ(rows::IndexAtOffset(d + 3.5f * (size + d), size, d), 4);
    EXPECT_EQ(rows::IndexAtOffset(d - 0.5f * (size + d), size, d), 0);  // -0.5 goes to 0
    // A normalized position runs over what the content can move.
    EXPECT_FLOAT_EQ(rows::OffsetOfNormalized(1.0f, 5065.0f, 1080.0f), 3985.0f);
    EXPECT_FLOAT_EQ(rows::OffsetOfNormalized(0.5f, 500.0f, 1080.0f), 0.0f);
}

}  // namespace
