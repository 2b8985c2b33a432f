#pragma once
// The platform log: four severities and a subscription to every message.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

// Receives every message written to the log, with the stack-trace text of
// the place that wrote it (empty for plain messages).
using LogListener = std::function<void(std::string_view message, std::string_view stackTrace, LogType type)>;

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Returns a token for RemoveListener.
    static int AddListener(LogListener listener);
    static void RemoveListener(int token);

    // Console output (stderr) can be silenced, for example by tests that
    // provoke errors on purpose; listeners still receive every message.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();

    // The lowest severity written to the console.
    static void SetConsoleLevel(LogType level);
};

// Text of the current call stack, one frame per line.
std::string CurrentStackTrace(int skipFrames = 1);

}  // namespace engine
