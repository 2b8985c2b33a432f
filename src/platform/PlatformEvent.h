#pragma once
// An event of the device bridges: listeners are called in the order they
// were added. A listener may add or remove listeners while the event is
// raised; one removed meanwhile is not called, one added meanwhile waits for
// the next raise. A failing listener is logged and the others still run.

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "src/core/DebugLogger.h"

namespace tesselka {

template <class... Args>
class PlatformEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a token for RemoveListener.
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
        std::vector<int> tokens;
        tokens.reserve(m_listeners.size());
        for (const auto& entry : m_listeners) tokens.push_back(entry.first);
        for (int token : tokens) {
            Listener listener;
            for (const auto& entry : m_listeners) {
                if (entry.first == token) listener = entry.second;
            }
            if (!listener) continue;  // removed meanwhile
            try {
                listener(args...);
            } catch (const std::exception& error) {
                DebugLogger::LogException(error);
            }
        }
    }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextToken = 0;
};

}  // namespace tesselka
