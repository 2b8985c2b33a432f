#pragma once
// An in-app web view on its object. On the desktop it has no view of its
// own: showing it hands its page to the system browser (SystemBrowser, so
// only http, https and file addresses open), once per loaded address, and
// in the next frame it asks to close, as the player would with the back
// key, so the owner's close handling runs and nothing invisible stays on
// screen.

#include <functional>
#include <string>

#include "engine/runtime/Component.h"

namespace engine::host {

class WebView : public Component {
public:
    struct Frame {
        float x = 0, y = 0, width = 0, height = 0;
    };
    // Asked whether the view may close; the view hides when it answers true.
    using ShouldCloseHandler = std::function<bool()>;

    void SetFrame(Frame frame) { m_frame = frame; }
    const Frame& GetFrame() const { return m_frame; }

    void Load(std::string address);
    const std::string& Address() const { return m_address; }

    // fade, edge animation and duration shape the phone's transition; the
    // desktop has none.
    void Show(bool fade = false, bool edgeAnimation = false, float duration = 0.4f);
    void Hide() { m_showing = false; }
    bool IsShowing() const { return m_showing; }

    void SetShouldCloseHandler(ShouldCloseHandler handler) { m_shouldClose = std::move(handler); }
    // The back key: asks the handler (yes without one); true when the view closed.
    bool RequestClose();

    // How many times a page was handed to the browser.
    int OpenedCount() const { return m_opened; }

private:
    void OpenIfReady();
    Routine CloseNextFrame();

    Frame m_frame;
    std::string m_address;
    ShouldCloseHandler m_shouldClose;
    bool m_showing = false;
    bool m_openPending = false;
    int m_opened = 0;
};

}  // namespace engine::host
