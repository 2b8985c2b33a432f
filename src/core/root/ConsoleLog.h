#pragma once
// A developer's log collector on the object kept across scene loads: while
// enabled it records every message of the platform log with its stack
// trace and severity, newest last. It keeps the newest kMaxLogs records and
// shortens long messages, so a chatty session cannot grow it without end.
// Nothing in the game shows it; a developer can set IsShown to see the
// newest lines over the screen.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace tesselka {

class ConsoleLog : public engine::Component {
public:
    struct Log {
        std::string Message;
        std::string StackTrace;
        engine::LogType Type = engine::LogType::Log;
    };

    // The records kept: older ones are dropped first.
    static constexpr std::size_t kMaxLogs = 1000;
    // Messages up to this many characters are kept whole; longer ones keep
    // this many, or kLongMessageLength once they reach that length, and
    // end in "...".
    static constexpr std::size_t kWholeMessageLength = 1000;
    static constexpr std::size_t kLongMessageLength = 5000;

    // The collector recorded when it was created, or null.
    static ConsoleLog* Inst() { return s_instance.Get(); }

    bool IsShown() const { return m_show; }
    void SetIsShown(bool shown);

    const std::deque<Log>& Logs() const { return m_logs; }

    // The message as the collector keeps it. Characters are UTF-8 code
    // points, so a cut never splits one.
    static std::string Shorten(std::string_view message);

    // Display settings: fold repeats of the same message into one line,
    // show the first line of each stack trace, list warnings and worse only.
    bool m_collapse = false;
    bool m_showStack = false;
    bool m_showErrors = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleLog(std::string_view message, std::string_view stackTrace, engine::LogType type);
    void Unsubscribe();
    void UpdatePass();
    void Draw();

    static inline engine::Ref<ConsoleLog> s_instance;
    std::deque<Log> m_logs;
    bool m_show = false;
    int m_listener = 0;  // 0: not subscribed
    int m_pass = 0;      // 0: not drawing
};

}  // namespace tesselka
