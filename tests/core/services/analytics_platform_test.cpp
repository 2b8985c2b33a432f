/*
 * Checks which analytics events reach the engine's record list. The platform components live on
 * game objects, while the records sit behind static calls and so outlast a single test; the
 * fixture therefore empties them first. An event has to get past two gates: the platform must have
 * had Init, and the engine platform must also have been given the event in its list.
 */
#include <gtest/gtest.h>

#include "engine/host/Analytics.h"
#include "src/core/services/AnalyticsPlatform.h"
#include "tests/support/TestRuntime.h"

namespace {

class AnalyticsTest : public testsupport::RuntimeTest {
protected:
    // With file output off, the tests look at the in-memory records alone; the destructor turns it
    // on again for whatever runs next in the process.
    AnalyticsTest() {
        engine::host::Analytics::SetFileEnabled(false);
        engine::host::Analytics::ClearForTesting();
    }
    ~AnalyticsTest() override { engine::host::Analytics::SetFileEnabled(true); }
};

TEST_F(AnalyticsTest, EventsPassOnlyWhenTheBackEndHandlesThem) {
    auto* engineBackEnd = engine::GameObject::Create("a")->AddComponent<tesselka::EngineAnalyticsPlatform>();
    engineBackEnd->Init();
    engineBackEnd->SendEvent(tesselka::AnalyticsEvents::Image_opened);
    EXPECT_TRUE(engine::host::Analytics::Records().size() == 1u) << "only the start record: no events list yet";
    engineBackEnd->SetPlatformEvents(std::vector{tesselka::AnalyticsEvents::Image_opened});
    engineBackEnd->SendEvent(tesselka::AnalyticsEvents::Image_opened, {{"id", "cat"}});
    // Image_done is not in the list just set, so the count stays at two: the start record and
    // Image_opened.
    engineBackEnd->SendEvent(tesselka::AnalyticsEvents::Image_done);
    const auto& records = engine::host::Analytics::Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].name, "Image_opened");
    EXPECT_EQ(records[1].attributes.at("id"), "cat");

    auto* test = engine::GameObject::Create("t")->AddComponent<tesselka::TestAnalyticsPlatform>();
    test->SendEvent(tesselka::AnalyticsEvents::share_art);
    EXPECT_EQ(test->logged, 0);
    test->Init();
    test->SendEvent(tesselka::AnalyticsEvents::share_art);
    EXPECT_EQ(test->logged, 1);
    // The test platform counts in its own field, so the engine's records do not grow.
    EXPECT_EQ(engine::host::Analytics::Records().size(), 2u);
}

TEST_F(AnalyticsTest, ScreenDiagonalAndEventNames) {
    // The diagonal is sqrt(1080² + 1920²), about 2202.9 pixels; divided by 480 pixels per inch
    // that gives about 4.59.
    EXPECT_NEAR(tesselka::AnalyticsHelper::ScreenSizeInches(1080, 1920, 480), 4.59f, 0.01f);
    EXPECT_EQ(tesselka::AnalyticsEventName(tesselka::AnalyticsEvents::fire_avg_time_7d), "fire_avg_time_7d");
    EXPECT_EQ(tesselka::AllAnalyticsEvents().size(), 53u);
    EXPECT_EQ(tesselka::AnalyticsHelper::GetPlatform(), "PC_CLIENT");
}

TEST_F(AnalyticsTest, StartKeepsTheKeyOutOfTheRecord) {
    engine::host::Analytics::Start("secret-application-key", "desktop");
    ASSERT_EQ(engine::host::Analytics::Records().size(), 1u);
    EXPECT_EQ(engine::host::Analytics::Records()[0].name.find("secret"), std::string::npos);
    EXPECT_EQ(engine::host::Analytics::Records()[0].value, "desktop");
}

}  // namespace
