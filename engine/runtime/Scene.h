#pragma once
// Scenes registered by name and built by C++ builder functions. A load
// replaces every object that is not kept across loads, either at the end
// of the current frame or in the background (progress, allow-activation,
// done).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/Routine.h"

namespace engine {

class Runtime;

using SceneBuilder = std::function<void()>;

// A background scene load. Ready (progress 0.9) after the frame it was
// asked in; activated at the end of a later frame once activation is
// allowed; done (progress 1) after activation.
class SceneLoadOperation : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : m_sceneName(std::move(sceneName)) {}
    bool IsDone() const override { return m_done; }
    float Progress() const override { return m_progress; }
    bool AllowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }
    const std::string& SceneName() const { return m_sceneName; }

private:
    friend class SceneManager;
    std::string m_sceneName;
    float m_progress = 0;
    bool m_allowActivation = true;
    bool m_ready = false;
    bool m_done = false;
};

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime) : m_runtime(runtime) {}

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;

    // Replaces the current scenes at the end of this frame. False (logged)
    // for a scene that is not registered.
    bool LoadScene(std::string_view name);
    // Replaces the current scenes at once (start-up, tests).
    bool LoadSceneNow(std::string_view name);
    // Starts a background load; nothing (logged) for an unknown scene.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

    const std::string& ActiveSceneName() const { return m_activeName; }
    int ActiveSceneId() const { return m_activeId; }
    // Counts scene activations; objects built by a load carry its id.
    int LoadCount() const { return m_activeId; }

private:
    friend class Runtime;
    // End of frame: applies a pending direct load, advances background loads.
    void EndOfFrame();
    void Activate(const std::string& name);

    Runtime& m_runtime;
    std::map<std::string, SceneBuilder, std::less<>> m_builders;
    std::string m_activeName;
    int m_activeId = 0;
    std::string m_pendingDirect;
    bool m_hasPendingDirect = false;
    std::vector<std::shared_ptr<SceneLoadOperation>> m_loads;
};

}  // namespace engine
