/*
 * Maps scene names to builder functions and swaps the running scene for another. LoadScene and
 * LoadSceneAsync only record a request, which EndOfFrame later turns into a call of Activate,
 * while LoadSceneNow goes there directly. Activate has the runtime destroy the old scene's
 * objects, then sets the new id and name before it runs the builder. Background loads are handled
 * before a pending direct load, so when both fall due in one frame the direct one ends up active.
 */
#include "engine/runtime/Scene.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void SceneManager::Register(std::string name, SceneBuilder builder) { m_builders[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) const { return m_builders.find(name) != m_builders.end(); }

bool SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return false;
    }
    // One slot holds the request, so the last LoadScene call before the end of the frame wins.
    m_pendingDirect = std::string(name);
    m_hasPendingDirect = true;
    return true;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return false;
    }
    Activate(std::string(name));
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(std::string(name));
    m_loads.push_back(operation);
    return operation;
}

void SceneManager::EndOfFrame() {
    // Loads become ready at the end of the frame they were asked in. The
    // oldest one activates at the end of a later frame once allowed; the
    // others wait behind it, one activation per frame.
    if (!m_loads.empty()) {
        auto first = m_loads.front();
        const bool wasReady = first->m_ready;
        for (auto& load : m_loads) {
            if (!load->m_ready) {
                load->m_ready = true;
                load->m_progress = 0.9f;
            }
        }
        if (wasReady && first->m_allowActivation) {
            // Taken off the queue first, because the builder may queue loads itself; the local
            // pointer keeps this operation alive for the writes below.
            m_loads.erase(m_loads.begin());
            Activate(first->m_sceneName);
            first->m_progress = 1.0f;
            first->m_done = true;
        }
    }
    if (m_hasPendingDirect) {
        // Cleared before the builder runs, so a LoadScene call made inside it stays pending for
        // the next end of frame.
        m_hasPendingDirect = false;
        Activate(m_pendingDirect);
    }
}

void SceneManager::Activate(const std::string& name) {
    auto it = m_builders.find(name);
    if (it == m_builders.end()) return;
    m_runtime.DestroySceneObjects();
    ++m_activeId;
    m_activeName = name;
    try {
        it->second();
    } catch (const std::exception& e) {
        Log::Exception("Scene '" + name + "': building failed: " + e.what());
    }
}

}  // namespace engine
