/*
 * Opens the privacy page in a web view and takes it down again. ShowWeb builds a fresh view and
 * loads the address into it; Close only deactivates the object, and the resulting OnDisable
 * destroys the view.
 */
#include "src/huegarden/catalog/WebPanel.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "src/core/settings/AppConfig.h"

namespace huegarden {

void WebPanel::DestroyWebView() {
    if (engine::host::WebView* view = webView.Get()) engine::Destroy(view);
    webView.Reset();
}

void WebPanel::ShowWeb() {
    DestroyWebView();
    gameObject().SetActive(true);
    if (!webViewTransform) {
        engine::Log::Error("WebPanel: no rectangle for the web view");
        return;
    }
    auto* view = webViewTransform->gameObject().AddComponent<engine::host::WebView>();
    webView = view;
    const glm::vec2 size = webViewTransform->GetRect().Size();
    view->SetFrame({0, 0, size.x, size.y});
    view->Load(tesselka::AppConfig::PrivacyHost() + kPrivacyPath);
    view->Show(false, false, 0.4f);
    // The view's own close request goes through Close, so it ends in the same OnDisable clean-up
    // as a call from elsewhere.
    view->SetShouldCloseHandler([this] {
        Close();
        return true;
    });
}

void WebPanel::Close() { gameObject().SetActive(false); }

void WebPanel::OnEnable() { transform().SetAsLastSibling(); }

void WebPanel::OnDisable() { DestroyWebView(); }

}  // namespace huegarden
