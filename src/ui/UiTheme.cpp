/*
 * Holds the one current theme and the values of the default look. Current and SetCurrent share a
 * single object, so a reference from Current shows the new values after a replacement.
 */
#include "src/ui/UiTheme.h"

namespace tesselka {
namespace {

UiTheme& CurrentTheme() {
    // Built on first use, so a caller during static initialisation also finds it ready.
    static UiTheme theme = UiTheme::Tesselka();
    return theme;
}

}  // namespace

UiTheme UiTheme::Tesselka() {
    UiTheme theme;
    theme.background = Rgb(0xF2F3F7);
    theme.surface = Rgb(0xFFFFFF);
    // Bytes 0x34, 0x78, 0xF6 are 52, 120, 246, which gives about 0.204, 0.471, 0.965.
    theme.primary = Rgb(0x3478F6);
    theme.onPrimary = Rgb(0xFFFFFF);
    theme.secondary = Rgb(0xDDE1EA);
    theme.text = Rgb(0x1F2430);
    theme.textSecondary = Rgb(0x6B7280);
    theme.danger = Rgb(0xD93A3A);
    theme.success = Rgb(0x22A55B);
    theme.shade = Rgb(0x000000, 0.45f);
    theme.tileRadius = 20;
    theme.dialogRadius = 32;
    theme.titleSize = 56;
    theme.bodySize = 40;
    theme.captionSize = 30;
    theme.buttonSize = 44;
    theme.spacing = 8;
    return theme;
}

const UiTheme& UiTheme::Current() { return CurrentTheme(); }

void UiTheme::SetCurrent(const UiTheme& theme) { CurrentTheme() = theme; }

}  // namespace tesselka
