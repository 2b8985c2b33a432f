#pragma once
// An event: listeners called in the order they were added. A listener may
// add or remove listeners while the event is raised; one removed meanwhile
// is not called, one added meanwhile waits for the next raise. A failing
// listener is logged and the others still run.

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a token for RemoveListener; an empty listener is not added (0).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        const int token = ++m_nextToken;
        m_listeners.emplace_back(token, std::move(listener));
        return token;
    }
    void RemoveListener(int token) {
        std::erase_if(m_listeners, [token](const auto& entry) { return entry.first == token; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    bool HasListeners() const { return !m_listeners.empty(); }
    int ListenerCount() const { return static_cast<int>(m_listeners.size()); }

    void Invoke(Args... args) const {
        // Only the listeners present now, and only while they stay.
        const auto snapshot = m_listeners;
        for (const auto& [token, listener] : snapshot) {
            if (!IsListening(token)) continue;
            try {
                listener(args...);
            } catch (const std::exception& error) {
                Log::Exception(std::string("Event listener failed: ") + error.what());
            }
        }
    }

private:
    bool IsListening(int token) const {
        for (const auto& entry : m_listeners) {
            if (entry.first == token) return true;
        }
        return false;
    }
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextToken = 0;
};

}  // namespace engine
