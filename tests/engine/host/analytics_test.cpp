/*
 * Checks that analytics events are appended to a file in the data folder, one JSON object per
 * line, and also kept in memory. The records are static, so the fixture clears them around each
 * test and switches file writing on.
 */
#include "engine/host/Analytics.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;
using engine::host::Analytics;

class AnalyticsFile : public testsupport::RuntimeTest {
protected:
    AnalyticsFile() {
        Analytics::ClearForTesting();
        Analytics::SetFileEnabled(true);
    }
    ~AnalyticsFile() override { Analytics::ClearForTesting(); }
    fs::path File() const { return engine::storage::Paths::DataFolder() / "analytics.jsonl"; }
};

TEST_F(AnalyticsFile, EveryCallIsAppendedAsOneJsonLine) {
    Analytics::Event("opened");
    Analytics::Event("painted", "42");
    auto text = engine::storage::ReadTextFile(File());
    ASSERT_TRUE(text);
    // Two events must give two line ends, so the last line is closed as well and the next event
    // starts on a line of its own.
    EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 2);
    EXPECT_NE(text->find("\"name\":\"opened\""), std::string::npos) << *text;
    EXPECT_NE(text->find("\"value\":\"42\""), std::string::npos) << *text;
}

TEST_F(AnalyticsFile, ALinkPlantedAsTheFileIsRefusedAndItsTargetKept) {
    const fs::path outside = Folder() / "outside.txt";
    ASSERT_TRUE(engine::storage::WriteFileAtomic(outside, std::string_view("keep me\n")));
    // The link has to be in place before the first event, because create_symlink throws when the
    // path already exists.
    fs::create_symlink(outside, File());
    testsupport::LogCapture log(engine::LogType::Error);
    Analytics::Event("opened");
    // An append through the link would have added a line to this text.
    EXPECT_EQ(engine::storage::ReadTextFile(outside), std::optional<std::string>("keep me\n"));
    EXPECT_TRUE(log.Contains("analytics.jsonl: it is a symbolic link"));
    ASSERT_EQ(Analytics::Records().size(), 1u) << "the record is still kept in memory";
    EXPECT_EQ(Analytics::Records()[0].name, "opened");
}

}  // namespace
