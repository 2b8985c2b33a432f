/*
 * Sends a message to stderr if it passes the console switch and level, then to the registered
 * listeners with a stack trace for anything above LogType::Log. The four severity functions are
 * thin wrappers over Write, and the settings and listeners live in one LogState that is built on
 * first use.
 */
#include "engine/log/Log.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace engine {
namespace {

struct LogState {
    std::map<int, LogListener> listeners;
    int nextToken = 1;
    bool console = true;
    LogType consoleLevel = LogType::Log;
    // Set while listeners run. A message logged from inside a listener still reaches the console
    // but goes to no listener.
    bool writing = false;  // a listener that logs must not recurse forever
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Log: return "";
        case LogType::Warning: return "warning: ";
        case LogType::Error: return "error: ";
        case LogType::Exception: return "exception: ";
    }
    return "";
}

}  // namespace

std::string CurrentStackTrace(int skipFrames) {
    void* frames[48];
    int count = backtrace(frames, 48);
    // backtrace_symbols returns one malloc block that holds the pointers and their strings, so
    // freeing the array frees it all.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    if (!symbols) return text;
    for (int i = skipFrames; i < count; ++i) {
        text += symbols.get()[i];
        text += '\n';
    }
    return text;
}

void Log::Write(LogType type, std::string_view message) {
    LogState& state = State();
    // Compares enumerator values, so the order in LogType is the order of severity.
    if (state.console && static_cast<int>(type) >= static_cast<int>(state.consoleLevel)) {
        // A string_view need not end in a zero byte, hence the explicit length.
        std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
    }
    if (state.listeners.empty() || state.writing) return;
    state.writing = true;
    // Skips CurrentStackTrace, Write and the severity wrapper, so the text starts at the wrapper's
    // caller.
    std::string trace = type == LogType::Log ? std::string() : CurrentStackTrace(3);
    // Copy: a listener may remove itself while being called.
    auto listeners = state.listeners;
    for (auto& [token, listener] : listeners) {
        if (listener) listener(message, trace, type);
    }
    state.writing = false;
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message) { Write(LogType::Exception, message); }

int Log::AddListener(LogListener listener) {
    LogState& state = State();
    // Tokens count up from 1, so a removed listener's token is not handed out again.
    int token = state.nextToken++;
    state.listeners.emplace(token, std::move(listener));
    return token;
}

void Log::RemoveListener(int token) { State().listeners.erase(token); }
void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
bool Log::ConsoleEnabled() { return State().console; }
void Log::SetConsoleLevel(LogType level) { State().consoleLevel = level; }

}  // namespace engine
