#pragma once
// A native object made by the games and handed to a plug-in as a callback:
// the plug-in calls its methods by name, each runs the handler set for it.
// A method without a handler does not exist, as on a proxy that does not
// implement it.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/host/NativeObject.h"
#include "engine/host/Value.h"

namespace engine::host {

class CallbackProxy : public NativeObject {
public:
    using Handler = std::function<void(const Args& args)>;

    // The interface name shows in the logs.
    explicit CallbackProxy(std::string interfaceName) : m_interfaceName(std::move(interfaceName)) {}

    // Sets the handler of a method (replacing an earlier one).
    CallbackProxy& On(std::string method, Handler handler);

    std::string ClassName() const override { return m_interfaceName; }
    // Runs the method's handler and answers a none Value.
    std::optional<Value> Call(std::string_view method, const Args& args) override;
    std::optional<Value> Get(std::string_view) override { return std::nullopt; }

private:
    std::string m_interfaceName;
    std::map<std::string, Handler, std::less<>> m_handlers;
};

}  // namespace engine::host
