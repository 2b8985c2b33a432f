/*
 * Runs a scene frame by frame: Step advances time, then calls systems, hooks, routines, delayed
 * invokes and timed destructions in a fixed order. Destruction has two stages: the hooks run and
 * things are marked dead at once, while CollectGarbage frees the memory at the end of the frame,
 * so pointers taken during a frame can still be asked IsAlive. Hooks may create or destroy things
 * while a list is being walked, which is why many loops go by index or over a copy.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "engine/storage/Settings.h"

namespace engine {
namespace {

Runtime* g_current = nullptr;

// No exception crosses a frame: a hook that throws is logged and the frame
// goes on with the next one.
template <class F>
void Guarded(const Component* component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(std::string(hook) + " of " + (component ? component->TypeName() : std::string("?")) + ": " + e.what());
    } catch (...) {
        Log::Exception(std::string(hook) + " of " + (component ? component->TypeName() : std::string("?")) +
                       ": unknown exception");
    }
}

}  // namespace

// Remembers the runtime that was current, so that runtimes nest like a stack and the destructor
// can hand the place back.
Runtime::Runtime() : m_scenes(*this), m_previous(g_current) {
    g_current = this;
    detail::SetCurrentTimeState(&m_time);
}

Runtime::~Runtime() {
    m_shuttingDown = true;
    // Destroy every object (their hooks run), then release all memory.
    std::vector<GameObject*> roots;
    // Roots are gathered first because Destroy runs hooks, which may create objects and so
    // reallocate m_objects.
    for (const auto& object : m_objects) {
        if (object->IsAlive() && !object->transform().Parent()) roots.push_back(object.get());
    }
    for (GameObject* root : roots) {
        if (root->IsAlive()) Destroy(root);
    }
    for (auto& state : m_routines) detail::FinishRoutine(*state);
    m_routines.clear();
    m_components.clear();
    m_updaters.clear();
    m_lateUpdaters.clear();
    m_pendingStarts.clear();
    m_objects.clear();
    if (g_current == this) {
        // The runtime this one stood in for is current again.
        g_current = m_previous;
        detail::SetCurrentTimeState(m_previous ? &m_previous->m_time : nullptr);
    }
}

Runtime& Runtime::Current() {
    if (!g_current) {
        // Code that runs with no runtime gets one that lives for the
        // process, so it never dereferences nothing; a runtime made later
        // stands in front of it.
        static Runtime* fallback = new Runtime();
        (void)fallback;
    }
    return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

GameObject* Runtime::CreateObject(std::string name, GameObject* parent, bool active) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    raw->m_scene = m_scenes.ActiveSceneId();
    raw->m_activeSelf = active;
    m_objects.push_back(std::move(object));
    if (parent && parent->IsAlive()) {
        raw->m_transform.m_parent = &parent->m_transform;
        parent->m_transform.m_children.push_back(&raw->m_transform);
    }
    raw->m_activeInHierarchy = active && (!parent || parent->ActiveInHierarchy());
    return raw;
}

// Routines and invokes are stopped first, then OnDisable and OnDestroy run while the component
// still counts as alive, so that Refs to it work inside its own hooks. Only then is it marked
// dead.
void Runtime::DestroyComponentNow(Component& component) {
    if (!component.IsAlive()) return;
    StopRoutines(component);
    CancelInvokes(component, {});
    if (component.m_on) {
        component.m_on = false;
        Guarded(&component, "OnDisable", [&] { component.OnDisable(); });
    }
    if (component.m_awoken) Guarded(&component, "OnDestroy", [&] { component.OnDestroy(); });
    StopRoutines(component);  // a hook may have started one
    component.MarkDead();
    m_garbage = true;
}

void Runtime::DestroyTree(GameObject& object) {
    if (!object.IsAlive()) return;
    // A copy, since hooks may move or detach children while the subtree is torn down.
    const std::vector<Transform*> children = object.m_transform.Children();
    for (Transform* child : children) DestroyTree(child->gameObject());
    for (std::size_t i = 0; i < object.m_components.size(); ++i) DestroyComponentNow(*object.m_components[i]);
    object.MarkDead();
    m_garbage = true;
}

void Runtime::Destroy(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // The surviving parent must drop its pointer to this transform, whose memory CollectGarbage
    // will free.
    object->m_transform.DetachFromParent();
    DestroyTree(*object);
}

void Runtime::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    DestroyComponentNow(*component);
}

void Runtime::Destroy(GameObject* object, float seconds) {
    if (!object || !object->IsAlive()) return;
    if (seconds <= 0) {
        Destroy(object);
        return;
    }
    // Due in scaled time: 2 seconds asked for at time 10 gives 12. The Ref lets the entry lapse if
    // the object is destroyed sooner.
    m_timedDestroys.emplace_back(Ref<GameObject>(object), m_time.time + seconds);
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    Transform* root = object->m_transform.Root();
    if (root != &object->m_transform) {
        Log::Warning("DontDestroyOnLoad: '" + object->Name() + "' is not a root; its root is kept instead");
    }
    // DestroySceneObjects checks the scene of roots only, so the mark must sit on the root. It
    // keeps the whole tree, not just this object's branch.
    root->gameObject().m_scene = GameObject::kKeptScene;
}

void Runtime::DestroySceneObjects() {
    std::vector<GameObject*> roots;
    for (const auto& object : m_objects) {
        if (object->IsAlive() && !object->m_transform.Parent() && object->m_scene != GameObject::kKeptScene) {
            roots.push_back(object.get());
        }
    }
    for (GameObject* root : roots) Destroy(root);
}

GameObject* Runtime::FindObject(std::string_view name) const {
    // New objects are appended and removal keeps the order, so of several matches the oldest is
    // found.
    for (const auto& object : m_objects) {
        if (object->IsAlive() && object->ActiveInHierarchy() && object->Name() == name) return object.get();
    }
    return nullptr;
}

GameObject* Runtime::FindObjectIncludingInactive(std::string_view name) const {
    for (const auto& object : m_objects) {
        if (object->IsAlive() && object->Name() == name) return object.get();
    }
    return nullptr;
}

std::size_t Runtime::ObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_objects.begin(), m_objects.end(), [](const auto& o) { return o->IsAlive(); }));
}

// --- component lifecycle ---------------------------------------------------

void Runtime::RegisterComponent(Component* component) {
    m_components.push_back(component);
    m_updaters.push_back(component);
    m_lateUpdaters.push_back(component);
}

// Takes a component as far as its state allows: Awake once, then OnEnable if it is enabled and not
// yet on, then a place in the queue for Start. Each flag is set before its hook, so that a hook
// leading back here doesn't repeat it.
void Runtime::OnComponentActivated(Component& c) {
    if (!c.m_awoken) {
        c.m_awoken = true;
        Guarded(&c, "Awake", [&] { c.Awake(); });
        // Awake may have destroyed the component or deactivated its object; OnEnable must not
        // follow then.
        if (!c.IsAlive() || !c.m_gameObject->ActiveInHierarchy()) return;
    }
    if (c.m_enabled && !c.m_on) {
        c.m_on = true;
        Guarded(&c, "OnEnable", [&] { c.OnEnable(); });
        if (c.IsAlive() && !c.m_started && !c.m_startQueued) {
            c.m_startQueued = true;
            m_pendingStarts.push_back(&c);
        }
    }
}

void Runtime::OnComponentDeactivated(Component& c) {
    if (!c.m_on) return;
    c.m_on = false;
    Guarded(&c, "OnDisable", [&] { c.OnDisable(); });
}

// Ends the routines of enabled and disabled components alike, while OnComponentDeactivated by
// itself stops none. Delayed invokes are not cancelled here and can still fall due.
void Runtime::OnObjectDeactivated(GameObject& object) {
    for (const auto& c : object.m_components) {
        if (c->IsAlive()) StopRoutines(*c);
    }
}

// --- frame -------------------------------------------------------------------

void Runtime::StepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) Step(dt);
}

// One frame. Game code relies on this order: Start comes before the first Update, ordinary waits
// end between Update and LateUpdate, end-of-frame waits end after Render, and memory is freed
// after the hooks, routines and systems have run.
void Runtime::Step(float dt) {
    if (dt < 0) dt = 0;
    ++m_time.frameCount;
    m_time.unscaledDeltaTime = dt;
    // With dt 0.02 and timeScale 0.5, scaled time moves by 0.01 and unscaled time by 0.02.
    m_time.deltaTime = dt * m_time.timeScale;
    m_time.time += m_time.deltaTime;
    m_time.unscaledTime += dt;
    // Keeps a manual clock in step with unscaled time, so that real-time waits depend on the
    // frames stepped.
    if (m_time.clock.IsManual()) m_time.clock.Advance(dt);

    RunSystems(FramePhase::Input);
    RunStarts();
    RunUpdates(false);
    RunRoutines(false);
    RunInvokes();
    RunUpdates(true);
    RunSystems(FramePhase::Layout);
    RunSystems(FramePhase::Render);
    RunRoutines(true);
    RunSystems(FramePhase::AfterRender);
    RunTimedDestroys();
    m_scenes.EndOfFrame();
    CollectGarbage();
    storage::Settings::FlushIfDirty();
}

void Runtime::RunSystems(FramePhase phase) {
    for (std::size_t i = 0; i < m_systems.size(); ++i) {
        if (m_systems[i].phase != phase) continue;
        auto run = m_systems[i].run;  // a system may remove itself
        try {
            run();
        } catch (const std::exception& e) {
            Log::Exception(std::string("Engine system failed: ") + e.what());
        }
    }
}

void Runtime::RunStarts() {
    // Components made by a Start hook start in the same frame.
    for (int pass = 0; pass < 16 && !m_pendingStarts.empty(); ++pass) {
        std::vector<Component*> starting;
        // Emptying the queue lets components queued by these Start hooks land in the next pass.
        // After 16 passes the rest wait for the next frame, so an endless chain of Starts can't
        // hang this one.
        starting.swap(m_pendingStarts);
        for (Component* c : starting) {
            if (!c->IsAlive()) continue;
            c->m_startQueued = false;
            if (c->m_started || !c->m_on) continue;  // disabled before its first frame: starts when enabled again
            c->m_started = true;
            Guarded(c, "Start", [&] { c->Start(); });
        }
    }
}

void Runtime::RunUpdates(bool late) {
    std::vector<Component*>& list = late ? m_lateUpdaters : m_updaters;
    // Those found to have no hook of their own leave the list as it is
    // walked; components made by a hook join at its end and wait a frame.
    const std::size_t count = list.size();
    // The write position of a compaction in place. With five entries of which the second and
    // fourth drop out, the others move to places 0 to 2 and the erase removes 3 and 4; entries
    // appended meanwhile slide down behind them.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // m_started holds back a component first enabled after this frame's RunStarts: its Start
        // has to come before any Update.
        if (c->m_on && c->m_started && c->IsAlive()) {
            if (late) {
                Guarded(c, "LateUpdate", [&] { c->LateUpdate(); });
            } else {
                Guarded(c, "Update", [&] { c->Update(); });
            }
        }
        if (!(late ? c->m_noLateUpdate : c->m_noUpdate)) list[kept++] = c;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(count));
}

bool Runtime::WaitIsOver(const detail::RoutineState& s, bool endOfFrame) const {
    using detail::WaitKind;
    // No later frame is needed: a wait set during Update's routine pass ends in the same frame.
    // One set again inside the end-of-frame pass holds until the next, because RunRoutines visits
    // each entry once per pass.
    if (endOfFrame) return s.wait == WaitKind::EndOfFrame;
    // A wait set in frame 10 ends in frame 11 at the earliest, even WaitForSeconds(0).
    const bool laterFrame = s.frameSet < m_time.frameCount;
    switch (s.wait) {
        case WaitKind::NextFrame: return laterFrame;
        case WaitKind::Seconds: return laterFrame && m_time.time >= s.until;
        case WaitKind::RealSeconds: return laterFrame && m_time.clock.RealtimeSinceStartup() >= s.until;
        case WaitKind::Until: {
            if (!laterFrame) return false;
            try {
                return !s.predicate || s.predicate();
            } catch (const std::exception& e) {
                Log::Exception(std::string("Routine wait condition failed: ") + e.what());
                // A condition that throws ends the wait; otherwise it could throw and be logged
                // again in every frame.
                return true;
            }
        }
        case WaitKind::Operation: return laterFrame && (!s.operation || s.operation->IsDone());
        // Without a later-frame check, the waiter goes on in the same pass if the other routine
        // stands before it in m_routines. A nested routine is appended after its parent, so when
        // it ends in the pass of frame 20, the parent resumes in frame 21.
        case WaitKind::Routine: return !s.other || s.other->done;
        case WaitKind::EndOfFrame:
        case WaitKind::None: return false;
    }
    return false;
}

void Runtime::Resume(detail::RoutineState& state) {
    // The old wait is cleared before resuming, because the routine writes its next one during
    // resume(); clearing afterwards would erase that.
    state.wait = detail::WaitKind::None;
    state.predicate = nullptr;
    state.operation.reset();
    state.other.reset();
    state.running = true;
    state.handle.resume();
    state.running = false;
    // The promise suspends at its end too, which keeps the frame in place so that done() can be
    // asked before FinishRoutine destroys it.
    if (state.stopped || !state.handle || state.handle.done()) detail::FinishRoutine(state);
}

void Runtime::RunRoutines(bool endOfFrame) {
    const std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineState* state = m_routines[i].get();
        if (state->done) continue;
        if (state->stopped || !state->hostLife->alive) {
            detail::FinishRoutine(*state);
            continue;
        }
        if (!WaitIsOver(*state, endOfFrame)) continue;
        // Keep the state alive while it runs: the vector may grow.
        std::shared_ptr<detail::RoutineState> keep = m_routines[i];
        Resume(*keep);
    }
}

// Registers the routine and runs it up to its first wait. A refused routine still belongs to the
// parameter, whose destructor destroys the frame unrun.
RoutineHandle Runtime::StartRoutine(Component& host, Routine routine) {
    if (!routine) return {};
    if (!host.IsAlive() || !host.gameObject().ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the object '" + (host.IsAlive() ? host.gameObject().Name() : std::string("?")) +
                   "' is inactive or destroyed");
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    Routine::Handle handle = routine.Release();
    handle.promise().state = state.get();
    state->handle = handle;
    state->host = &host;
    // The token outlives the host, so RunRoutines can test the host's life without touching its
    // memory.
    state->hostLife = host.Life();
    m_routines.push_back(state);
    auto& hosted = host.m_routines;
    // Ended routines are cleared here when the list reaches a mark, which then moves to twice what
    // is left, but at least 8: 20 unfinished ones put it at 40, 3 put it at 8.
    if (hosted.size() >= host.m_routinesPruneAt) {
        std::erase_if(hosted, [](const auto& s) { return s->done; });
        host.m_routinesPruneAt = std::max<std::size_t>(8, hosted.size() * 2);
    }
    // Listed before it runs, so that StopRoutines finds it if its first segment destroys the host.
    hosted.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void Runtime::StopRoutines(Component& host) {
    // By index and with a copy: destroying a routine's frame runs the
    // destructors of its locals, which may start another routine on the
    // same host; that one is stopped too.
    auto& hosted = host.m_routines;
    for (std::size_t i = 0; i < hosted.size(); ++i) {
        const std::shared_ptr<detail::RoutineState> state = hosted[i];
        if (state->done) continue;
        state->stopped = true;
        if (!state->running) detail::FinishRoutine(*state);
    }
    // A routine stopping its own host from inside stays listed until it
    // suspends; the frame loop finishes it then.
    std::erase_if(hosted, [](const auto& s) { return s->done; });
}

std::size_t Runtime::RoutineCount() const {
    return static_cast<std::size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                                  [](const auto& s) { return !s->done && !s->stopped; }));
}

// --- delayed invokes ---------------------------------------------------------

void Runtime::ScheduleInvoke(Component& host, std::string name, float seconds, float repeatRate) {
    if (!host.IsAlive()) return;
    // A negative delay counts as zero. Because of the frame number even a zero delay scheduled in
    // Update of frame 7 is called in frame 8, although RunInvokes is still ahead in frame 7.
    m_invokes.push_back(Invoke{&host, host.Life(), std::move(name), m_time.time + std::max(0.0f, seconds), repeatRate,
                               m_time.frameCount});
}

void Runtime::CancelInvokes(const Component& host, std::string_view name) {
    for (auto& invoke : m_invokes) {
        // Marked, not erased, because the caller may be a method that RunInvokes is calling in the
        // middle of its walk. An empty name cancels every invoke of the host.
        if (invoke.host == &host && (name.empty() || invoke.name == name)) invoke.cancelled = true;
    }
}

bool Runtime::IsInvoking(const Component& host, std::string_view name) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(), [&](const Invoke& invoke) {
        return !invoke.cancelled && invoke.host == &host && invoke.life->alive && (name.empty() || invoke.name == name);
    });
}

void Runtime::RunInvokes() {
    const std::size_t count = m_invokes.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_invokes[i].cancelled) continue;
        if (!m_invokes[i].life->alive) {
            m_invokes[i].cancelled = true;
            continue;
        }
        if (m_invokes[i].frameSet >= m_time.frameCount || m_time.time < m_invokes[i].due) continue;
        Component* host = m_invokes[i].host;
        // A copy, because the called method may schedule invokes and reallocate the vector.
        const std::string name = m_invokes[i].name;
        if (m_invokes[i].repeatRate > 0) {
            // Counted from the due time, not from now, so the rhythm doesn't drift: due at 1.0
            // with rate 0.5 and reached at 1.2, the next is due at 1.5. After a long frame, missed
            // calls follow one per frame.
            m_invokes[i].due += m_invokes[i].repeatRate;
        } else {
            // A single invoke is spent before its call, so the method may schedule itself anew
            // without that being cancelled here.
            m_invokes[i].cancelled = true;
        }
        bool called = false;
        Guarded(host, "Invoke", [&] { called = host->CallMethod(name); });
        if (!called) Log::Error("Trying to Invoke method: " + host->TypeName() + "." + name + " couldn't be called.");
    }
    std::erase_if(m_invokes, [](const Invoke& invoke) { return invoke.cancelled; });
}

void Runtime::RunTimedDestroys() {
    for (auto& [object, due] : m_timedDestroys) {
        if (object && m_time.time >= due) {
            Destroy(object.Get());
        }
    }
    std::erase_if(m_timedDestroys, [](const auto& entry) { return !entry.first; });
}

// --- messages, systems, pause ------------------------------------------------

bool Runtime::SendMessageTo(std::string_view objectName, std::string_view method, std::string_view argument) {
    GameObject* target = FindObject(objectName);
    if (!target) {
        Log::Warning("SendMessage: no active object named '" + std::string(objectName) + "' for " + std::string(method));
        return false;
    }
    bool accepted = false;
    for (std::size_t i = 0; i < target->m_components.size(); ++i) {
        Component* c = target->m_components[i].get();
        if (!c->IsAlive() || !c->HasMethod(method)) continue;
        accepted = true;
        Guarded(c, "SendMessage", [&] { c->CallMethod(method, argument); });
    }
    if (!accepted) {
        Log::Warning("SendMessage: '" + std::string(objectName) + "' has no receiver for " + std::string(method));
    }
    return accepted;
}

bool Runtime::SendMessage(GameObject& target, std::string_view method, std::string_view argument) {
    // An inactive target still receives the message, in contrast to SendMessageTo and
    // BroadcastMessage.
    if (!target.IsAlive()) return false;
    bool accepted = false;
    // By index: a receiver may add components to its own object.
    for (std::size_t i = 0; i < target.m_components.size(); ++i) {
        Component* c = target.m_components[i].get();
        if (!c->IsAlive() || !c->HasMethod(method)) continue;
        accepted = true;
        Guarded(c, "SendMessage", [&] { c->CallMethod(method, argument); });
    }
    return accepted;
}

bool Runtime::BroadcastMessage(GameObject& target, std::string_view method, std::string_view argument) {
    // Receivers are collected before the first call, since a handler may reshape the tree. The
    // Refs let objects destroyed by an earlier receiver be passed over.
    std::vector<Ref<GameObject>> tree;
    std::vector<GameObject*> pending{&target};
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        if (!object->IsAlive() || !object->ActiveInHierarchy()) continue;
        tree.emplace_back(object);
        const auto& children = object->transform().Children();
        // Pushed in reverse because the stack returns the last one first: children A and B go in
        // as B, A, so A and its subtree come before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(&(*it)->gameObject());
    }
    bool accepted = false;
    for (const Ref<GameObject>& object : tree) {
        // SendMessage stands left of || so that it still runs after an earlier object has
        // accepted.
        if (GameObject* live = object.Get()) accepted = SendMessage(*live, method, argument) || accepted;
    }
    return accepted;
}

int Runtime::AddSystem(FramePhase phase, std::function<void()> system) {
    const int token = m_nextToken++;
    m_systems.push_back(System{token, phase, std::move(system)});
    return token;
}

void Runtime::RemoveSystem(int token) {
    std::erase_if(m_systems, [token](const System& s) { return s.token == token; });
}

void Runtime::UnloadUnusedAssets() {
    // A copy, so that hooks may add or remove hooks; one removed meanwhile is still called this
    // time.
    auto hooks = m_unloadHooks;
    for (auto& [token, hook] : hooks) {
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Exception(std::string("UnloadUnusedAssets: ") + e.what());
        }
    }
}

int Runtime::AddUnloadUnusedHook(std::function<void()> hook) {
    const int token = m_nextToken++;
    m_unloadHooks.emplace(token, std::move(hook));
    return token;
}

void Runtime::RemoveUnloadUnusedHook(int token) { m_unloadHooks.erase(token); }

void Runtime::SetPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_components[i];
        if (!c->IsAlive() || !c->m_on) continue;
        Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
    // The process may be killed in the background: write now, whatever
    // the retry spacing of the per-frame flush says.
    if (storage::Settings::IsDirty()) storage::Settings::Save();
}

void Runtime::Quit() {
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_components[i];
        if (!c->IsAlive() || !c->m_on) continue;
        Guarded(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
    // Saved after the hooks, so that settings they change are written too.
    if (storage::Settings::IsDirty()) storage::Settings::Save();
    m_quitRequested = true;
}

// --- memory --------------------------------------------------------------------

void Runtime::CollectGarbage() {
    // Ended routines are removed every frame; the scans below run only after something was
    // destroyed.
    std::erase_if(m_routines, [](const auto& state) { return state->done; });
    if (!m_garbage) return;
    m_garbage = false;
    // The lists of plain pointers are cleaned first: their test reads the component itself, so its
    // owner must not have freed it yet.
    std::erase_if(m_components, [](Component* c) { return !c->IsAlive(); });
    std::erase_if(m_updaters, [](Component* c) { return !c->IsAlive(); });
    std::erase_if(m_lateUpdaters, [](Component* c) { return !c->IsAlive(); });
    std::erase_if(m_pendingStarts, [](Component* c) { return !c->IsAlive(); });
    for (auto& object : m_objects) {
        if (!object->IsAlive()) continue;
        std::erase_if(object->m_components, [](const auto& c) { return !c->IsAlive(); });
    }
    std::erase_if(m_objects, [](const auto& object) { return !object->IsAlive(); });
}

}  // namespace engine
