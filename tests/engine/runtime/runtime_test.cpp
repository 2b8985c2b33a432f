/*
 * Steps a runtime frame by frame and checks when component hooks, routines, delayed calls and
 * scene loads take effect. Components write tagged entries through Trace into a list that the
 * RuntimeRules fixture owns and publishes for its lifetime, and tests compare it as an ordered
 * sequence. Routines report through pointers to counters, flags or step lists in the test body,
 * which must outlive them. Frames moves time forward, so whatever is checked before it is called
 * must already have happened inside the call under test. One test stands outside the fixture and
 * times the teardown of whole runtimes.
 */
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/runtime/Templates.h"
#include "engine/runtime/TypeName.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Routine;

std::vector<std::string>* g_trace = nullptr;
void Trace(std::string s) {
    if (g_trace) g_trace->push_back(std::move(s));
}

class Hooks : public Component {
public:
    // A tag assigned after AddComponent returns comes too late for Awake and OnEnable on an active
    // object, which are traced as "h". Tests that set a tag clear or filter the trace for this
    // reason.
    std::string tag = "h";
    void Awake() override { Trace(tag + ".Awake"); }
    void OnEnable() override { Trace(tag + ".OnEnable"); }
    void OnDisable() override { Trace(tag + ".OnDisable"); }
    void Start() override { Trace(tag + ".Start"); }
    void Update() override { Trace(tag + ".Update"); }
    void LateUpdate() override { Trace(tag + ".LateUpdate"); }
    void OnDestroy() override { Trace(tag + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { Trace(tag + (paused ? ".Pause" : ".Resume")); }
};

class RuntimeRules : public testsupport::RuntimeTest {
protected:
    RuntimeRules() { g_trace = &trace; }
    // This body runs before the member list and the base class are destroyed, so a hook that fires
    // later in the teardown finds null instead of a dead vector.
    ~RuntimeRules() override { g_trace = nullptr; }
    std::vector<std::string> trace;
};

// The counter tells how many segments have begun: 1 after the start call, 2 after one frame, 3
// after two, when the routine also ends. The routine keeps only the pointer, so the caller's
// counter must outlive it.
Routine Segments(int* counter) {
    ++*counter;
    co_await engine::NextFrame{};
    ++*counter;
    co_await engine::NextFrame{};
    ++*counter;
}

// Has no end of its own and goes away only when it is stopped or its host or runtime goes.
Routine WaitForeverCounting(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::NextFrame{};
    }
}

TEST_F(RuntimeRules, FirstSegmentOfARoutineRunsInsideTheStartCall) {
    auto* host = GameObject::Create("host")->AddComponent<Component>();
    int counter = 0;
    auto handle = host->StartRoutine(Segments(&counter));
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(handle.IsRunning());
    Frames(1);
    EXPECT_EQ(counter, 2);
    Frames(1);
    EXPECT_EQ(counter, 3);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RuntimeRules, DestroyedObjectIsAbsentInTheSameFrame) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    auto* hooks = child->AddComponent<Hooks>();
    engine::Ref<GameObject> parentRef(parent);
    engine::Ref<Hooks> hooksRef(hooks);
    // Drops the Awake and OnEnable entries from the setup, leaving only what the destruction
    // itself causes.
    trace.clear();
    engine::Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(hooksRef);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Hooks>(), nullptr);
    // Only the parent was passed to Destroy, yet the child's hooks have run, OnDisable first,
    // before a single frame has passed.
    EXPECT_EQ(trace, (std::vector<std::string>{"h.OnDisable", "h.OnDestroy"}));
    Frames(2);  // memory released at the end of the frame without touching anything
    EXPECT_EQ(Rt().ObjectCount(), 0u);
}

TEST_F(RuntimeRules, ActivationRunsEnableHooksInsideTheCall) {
    GameObject* root = GameObject::Create("root", nullptr, false);
    GameObject* child = GameObject::Create("child", root);
    child->AddComponent<Hooks>();
    EXPECT_TRUE(trace.empty()) << "nothing awakes under an inactive parent";
    EXPECT_FALSE(child->ActiveInHierarchy());
    root->SetActive(true);
    // Start is absent because it waits for a frame, while Awake and OnEnable run within SetActive.
    EXPECT_EQ(trace, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    EXPECT_TRUE(child->ActiveInHierarchy());
    trace.clear();
    root->SetActive(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"h.OnDisable"}));
    // The child's own flag is untouched by its parent's. ActiveInHierarchy also needs every
    // ancestor to be active, so it turns false here.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
}

TEST_F(RuntimeRules, DeactivationStopsTheHostsRoutinesButDisablingDoesNot) {
    GameObject* object = GameObject::Create("object");
    auto* host = object->AddComponent<Component>();
    int counter = 0;
    auto handle = host->StartRoutine(Segments(&counter));
    host->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(counter, 2) << "a disabled component keeps its routines";
    object->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    object->SetActive(true);
    // Three frames would be enough to bring the counter to 3 if the routine had only been
    // suspended. It stays at 2, so deactivation ended it for good.
    Frames(3);
    EXPECT_EQ(counter, 2);
}

TEST_F(RuntimeRules, RoutineOnInactiveObjectDoesNotStart) {
    testsupport::LogCapture log;
    auto* host = GameObject::Create("sleeping", nullptr, false)->AddComponent<Component>();
    int counter = 0;
    EXPECT_FALSE(host->StartRoutine(Segments(&counter)).IsRunning());
    // Calling Segments only builds the routine; its body first runs from StartRoutine. As the
    // start is refused, not even the first increment happens.
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(log.Contains("inactive"));
}

class Ordered : public Component {
public:
    void Start() override {
        Trace("Start");
        StartRoutine(Loop());
        // A delay of zero does not mean at once: the call made in the first frame's Start runs in
        // the second frame. The name must already be registered, which Awake has done by then.
        Invoke("Invoked", 0.0f);
    }
    void Awake() override {
        RegisterMethod("Invoked", [] { Trace("Invoke"); });
    }
    void Update() override { Trace("Update"); }
    void LateUpdate() override { Trace("LateUpdate"); }
    Routine Loop() {
        co_await engine::NextFrame{};
        Trace("Routine");
        co_await engine::WaitForEndOfFrame{};
        Trace("EndOfFrame");
    }
};

TEST_F(RuntimeRules, FrameOrder) {
    // The systems are added as Layout, Render, Input, but run as Input, Layout, Render: the phase
    // decides their place, not the order of registration.
    int layout = Rt().AddSystem(engine::FramePhase::Layout, [] { Trace("Layout"); });
    Rt().AddSystem(engine::FramePhase::Render, [] { Trace("Render"); });
    Rt().AddSystem(engine::FramePhase::Input, [] { Trace("Input"); });
    GameObject::Create("o")->AddComponent<Ordered>();
    Frames(2);
    // The first frame gives six entries and the second eight. Start comes before the first Update.
    // The routine begun there resumes in the next frame after Update, ahead of the due Invoke and
    // LateUpdate, and its wait for the end of the frame finishes after Render.
    EXPECT_EQ(trace, (std::vector<std::string>{"Input", "Start", "Update", "LateUpdate", "Layout", "Render",
                                               "Input", "Update", "Routine", "Invoke", "LateUpdate", "Layout",
                                               "Render", "EndOfFrame"}));
    Rt().RemoveSystem(layout);
}

TEST_F(RuntimeRules, WaitsForSecondsInScaledAndRealTime) {
    auto* host = GameObject::Create("host")->AddComponent<Component>();
    int scaled = 0, real = 0;
    // The pointer is a parameter rather than a capture on purpose. A coroutine copies its
    // parameters into its frame, but captures stay in the lambda object, a temporary that is gone
    // once this statement ends.
    host->StartRoutine([](int* done) -> Routine {
        co_await engine::WaitForSeconds(1.0f);
        *done = 1;
    }(&scaled));
    host->StartRoutine([](int* done) -> Routine {
        co_await engine::WaitForSecondsRealtime(1.0f);
        *done = 1;
    }(&real));
    // Set after both waits have begun, so a running scaled wait must follow the current scale: ten
    // frames of 0.2 s at half speed add up to its 1.0 s.
    engine::Time::SetTimeScale(0.5f);
    Frames(6, 0.2f);  // 1.2 s real, 0.6 s scaled
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    Frames(4, 0.2f);  // 1.0 s scaled
    EXPECT_EQ(scaled, 1);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(RuntimeRules, WaitsUntilAConditionAndForAnotherRoutine) {
    auto* host = GameObject::Create("host")->AddComponent<Component>();
    bool flag = false;
    std::vector<std::string> steps;
    host->StartRoutine([](bool* f, std::vector<std::string>* s) -> Routine {
        co_await engine::WaitUntil([f] { return *f; });
        s->push_back("condition");
        // Awaiting a routine runs its first segment straight away, which is why "condition" and
        // "child first" appear in the same frame.
        co_await [](std::vector<std::string>* s2) -> Routine {
            s2->push_back("child first");
            co_await engine::NextFrame{};
            s2->push_back("child second");
        }(s);
        s->push_back("after child");
    }(&flag, &steps));
    Frames(3);
    EXPECT_TRUE(steps.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"condition", "child first"}));
    // Checked only after two frames, so the test does not fix whether the outer routine goes on in
    // the frame where the inner one ends or in the one after.
    Frames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"condition", "child first", "child second", "after child"}));
}

TEST_F(RuntimeRules, StopByHandleAndStopAll) {
    auto* host = GameObject::Create("host")->AddComponent<Component>();
    int a = 0, b = 0;
    auto first = host->StartRoutine(Segments(&a));
    host->StartRoutine(Segments(&b));
    // Ends just this routine. The other one on the same host moves on, so a stays at 1 while b
    // reaches 2.
    first.Stop();
    Frames(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    host->StopAllRoutines();
    Frames(2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(Rt().RoutineCount(), 0u);
}

// Starts a routine on its host when the routine's frame is destroyed, as a
// local's destructor in game code may.
struct StartsAnotherWhenDestroyed {
    Component* host;
    int* counter;
    ~StartsAnotherWhenDestroyed() {
        // The host may already be destroyed or inactive when the routine's frame goes, so both are
        // checked before a new routine is started on it.
        if (host->IsAlive() && host->gameObject().ActiveInHierarchy()) host->StartRoutine(Segments(counter));
    }
};

Routine WaitsWithAGuard(Component* host, int* counter) {
    // The guard lives in the routine's frame and the loop below never ends, so its destructor runs
    // only when the routine is stopped and its frame destroyed. That puts a StartRoutine call in
    // the middle of stopping.
    StartsAnotherWhenDestroyed guard{host, counter};
    for (;;) co_await engine::NextFrame{};
}

TEST_F(RuntimeRules, StoppingAHostsRoutinesLeavesEveryOtherHostsRoutines) {
    std::vector<Component*> hosts;
    std::vector<engine::RoutineHandle> handles;
    // Sized to six up front, because the routines hold pointers to the elements and growing the
    // vector would move them.
    std::vector<int> counters(6, 0);
    for (int i = 0; i < 6; ++i) {
        hosts.push_back(GameObject::Create("host" + std::to_string(i))->AddComponent<Component>());
        handles.push_back(hosts[i]->StartRoutine(Segments(&counters[i])));
    }
    int spawned = 0;
    auto guarded = hosts[1]->StartRoutine(WaitsWithAGuard(hosts[1], &spawned));
    // Destroys the guard's frame, which starts a Segments on the same host while its routines are
    // being stopped. Hosts 1 to 4 each lose their routines in a different way, and hosts 0 and 5
    // are left alone for comparison.
    hosts[1]->StopAllRoutines();                   // stop all of one component
    engine::Destroy(&hosts[2]->gameObject());      // die with a destroyed host
    hosts[3]->gameObject().SetActive(false);       // die with a deactivated host
    handles[4].Stop();                             // stop by handle
    EXPECT_FALSE(guarded.IsRunning());
    EXPECT_EQ(spawned, 1) << "the routine started while stopping ran its first segment";
    Frames(1);
    EXPECT_EQ(spawned, 1) << "and was stopped with the rest of its host's routines";
    // Only hosts 0 and 5 reach a second segment; the others stay at the 1 counted inside the start
    // call.
    EXPECT_EQ(counters, (std::vector<int>{2, 1, 1, 1, 1, 2}));
    EXPECT_TRUE(handles[0].IsRunning());
    EXPECT_TRUE(handles[5].IsRunning());
    EXPECT_EQ(Rt().RoutineCount(), 2u);
}

TEST_F(RuntimeRules, RoutineThatDestroysItsHostEndsAtItsNextWait) {
    auto* host = GameObject::Create("host")->AddComponent<Component>();
    std::vector<std::string> steps;
    auto handle = host->StartRoutine([](Component* self, std::vector<std::string>* s) -> Routine {
        // The running segment is not cut short. It may still write to the step list, which belongs
        // to the test and not to the destroyed host.
        engine::Destroy(&self->gameObject());
        s->push_back("after destroy");  // the segment runs to its end
        co_await engine::NextFrame{};
        s->push_back("resumed");
    }(host, &steps));
    // The destroying segment is the first one, so the routine has met its wait and ended before
    // StartRoutine returns.
    EXPECT_FALSE(handle.IsRunning());
    Frames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"after destroy"}));
    EXPECT_EQ(Rt().RoutineCount(), 0u);
}

TEST_F(RuntimeRules, AHostStartingManyShortRoutinesStillStopsItsLiveOnes) {
    auto* host = GameObject::Create("host")->AddComponent<Component>();
    int ended = 0, lasting = 0;
    std::vector<engine::RoutineHandle> live;
    // Short routines end in their first segment or a frame later; every
    // tenth one waits for ever. The host's list is trimmed of ended ones as
    // it goes, never of live ones.
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 10; ++i) host->StartRoutine([](int* n) -> Routine { ++*n; co_return; }(&ended));
        host->StartRoutine(Segments(&ended));
        live.push_back(host->StartRoutine(WaitForeverCounting(&lasting)));
        Frames(1);
    }
    EXPECT_EQ(Rt().RoutineCount(), 20u + 1u);  // the last Segments is one frame from its end
    for (const auto& handle : live) EXPECT_TRUE(handle.IsRunning());
    // Works from the host's trimmed list: a live routine wrongly dropped from it in an earlier
    // round would still be running after this call.
    host->StopAllRoutines();
    for (const auto& handle : live) EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Rt().RoutineCount(), 0u);
}

// The seconds a runtime with `hosts` objects, each hosting a routine, takes
// to go away (every host destroyed, every routine stopped); the best of a
// few runs, so a busy machine does not decide.
double TeardownSeconds(int hosts) {
    // Far above a plausible run, so the first measurement replaces it.
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        auto runtime = std::make_unique<engine::Runtime>();
        runtime->GetClock().SetManual(true);
        int counter = 0;
        for (int i = 0; i < hosts; ++i)
            runtime->CreateObject("cube")->AddComponent<Component>()->StartRoutine(WaitForeverCounting(&counter));
        // Lets each routine resume once, so that all are waiting in mid-loop when the teardown
        // begins.
        runtime->Step(1.0f / 60.0f);
        const auto start = std::chrono::steady_clock::now();
        // An explicit reset keeps creation out of the measurement. It also destroys the routines
        // while the counter they point to still exists; the counter is declared after the runtime
        // and would otherwise go first.
        runtime.reset();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

TEST(RuntimeTeardown, CostGrowsWithTheHostsNotWithTheirSquare) {
    // Four times the hosts: about four times the time when each host stops
    // only its own routines, some sixteen times when every stop looks at
    // every live routine. Both sizes are large enough to leave the caches,
    // so a loaded machine slows them alike; the bound sits between the two
    // (the best of five runs each).
    const double small = TeardownSeconds(8000);
    const double large = TeardownSeconds(32000);
    // The floor keeps a tiny measurement from making the bound too tight: if the small run took
    // 0.00002 s, the limit would be 0.001 s instead of 0.0002 s.
    EXPECT_LT(large, 10.0 * std::max(small, 1e-4)) << "8000 hosts: " << small << " s, 32000 hosts: " << large << " s";
}

TEST_F(RuntimeRules, ExceptionsInHooksAndRoutinesDoNotEscapeTheFrame) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    testsupport::LogCapture log(engine::LogType::Exception);
    GameObject::Create("t")->AddComponent<Thrower>();
    auto* host = GameObject::Create("host")->AddComponent<Component>();
    auto handle = host->StartRoutine([]() -> Routine {
        co_await engine::NextFrame{};
        throw std::runtime_error("routine boom");
    }());
    // In the first frame Update throws and the routine, which resumes later in that frame, is
    // still reached and throws too. The second frame must run as well.
    EXPECT_NO_THROW(Frames(2));
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(log.Contains("routine boom"));
    EXPECT_FALSE(handle.IsRunning());
}

class SceneProbe : public Component {
public:
    std::string tag;
};

// Registration only stores the builders. A scene's object appears when that scene is loaded, so
// finding it by name shows that the load took place.
void RegisterTwoScenes(engine::Runtime& rt) {
    rt.Scenes().Register("First", [] { GameObject::Create("first-object")->AddComponent<SceneProbe>()->tag = "first"; });
    rt.Scenes().Register("Second", [] { GameObject::Create("second-object")->AddComponent<SceneProbe>()->tag = "second"; });
}

TEST_F(RuntimeRules, KeptObjectsSurviveASceneLoadAndOthersDoNot) {
    RegisterTwoScenes(Rt());
    ASSERT_TRUE(Rt().Scenes().LoadSceneNow("First"));
    GameObject* kept = GameObject::Create("kept");
    // Never passed to DontDestroyOnLoad itself; it survives because its parent is kept.
    GameObject* keptChild = GameObject::Create("kept-child", kept);
    engine::DontDestroyOnLoad(kept);
    // A Ref turns false when its object is destroyed, so the object's fate can be checked later
    // without touching it.
    engine::Ref<GameObject> sceneObject(GameObject::Find("first-object"));
    ASSERT_TRUE(sceneObject);
    ASSERT_TRUE(Rt().Scenes().LoadScene("Second"));
    EXPECT_TRUE(sceneObject) << "a direct load applies at the end of the frame";
    Frames(1);
    EXPECT_FALSE(sceneObject);
    EXPECT_EQ(Rt().Scenes().ActiveSceneName(), "Second");
    EXPECT_TRUE(engine::Ref<GameObject>(kept));
    EXPECT_TRUE(engine::Ref<GameObject>(keptChild));
    EXPECT_NE(GameObject::Find("second-object"), nullptr);
}

TEST_F(RuntimeRules, BackgroundLoadWaitsForAllowActivation) {
    RegisterTwoScenes(Rt());
    Rt().Scenes().LoadSceneNow("First");
    auto* host = GameObject::Create("loader")->AddComponent<Component>();
    // The host must outlive the change of scene, or its waiting routine would be stopped with it
    // and never set the flag.
    engine::DontDestroyOnLoad(&host->gameObject());
    auto op = Rt().Scenes().LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    // Set before a frame runs, since the load could otherwise complete and replace "First" while
    // the test is still checking the waiting state.
    op->SetAllowSceneActivation(false);
    bool resumed = false;
    host->StartRoutine([](std::shared_ptr<engine::SceneLoadOperation> load, bool* r) -> Routine {
        co_await load;
        *r = true;
    }(op, &resumed));
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    Frames(3);
    // With activation held back, progress stops at 0.9 and the old scene stays active, however
    // many more frames pass here.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(Rt().Scenes().ActiveSceneName(), "First");
    op->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(Rt().Scenes().ActiveSceneName(), "Second");
    EXPECT_FALSE(resumed) << "the waiting routine resumes in the next frame";
    Frames(1);
    EXPECT_TRUE(resumed);
}

TEST_F(RuntimeRules, UnknownSceneIsRefused) {
    testsupport::LogCapture log;
    EXPECT_FALSE(Rt().Scenes().LoadScene("Nowhere"));
    // The direct load reports refusal with false and the background load with a null operation, so
    // a caller must test the result before using it.
    EXPECT_EQ(Rt().Scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(RuntimeRules, DelayedInvokeByName) {
    struct Invoker : Component {
        int calls = 0;
        void Awake() override { RegisterMethod("Ping", [this] { ++calls; }); }
    };
    auto* invoker = GameObject::Create("i")->AddComponent<Invoker>();
    invoker->Invoke("Ping", 1.0f);
    EXPECT_TRUE(invoker->IsInvoking("Ping"));
    // Five frames of 0.19 s make 0.95 s, just short of the delay. The next 0.1 s brings it to 1.05
    // s and the call fires once, after which it is no longer pending.
    Frames(5, 0.19f);
    EXPECT_EQ(invoker->calls, 0);
    Frames(1, 0.1f);
    EXPECT_EQ(invoker->calls, 1);
    EXPECT_FALSE(invoker->IsInvoking("Ping"));
    invoker->Invoke("Ping", 0.5f);
    invoker->CancelInvoke("Ping");
    // One second in all, twice the 0.5 s delay, so the count would reach 2 if the cancelled call
    // were still pending.
    Frames(10, 0.1f);
    EXPECT_EQ(invoker->calls, 1);
}

TEST_F(RuntimeRules, MessagesByNameOnlyReachRegisteredMethods) {
    struct Receiver : Component {
        std::vector<std::string> received;
        void Awake() override {
            // The argument arrives as a view, so it is copied into an owned string before being
            // kept beyond the call.
            RegisterMethod("OnLowMemoryMessage", [this](std::string_view text) { received.emplace_back(text); });
        }
    };
    auto* receiver = GameObject::Create("MainManager")->AddComponent<Receiver>();
    testsupport::LogCapture log;
    EXPECT_TRUE(Rt().SendMessageTo("MainManager", "OnLowMemoryMessage", "low"));
    EXPECT_FALSE(Rt().SendMessageTo("MainManager", "DeleteEverything", "x"));
    EXPECT_FALSE(Rt().SendMessageTo("Nobody", "OnLowMemoryMessage", "x"));
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"low"}));
    // Here an unregistered name is logged as well as refused, unlike GameObject::SendMessage,
    // which returns false quietly when nobody listens.
    EXPECT_TRUE(log.Contains("DeleteEverything"));
}

namespace probe {
struct Named : Component {};
}  // namespace probe

TEST_F(RuntimeRules, LookupsByTypeNameAndPath) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", a);
    auto* named = root->AddComponent<probe::Named>();
    auto* inactive = GameObject::Create("off", nullptr, false)->AddComponent<probe::Named>();
    // The path is relative to the object asked and leaves out its name: "a/b" goes from root to
    // its child "a" and then to "b". A missing last step gives null.
    EXPECT_EQ(root->transform().Find("a/b"), &b->transform());
    EXPECT_EQ(root->transform().Find("a/c"), nullptr);
    // The search climbs from "b" through "a" and finds the component two levels up, on root.
    EXPECT_EQ(b->GetComponentInParent<probe::Named>(), named);
    EXPECT_EQ(engine::FindObjectOfType<probe::Named>(), named);
    EXPECT_EQ(engine::FindObjectsOfType<probe::Named>().size(), 1u);
    // Passing true also counts the component on the inactive object, which the default leaves out.
    EXPECT_EQ(engine::FindObjectsOfType<probe::Named>(true).size(), 2u);
    EXPECT_EQ(named->TypeName(), "(anonymous namespace)::probe::Named");
    EXPECT_EQ(engine::TypeName<engine::Component>(), "engine::Component");
    (void)inactive;
    b->transform().SetAsFirstSibling();
    GameObject* c = GameObject::Create("c", a);
    // "c" is created after "b" and so starts behind it. Moving it to index 0 pushes "b" to 1.
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(a->transform().GetChild(0), &c->transform());
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
}

TEST_F(RuntimeRules, TemplatesInstantiateFreshCopies) {
    // The builder runs once for every Instantiate and must return the root of what it built,
    // already placed under the given parent.
    engine::Templates::Register("UI/Cell", [](GameObject* parent) {
        GameObject* cell = GameObject::Create("cell", parent);
        GameObject::Create("label", cell);
        return cell;
    });
    GameObject* parent = GameObject::Create("list");
    GameObject* first = engine::Templates::Instantiate("UI/Cell", parent);
    GameObject* second = engine::Templates::Instantiate("UI/Cell", parent);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    // Only the two cells count as children of the list; each label sits one level further down.
    EXPECT_EQ(parent->transform().ChildCount(), 2);
    EXPECT_NE(second->transform().Find("label"), nullptr);
    testsupport::LogCapture log;
    EXPECT_EQ(engine::Templates::Instantiate("UI/Missing"), nullptr);
}

TEST_F(RuntimeRules, PauseReachesActiveComponents) {
    GameObject::Create("a")->AddComponent<Hooks>()->tag = "a";
    // Created inactive, so neither the pause nor the resume may reach it.
    GameObject::Create("b", nullptr, false)->AddComponent<Hooks>()->tag = "b";
    trace.clear();
    Rt().SetPaused(true);
    Rt().SetPaused(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Pause", "a.Resume"}));
}

TEST_F(RuntimeRules, DisabledBeforeFirstFrameStartsWhenEnabledAgain) {
    auto* hooks = GameObject::Create("o")->AddComponent<Hooks>();
    hooks->SetEnabled(false);
    Frames(1);
    // Counted rather than compared as a list, because the other hooks write to the same trace.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "h.Start"), 0);
    hooks->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "h.Start"), 1);
    // A further frame shows that Start was only held back while disabled, and is not repeated once
    // it has run.
    Frames(1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "h.Start"), 1);
}

class UpdateOnly : public Component {
public:
    std::string tag;
    void Update() override { Trace(tag + ".Update"); }
};
class LateUpdateOnly : public Component {
public:
    std::string tag;
    void LateUpdate() override { Trace(tag + ".LateUpdate"); }
};
class NoFrameHooks : public Component {};

// Components with no every-frame hook of their own are left out of the
// frame's walk; the others keep their order, whatever comes and goes.
TEST_F(RuntimeRules, EveryFrameHooksKeepTheirOrderAmongComponentsWithoutThem) {
    // Keeps entries containing "Update", which takes in LateUpdate too and drops the Awake,
    // OnEnable and Start entries that Hooks also writes. The trace is cleared each time, so a call
    // covers only the frames since the last one.
    auto updates = [this] {
        std::vector<std::string> seen;
        for (const std::string& t : trace)
            if (t.find("Update") != std::string::npos) seen.push_back(t);
        trace.clear();
        return seen;
    };
    auto* object = GameObject::Create("o");
    for (int i = 0; i < 50; ++i) object->AddComponent<NoFrameHooks>();
    auto* a = object->AddComponent<UpdateOnly>();
    a->tag = "a";
    for (int i = 0; i < 50; ++i) GameObject::Create("plain")->AddComponent<NoFrameHooks>();
    // Goes on the first object, but after "plain" objects were made, so the order checked below is
    // that of adding components, not of walking objects one by one.
    object->AddComponent<LateUpdateOnly>()->tag = "b";
    auto* c = GameObject::Create("c")->AddComponent<Hooks>();
    c->tag = "c";
    for (int i = 0; i < 50; ++i) object->AddComponent<NoFrameHooks>();
    // Every Update comes before the first LateUpdate. Within each pass the order of adding holds:
    // "a" before "c", then "b" before "c".
    const std::vector<std::string> everyFrame{"a.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"};
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        EXPECT_EQ(updates(), everyFrame) << "frame " << frame;
    }
    // Switched off and on again, it is still asked; a destroyed one is not;
    // one added later comes last.
    a->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(updates(), (std::vector<std::string>{"c.Update", "b.LateUpdate", "c.LateUpdate"}));
    a->SetEnabled(true);
    engine::Destroy(&c->gameObject());
    GameObject::Create("d")->AddComponent<UpdateOnly>()->tag = "d";
    for (int frame = 0; frame < 2; ++frame) {
        Frames(1);
        // "a" keeps its place ahead of "d" despite having been switched off, and both entries of
        // the destroyed "c" are gone.
        EXPECT_EQ(updates(), (std::vector<std::string>{"a.Update", "d.Update", "b.LateUpdate"})) << "frame " << frame;
    }
}

}  // namespace
