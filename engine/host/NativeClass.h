#pragma once
// A class of the host platform, reached by name: static methods, static
// fields and construction of objects.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/host/NativeObject.h"
#include "engine/host/Value.h"

namespace engine::host {

class NativeClass {
public:
    virtual ~NativeClass() = default;

    // The class name it is registered under, for example "android.os.Build".
    virtual std::string Name() const = 0;
    // Calls a static method; nothing when the class has no method of that
    // name and arguments (the caller logs it). A method without a result
    // answers a none Value.
    virtual std::optional<Value> CallStatic(std::string_view method, const Args& args) = 0;
    // Reads a static field; nothing when there is no such field.
    virtual std::optional<Value> GetStatic(std::string_view field) = 0;
    // Makes an object of the class; null when the class has no constructor
    // for these arguments.
    virtual NativeHandle New(const Args& args) = 0;
};

}  // namespace engine::host
