/*
 * Moves between scenes through one process-wide state. Navigate tells the current controller it is
 * being left, stores the arguments and starts the load; the new scene's controller then registers
 * itself in Start and is handed those arguments. Its back action is kept in BackButtonManager
 * under a token. The arguments stay pending until the next Navigate or a reset.
 */
#include "src/core/services/NavigationService.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "src/core/base/MonoHelper.h"

namespace tesselka {
namespace {

struct NavigationState {
    engine::Ref<BaseScene> current;
    std::shared_ptr<NavigationArgs> pending;
    std::shared_ptr<engine::SceneLoadOperation> load;
};

NavigationState& State() {
    static NavigationState state;
    return state;
}

// A member function, not a free one: clang 14 cannot build free-function
// coroutines with coverage instrumentation (the fuzzing build).
struct SceneLoader {
    engine::Routine Run(std::string name, bool allowSceneActivation);
};

// The progress test is made once, right after the load starts.
engine::Routine SceneLoader::Run(std::string name, bool allowSceneActivation) {
    std::shared_ptr<engine::SceneLoadOperation> load = engine::Runtime::Current().Scenes().LoadSceneAsync(name);
    if (load) {
        // Keeps a shared reference to the operation after the routine ends, until the next load or
        // a reset.
        State().load = load;
        load->SetAllowSceneActivation(allowSceneActivation);
        if (!load->IsDone()) {
            if (load->Progress() >= NavigationService::AsyncLoadingAccuracy) NavigationService::OnAsyncLoadingComplete();
            co_await engine::NextFrame{};
        }
        co_await engine::WaitFor(load);
    }
}

}  // namespace

std::function<void()> NavigationService::AsyncLoadingComplete;

int BackButtonManager::AddBackButtonAction(std::function<void()> action) {
    // Tokens count up from 1, which leaves 0 free to mean "not subscribed" in BaseScene.
    const int token = m_nextToken++;
    m_actions.emplace_back(token, std::move(action));
    return token;
}

void BackButtonManager::RemoveBackButtonAction(int token) {
    std::erase_if(m_actions, [token](const auto& entry) { return entry.first == token; });
}

void BackButtonManager::RaiseBackButtonAction() {
    // Works on a copy, since an action may add or remove subscribers and would otherwise
    // invalidate the loop. One removed during the round is still called in it.
    auto actions = m_actions;
    for (auto& [token, action] : actions) {
        if (action) action();
    }
}

void BaseScene::Start() {
    NavigationService::SetCurrentScene(this);
    // The action holds a bare pointer to this controller, so it must be unsubscribed before the
    // controller is destroyed.
    m_backToken = BackButtonManager::Instance()->AddBackButtonAction([this] { BackButtonActions(); });
}

void BaseScene::UnsubscribeBackButton() {
    // A second call does nothing, because the token is cleared after the first.
    if (m_backToken == 0) return;
    if (BackButtonManager* manager = BackButtonManager::Instance()) manager->RemoveBackButtonAction(m_backToken);
    m_backToken = 0;
}

void NavigationService::Navigate(std::shared_ptr<NavigationArgs> args, bool allowSceneActivation) {
    if (!args) return;
    NavigationState& state = State();
    BaseScene* current = state.current.Get();
    // Comes before the new arguments are stored, so PendingArgs still gives the previous ones
    // during this call.
    if (current) current->OnNavigatedFrom();
    // Must precede the load, because the new controller reads the pending arguments when it
    // starts.
    state.pending = args;
    if (current) {
        LoadLevelAsynchronously(args->SceneName, allowSceneActivation);
    } else {
        // With no controller to leave, the scene is loaded directly and allowSceneActivation has
        // no effect.
        engine::Runtime::Current().Scenes().LoadScene(args->SceneName);
    }
}

SceneType NavigationService::CurrentSceneType() {
    BaseScene* current = State().current.Get();
    return current ? current->GetSceneType() : SceneType::Undefined;
}

void NavigationService::SetCurrentScene(BaseScene* scene) {
    // Set before the call below, so CurrentScene already gives the new controller inside
    // OnNavigatedTo.
    State().current = scene;
    if (scene) scene->OnNavigatedTo(State().pending);
}

BaseScene* NavigationService::CurrentScene() { return State().current.Get(); }

const std::shared_ptr<NavigationArgs>& NavigationService::PendingArgs() { return State().pending; }

void NavigationService::LoadLevelAsynchronously(const std::string& name, bool allowSceneActivation) {
    MonoHelper::StartRoutineOnHelper(LoadLevelAsync(name, allowSceneActivation));
}

engine::Routine NavigationService::LoadLevelAsync(std::string name, bool allowSceneActivation) {
    // The coroutine keeps a pointer to its loader across suspensions, so the loader has to outlive
    // each run; the name is passed by value for the same reason.
    static SceneLoader loader;
    return loader.Run(std::move(name), allowSceneActivation);
}

void NavigationService::OnAsyncLoadingComplete() {
    // Without a subscriber the current controller is not notified either.
    if (!AsyncLoadingComplete) return;
    if (BaseScene* current = State().current.Get()) current->OnNavigatedTo(State().pending);
    AsyncLoadingComplete();
}

void NavigationService::ResetForTesting() {
    State() = NavigationState{};
    AsyncLoadingComplete = nullptr;
}

}  // namespace tesselka
