#pragma once
// The Tesselka code's logging front end. Plain messages are discarded;
// warnings, errors, exceptions and messages with a context object reach the
// platform log.

#include <exception>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace tesselka {

class DebugLogger {
public:
    // True from the first use of the class; nothing changes it afterwards.
    static bool IsDevelopmentBuild;

    static void Log(std::string_view message);
    static void Log(std::string_view message, const engine::Object* context);
    static void LogWarning(std::string_view message, const engine::Object* context = nullptr);
    static void LogError(std::string_view message, const engine::Object* context = nullptr);
    static void LogException(const std::exception& exception, const engine::Object* context = nullptr);
    static void LogException(std::string_view message, const engine::Object* context = nullptr);
};

// An empty logger object that nothing uses.
class CustomLogger {
public:
    static CustomLogger& Instance();
    void Log(std::string_view text);
};

}  // namespace tesselka
