#pragma once
// The rate panel: shown with a close callback; its yes button opens the
// store page. Its buttons are bound by the scene.

#include <functional>

#include "engine/runtime/Component.h"

namespace tesselka {

enum class RateUsReason { SaveInGallery = 0, ReturnToMenu = 1 };

class RateUsWindow : public engine::Component {
public:
    // Whether the panel should be offered for a reason: never.
    static bool NeedShow(RateUsReason reason) { return false; }

    // Keeps the handler, shows the panel and records a rate-prompt view.
    void Init(std::function<void()> closeHandler);
    // Opens the store page and records that the application was rated; the
    // panel stays open.
    void YesButtonClick();
    // Hides the panel, then runs the handler once (when one is set).
    void Close();

private:
    std::function<void()> m_closeHandler;
};

}  // namespace tesselka
