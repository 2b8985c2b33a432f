// The tool buttons built from their templates: lasso and bomb modes and
// their stored counts, the stored bulb mode, and the brush-type switch
// whose icon slides out and back in, restarting on every change.

#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/settings/AppData.h"
#include "src/workbook2d/PaletteTemplates.h"
#include "src/workbook2d/ToolButtons.h"
#include "src/workbook2d/WorkbookModel.h"
#include "tests/support/TestRuntime.h"

namespace {

using tesselka::AppData;
using tesselka::BrushType;
using tesselka::PaletteTemplates;

// Each test gets a freshly initialised WorkbookModel and a canvas that serves as the parent of the
// buttons. The tests act by pressing a button or by changing a model, then read the button's
// fields, the models and the counts stored in AppData.
class ToolButtonsTest : public testsupport::RuntimeTest {
protected:
    ToolButtonsTest() {
        engine::Screen::SetSize(1080, 1920);
        tesselka::WorkbookModel::Init();
        m_canvas = engine::ui::CreateUiObject("Canvas");
        m_canvas->AddComponent<engine::ui::Canvas>();
    }
    // The model is reached through a static Instance(), so without this reset it would stay behind
    // for the next test.
    ~ToolButtonsTest() override { tesselka::WorkbookModel::ResetForTesting(); }

    // Builds a button under the canvas from its template and hands back the component on the
    // template's root object. The reference lasts no longer than that object does. A field that
    // the first frame needs has to be set by another way, as the bulb test does for its second
    // button.
    template <class T>
    T& Make(engine::GameObject* (*builder)(engine::GameObject*)) {
        T* button = builder(m_canvas)->GetComponent<T>();
        Frames(1);  // first frame: the buttons connect to their models
        return *button;
    }
    tesselka::SpecBoostersModel& Boosters() { return tesselka::WorkbookModel::Instance()->SpecBoostersModel(); }
    tesselka::ColorizationModeModel& Brush() { return tesselka::WorkbookModel::Instance()->ColorizationModeModel(); }
    // Invokes the click event of the Button on the same object instead of calling a handler, so
    // the wiring made by the template is tested too.
    static void Press(engine::Component& button) { button.gameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke(); }

    engine::GameObject* m_canvas = nullptr;
};

TEST_F(ToolButtonsTest, LassoAndBombShowTheirModeHideTheirCountsAndSwitchEachOtherOff) {
    AppData::SetLassoCount(2);
    AppData::SetBombCount(3);
    auto& lasso = Make<tesselka::LassoButton>(&PaletteTemplates::BuildLassoButton);
    auto& bomb = Make<tesselka::BombButton>(&PaletteTemplates::BuildBombButton);
    // Both buttons are handled through their common base here, which holds the pointer that marks
    // the active mode and the plus sign.
    for (tesselka::BoosterButton* b : std::vector<tesselka::BoosterButton*>{&lasso, &bomb}) {
        EXPECT_FALSE(b->m_activePointer->ActiveSelf());
        EXPECT_FALSE(b->m_plus->ActiveSelf());
    }
    EXPECT_FALSE(lasso.m_lassosCountField->gameObject().ActiveSelf());
    EXPECT_FALSE(lasso.m_lassosCountFieldCopy->gameObject().ActiveSelf());
    EXPECT_FALSE(bomb.m_bombsCountField->gameObject().ActiveSelf());

    // The stored 2 becomes 5 with this click. The bomb below starts at 3 and stays at 3, so it is
    // not topped up in the same way.
    Press(lasso);
    EXPECT_EQ(AppData::LassoCount(), 5) << "topped up to five";
    EXPECT_TRUE(Boosters().LassoMode());
    EXPECT_TRUE(lasso.m_activePointer->ActiveSelf());
    Press(bomb);
    EXPECT_TRUE(Boosters().BombMode());
    EXPECT_FALSE(Boosters().LassoMode());
    EXPECT_TRUE(bomb.m_activePointer->ActiveSelf());
    EXPECT_FALSE(lasso.m_activePointer->ActiveSelf());
    Press(lasso);
    EXPECT_FALSE(bomb.m_activePointer->ActiveSelf()) << "the lasso turned the bomb off";
    EXPECT_TRUE(lasso.m_activePointer->ActiveSelf());
    // A second click on the active lasso turns it off. The count is 5 both before and after, so
    // switching the mode takes nothing from the store.
    Press(lasso);
    EXPECT_FALSE(Boosters().LassoMode());
    EXPECT_FALSE(lasso.m_activePointer->ActiveSelf());
    EXPECT_EQ(AppData::LassoCount(), 5);
    EXPECT_EQ(AppData::BombCount(), 3);
    // The developer's buttons add five.
    lasso.CheatButtonClick();
    // 5 + 5 gives 10 lassos and 3 + 5 gives 8 bombs. The count field must stay hidden even though
    // the number behind it has changed.
    bomb.CheatButtonClick();
    EXPECT_EQ(AppData::LassoCount(), 10);
    EXPECT_EQ(AppData::BombCount(), 8);
    EXPECT_FALSE(bomb.m_bombsCountField->gameObject().ActiveSelf());
}

TEST_F(ToolButtonsTest, ABombClickWithNoneStoredAddsOneAndSwitchesOnElseItToggles) {
    struct Case {
        int count;
        bool modeBefore;
        int countAfter;
        bool modeAfter;
    };
    auto& bomb = Make<tesselka::BombButton>(&PaletteTemplates::BuildBombButton);
    // With none stored, a click in bomb mode does not switch it off: the row 0, on ends with one
    // bomb and the mode still on. With one or more stored, the click flips the mode and leaves the
    // count alone.
    for (const Case& c : std::vector<Case>{{0, false, 1, true}, {0, true, 1, true}, {1, false, 1, true},
                                           {1, true, 1, false}, {7, true, 7, false}}) {
        AppData::SetBombCount(c.count);
        // The mode is set on the model and not by a click, because a click would change the count
        // as well in the rows that start from 0.
        Boosters().SetBombMode(c.modeBefore);
        Press(bomb);
        EXPECT_EQ(AppData::BombCount(), c.countAfter) << c.count << (c.modeBefore ? " on" : " off");
        EXPECT_EQ(Boosters().BombMode(), c.modeAfter) << c.count << (c.modeBefore ? " on" : " off");
        EXPECT_EQ(bomb.m_activePointer->ActiveSelf(), c.modeAfter);
    }
}

TEST_F(ToolButtonsTest, TheBulbModeIsStoredAndTheNextVisitsButtonShowsIt) {
    AppData::SetBulbMode(false);
    engine::GameObject* grid = engine::GameObject::Create("HighlightedGrid");
    auto& bulb = Make<tesselka::BulbButton>(&PaletteTemplates::BuildBulbButton);
    bulb.m_highlightedGrid = grid;
    // The grid was assigned after the frame that Make ran, so the button has to be told to apply
    // the stored mode to it.
    bulb.Refresh();
    EXPECT_FALSE(grid->ActiveSelf());
    EXPECT_EQ(bulb.m_image->GetSprite(), bulb.m_disableSprite);
    Press(bulb);
    EXPECT_TRUE(AppData::BulbMode());
    EXPECT_TRUE(grid->ActiveSelf());
    EXPECT_EQ(bulb.m_image->GetSprite(), bulb.m_enableSprite);

    // A new visit: its button reads the stored mode on its first frame.
    engine::Destroy(&bulb.gameObject());
    tesselka::WorkbookModel::Init();
    // Built without Make, because the grid must be in place before the button's first frame.
    auto* next = PaletteTemplates::BuildBulbButton(m_canvas)->GetComponent<tesselka::BulbButton>();
    next->m_highlightedGrid = grid;
    // Hidden by hand, so that the grid seen active after the next frame can have been shown only
    // by the new button reading the stored mode.
    grid->SetActive(false);
    Frames(1);
    EXPECT_TRUE(grid->ActiveSelf());
    Press(*next);
    EXPECT_FALSE(AppData::BulbMode());
    EXPECT_FALSE(grid->ActiveSelf());
}

// Frames of 0.025 s move the 128-unit switch's icons 32 units a frame.
class BrushSwitchTest : public ToolButtonsTest {
protected:
    static constexpr float kDt = 0.025f;

    tesselka::BrushTypeSwitcher& Make() { return ToolButtonsTest::Make<tesselka::BrushTypeSwitcher>(&PaletteTemplates::BuildBrushTypeSwitcher); }
    // The content's height and which icon shows, after each frame.
    std::vector<std::pair<float, bool>> Run(tesselka::BrushTypeSwitcher& s, int frames, float dt = kDt) {
        std::vector<std::pair<float, bool>> seen;
        for (int i = 0; i < frames; ++i) {
            // One frame at a time, so each pair is the state that the frame left behind.
            Frames(1, dt);
            seen.emplace_back(s.m_content->AnchoredPosition().y, s.m_pluralImage->ActiveSelf());
        }
        return seen;
    }
};

TEST_F(BrushSwitchTest, AClickSlidesTheIconUpChangesItAtTheTopAndSlidesItBack) {
    auto& s = Make();
    EXPECT_TRUE(s.m_singualarImage->ActiveSelf());
    Press(s);
    EXPECT_EQ(Brush().CurrentSpaceType(), BrushType::Plural);
    EXPECT_EQ(s.m_content->AnchoredPosition().y, 0.0f) << "the slide starts on the next frame";
    // Four frames go up by 32 to 128, a fifth stays at 128 and changes the icon, four go down to 0
    // and the last one is at rest. The position is therefore 128 twice, with a different icon each
    // time.
    const std::vector<std::pair<float, bool>> expected{{32, false}, {64, false},  {96, false}, {128, false},
                                                       {128, true}, {96, true},   {64, true},  {32, true},
                                                       {0, true},   {0, true}};
    EXPECT_EQ(Run(s, 10), expected);
    EXPECT_FALSE(s.Sliding());
    EXPECT_FALSE(s.m_singualarImage->ActiveSelf());
}

TEST_F(BrushSwitchTest, EveryChangeRestartsTheSlideFromWhereTheIconIs) {
    auto& s = Make();
    // The touch input enters brush mode and, on release, leaves it while
    // the icon is on its way back down.
    Brush().ChangeBrushType();
    // Six frames are 32, 64, 96, 128, 128 with the new icon, and 96 on the way down.
    Run(s, 6);
    ASSERT_EQ(s.m_content->AnchoredPosition().y, 96.0f);
    ASSERT_TRUE(s.m_pluralImage->ActiveSelf());
    Brush().ChangeBrushType();
    const std::vector<std::pair<float, bool>> restarted{{128, true}, {128, false}, {96, false}, {64, false}};
    EXPECT_EQ(Run(s, 4), restarted) << "up again from 96, and the Singular icon at the top";
    Run(s, 4);
    EXPECT_FALSE(s.Sliding());
    EXPECT_TRUE(s.m_singualarImage->ActiveSelf());
    EXPECT_FALSE(s.m_pluralImage->ActiveSelf());

    // Long frames count as 0.05 s: 64 units a step.
    Press(s);
    // 0.2 s would be 256 units at full length. With the cap, two steps reach 128, one changes the
    // icon and two lead back to 0.
    const std::vector<std::pair<float, bool>> slow{{64, false}, {128, false}, {128, true}, {64, true}, {0, true}, {0, true}};
    EXPECT_EQ(Run(s, 6, 0.2f), slow);
}

TEST_F(BrushSwitchTest, AHiddenSwitchShowsTheNewTypeAtRest) {
    auto& s = Make();
    s.gameObject().SetActive(false);
    testsupport::LogCapture log;
    // No frame runs between this change and the checks, so the hidden switch must take the new
    // icon at once, without a slide and without logging anything.
    Brush().ChangeBrushType();
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_TRUE(s.m_pluralImage->ActiveSelf());
    EXPECT_EQ(s.m_content->AnchoredPosition().y, 0.0f);
}

}  // namespace
