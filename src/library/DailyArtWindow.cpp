/*
 * Plays the click, then closes the window through the manager, or directly when there is no
 * manager instance.
 */
#include "src/library/DailyArtWindow.h"

#include "src/library/LibraryServices.h"
#include "src/ui/WindowManager.h"

namespace tesselka {

void DailyArtWindow::CloseWindow() {
    LibraryServices::Current().PlayClick();
    if (WindowManager* windows = WindowManager::Instance()) {
        windows->CloseMe(this);
    } else {
        Close();
    }
}

}  // namespace tesselka
