/*
 * Opens a page once it is both loaded and shown, whichever comes first, then asks to close a frame
 * later.
 */
#include "engine/host/WebView.h"

#include "engine/host/SystemBrowser.h"
#include "engine/log/Log.h"

namespace engine::host {

void WebView::Load(std::string address) {
    m_address = std::move(address);
    m_openPending = true;
    OpenIfReady();
}

void WebView::Show(bool, bool, float) {
    m_showing = true;
    OpenIfReady();
}

void WebView::OpenIfReady() {
    if (!m_showing || !m_openPending) return;
    // Cleared before opening, so neither another Show nor a refused address repeats the attempt
    // until the next Load.
    m_openPending = false;
    if (SystemBrowser::Open(m_address)) ++m_opened;
    if (IsActiveAndEnabled()) StartRoutine(CloseNextFrame());
}

Routine WebView::CloseNextFrame() {
    co_await NextFrame{};
    RequestClose();
}

bool WebView::RequestClose() {
    bool close = true;
    if (m_shouldClose) {
        // A copy: the handler may destroy this view's object.
        ShouldCloseHandler handler = m_shouldClose;
        try {
            close = handler();
        } catch (const std::exception& error) {
            Log::Exception(std::string("WebView: the close handler failed: ") + error.what());
            // A handler that throws counts as a no, and the view stays showing.
            close = false;
        }
    }
    if (close) m_showing = false;
    return close;
}

}  // namespace engine::host
