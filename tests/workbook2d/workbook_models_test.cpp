/*
 * Exercises the 2D workbook's shared model: the current colour, the brush type, the lasso and bomb
 * modes with their counts, the tutorial counter, and the events these raise. The fixture builds a
 * new container for each test and keeps one pointer to it, through which the tests reach the
 * parts. Where events matter, listeners append to a vector and the whole sequence is compared, so
 * order and repeats count as well as the final state. The tool counts live in the stored settings,
 * not in the container, so they survive a second Init while modes, colour and subscribers do not.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/Settings.h"
#include "src/core/settings/AppData.h"
#include "src/workbook2d/WorkbookModel.h"
#include "tests/support/TestRuntime.h"

namespace tesselka::testing {
namespace {

// Each test starts without a container, on its own settings file.
class WorkbookModelTest : public testsupport::RuntimeTest {
protected:
    WorkbookModelTest() {
        WorkbookModel::ResetForTesting();
        WorkbookModel::Init();
        // Taken once. A test that calls Init again goes through Instance() afterwards, because
        // this pointer and Boosters() still refer to the earlier container.
        m_model = WorkbookModel::Instance();
    }
    // This body runs before m_events and the runtime base are destroyed, so the listeners that
    // capture the fixture are dropped first.
    ~WorkbookModelTest() override { WorkbookModel::ResetForTesting(); }

    SpecBoostersModel& Boosters() { return m_model->SpecBoostersModel(); }

    // Records the boosters' events in the order they were raised.
    void WatchBoosters() {
        Boosters().OnStateChanged.AddListener([this](SpecBoostersModel&) { m_events.push_back("state"); });
        // The mode is read inside the listener, so the entry shows the value at the moment of the
        // event; raising it before storing the new value would record the wrong word.
        Boosters().OnLassoModeChanged.AddListener([this](SpecBoostersModel& m) {
            m_events.push_back(m.LassoMode() ? "lasso on" : "lasso off");
        });
        Boosters().OnBombModeChanged.AddListener([this](SpecBoostersModel& m) {
            m_events.push_back(m.BombMode() ? "bomb on" : "bomb off");
        });
    }

    WorkbookModel* m_model = nullptr;
    std::vector<std::string> m_events;
};

TEST_F(WorkbookModelTest, EachVisitStartsFreshAndDropsTheOldSubscribers) {
    ASSERT_NE(m_model, nullptr);
    int oldCalls = 0;
    m_model->ColorizationModeModel().OnSpaceTypeChanged.AddListener([&](ColorizationModeModel&) { ++oldCalls; });
    // This and the next three calls move each part off its starting value, so the checks after the
    // second Init cannot pass on untouched defaults.
    m_model->ColorizationModeModel().SetCurrentSpaceType(BrushType::Plural);
    Boosters().ChangeLassoMode(true);
    m_model->CurrentColorModel().UpdateColor({0.2f, 0.4f, 0.6f, 1.0f});
    m_model->TutorialModel().ImageClick();
    // Proves the subscription worked, without which the unchanged count at the end would mean
    // nothing.
    ASSERT_EQ(oldCalls, 1);

    WorkbookModel::Init();
    WorkbookModel* fresh = WorkbookModel::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->ColorizationModeModel().CurrentSpaceType(), BrushType::Singular);
    EXPECT_FALSE(fresh->SpecBoostersModel().LassoMode());
    EXPECT_FALSE(fresh->SpecBoostersModel().BombMode());
    EXPECT_EQ(fresh->CurrentColorModel().Color(), (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(fresh->TutorialModel().ImageClickCounter(), 0);
    EXPECT_FALSE(fresh->ColorizationModeModel().OnSpaceTypeChanged.HasListeners());

    // Raises the same event on the new container; a subscriber carried over would make the count
    // 2.
    fresh->ColorizationModeModel().ChangeBrushType();
    EXPECT_EQ(oldCalls, 1);

    WorkbookModel::ResetForTesting();
    EXPECT_EQ(WorkbookModel::Instance(), nullptr);
}

TEST_F(WorkbookModelTest, UpdateColorTellsListenersButTheSetterDoesNot) {
    CurrentColorModel& color = m_model->CurrentColorModel();
    std::vector<engine::Color> seen;
    color.OnStateChanged.AddListener([&](CurrentColorModel& m, bool state) {
        EXPECT_TRUE(state);
        // Comparing addresses shows that the event hands over the model itself, not a copy.
        EXPECT_EQ(&m, &color);
        seen.push_back(m.Color());
    });
    color.SetColor({1, 0, 0, 1});
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(color.Color(), (engine::Color{1, 0, 0, 1}));

    color.UpdateColor({0, 1, 0, 1});
    color.UpdateColor({0, 1, 0, 1});  // unchanged colors are announced too
    EXPECT_EQ(seen, (std::vector<engine::Color>{{0, 1, 0, 1}, {0, 1, 0, 1}}));
}

TEST_F(WorkbookModelTest, BrushTypeSwitchTogglesAndEverySetIsAnnounced) {
    ColorizationModeModel& mode = m_model->ColorizationModeModel();
    std::vector<BrushType> seen;
    mode.OnSpaceTypeChanged.AddListener([&](ColorizationModeModel& m) { seen.push_back(m.CurrentSpaceType()); });

    // From Singular, the two switches give Plural and Singular, the three sets give Singular,
    // Plural, Plural, and the last switch gives Singular: six calls, six entries.
    mode.ChangeBrushType();
    mode.ChangeBrushType();
    mode.SetCurrentSpaceType(BrushType::Singular);  // the value it already has
    mode.SetCurrentSpaceType(BrushType::Plural);
    mode.SetCurrentSpaceType(BrushType::Plural);
    mode.ChangeBrushType();
    EXPECT_EQ(seen, (std::vector<BrushType>{BrushType::Plural, BrushType::Singular, BrushType::Singular,
                                            BrushType::Plural, BrushType::Plural, BrushType::Singular}));
    // Pins the numeric values, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(BrushType::Singular), 0);
    EXPECT_EQ(static_cast<int>(BrushType::Plural), 1);
}

TEST_F(WorkbookModelTest, ToolModesAreExclusiveWhenSwitchedByTheButtons) {
    WatchBoosters();
    struct Step {
        bool lasso;  // which button
        bool force;
        bool lassoAfter, bombAfter;
        std::vector<std::string> events;
    };
    // Each step starts from the state the one before it left, so the rows cannot be reordered
    // freely. Without force the button toggles; with force it turns its tool on. Turning a tool on
    // announces the other as off even if it was off already, as in step 0, while turning it off
    // announces only itself.
    const std::vector<Step> steps = {
        {true, false, true, false, {"lasso on", "bomb off"}},
        {true, false, false, false, {"lasso off"}},
        {false, false, false, true, {"bomb on", "lasso off"}},
        {true, true, true, false, {"lasso on", "bomb off"}},  // forcing the lasso ends the bomb mode
        {true, true, true, false, {"lasso on", "bomb off"}},  // forcing again keeps it on
        {false, true, false, true, {"bomb on", "lasso off"}},
        {false, false, false, false, {"bomb off"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        m_events.clear();
        if (s.lasso) {
            Boosters().ChangeLassoMode(s.force);
        } else {
            Boosters().ChangeBombMode(s.force);
        }
        EXPECT_EQ(Boosters().LassoMode(), s.lassoAfter) << "step " << i;
        EXPECT_EQ(Boosters().BombMode(), s.bombAfter) << "step " << i;
        EXPECT_EQ(m_events, s.events) << "step " << i;
    }
}

TEST_F(WorkbookModelTest, ModeSettersAnnounceEveryCall) {
    WatchBoosters();
    Boosters().SetLassoMode(false);
    Boosters().SetBombMode(false);
    Boosters().SetLassoMode(true);
    Boosters().SetBombMode(true);  // the setters themselves do not exclude each other
    EXPECT_EQ(m_events, (std::vector<std::string>{"lasso off", "bomb off", "lasso on", "bomb on"}));
    EXPECT_TRUE(Boosters().LassoMode());
    EXPECT_TRUE(Boosters().BombMode());
}

TEST_F(WorkbookModelTest, CountsComeFromTheStoredSettings) {
    EXPECT_EQ(Boosters().LassoCount(), 5);  // absent: five of each
    EXPECT_EQ(Boosters().BombCount(), 5);

    // A stored 0 must read as 0, not fall back to the five given for an absent value.
    AppData::SetLassoCount(2);
    AppData::SetBombCount(0);
    EXPECT_EQ(Boosters().LassoCount(), 2);
    EXPECT_EQ(Boosters().BombCount(), 0);

    WatchBoosters();
    // From 2 and 0, one lasso and two bombs make 3 and 2, written straight to the settings, with
    // one state event per call.
    Boosters().AddLasso();
    Boosters().AddBomb();
    Boosters().AddBomb();
    EXPECT_EQ(m_events, (std::vector<std::string>{"state", "state", "state"}));
    EXPECT_EQ(AppData::LassoCount(), 3);
    EXPECT_EQ(AppData::BombCount(), 2);

    WorkbookModel::Init();  // the counts outlast the visit
    EXPECT_EQ(WorkbookModel::Instance()->SpecBoostersModel().LassoCount(), 3);
    EXPECT_EQ(WorkbookModel::Instance()->SpecBoostersModel().BombCount(), 2);
}

TEST_F(WorkbookModelTest, AddingAtTheCeilingDoesNotWrapNegative) {
    AppData::SetLassoCount(std::numeric_limits<std::int32_t>::max());
    Boosters().AddLasso();
    EXPECT_EQ(Boosters().LassoCount(), std::numeric_limits<std::int32_t>::max());
}

// The mode ends when the stored count is zero or below. A count of 1 keeps it on, since spending
// here does not lower the count, and the mode's event comes before the state event.
TEST_F(WorkbookModelTest, SpendingEndsTheModeOnlyWhenNoToolIsLeft) {
    struct Case {
        bool lasso;
        std::int32_t stored;
        bool modeAfter;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {true, 3, true, {"state"}},
        {true, 1, true, {"state"}},
        {true, 0, false, {"lasso off", "state"}},
        {true, -2, false, {"lasso off", "state"}},
        {false, 3, true, {"state"}},
        {false, 0, false, {"bomb off", "state"}},
    };
    WatchBoosters();
    for (const Case& c : cases) {
        AppData::SetLassoCount(c.stored);
        AppData::SetBombCount(c.stored);
        if (c.lasso) {
            // Forced, because the previous case may have left the mode on and a plain toggle would
            // then turn it off.
            Boosters().ChangeLassoMode(true);
        } else {
            Boosters().ChangeBombMode(true);
        }
        // Drops the events of switching on, leaving only those of the spend.
        m_events.clear();
        if (c.lasso) {
            Boosters().SpendLasso();
        } else {
            Boosters().SpendBomb();
        }
        const bool mode = c.lasso ? Boosters().LassoMode() : Boosters().BombMode();
        EXPECT_EQ(mode, c.modeAfter) << (c.lasso ? "lasso " : "bomb ") << c.stored;
        EXPECT_EQ(m_events, c.events) << (c.lasso ? "lasso " : "bomb ") << c.stored;
        // The board's spend leaves the stored count as it is.
        EXPECT_EQ(c.lasso ? Boosters().LassoCount() : Boosters().BombCount(), c.stored);
    }
}

TEST_F(WorkbookModelTest, UnreadableStoredCountReadsAsZeroAndEndsTheMode) {
    // Text under the count's key reads as 0, unlike an absent key, which gives 5, so the spend
    // below ends the mode.
    engine::storage::Settings::SetString("lassos", "many");
    EXPECT_EQ(Boosters().LassoCount(), 0);
    Boosters().ChangeLassoMode(true);
    Boosters().SpendLasso();
    EXPECT_FALSE(Boosters().LassoMode());
}

TEST_F(WorkbookModelTest, TutorialCountsBoardTapsOnly) {
    TutorialModel& tutorial = m_model->TutorialModel();
    for (int i = 0; i < 4; ++i) tutorial.ImageClick();
    tutorial.ToolsButtonClick();
    tutorial.PalettesWindowOpened();
    EXPECT_EQ(tutorial.ImageClickCounter(), 4);
}

TEST_F(WorkbookModelTest, AFailingListenerDoesNotStopTheOthers) {
    // Must exist before the event is raised in order to catch the logged exception.
    testsupport::LogCapture log(engine::LogType::Exception);
    int calls = 0;
    ColorizationModeModel& mode = m_model->ColorizationModeModel();
    mode.OnSpaceTypeChanged.AddListener([](ColorizationModeModel&) { throw std::runtime_error("broken listener"); });
    mode.OnSpaceTypeChanged.AddListener([&](ColorizationModeModel&) { ++calls; });
    mode.ChangeBrushType();
    EXPECT_EQ(calls, 1);
    // The new value stands although a listener threw.
    EXPECT_EQ(mode.CurrentSpaceType(), BrushType::Plural);
    EXPECT_TRUE(log.Contains("broken listener"));
}

}  // namespace
}  // namespace tesselka::testing
