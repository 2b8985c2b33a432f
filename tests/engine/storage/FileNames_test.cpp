// The one rule for names from outside input that become file names, and
// the names of the atomic write's leftovers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/Files.h"

namespace {

using engine::storage::AtomicWriteTarget;
using engine::storage::IsPlainFileName;

TEST(PlainFileName, OnlyOneHarmlessComponentIsAccepted) {
    struct Case {
        std::string name;
        bool plain;
    };
    const std::vector<Case> cases = {
        // Catalog identifiers, saved-work GUIDs, album names and picture names.
        {"cat01", true},
        {"vox_house", true},
        {"0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {"Cat 01.final", true},
        {"My Art 2026", true},
        {"Capture_20261226.jpg", true},
        {"\xE7\x8C\xAB", true},
        {"..hidden", true},
        {"a%2fb", true},  // escapes are not decoded: no separator reaches the file system
        {std::string(200, 'a'), true},
        // Anything that leaves the folder, hides a separator or a control character.
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"..\\win", false},
        {std::string("a\0b", 3), false},
        {"line\nbreak", false},
        {"tab\there", false},
        {"del\x7f", false},
        {std::string(201, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << "'" << c.name << "'";
}

TEST(AtomicWriteLeftover, OnlyTheWritersOwnTemporaryNamesGiveATarget) {
    struct Case {
        std::string name;
        std::optional<std::string_view> target;
    };
    const std::vector<Case> cases = {
        {"swl.swl.tmp-0123456789ab", "swl.swl"},
        {"a.dat.tmp-ffffffffffff", "a.dat"},
        {".tmp-0123456789ab", std::nullopt},      // no target name
        {"a.tmp-0123456789a", std::nullopt},      // 11 digits
        {"a.tmp-0123456789abc", std::nullopt},    // 13 digits: "a.tmp-0" is no marker
        {"a.tmp-0123456789AB", std::nullopt},     // upper case is not the writer's
        {"a.tmp_0123456789ab", std::nullopt},
        {"a.dat", std::nullopt},
        {"a.tmp-0123456789ab.dat", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(AtomicWriteTarget(c.name), c.target) << c.name;
}

}  // namespace
