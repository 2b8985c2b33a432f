/*
 * Builds the action sheet panel from its template, presses its buttons and checks which of them
 * show, what they say and which answer reaches the caller. A question goes in through the static
 * wrapper calls, or straight to the panel, and its answer comes back through the handler given
 * with it while Press runs. One panel serves both the choice sheets and the question dialogs, so
 * the tests also check that each hides the other's buttons and that a handler may ask again from
 * within its own answer. The dialog handlers and the host registry are shared by the whole
 * process, so the fixture clears them before each test.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/HostRegistry.h"
#include "engine/host/RecordingClass.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/device/DeviceClass.h"
#include "src/core/settings/AppData.h"
#include "src/ui/ActionSheetButton.h"
#include "src/ui/ActionSheetUI.h"
#include "src/ui/ActionSheetWrapper.h"
#include "src/ui/DialogToolWrapper.h"
#include "src/ui/UiTemplates.h"
#include "tests/ui/LocalizedTable.h"
#include "tests/ui/UiTestScene.h"

namespace tesselka::testing {
namespace {

// Puts a fresh panel and a recording device class behind the static wrappers. m_localization is a
// member, so the English table is loaded before the constructor's body builds the panel, and it is
// unloaded only after the destructor's body has run.
class ActionSheetTest : public UiSceneTest {
protected:
    ActionSheetTest() {
        // These handlers are static and would otherwise carry over from an earlier test in the
        // same process, along with references to that test's locals.
        DialogToolWrapper::RateUsDialogCloseHandler = {};
        DialogToolWrapper::DeleteDialogCloseHandler = {};
        DialogToolWrapper::OnFacebookLogin = {};
        engine::host::HostRegistry::Reset();
        // Stands in for the device class, so opening the store only leaves a record here that
        // StoreOpened can count.
        m_device = std::make_shared<engine::host::RecordingClass>(device::kClassName);
        m_device->SetResult(device::kOpenUrl, engine::host::Value());
        engine::host::HostRegistry::RegisterClass(m_device);
        // Building the panel also stores it in ActionSheetWrapper::actionSheet, so the next line
        // can read it only after this one.
        m_root = UiTemplates::BuildActionSheet(nullptr);
        m_sheet = ActionSheetWrapper::actionSheet.Get();
    }
    ~ActionSheetTest() override { engine::host::HostRegistry::Reset(); }

    // ArgsOf holds one entry for each recorded call, so its size is the number of links opened.
    std::size_t StoreOpened() const { return m_device->ArgsOf(device::kOpenUrl).size(); }

    // Button 0 is the lowest on the screen. The index is not checked, so k must stay below the
    // size of the button list.
    engine::ui::Button* Choice(int k) const { return m_sheet->buttons[static_cast<std::size_t>(k)].Get(); }
    // Looks at the whole hierarchy: a button counts as hidden when the panel around it is hidden,
    // even if its own flag is still on.
    bool Shown(engine::ui::Button* button) const { return button->gameObject().ActiveInHierarchy(); }
    std::string Title() const { return m_sheet->questionTitle->GetText(); }
    std::string Message() const { return m_sheet->questionMessage->GetText(); }
    bool DialogShown() const { return m_sheet->questionPanel->ActiveInHierarchy(); }

    ScopedLocalization m_localization;
    engine::GameObject* m_root = nullptr;
    ActionSheetUI* m_sheet = nullptr;
    std::shared_ptr<engine::host::RecordingClass> m_device;
};

TEST_F(ActionSheetTest, PanelRecordsItselfHidesAndOutlivesTheScene) {
    // Has to stop the test, because the lines after it dereference m_sheet.
    ASSERT_NE(m_sheet, nullptr);
    EXPECT_EQ(m_sheet->gameObject().GetComponent<ActionSheetUI>(), m_sheet);
    EXPECT_FALSE(m_sheet->IsShown());
    EXPECT_EQ(m_root->SceneId(), engine::GameObject::kKeptScene);
    // Four is what the largest sheet, the one for saved work, needs.
    ASSERT_EQ(m_sheet->buttons.size(), 4u);
}

struct SheetCase {
    const char* name;
    void (*show)(ActionSheetWrapper::Callback);
    std::vector<std::string> labels;  // on buttons 0, 1, ... (bottom up)
    // results[k] is the answer expected from the button labelled labels[k], so both lists need the
    // same length and order.
    std::vector<ActionSheetResult> results;
};

TEST_F(ActionSheetTest, EachSheetLaysItsTitlesBottomUpAndReportsTheTitleThatWasPressed) {
    using R = ActionSheetResult;
    const SheetCase cases[] = {
        {"saved work", &ActionSheetWrapper::ShowSavedWorkActionSheet, {"Cancel", "Delete", "Start over", "Continue"},
         {R::Cancel, R::Delete, R::New, R::Continue}},
        {"empty photo", &ActionSheetWrapper::ShowEmptyPhotoActionSheet, {"Cancel", "Delete", "Start over"},
         {R::Cancel, R::Delete, R::New}},
        {"image preview", &ActionSheetWrapper::ShowImagePreviewActionSheet, {"Cancel", "Start over", "Continue"},
         {R::Cancel, R::New, R::Continue}},
    };
    for (const SheetCase& c : cases) {
        // A press closes the sheet, so it is shown afresh for each button: 4 + 3 + 3 = 10 rounds
        // over the three cases.
        for (std::size_t k = 0; k < c.labels.size(); ++k) {
            std::vector<ActionSheetResult> answers;
            c.show([&](ActionSheetResult r) { answers.push_back(r); });
            EXPECT_TRUE(m_sheet->IsShown()) << c.name;
            EXPECT_FALSE(DialogShown()) << c.name;
            for (std::size_t b = 0; b < m_sheet->buttons.size(); ++b) {
                // Buttons past the last label must be switched off again. The saved-work case
                // turns on all four, so button 3 is still on from before when the empty-photo
                // sheet with its three titles comes next.
                const bool used = b < c.labels.size();
                EXPECT_EQ(Shown(Choice(static_cast<int>(b))), used) << c.name << " button " << b;
                if (used) {
                    EXPECT_EQ(ButtonText(Choice(static_cast<int>(b))), c.labels[b]) << c.name << " button " << b;
                }
            }
            Choice(static_cast<int>(k))->Press();
            EXPECT_FALSE(m_sheet->IsShown()) << c.name;
            // The press must answer exactly once. Stopping here also protects answers[0] below.
            ASSERT_EQ(answers.size(), 1u) << c.name;
            EXPECT_EQ(answers[0], c.results[k]) << c.name << " button " << k;
        }
    }
}

TEST_F(ActionSheetTest, TitlesBeyondTheButtonsAreNotShown) {
    m_sheet->buttons.resize(2);
    std::vector<int> pressed;
    // Titles are listed from the top down but fill the buttons from the bottom up. With two
    // buttons, c lands on button 0 and b on button 1, and a finds no place. The handler gets a
    // position in the list of titles, which is 1 for b.
    m_sheet->ShowButtons({"a", "b", "c"}, [&](int index) { pressed.push_back(index); });
    EXPECT_EQ(ButtonText(Choice(0)), "c");
    EXPECT_EQ(ButtonText(Choice(1)), "b");
    Choice(1)->Press();
    EXPECT_EQ(pressed, std::vector<int>{1});
}

TEST_F(ActionSheetTest, ChineseLocaleShowsChineseTitles) {
    // The locale changes after the panel was built, so the titles come out right only if they are
    // looked up each time a sheet is shown.
    m_localization.SetLocale("zh-Hans");
    ActionSheetWrapper::ShowSavedWorkActionSheet([](ActionSheetResult) {});
    EXPECT_EQ(ButtonText(Choice(0)), "取消");
    EXPECT_EQ(ButtonText(Choice(3)), "继续");
}

TEST_F(ActionSheetTest, DeleteDialogAnswersFalseForTheFirstButtonAndTrueForTheSecond) {
    std::vector<bool> answers;
    DialogToolWrapper::ShowDeleteDialog([&](bool del) { answers.push_back(del); });
    EXPECT_TRUE(m_sheet->IsShown());
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(Title(), "Delete artwork?");
    EXPECT_EQ(Message(), "This artwork will be deleted for good.");
    EXPECT_EQ(ButtonText(m_sheet->buttonNo.Get()), "Cancel");
    EXPECT_EQ(ButtonText(m_sheet->buttonYes.Get()), "Delete");
    // buttonYes2 is the lone button of the one-button dialog and must stay hidden when there are
    // two.
    EXPECT_FALSE(Shown(m_sheet->buttonYes2.Get()));
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(Shown(Choice(k)));

    m_sheet->buttonNo->Press();
    EXPECT_FALSE(m_sheet->IsShown());
    // Checks the question panel's own flag. ActiveInHierarchy would be false merely because the
    // sheet around it is hidden, and a flag left on would bring the old question back with the
    // next sheet.
    EXPECT_FALSE(m_sheet->questionPanel->ActiveSelf());

    DialogToolWrapper::ShowDeleteDialog([&](bool del) { answers.push_back(del); });
    m_sheet->buttonYes->Press();
    // One answer for each press, in order: false from buttonNo of the first dialog, true from
    // buttonYes of the second.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(ActionSheetTest, AnswerThatAsksTheNextQuestionKeepsItsDialog) {
    // The answer opens the next dialog while the press is still being handled, so closing the old
    // question must not hide the new one.
    DialogToolWrapper::ShowDeleteDialog([](bool) { DialogToolWrapper::ShowNoInternetDialog(); });
    m_sheet->buttonYes->Press();
    EXPECT_TRUE(m_sheet->IsShown());
    EXPECT_TRUE(DialogShown());
    // Only the one-button dialog shows this button, so it proves that the new question is up and
    // not the old one.
    EXPECT_TRUE(Shown(m_sheet->buttonYes2.Get()));
}

// The first answer asks a second two-button question; Cancel of that one
// belongs to the second handler alone. The first handler keeps working
// after it has asked (its own state outlives the question it replaced).
TEST_F(ActionSheetTest, CancelOfAChainedDialogAnswersItsOwnHandlerAndClosesIt) {
    std::vector<std::string> answers;
    // At 31 characters this is longer than common std::string implementations store inline, so the
    // handler's copy owns heap memory that goes away with the handler.
    const std::string first = "first handler, which asks again";
    m_sheet->Show2ButtonsDialog("One", "first?", "No", "Yes", [this, &answers, first](int answer) {
        m_sheet->Show2ButtonsDialog("Two", "second?", "Cancel", "OK", [&answers](int again) {
            answers.push_back("second " + std::to_string(again));
        });
        // Reads the captured string after the second question has taken over the panel, so the
        // running handler must still be alive at this point.
        answers.push_back(first + " " + std::to_string(answer));
    });
    m_sheet->buttonYes->Press();
    // buttonYes answers 1. Nothing from the second handler may appear yet, as its dialog is only
    // being shown.
    EXPECT_EQ(answers, std::vector<std::string>{"first handler, which asks again 1"});
    EXPECT_TRUE(m_sheet->IsShown());
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(Title(), "Two");
    EXPECT_EQ(ButtonText(m_sheet->buttonNo.Get()), "Cancel");

    m_sheet->buttonNo->Press();
    // buttonNo answers 0, to the second handler only. A second entry from the first handler would
    // mean that the replaced handler was still attached.
    EXPECT_EQ(answers, (std::vector<std::string>{"first handler, which asks again 1", "second 0"}));
    EXPECT_FALSE(m_sheet->IsShown());
    EXPECT_FALSE(m_sheet->questionPanel->ActiveSelf());
}

// Every way of asking, with a handler that asks the same again from its
// answer and then goes on using its own state: the question it asked
// replaces the stored handler while that handler still runs.
struct AskAgainCase {
    const char* name;
    // Plain function pointers, so the lambdas in the table can capture nothing: the handler comes
    // in as an argument, and the panel is reached through the static wrapper or the parameter of
    // press.
    void (*ask)(std::function<void()> answered);
    engine::ui::Button* (*press)(ActionSheetUI& sheet);
};

TEST_F(ActionSheetTest, HandlerThatAsksAgainFromItsAnswerKeepsRunning) {
    const AskAgainCase cases[] = {
        {"two-button dialog",
         [](std::function<void()> answered) {
             ActionSheetWrapper::actionSheet->Show2ButtonsDialog("t", "m", "No", "Yes",
                                                                 [answered](int) { answered(); });
         },
         [](ActionSheetUI& sheet) { return sheet.buttonYes.Get(); }},
        {"delete dialog",
         [](std::function<void()> answered) {
             DialogToolWrapper::ShowDeleteDialog([answered](bool) { answered(); });
         },
         [](ActionSheetUI& sheet) { return sheet.buttonNo.Get(); }},
        {"rate prompt",
         [](std::function<void()> answered) { DialogToolWrapper::ShowRateUsDialog([answered] { answered(); }); },
         [](ActionSheetUI& sheet) { return sheet.buttonNo.Get(); }},
        {"saved-work sheet",
         [](std::function<void()> answered) {
             ActionSheetWrapper::ShowSavedWorkActionSheet([answered](ActionSheetResult) { answered(); });
         },
         [](ActionSheetUI& sheet) { return sheet.buttons[0].Get(); }},
    };
    for (const AskAgainCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> answers;
        const std::string first = std::string("the first handler of the ") + c.name;
        // The outer handler asks the same question again with an inner handler, then uses its own
        // copy of first. Holding c by reference is fine because the table outlives both presses.
        c.ask([&answers, &c, first] {
            c.ask([&answers] { answers.push_back("second"); });
            answers.push_back(first);
        });
        c.press(*m_sheet)->Press();
        // After the first press only the outer handler has run, and the sheet stays open for the
        // question it asked. The second press reaches the inner handler and closes the sheet.
        EXPECT_EQ(answers, std::vector<std::string>{first});
        EXPECT_TRUE(m_sheet->IsShown());
        c.press(*m_sheet)->Press();
        EXPECT_EQ(answers, (std::vector<std::string>{first, "second"}));
        EXPECT_FALSE(m_sheet->IsShown());
    }
}

TEST_F(ActionSheetTest, NoInternetDialogHasOneButtonThatOnlyCloses) {
    // Opens a choice sheet first, so the dialog has buttons to hide. The abandoned sheet's handler
    // fails the test if the dialog's button ever reaches it.
    ActionSheetWrapper::ShowSavedWorkActionSheet([](ActionSheetResult) { ADD_FAILURE() << "no sheet answer expected"; });
    DialogToolWrapper::ShowNoInternetDialog();
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(Message(), "No internet connection. Please check your network and try again.");
    EXPECT_EQ(ButtonText(m_sheet->buttonYes2.Get()), "OK");
    EXPECT_FALSE(Shown(m_sheet->buttonNo.Get()));
    EXPECT_FALSE(Shown(m_sheet->buttonYes.Get()));
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(Shown(Choice(k)));

    m_sheet->buttonYes2->Press();
    EXPECT_FALSE(m_sheet->IsShown());
    EXPECT_FALSE(m_sheet->questionPanel->ActiveSelf());
}

TEST_F(ActionSheetTest, RatePromptNoLeavesTheRatingAndRunsTheCloseHandler) {
    // The identifier ends up in the store link that is checked further down.
    engine::storage::Paths::SetApplicationIdentifier("com.example.colors");
    int closed = 0;
    DialogToolWrapper::ShowRateUsDialog([&] { ++closed; });
    // Showing the prompt is recorded at once, before any answer, so the second prompt below brings
    // the count to 2 whichever button is pressed.
    EXPECT_EQ(AppData::LastRateUsShows().size(), 1u);
    EXPECT_EQ(Title(), "Velmora");
    EXPECT_EQ(Message(), "Do you enjoy coloring with us?\r\nPlease rate us in the store!");
    EXPECT_EQ(ButtonText(m_sheet->buttonNo.Get()), "No");
    EXPECT_EQ(ButtonText(m_sheet->buttonYes.Get()), "Yes");

    m_sheet->buttonNo->Press();
    EXPECT_FALSE(AppData::AppRated());
    EXPECT_EQ(StoreOpened(), 0u);
    // The close handler runs after No as well as after Yes. Only Yes stores the rating and opens
    // the store.
    EXPECT_EQ(closed, 1);

    DialogToolWrapper::ShowRateUsDialog([&] { ++closed; });
    m_sheet->buttonYes->Press();
    EXPECT_TRUE(AppData::AppRated());
    // Stops the test unless there is exactly one call, because the next line reads the first
    // argument of the first call.
    ASSERT_EQ(StoreOpened(), 1u);
    EXPECT_EQ(m_device->ArgsOf(device::kOpenUrl)[0][0], engine::host::Value("market://details?id=com.example.colors"));
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(AppData::LastRateUsShows().size(), 2u);

    // Without a close handler either answer is fine.
    DialogToolWrapper::ShowRateUsDialog({});
    // The empty braces make an empty std::function. Calling it would throw std::bad_function_call,
    // so the press has to close the sheet without calling it.
    m_sheet->buttonNo->Press();
    EXPECT_FALSE(m_sheet->IsShown());
}

TEST_F(ActionSheetTest, SocialLoginPromptOnlyStoresItsHandler) {
    int logins = 0;
    DialogToolWrapper::ShowLoginToFbDialog([&] { ++logins; });
    EXPECT_EQ(Message(), "Log in to share your artworks with friends.");
    // The handler is kept in the static OnFacebookLogin, and neither showing the prompt nor
    // pressing Yes runs it. The fixture's constructor empties it again for the next test.
    EXPECT_TRUE(static_cast<bool>(DialogToolWrapper::OnFacebookLogin));
    m_sheet->buttonYes->Press();
    EXPECT_EQ(logins, 0);
    EXPECT_FALSE(m_sheet->IsShown());
}

TEST_F(ActionSheetTest, ChineseDialogTexts) {
    m_localization.SetLocale("zh-Hans");
    // As with the sheets, the dialog's texts must follow a locale set after the panel was built.
    DialogToolWrapper::ShowDeleteDialog([](bool) {});
    EXPECT_EQ(Title(), "删除作品？");
    EXPECT_EQ(ButtonText(m_sheet->buttonNo.Get()), "取消");
    EXPECT_EQ(ButtonText(m_sheet->buttonYes.Get()), "删除");
}

TEST_F(ActionSheetTest, WithoutAPanelTheWrappersLogAndShowNothing) {
    // Made before the wrappers are called, so that it is in place for the errors they log.
    testsupport::LogCapture log(engine::LogType::Error);
    // m_root and m_sheet must not be used after this. The wrapper's own reference has to turn
    // false straight away, with no frame run in between.
    engine::Destroy(m_root);
    ASSERT_FALSE(ActionSheetWrapper::actionSheet);
    bool answered = false;
    ActionSheetWrapper::ShowImagePreviewActionSheet([&](ActionSheetResult) { answered = true; });
    DialogToolWrapper::ShowNoInternetDialog();
    // Without a panel the question is dropped and its handler is not called, so a caller cannot
    // count on getting an answer.
    EXPECT_FALSE(answered);
    EXPECT_TRUE(log.Contains("no action sheet panel"));
    EXPECT_TRUE(log.Contains("no dialog panel"));
}

TEST_F(ActionSheetTest, LastPanelMadeIsTheOneUsed) {
    // Both panels exist now. The wrapper keeps a single reference, and the newer panel takes it
    // over.
    engine::GameObject* second = UiTemplates::BuildActionSheet(nullptr);
    EXPECT_EQ(ActionSheetWrapper::actionSheet.Get(), second->GetComponent<ActionSheetUI>());
}

TEST(LocalizationTable, EveryKeyOfThePanelsHasEnglishAndChineseTexts) {
    // Parses the table directly, without the fixture or the shared localization manager, so this
    // test depends on the asset file alone.
    const NewLockitInfo table(BuiltinTableText());
    const char* keys[] = {"ok",      "cancel",           "delete",        "continue",         "new",
                          "delete_title", "delete_body", "connectionerror", "applike",        "rateus",
                          "no",      "yes",              "login_to_fb_text", "share_picture", "share_image_text",
                          "saved",   "error",            "Please wait...", "Velmora"};
    for (const char* key : keys) {
        ASSERT_TRUE(table.Contains(key)) << key;
        const std::string en = table.Lookup(key, "en-US");
        const std::string zh = table.Lookup(key, "zh-Hans");
        EXPECT_FALSE(en.empty()) << key;
        EXPECT_FALSE(zh.empty()) << key;
        // One key may read the same in both languages. For the others, equal texts would mean that
        // the Chinese one is not translated. The string_view makes the comparison go by characters
        // and not by pointer.
        if (std::string_view(key) != "Velmora") {
            EXPECT_NE(en, zh) << key;
        }
    }
}

}  // namespace
}  // namespace tesselka::testing
