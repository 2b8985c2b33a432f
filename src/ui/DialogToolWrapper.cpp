/*
 * Fills the one shared action-sheet panel with localized texts and turns its answers into calls. A
 * Show method fetches the panel first; without one an error is logged and nothing is shown. The
 * delete and rate dialogs keep the caller's handler in a static member and read it only when the
 * answer arrives, so a newer call replaces the handler of an earlier one.
 */
#include "src/ui/DialogToolWrapper.h"

#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "src/core/base/SystemExtends.h"
#include "src/core/device/RateUsTool.h"
#include "src/core/services/LocalizationManager.h"
#include "src/core/settings/AppData.h"
#include "src/ui/ActionSheetUI.h"
#include "src/ui/ActionSheetWrapper.h"

namespace tesselka {
namespace {

std::string Text(const char* key) { return LocalizationManager::Instance().GetString(key); }

ActionSheetUI* Panel() {
    ActionSheetUI* panel = ActionSheetWrapper::actionSheet.Get();
    if (!panel) engine::Log::Error("DialogToolWrapper: no dialog panel has been created");
    return panel;
}

}  // namespace

// The callback is stored before the panel is looked up, so with no panel it stays stored but is
// not called by this method.
void DialogToolWrapper::ShowDeleteDialog(std::function<void(bool)> callback) {
    DeleteDialogCloseHandler = std::move(callback);
    ActionSheetUI* panel = Panel();
    if (!panel) return;
    panel->Show2ButtonsDialog(Text("delete_title"), Text("delete_body"), Text("cancel"), Text("delete"),
                              [](int answer) {
                                  // A handler that shows this dialog again replaces itself while it
                                  // runs; the copy lives until it returns.
                                  const auto handler = DeleteDialogCloseHandler;
                                  // Answers count the buttons from 0 in the order passed above:
                                  // "cancel" gives 0 and so false, "delete" gives 1 and so true.
                                  SystemExtends::SafeInvoke(handler, answer == 1);
                              });
}

void DialogToolWrapper::ShowNoInternetDialog() {
    ActionSheetUI* panel = Panel();
    if (!panel) return;
    panel->ShowOneButtonDialog(Text(""), Text("connectionerror"), Text("ok"));
}

void DialogToolWrapper::ShowRateUsDialog(std::function<void()> closeHandler) {
    RateUsDialogCloseHandler = std::move(closeHandler);
    ActionSheetUI* panel = Panel();
    if (!panel) return;
    // Counted only after the panel check, so a prompt that could not be put up is not recorded as
    // a view.
    AppData::AddNewRateUsView();
    panel->Show2ButtonsDialog(Text("Velmora"), Text("applike") + "\r\n" + Text("rateus"), Text("no"), Text("yes"),
                              [](int answer) {
                                  // Only "yes", the second button, marks and opens anything; the
                                  // close handler below runs for either answer.
                                  if (answer == 1) {
                                      AppData::SetAppRated(true);
                                      RateUsTool::OpenRateUs();
                                  }
                                  const auto handler = RateUsDialogCloseHandler;  // as for the delete dialog
                                  SystemExtends::SafeInvoke(handler);
                              });
}

void DialogToolWrapper::ShowLoginToFbDialog(std::function<void()> onLogin) {
    OnFacebookLogin = std::move(onLogin);
    ActionSheetUI* panel = Panel();
    if (!panel) return;
    panel->Show2ButtonsDialog(Text(""), Text("login_to_fb_text"), Text("cancel"), Text("ok"), {});
}

}  // namespace tesselka
