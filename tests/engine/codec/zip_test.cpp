/*
 * Builds archives in memory with WriteZip and reads them back with ReadFirstZipEntry, which
 * returns a status, a name, the bytes and an error text. The tests cover what is read from a good
 * archive, which status bad input gives, and the size bound.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/codec/Zip.h"

namespace {

using engine::codec::ReadFirstZipEntry;
using engine::codec::WriteZip;
using engine::codec::ZipStatus;

std::vector<std::uint8_t> B(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Zip, ReadsOnlyTheFirstEntryWhateverItsName) {
    const auto archive = WriteZip({{"zzz/anything.json", B("{\"a\":1}")}, {"second.json", B("other")}});
    ASSERT_FALSE(archive.empty());
    const auto entry = ReadFirstZipEntry(archive);
    ASSERT_EQ(entry.status, ZipStatus::Ok) << entry.error;
    EXPECT_EQ(entry.name, "zzz/anything.json");
    EXPECT_EQ(std::string(entry.bytes.begin(), entry.bytes.end()), "{\"a\":1}");
}

TEST(Zip, ReadsAnEntryLongerThanOneBlockWhole) {
    std::string text;
    // The numbers 0 to 96 repeat, which makes about 14 KB of text in which a lost or swapped piece
    // would show.
    for (int i = 0; i < 5000; ++i) text += std::to_string(i % 97) + ",";
    const auto entry = ReadFirstZipEntry(WriteZip({{"big", B(text)}}));
    ASSERT_EQ(entry.status, ZipStatus::Ok);
    EXPECT_EQ(std::string(entry.bytes.begin(), entry.bytes.end()), text);
}

TEST(Zip, FailsCleanlyOnBadInput) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        ZipStatus expected;
    };
    auto good = WriteZip({{"a", B(std::string(4000, 'x'))}});
    auto truncated = good;
    // Half the archive is gone, and with it the directory that a zip keeps at its end.
    truncated.resize(truncated.size() / 2);
    auto damaged = good;
    // The second condition matters because 4000 equal characters may be packed into fewer than 80
    // bytes.
    for (std::size_t i = 40; i < 80 && i < damaged.size(); ++i) damaged[i] ^= 0x5a;
    const Case cases[] = {
        {"nothing", {}, ZipStatus::NoEntry},  // libzip reads zero bytes as an empty archive
        {"text", B("not a zip at all"), ZipStatus::Unreadable},
        {"truncated", truncated, ZipStatus::Unreadable},
        {"no entries", WriteZip({}), ZipStatus::NoEntry},
    };
    for (const Case& c : cases) {
        const auto entry = ReadFirstZipEntry(c.bytes);
        EXPECT_EQ(entry.status, c.expected) << c.what;
        EXPECT_TRUE(entry.bytes.empty()) << c.what;
    }
    // A damaged stream is refused or read; it never crashes or overflows.
    const auto entry = ReadFirstZipEntry(damaged);
    // Both outcomes are accepted here; a refusal must come with a message.
    if (entry.status != ZipStatus::Ok) {
        EXPECT_FALSE(entry.error.empty());
    }
}

TEST(Zip, RefusesAnEntryOverTheBound) {
    const auto archive = WriteZip({{"a", B(std::string(70000, 'y'))}});
    const auto entry = ReadFirstZipEntry(archive, 65536);
    EXPECT_EQ(entry.status, ZipStatus::TooLarge);
    // A refused entry hands back no partial data.
    EXPECT_TRUE(entry.bytes.empty());
    // The bound is inclusive: an entry of exactly 70000 bytes still fits a limit of 70000.
    EXPECT_EQ(ReadFirstZipEntry(archive, 70000).status, ZipStatus::Ok);
}

}  // namespace
