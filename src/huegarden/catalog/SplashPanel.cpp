/*
 * Adds up frame time from creation and, once it passes one second, pushes the catalog panel, with
 * isPush keeping that to a single time.
 */
#include "src/huegarden/catalog/SplashPanel.h"

#include "engine/runtime/Time.h"
#include "src/huegarden/catalog/UIManager.h"

namespace huegarden {

void SplashPanel::OnCreated() {
    BasePanel::OnCreated();
    timer = 0;
}

void SplashPanel::OnFrame() {
    BasePanel::OnFrame();
    if (isPush) return;
    timer += engine::Time::deltaTime();
    if (timer > 1.0f) {
        isPush = true;
        if (uIManager) uIManager->PushPanel(PanelType::SelectionPanel);
    }
}

}  // namespace huegarden
