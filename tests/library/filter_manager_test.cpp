// The root object's filter list: the strip order (the second entry moved
// to the end) and a work's filter by its place in that strip.

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "src/core/root/FilterManager.h"
#include "tests/library/library_fakes.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace tesselka;

// Checks that the filter list is reordered for the strip and that looking up a filter by number
// follows the strip's order, not the list's. One test fills the list by hand and compares both
// views of it.
class FilterManagerTest : public testsupport::RuntimeTest {};

TEST_F(FilterManagerTest, StripMovesTheSecondEntryToTheEndAndIdsFollowTheStrip) {
    auto* filters = engine::GameObject::Create("MainManager")->AddComponent<FilterManager>();
    const auto t1 = librarytest::SolidTexture(2, 2), t2 = librarytest::SolidTexture(2, 2),
               t3 = librarytest::SolidTexture(2, 2);
    filters->m_filters = {{nullptr, "filter_none"}, {t1, "filter_wood"}, {t2, "filter_glass"}, {t3, "filter_cloth"}};

    const std::vector<FilterInfo> strip = filters->GetFilters();
    ASSERT_EQ(strip.size(), 4u);
    const std::vector<std::shared_ptr<engine::Texture2D>> textures{nullptr, t2, t3, t1};
    // FilterIndex keeps the entry's place in the original list, while GetFilter takes the strip
    // place. Wood, at list place 1, ends at strip place 3, so GetFilter(3) gives t1 and not t3.
    const std::vector<int> places{0, 2, 3, 1};
    const std::vector<std::string> names{"filter_none", "filter_glass", "filter_cloth", "filter_wood"};
    for (std::size_t i = 0; i < strip.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(strip[i].Texture, textures[i]);
        EXPECT_EQ(strip[i].FilterIndex, places[i]);
        EXPECT_EQ(strip[i].Name, names[i]);
        EXPECT_EQ(filters->GetFilter(static_cast<std::int32_t>(i)), textures[i]) << "a work's filter is its strip place";
    }
    EXPECT_EQ(filters->GetFilter(3), t1);
    // A number outside the strip gives null, the same result as the first entry, which has no
    // texture.
    for (std::int32_t outside : {-1, 4, 1000}) EXPECT_EQ(filters->GetFilter(outside), nullptr) << outside;

    // Two entries: the strip order is the list order.
    filters->m_filters = {{nullptr, "filter_none"}, {t1, "filter_wood"}};
    EXPECT_EQ(filters->GetFilters()[1].Texture, t1);
    EXPECT_EQ(filters->GetFilter(1), t1);
    EXPECT_EQ(filters->GetFilter(0), nullptr);
}

}  // namespace
