// The catalog's insertion-ordered map: the walk gives the entries in the
// order they were added whatever their keys, an emplace of a known key keeps
// the first value and place, an assignment keeps the place, and an erase
// keeps the order of the rest with every lookup still finding its entry.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "src/huegarden/data/OrderedDict.h"

namespace {

using Dict = huegarden::OrderedDict<std::string, int>;

std::vector<std::pair<std::string, int>> Walk(const Dict& dict) { return {dict.begin(), dict.end()}; }

// Keys neither sorted nor reversed.
Dict Sample() {
    Dict dict;
    for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{{"pear", 1}, {"apple", 2}, {"zucchini", 3}, {"fig", 4}})
        dict.emplace(key, value);
    return dict;
}

TEST(OrderedDict, TheWalkFollowsTheInsertionsNotTheKeys) {
    Dict dict = Sample();
    dict["banana"] = 5;
    dict.insert({"cherry", 6});
    dict.insert_or_assign("kiwi", 7);
    EXPECT_EQ(Walk(dict), (std::vector<std::pair<std::string, int>>{
                              {"pear", 1}, {"apple", 2}, {"zucchini", 3}, {"fig", 4}, {"banana", 5}, {"cherry", 6}, {"kiwi", 7}}));
    EXPECT_EQ(dict.size(), 7u);
}

TEST(OrderedDict, AKnownKeyKeepsItsPlaceAndOnlyAnAssignmentChangesItsValue) {
    Dict dict = Sample();
    const auto [kept, added] = dict.emplace("apple", 20);
    EXPECT_FALSE(added);
    EXPECT_EQ(kept->second, 2) << "emplace overwrote the value";
    EXPECT_FALSE(dict.insert({"fig", 40}).second);
    dict["zucchini"];  // a lookup, not a reset
    EXPECT_FALSE(dict.insert_or_assign("pear", 10).second);
    EXPECT_EQ(Walk(dict), (std::vector<std::pair<std::string, int>>{{"pear", 10}, {"apple", 2}, {"zucchini", 3}, {"fig", 4}}));
}

TEST(OrderedDict, AnEraseKeepsTheOrderAndEveryLookupRight) {
    struct Case {
        const char* erased;
        std::vector<std::pair<std::string, int>> left;
    };
    const Case cases[] = {
        {"pear", {{"apple", 2}, {"zucchini", 3}, {"fig", 4}}},
        {"zucchini", {{"pear", 1}, {"apple", 2}, {"fig", 4}}},
        {"fig", {{"pear", 1}, {"apple", 2}, {"zucchini", 3}}},
    };
    for (const Case& c : cases) {
        Dict dict = Sample();
        EXPECT_EQ(dict.erase(c.erased), 1u) << c.erased;
        EXPECT_EQ(dict.erase(c.erased), 0u) << c.erased;
        EXPECT_EQ(Walk(dict), c.left) << c.erased;
        EXPECT_FALSE(dict.contains(c.erased));
        EXPECT_EQ(dict.find(c.erased), dict.end()) << c.erased;
        for (const auto& [key, value] : c.left) {
            ASSERT_NE(dict.find(key), dict.end()) << key << " after erasing " << c.erased;
            EXPECT_EQ(dict.find(key)->second, value) << key << " after erasing " << c.erased;
            EXPECT_EQ(dict.at(key), value) << key << " after erasing " << c.erased;
        }
        // A key added after the erase goes last and is found.
        dict.emplace(c.erased, 9);
        EXPECT_EQ(Walk(dict).back(), (std::pair<std::string, int>{c.erased, 9}));
        EXPECT_EQ(dict.at(c.erased), 9);
    }
}

TEST(OrderedDict, ClearEmptiesTheWalkAndTheIndex) {
    Dict dict = Sample();
    dict.clear();
    EXPECT_TRUE(dict.empty());
    EXPECT_EQ(dict.find("apple"), dict.end());
    EXPECT_EQ(dict.count("apple"), 0u);
    dict.emplace("apple", 8);
    EXPECT_EQ(Walk(dict), (std::vector<std::pair<std::string, int>>{{"apple", 8}}));
}

}  // namespace
