/*
 * Looks handlers up by method name: On fills the table and Call runs what it finds there.
 */
#include "engine/host/CallbackProxy.h"

namespace engine::host {

CallbackProxy& CallbackProxy::On(std::string method, Handler handler) {
    // An empty std::function removes the method, so a later Call answers nullopt instead of
    // invoking an empty function, which would throw.
    if (handler) {
        m_handlers.insert_or_assign(std::move(method), std::move(handler));
    } else if (auto found = m_handlers.find(method); found != m_handlers.end()) {
        m_handlers.erase(found);
    }
    return *this;
}

std::optional<Value> CallbackProxy::Call(std::string_view method, const Args& args) {
    auto found = m_handlers.find(method);
    if (found == m_handlers.end()) return std::nullopt;
    // A copy: the handler may replace itself.
    Handler handler = found->second;
    handler(args);
    return Value();
}

}  // namespace engine::host
