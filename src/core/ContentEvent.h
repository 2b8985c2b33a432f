#pragma once
// An event without arguments, as the content services raise it (the
// network came back). Listeners run in the order they were added; one may
// remove itself or others while the event is raised.

#include <functional>
#include <utility>
#include <vector>

namespace tesselka {

class ContentEvent {
public:
    using Listener = std::function<void()>;

    // Returns a token for Remove. An empty listener is not added (token 0).
    int Add(Listener listener) {
        if (!listener) return 0;
        m_listeners.emplace_back(++m_nextToken, std::move(listener));
        return m_nextToken;
    }
    void Remove(int token) {
        std::erase_if(m_listeners, [token](const auto& entry) { return entry.first == token; });
    }
    void Raise() {
        const auto listeners = m_listeners;
        for (const auto& [token, listener] : listeners) {
            if (IsListening(token)) listener();
        }
    }
    std::size_t Count() const { return m_listeners.size(); }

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

}  // namespace tesselka
