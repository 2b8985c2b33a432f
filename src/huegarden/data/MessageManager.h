#pragma once
// The HueGarden message bus: panels and catalog items signal each other by
// message id, with an object array of arguments. Listeners of an id are
// called at once, synchronously, in the order they registered.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "src/huegarden/data/BaseManager.h"
#include "src/huegarden/data/MethodName.h"

namespace huegarden {

using MessageArgs = std::vector<std::any>;

// A listener. Copies of one delegate are the same listener (removing a copy
// removes it); two delegates made from equal functions are two listeners.
class MessageDelegate {
public:
    MessageDelegate() = default;
    MessageDelegate(std::function<void(const MessageArgs&)> function)
        : m_function(std::make_shared<std::function<void(const MessageArgs&)>>(std::move(function))) {}
    void operator()(const MessageArgs& args) const {
        if (m_function && *m_function) (*m_function)(args);
    }
    explicit operator bool() const { return m_function && *m_function; }
    friend bool operator==(const MessageDelegate& a, const MessageDelegate& b) { return a.m_function == b.m_function; }

private:
    std::shared_ptr<std::function<void(const MessageArgs&)>> m_function;
};

class MessageManager : public BaseManager {
public:
    using BaseManager::BaseManager;

    void AddListener(MethodName id, const MessageDelegate& listener);
    // Removes one occurrence (the last one added, as a multicast chain
    // does); "none" is logged when the id never had a listener.
    void RemoveListener(MethodName id, const MessageDelegate& listener);
    // Calls every listener of the id in registration order; "unregistered:"
    // and the id's name when it never had one. Listeners added or removed
    // while the message runs take effect from the next message.
    void SendEvent(MethodName id, const MessageArgs& args = {});

    std::size_t ListenerCount(MethodName id) const;

private:
    // An id stays in the map once it had a listener, even with none left.
    std::map<MethodName, std::vector<MessageDelegate>> delegateDict;
};

}  // namespace huegarden
