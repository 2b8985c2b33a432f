/*
 * Checks the text form of new GUIDs character by character and looks for repeats among many of
 * them.
 */
#include "engine/codec/Guid.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(GuidTest, IsThirtySixLowerCaseCharactersOfARandomUuid) {
    for (int i = 0; i < 50; ++i) {
        const std::string guid = engine::codec::NewGuid();
        ASSERT_EQ(guid.size(), 36u) << guid;
        for (std::size_t k = 0; k < guid.size(); ++k) {
            const char c = guid[k];
            if (k == 8 || k == 13 || k == 18 || k == 23) {
                ASSERT_EQ(c, '-') << guid;
            } else {
                ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << guid;
            }
        }
        EXPECT_EQ(guid[14], '4') << "version 4 (random): " << guid;
        // The variant's top two bits are 10, so the digit runs from 8 (1000) to b (1011).
        EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos) << "RFC 4122 variant: " << guid;
    }
}

TEST(GuidTest, NoRepeatsAmongManyNewGuids) {
    std::set<std::string> seen;
    // With 122 random bits per value, a chance repeat among 10000 is practically impossible.
    for (int i = 0; i < 10000; ++i) seen.insert(engine::codec::NewGuid());
    EXPECT_EQ(seen.size(), 10000u);
}

}  // namespace
