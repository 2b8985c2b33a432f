// The catalog screen's daily sign-in: the panel with the five days, the
// reward of the streak's day and its doubling after a rewarded video.

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/TipsPanel.h"
#include "src/huegarden/data/GlobalControl.h"

namespace huegarden {
namespace {

using engine::GameObject;

// Runs the daily sign-in from opening the panel to paying the reward. ShowSignInPanel asks
// GlobalControl about today and draws the state; SignIn records the day, redraws with the buttons
// off and pays by the streak length. The plain and the doubled reward share SignIn, so one check
// on today's record covers both.
constexpr const char* kDaysKey = "(已签到{0}/5天)";

GameObject* Under(GameObject* object, std::string_view path) {
    engine::Transform* found = object ? object->transform().Find(path) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

}  // namespace

// The default covers any count outside 1 to 5, so a streak of 8 days gives 100 diamonds and
// "sign_over". The amounts are undoubled; SignIn does the doubling.
SelectionPanel::SignInReward SelectionPanel::SignInRewardOf(int days) {
    switch (days) {
        case 1: return {10, "sign_first"};
        case 2: return {20, "sign_sec"};
        case 3: return {30, "sign_thr"};
        case 4: return {50, "sign_fou"};
        case 5: return {70, "sign_fif"};
        default: return {100, "sign_over"};
    }
}

void SelectionPanel::ShowSignInState(int days, bool markDay, bool buttonsOn) {
    GameObject* panel = panel_SignIn.Get();
    if (!panel || !globalControl) return;
    // The shown count stops at 5 to fit the text's total, so a streak of 7 is passed on as 5.
    if (GameObject* text = Under(panel, "text_signInDays")) {
        if (auto* label = text->GetComponent<engine::ui::Text>())
            label->SetText(TipsPanel::FormatCount(globalControl->GetLocalizationContent(kDaysKey), std::min(days, 5)));
    }
    if (GameObject* content = panel_SignIn_Content.Get()) {
        const engine::Transform& row = content->transform();
        for (int i = 0; i < row.ChildCount(); ++i) {
            // Marks are cleared first, because the row keeps them from the last time it was drawn.
            if (GameObject* done = Under(&row.GetChild(i)->gameObject(), "done")) done->SetActive(false);
        }
        // The day reached; past the row's end the last day carries the mark.
        if (markDay && days > 0 && row.ChildCount() > 0) {
            // Days count from 1 and children from 0: in a row of five, day 3 marks child 2 and day
            // 8 marks child 4.
            const int index = std::min(days, row.ChildCount()) - 1;
            if (GameObject* done = Under(&row.GetChild(index)->gameObject(), "done")) done->SetActive(true);
        }
    }
    for (const char* name : {"btn_Receive", "btn_DoubleReceipt"}) {
        if (GameObject* object = Under(panel, name)) {
            if (auto* button = object->GetComponent<engine::ui::Button>()) button->SetInteractable(buttonsOn);
        }
    }
}

void SelectionPanel::ShowSignInPanel() {
    if (!panel_SignIn || !globalControl) return;
    panel_SignIn->SetActive(true);
    std::int32_t days = 0;
    const bool signedIn = globalControl->IsSignIn(days);
    // One answer drives both flags: before today's sign-in there is no mark and the buttons work,
    // afterwards it is the reverse.
    ShowSignInState(days, signedIn, !signedIn);
}

void SelectionPanel::SignIn(bool isDouble) {
    GlobalControl* control = globalControl;
    if (!control) return;
    // A doubled reward that arrives after today's was received (the receive
    // button pressed while the video ran) would record the day twice and pay
    // twice: today counts once.
    std::int32_t before = 0;
    if (control->IsSignIn(before)) {
        engine::Log::Warning(std::string("SelectionPanel: today's sign-in is already recorded; the ") +
                             (isDouble ? "doubled " : "") + "reward is not paid again");
        return;
    }
    // Recording comes before paying because the returned streak length selects the reward, and
    // from here on the check above stops a second call today.
    const int days = control->SignIn();
    if (GameObject* button = FindObject("tapBar_bottom/btn_signIn")) button->SetActive(false);
    ShowSignInState(days, true, false);
    const SignInReward reward = SignInRewardOf(days);
    control->UMEvent(UMManger::Sign, reward.value);
    // Day 4 pays 50 diamonds, or 100 when doubled. The top bar message follows the update so that
    // a listener reading the balance finds the new amount.
    control->UpdateNumberOfDiamonds(isDouble ? 2 * reward.diamonds : reward.diamonds);
    control->SendEvent(MethodName::UpdateTapBarTopUI);
    if (isDouble) control->UMEvent(UMManger::Sign, "sign_double");
}

// The message's arguments are not needed, since the streak and the reward come from
// GlobalControl's record.
void SelectionPanel::DoubleSignIn(const MessageArgs&) { SignIn(true); }

}  // namespace huegarden
