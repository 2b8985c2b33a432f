#pragma once
// The toolkit's place in the frame, one per runtime while any canvas,
// event system, layout component or debug pass lives in it. In the input
// phase it hands the frame's pointer events to the event system; in the
// layout phase it brings rectangles up to date, rebuilds pending layouts,
// rebuilds the canvases that changed and fills the frame's UI draw list
// (canvases in sorting order, the debug pass on top).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/UiDrawList.h"
#include "engine/runtime/Object.h"
#include "engine/ui/PointerInput.h"

namespace engine {
class Camera;
class Runtime;
}

namespace engine::ui {

class Canvas;
class EventSystem;
class LayoutGroup;
class RectTransform;

class UiSystem {
public:
    // The current runtime's, if any.
    static UiSystem* Current();
    // The current runtime's, made when needed. Every Acquire is paired with a Release.
    static UiSystem& Acquire();
    void Release();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Enabled draw roots over the screen, in drawing order (canvases drawn
    // by a camera are not among them).
    std::vector<Canvas*> DrawRoots() const;
    // Fills the list with the commands of the enabled canvases the camera
    // draws (camera mode, that camera, a layer in its culling mask), laid
    // out for its viewport now.
    void BuildCameraDrawList(const Camera& camera, UiDrawList& list);

    void AddEventSystem(EventSystem* system);
    void RemoveEventSystem(EventSystem* system);
    // The most recently enabled event system.
    EventSystem* CurrentEventSystem() const;

    void AddLayoutGroup(LayoutGroup* group);
    void RemoveLayoutGroup(LayoutGroup* group);
    void MarkLayoutRoot(RectTransform* root);
    bool IsRebuildingLayout() const { return m_rebuilding; }
    void RebuildNow(RectTransform& root);
    // Pending layouts and groups whose children changed.
    void UpdateLayout();
    // Root canvases' rectangles from the screen, then UpdateLayout.
    void UpdateGeometry();

    // Fills the list with every canvas's commands and the debug pass.
    void BuildDrawList(UiDrawList& list);

    // The pointer events the input phase of this frame handled.
    const std::vector<PointerEvent>& FrameEvents() const { return m_frameEvents; }

    int AddDebugPass(std::function<void()> pass);
    void RemoveDebugPass(int token);

private:
    explicit UiSystem(Runtime& runtime);
    ~UiSystem();
    friend struct std::default_delete<UiSystem>;
    void RunInput();
    void RunLayout();
    // The runtime was destroyed (its systems went with it).
    void RuntimeGone();
    struct RuntimeWatch;

    Runtime& m_runtime;
    bool m_runtimeAlive = true;
    std::weak_ptr<RuntimeWatch> m_watch;
    int m_refs = 0;
    int m_inputToken = 0;
    int m_layoutToken = 0;
    std::vector<Canvas*> m_canvases;
    std::vector<EventSystem*> m_eventSystems;
    std::vector<LayoutGroup*> m_groups;
    std::vector<Ref<RectTransform>> m_pendingLayouts;
    bool m_rebuilding = false;
    std::vector<PointerEvent> m_frameEvents;
    std::map<int, std::function<void()>> m_debugPasses;
    int m_nextPass = 1;
};

}  // namespace engine::ui
