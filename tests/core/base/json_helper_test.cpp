/*
 * Converts C++ collections to JSON nodes and back and checks both directions. Null nodes must read
 * as empty collections, unreadable entries of an integer dictionary drop out singly, and what
 * ConvertToJSON writes must come back equal from the matching reader. The tests share no state, so
 * their order doesn't matter.
 */
#include <gtest/gtest.h>

#include "src/core/base/JSONHelper.h"

namespace {

using tesselka::JSONHelper;
using tesselka::JSONNode;

TEST(JSONHelper, NullNodesGiveEmptyCollections) {
    const JSONNode null;
    EXPECT_TRUE(JSONHelper::ConvertToStringList(null).empty());
    EXPECT_TRUE(JSONHelper::ConvertToBoolDictionary(null).empty());
    EXPECT_TRUE(JSONHelper::ConvertToIntDictionary(null).empty());
    EXPECT_TRUE(JSONHelper::ConvertToStrDictionary(null).empty());
    EXPECT_TRUE(JSONHelper::ConvertToIntList(null).empty());
    EXPECT_TRUE(JSONHelper::ConvertToByteList(null).empty());
    EXPECT_TRUE(JSONHelper::ConvertToIntDateTimeDictionary(null).empty());
}

TEST(JSONHelper, IntegersAreTruncatedAndDictionariesOfIntegersAreTexts) {
    // The cut goes toward zero: -1.9 gives -1, where rounding down would give -2.
    EXPECT_EQ(JSONHelper::ConvertToIntList(JSONNode::parse("[1.9, -1.9]")), (std::vector<std::int32_t>{1, -1}));
    const JSONNode node = JSONHelper::ConvertToJSON(std::map<std::int32_t, std::int32_t>{{5, 7}});
    EXPECT_EQ(node.dump(), R"({"5":"7"})");
    EXPECT_EQ(JSONHelper::ConvertToIntDictionary(node), (std::map<std::int32_t, std::int32_t>{{5, 7}}));
    // "x" fails as a key and "y" as a value; each costs only its own entry, so 3 to 4 is still
    // read.
    EXPECT_EQ(JSONHelper::ConvertToIntDictionary(JSONNode::parse(R"({"x":"1","2":"y","3":"4"})")),
              (std::map<std::int32_t, std::int32_t>{{3, 4}}));
}

TEST(JSONHelper, RoundTrips) {
    const std::vector<std::string> texts{"a", "b"};
    EXPECT_EQ(JSONHelper::ConvertToStringList(JSONHelper::ConvertToJSON(texts)), texts);
    const std::map<std::string, bool> flags{{"on", true}, {"off", false}};
    EXPECT_EQ(JSONHelper::ConvertToBoolDictionary(JSONHelper::ConvertToJSON(flags)), flags);
    const std::vector<std::uint8_t> bytes{0, 127, 255};
    EXPECT_EQ(JSONHelper::ConvertToByteList(JSONHelper::ConvertToJSON(bytes)), bytes);
    const auto date = *engine::DateTime::FromParts(2026, 5, 1, 13, 4, 5);
    const std::map<std::int32_t, engine::DateTime> dates{{3, date}};
    EXPECT_EQ(JSONHelper::ConvertToIntDateTimeDictionary(JSONHelper::ConvertToJSON(dates)), dates);
    // The vector's and the quaternion's components are exact in binary, so they can be compared
    // without a tolerance.
    const glm::vec3 v(1.5f, -2.0f, 3.25f);
    EXPECT_EQ(JSONHelper::ConvertToVector3(JSONHelper::ConvertToJSON(v)), v);
    const glm::quat q(0.5f, 0.5f, -0.5f, 0.5f);
    EXPECT_EQ(JSONHelper::ConvertToQuaternion(JSONHelper::ConvertToJSON(q)), q);
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float can't hold; it becomes 16777216.
    EXPECT_EQ(JSONHelper::ConvertToJSON(std::vector<std::int32_t>{16777217})[0].get<double>(), 16777216.0)
        << "numbers are 32-bit floats in the tree";
}

}  // namespace
