/*
 * Passes messages to the platform log while IsDevelopmentBuild is true, first letting WithContext
 * append the name of the object concerned. The one-argument Log and CustomLogger's Log do nothing
 * with their text.
 */
#include "src/core/base/DebugLogger.h"

#include "engine/log/Log.h"
#include "engine/runtime/Object.h"

namespace tesselka {

bool DebugLogger::IsDevelopmentBuild = true;

namespace {
std::string WithContext(std::string_view message, const engine::Object* context) {
    std::string text(message);
    // Liveness is checked before the name is read; a null, dead or unnamed object leaves the
    // message unchanged. "Load failed" with an object named Canvas becomes "Load failed (Canvas)".
    if (context && context->IsAlive() && !context->Name().empty()) {
        text += " (";
        text += context->Name();
        text += ")";
    }
    return text;
}
}  // namespace

void DebugLogger::Log(std::string_view) {}

// The context has no default here, so a one-argument call picks the empty overload, while an
// explicit nullptr is enough to get the message logged.
void DebugLogger::Log(std::string_view message, const engine::Object* context) {
    if (IsDevelopmentBuild) engine::Log::Info(WithContext(message, context));
}

void DebugLogger::LogWarning(std::string_view message, const engine::Object* context) {
    if (IsDevelopmentBuild) engine::Log::Warning(WithContext(message, context));
}

void DebugLogger::LogError(std::string_view message, const engine::Object* context) {
    if (IsDevelopmentBuild) engine::Log::Error(WithContext(message, context));
}

// Only the text of what() is passed on, not the exception's type.
void DebugLogger::LogException(const std::exception& exception, const engine::Object* context) {
    if (IsDevelopmentBuild) engine::Log::Exception(WithContext(exception.what(), context));
}

void DebugLogger::LogException(std::string_view message, const engine::Object* context) {
    if (IsDevelopmentBuild) engine::Log::Exception(WithContext(message, context));
}

CustomLogger& CustomLogger::Instance() {
    static CustomLogger instance;
    return instance;
}

void CustomLogger::Log(std::string_view) {}

}  // namespace tesselka
