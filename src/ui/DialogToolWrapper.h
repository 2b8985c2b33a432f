#pragma once
// The shared localized dialogs of the Tesselka screens: delete
// confirmation, no internet, rate prompt and social-login prompt, shown on
// the one action-sheet panel.

#include <functional>

namespace tesselka {

class DialogToolWrapper {
public:
    static inline std::function<void()> RateUsDialogCloseHandler;
    static inline std::function<void(bool)> DeleteDialogCloseHandler;
    // Stored by the social-login prompt; nothing calls it.
    static inline std::function<void()> OnFacebookLogin;

    // "delete_title" / "delete_body", buttons "cancel" and "delete": the
    // callback gets true for "delete", false for "cancel".
    static void ShowDeleteDialog(std::function<void(bool)> callback);
    // No title, "connectionerror", one button "ok" that only closes it.
    static void ShowNoInternetDialog();
    // Records the prompt; "yes" marks the application rated and opens the
    // store page; both buttons then run the close handler.
    static void ShowRateUsDialog(std::function<void()> closeHandler);
    static void ShowLoginToFbDialog(std::function<void()> onLogin);
    static void ShowActivityIndicator(bool show) { (void)show; }
};

}  // namespace tesselka
