/*
 * Drives the UI through each frame by two functions registered with the runtime. The input phase
 * stores the pointer events and passes them on; the layout phase refreshes rectangles, settles
 * queued layouts and copies each canvas's cached commands, rebuilt if stale, into the draw list.
 * Cameras get their canvases through a separate callback that shares the same layout step.
 * Canvases, groups and event systems are held as bare pointers, so each must be removed before it
 * is destroyed. The object deletes itself on the last Release, though the runtime may go first.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBuilder.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {
namespace {

std::vector<UiSystem*>& Systems() {
    static std::vector<UiSystem*> systems;
    return systems;
}

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

void CopyCommand(UiDrawCommand& to, const UiDrawCommand& from) {
    to.texture = from.texture;
    to.material = from.material;
    to.clip = from.clip;
    to.clipRect = from.clipRect;
    to.maskTexture = from.maskTexture;
    to.maskRect = from.maskRect;
    // assign keeps the vectors' capacity, so a draw list refilled each frame seldom allocates
    // anew.
    to.vertices.assign(from.vertices.begin(), from.vertices.end());
    to.indices.assign(from.indices.begin(), from.indices.end());
}

// The frame's draw list outlives the system that fills it and holds bare
// pointers to its canvases' textures and materials. Once no layout phase
// refills it, the next frame would draw what was freed since: a system
// that stops filling it leaves it empty (another live one refills it in
// its own layout phase before anything is drawn).
void ForgetDrawnCommands() { CurrentUiDrawList().Clear(); }

}  // namespace

// Held only by the layout system's function: when the runtime drops its
// systems (it is being destroyed), this goes too and tells the UI.
struct UiSystem::RuntimeWatch {
    UiSystem* system;
    explicit RuntimeWatch(UiSystem* s) : system(s) {}
    ~RuntimeWatch() {
        if (system) system->RuntimeGone();
    }
};

UiSystem::UiSystem(Runtime& runtime) : m_runtime(runtime) {
    auto watch = std::make_shared<RuntimeWatch>(this);
    // Held weakly: a shared pointer here would keep the watch alive past the runtime's functions,
    // and RuntimeGone would not be called.
    m_watch = watch;
    m_inputToken = runtime.AddSystem(FramePhase::Input, [this] { RunInput(); });
    m_layoutToken = runtime.AddSystem(FramePhase::Layout, [this, watch] { RunLayout(); });
    SetCameraUiSource([this](const Camera& camera, UiDrawList& list) { BuildCameraDrawList(camera, list); });
}

UiSystem::~UiSystem() {
    SetCameraUiSource(nullptr);
    ForgetDrawnCommands();
    // Disarms the watch before the layout function is removed below. Destroying that function
    // destroys the watch, which would otherwise call RuntimeGone on a system halfway through its
    // destructor.
    if (auto watch = m_watch.lock()) watch->system = nullptr;
    if (m_runtimeAlive) {
        m_runtime.RemoveSystem(m_inputToken);
        m_runtime.RemoveSystem(m_layoutToken);
    }
}

void UiSystem::RuntimeGone() {
    // Keeps the destructor from touching the runtime later. The system itself lives on until its
    // holders release it.
    m_runtimeAlive = false;
    SetCameraUiSource(nullptr);
    ForgetDrawnCommands();
    auto& systems = Systems();
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

UiSystem* UiSystem::Current() {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return nullptr;
    for (UiSystem* system : Systems()) {
        if (system->m_runtimeAlive && &system->m_runtime == runtime) return system;
    }
    return nullptr;
}

UiSystem& UiSystem::Acquire() {
    UiSystem* system = Current();
    if (!system) {
        system = new UiSystem(Runtime::Current());
        Systems().push_back(system);
    }
    ++system->m_refs;
    return *system;
}

void UiSystem::Release() {
    // The last call deletes the object, so the caller must not touch it afterwards. If the runtime
    // went first, the erase finds nothing to take out.
    if (--m_refs > 0) return;
    auto& systems = Systems();
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
    delete this;
}

void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end()) m_canvases.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(m_canvases, canvas); }

std::vector<Canvas*> UiSystem::DrawRoots() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : m_canvases) {
        if (canvas->IsActiveAndEnabled() && canvas->IsDrawRoot() && !canvas->RootCanvas()->IsCameraCanvas())
            roots.push_back(canvas);
    }
    // Lower orders come first and so lie underneath; ties go to the older canvas. Orders 1, 0, 1
    // with creation numbers 5, 9, 2 draw as 9, 2, 5.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->CreationOrder() < b->CreationOrder();
    });
    return roots;
}

void UiSystem::AddEventSystem(EventSystem* system) {
    // Adding again moves it to the end, where the backward search in CurrentEventSystem starts:
    // with A, B listed, adding A gives B, A, and A is current if enabled.
    std::erase(m_eventSystems, system);
    m_eventSystems.push_back(system);
}

void UiSystem::RemoveEventSystem(EventSystem* system) { std::erase(m_eventSystems, system); }

EventSystem* UiSystem::CurrentEventSystem() const {
    for (auto it = m_eventSystems.rbegin(); it != m_eventSystems.rend(); ++it) {
        if ((*it)->IsActiveAndEnabled()) return *it;
    }
    return nullptr;
}

void UiSystem::AddLayoutGroup(LayoutGroup* group) {
    if (std::find(m_groups.begin(), m_groups.end(), group) == m_groups.end()) m_groups.push_back(group);
}

void UiSystem::RemoveLayoutGroup(LayoutGroup* group) { std::erase(m_groups, group); }

void UiSystem::MarkLayoutRoot(RectTransform* root) {
    for (const auto& pending : m_pendingLayouts) {
        if (pending.Get() == root) return;
    }
    m_pendingLayouts.emplace_back(root);
}

void UiSystem::RebuildNow(RectTransform& root) {
    // Restores the previous value rather than false, so a nested call does not lift the outer
    // rebuild's guard. A std::exception is logged and goes no further, so the roots that follow
    // still get their turn.
    const bool was = m_rebuilding;
    m_rebuilding = true;
    try {
        LayoutRebuilder::Rebuild(root);
    } catch (const std::exception& e) {
        Log::Exception(std::string("Layout rebuild failed: ") + e.what());
    }
    m_rebuilding = was;
}

void UiSystem::UpdateLayout() {
    // A call from inside a rebuild does nothing; queued roots stay for a later round or call.
    if (m_rebuilding) return;
    const std::vector<LayoutGroup*> groups = m_groups;
    for (LayoutGroup* group : groups) {
        if (group->IsAlive() && group->IsActiveAndEnabled() && group->ChildrenChanged()) group->SetDirty();
    }
    // A rebuild may queue more (a fitter that changes a size outside the
    // root); a few rounds settle it.
    for (int round = 0; round < 4 && !m_pendingLayouts.empty(); ++round) {
        std::vector<RectTransform*> roots;
        for (const auto& pending : m_pendingLayouts) {
            if (RectTransform* rect = pending.Get(); rect && rect->gameObject().ActiveInHierarchy()) roots.push_back(rect);
        }
        // Emptied before rebuilding, so roots marked meanwhile land in the next round. What is
        // still queued after the fourth waits for the next call; roots destroyed or inactive by
        // now are dropped.
        m_pendingLayouts.clear();
        // Ancestors go before descendants, so a child's rebuild starts from what its parent's has
        // settled: depths 2, 0, 1 run as 0, 1, 2.
        std::stable_sort(roots.begin(), roots.end(),
                         [](RectTransform* a, RectTransform* b) { return Depth(a->transform()) < Depth(b->transform()); });
        for (RectTransform* root : roots) {
            // An earlier rebuild in this round may have destroyed it.
            if (root->IsAlive()) RebuildNow(*root);
        }
    }
}

void UiSystem::UpdateGeometry() {
    const std::vector<Canvas*> canvases = m_canvases;
    for (Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        if (RectTransform* rect = canvas->GetRectTransform()) rect->Refresh();
    }
    UpdateLayout();
}

void UiSystem::BuildDrawList(UiDrawList& list) {
    CompactUiParts();
    UpdateGeometry();
    std::size_t used = 0;
    // Overwrites commands left from the last fill before adding new ones; the resize at the end
    // cuts the rest. With 5 old commands and 3 appended, 3 are reused and 2 go.
    auto append = [&](const UiDrawCommand& command) {
        if (used < list.commands.size()) {
            CopyCommand(list.commands[used], command);
        } else {
            list.commands.push_back(command);
        }
        ++used;
    };
    for (Canvas* canvas : DrawRoots()) {
        if (!CanvasBuilder::IsUpToDate(*canvas)) CanvasBuilder::Build(*canvas);
        for (const UiDrawCommand& command : canvas->Cache().commands) append(command);
    }
    if (!m_debugPasses.empty()) {
        DebugGui::BeginFrame(m_frameEvents);
        // Copied so that a pass may add or remove passes while they run; such a change counts from
        // the next frame.
        const auto passes = m_debugPasses;
        for (const auto& [token, pass] : passes) {
            try {
                pass();
            } catch (const std::exception& e) {
                Log::Exception(std::string("Debug pass failed: ") + e.what());
            }
        }
        for (const UiDrawCommand& command : DebugGui::EndFrame()) append(command);
    }
    list.commands.resize(used);
}

void UiSystem::BuildCameraDrawList(const Camera& camera, UiDrawList& list) {
    // Cleared before the early return, so a camera with no canvases gets an empty list.
    list.Clear();
    std::vector<Canvas*> drawn;
    for (Canvas* canvas : m_canvases) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsDrawRoot()) continue;
        Canvas* root = canvas->RootCanvas();
        if (!root->IsCameraCanvas() || root->WorldCamera() != &camera) continue;
        if (!LayerMask::Contains(camera.cullingMask(), root->gameObject().Layer())) continue;
        // Laid out for the camera's viewport as it is now.
        if (canvas == root) {
            if (RectTransform* rect = canvas->GetRectTransform()) rect->Refresh();
        }
        drawn.push_back(canvas);
    }
    if (drawn.empty()) return;
    UpdateLayout();
    std::stable_sort(drawn.begin(), drawn.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->CreationOrder() < b->CreationOrder();
    });
    for (Canvas* canvas : drawn) {
        if (!CanvasBuilder::IsUpToDate(*canvas)) CanvasBuilder::Build(*canvas);
        for (const UiDrawCommand& command : canvas->Cache().commands) list.commands.push_back(command);
    }
}

int UiSystem::AddDebugPass(std::function<void()> pass) {
    // Tokens count upward and the map is ordered by them, so passes run in the order they were
    // added.
    const int token = m_nextPass++;
    m_debugPasses.emplace(token, std::move(pass));
    return token;
}

void UiSystem::RemoveDebugPass(int token) { m_debugPasses.erase(token); }

void UiSystem::RunInput() {
    // Kept even when no event system is enabled, as the debug passes are given the same events in
    // the layout phase.
    m_frameEvents = PointerInput::TakeEvents();
    if (EventSystem* events = CurrentEventSystem()) events->Process(m_frameEvents);
}

void UiSystem::RunLayout() { BuildDrawList(CurrentUiDrawList()); }

}  // namespace engine::ui
