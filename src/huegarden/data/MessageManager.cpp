/*
 * Holds the listeners of each message id in one map that adding, removing and sending share.
 * Sending runs on the caller's stack and catches what a listener throws, so a failure reaches
 * neither the sender nor the listeners after it. A listener added twice is called twice per
 * message.
 */
#include "src/huegarden/data/MessageManager.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"

namespace huegarden {

void MessageManager::AddListener(MethodName id, const MessageDelegate& listener) { delegateDict[id].push_back(listener); }

void MessageManager::RemoveListener(MethodName id, const MessageDelegate& listener) {
    auto it = delegateDict.find(id);
    if (it == delegateDict.end()) {
        engine::Log::Error("none");
        return;
    }
    auto& chain = it->second;
    auto found = std::find(chain.rbegin(), chain.rend(), listener);
    // base() of a reverse iterator points one past its element, so it is advanced once to make
    // erase hit the match itself. Removing A from A, B, A leaves A, B.
    if (found != chain.rend()) chain.erase(std::next(found).base());
}

void MessageManager::SendEvent(MethodName id, const MessageArgs& args) {
    auto it = delegateDict.find(id);
    if (it == delegateDict.end()) {
        engine::Log::Error("unregistered:" + ToString(id));
        return;
    }
    // A snapshot: the chain as it was when the message was sent.
    const std::vector<MessageDelegate> chain = it->second;
    // Walking the copy keeps the iterators valid when a listener adds or removes listeners of this
    // id.
    for (const MessageDelegate& listener : chain) {
        try {
            listener(args);
        } catch (const std::exception& e) {
            engine::Log::Error("MessageManager: a listener of " + ToString(id) + " failed: " + e.what());
        } catch (...) {
            engine::Log::Error("MessageManager: a listener of " + ToString(id) + " failed");
        }
    }
}

std::size_t MessageManager::ListenerCount(MethodName id) const {
    auto it = delegateDict.find(id);
    return it == delegateDict.end() ? 0 : it->second.size();
}

}  // namespace huegarden
