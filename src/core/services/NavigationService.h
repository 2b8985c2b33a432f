#pragma once
// A small scene navigator: each taking-part scene has a controller that
// registers itself on its first frame and receives the arguments the
// previous scene left behind.

#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scene.h"
#include "src/core/base/ComponentSingleton.h"
#include "src/core/services/NavigationArgs.h"

namespace tesselka {

// The back-key events the scene controllers subscribe to.
class BackButtonManager : public ComponentSingleton<BackButtonManager> {
public:
    // Subscribers by token; nothing in the system raises it.
    int AddBackButtonAction(std::function<void()> action);
    void RemoveBackButtonAction(int token);
    void RaiseBackButtonAction();
    std::size_t BackButtonActionCount() const { return m_actions.size(); }

    std::function<void()> PopupBackButtonAction;
    void OnPopupBackButtonAction() {
        if (PopupBackButtonAction) PopupBackButtonAction();
    }

private:
    std::vector<std::pair<int, std::function<void()>>> m_actions;
    int m_nextToken = 1;
};

class BaseScene : public engine::Component {
public:
    virtual SceneType GetSceneType() const = 0;
    virtual void BackButtonActions() = 0;
    // First frame: becomes the current controller and subscribes its back action.
    void Start() override;
    virtual void OnNavigatedTo(std::shared_ptr<NavigationArgs> args) = 0;
    virtual void OnNavigatedFrom() = 0;

protected:
    void UnsubscribeBackButton();

private:
    int m_backToken = 0;
};

class NavigationService {
public:
    static constexpr float AsyncLoadingAccuracy = 0.9f;

    static void Navigate(std::shared_ptr<NavigationArgs> args, bool allowSceneActivation);
    static SceneType CurrentSceneType();
    static void SetCurrentScene(BaseScene* scene);
    static BaseScene* CurrentScene();
    static const std::shared_ptr<NavigationArgs>& PendingArgs();
    static void LoadLevelAsynchronously(const std::string& name, bool allowSceneActivation);
    static engine::Routine LoadLevelAsync(std::string name, bool allowSceneActivation);
    static void OnAsyncLoadingComplete();

    // Raised when a background load is ready; nothing subscribes in the system.
    static std::function<void()> AsyncLoadingComplete;

    static void ResetForTesting();
};

}  // namespace tesselka
