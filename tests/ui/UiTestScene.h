#pragma once
// A screen-space canvas of 974 x 1998 canvas units (scale 1). With those
// sizes the closed positions lie 1024 and 2048 units away, distances whose
// 0.1 s slides step by exact floats, so frame-by-frame positions can be
// compared exactly.

#include <optional>
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/BaseWindow.h"
#include "tests/support/TestRuntime.h"

namespace tesselka::testing {

constexpr int kCanvasWidth = 974;
constexpr int kCanvasHeight = 1998;

// A window that counts its active-screen calls.
class TestWindow : public BaseWindow {
public:
    std::optional<std::string> WindowName() const override { return name; }
    void SendActiveScreenEvent() override { ++activeScreenCalls; }

    std::string name = "testWindow";
    int activeScreenCalls = 0;
};

// Counts how often each of the four events was raised.
struct EventCounter {
    int startOpen = 0, open = 0, startClose = 0, close = 0;
    void Watch(BaseWindow& window) {
        window.OnStartOpen.AddListener([this] { ++startOpen; });
        window.OnOpen.AddListener([this] { ++open; });
        window.OnStartClose.AddListener([this] { ++startClose; });
        window.OnClose.AddListener([this] { ++close; });
    }
};

class UiSceneTest : public testsupport::RuntimeTest {
protected:
    UiSceneTest() {
        engine::Screen::SetSize(kCanvasWidth, kCanvasHeight);
        m_canvasObject = engine::ui::CreateUiObject("Canvas");
        m_canvas = m_canvasObject->AddComponent<engine::ui::Canvas>();
    }

    // A full-screen child of the canvas (or of parent).
    static engine::GameObject* StretchedChild(const std::string& name, engine::GameObject* parent, bool active = true) {
        engine::GameObject* object = engine::ui::CreateUiObject(name, parent, active);
        auto* rect = engine::ui::RectTransform::Of(*object);
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        return object;
    }

    template <class W = TestWindow>
    W* MakeWindow(WindowOpenStyle style, bool active = false, const std::string& name = "window") {
        engine::GameObject* object = StretchedChild(name, m_canvasObject, active);
        return object->AddComponentWith<W>([style](W& w) { w.m_openStyle = style; });
    }

    static glm::vec2 PositionOf(BaseWindow* window) { return window->rectTransform()->AnchoredPosition(); }

    engine::GameObject* m_canvasObject = nullptr;
    engine::ui::Canvas* m_canvas = nullptr;
};

}  // namespace tesselka::testing
