#pragma once
// An object of the host platform, reached by method and field name.

#include <optional>
#include <string>
#include <string_view>

#include "engine/host/Value.h"

namespace engine::host {

class NativeObject {
public:
    virtual ~NativeObject() = default;

    // The name of the native class the object belongs to (for logs).
    virtual std::string ClassName() const = 0;
    // Calls a method; nothing when the object has no method of that name and
    // arguments. A method without a result answers a none Value.
    virtual std::optional<Value> Call(std::string_view method, const Args& args) = 0;
    // Reads a field; nothing when there is no such field.
    virtual std::optional<Value> Get(std::string_view field) = 0;
};

}  // namespace engine::host
