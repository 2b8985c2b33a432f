#pragma once
// The privacy page over the HueGarden scene ("webPanel" under
// "GamePanelCanvas"): an in-app web view filling webViewTransform. Becoming
// active it moves itself above its siblings; becoming inactive it destroys
// its view, so a closed page leaves nothing behind.

#include "engine/host/WebView.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/RectTransform.h"

namespace huegarden {

class WebPanel : public engine::Component {
public:
    static constexpr const char* kPrivacyPath = "/PrivacyPolicy.html";

    // Replaces a view already shown by a new one on the privacy page.
    void ShowWeb();
    void Close();

    void OnEnable() override;
    void OnDisable() override;

    // The rectangle the view fills, set in the scene.
    engine::ui::RectTransform* webViewTransform = nullptr;
    engine::host::WebView* CurrentWebView() const { return webView.Get(); }

private:
    void DestroyWebView();

    engine::Ref<engine::host::WebView> webView;
};

}  // namespace huegarden
