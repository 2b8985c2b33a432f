#pragma once
// A holder kept across scene loads that offers one shared popup to any scene.

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace tesselka {

class Popup;

class MessagePanel : public engine::Component {
public:
    // Set in the template.
    engine::Ref<Popup> messagePanel;

    static MessagePanel* instance() { return s_instance.Get(); }

    void Awake() override;
    // Shows the text on the shared popup for `time` seconds.
    static void ShowMessage(const std::string& text, int time);

private:
    static inline engine::Ref<MessagePanel> s_instance;
};

}  // namespace tesselka
