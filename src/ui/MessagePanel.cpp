/*
 * Registers the component as the shared instance and forwards static message calls to its popup.
 */
#include "src/ui/MessagePanel.h"

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "src/ui/Popup.h"

namespace tesselka {

void MessagePanel::Awake() {
    // The last panel to wake becomes the instance.
    s_instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void MessagePanel::ShowMessage(const std::string& text, int time) {
    MessagePanel* panel = s_instance.Get();
    // A missing panel and a panel without a popup end in the same logged error.
    Popup* popup = panel ? panel->messagePanel.Get() : nullptr;
    if (!popup) {
        engine::Log::Error("MessagePanel: no shared popup to show \"" + text + "\"");
        return;
    }
    popup->Show(text, time);
}

}  // namespace tesselka
