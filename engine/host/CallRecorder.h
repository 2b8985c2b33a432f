#pragma once
// The shared part of the recording fakes: the calls made, in order, and the
// canned answers per method and field name.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/Value.h"

namespace engine::host {

enum class CallKind { Call, Get, New };

struct RecordedCall {
    CallKind kind = CallKind::Call;
    std::string name;  // method or field name; "<init>" for a construction
    Args args;

    // For test messages: "Share("a.png", 3)", "get BRAND", "new (1)".
    std::string ToString() const;
    friend bool operator==(const RecordedCall& a, const RecordedCall& b) {
        return a.kind == b.kind && a.name == b.name && a.args == b.args;
    }
};

class CallRecorder {
public:
    using Handler = std::function<std::optional<Value>(const Args& args)>;

    // Every call of the method answers this value (a none Value for a method
    // without result). A method with no answer set does not exist.
    void SetResult(std::string method, Value result);
    // The method answers what the handler returns (nothing: no such method).
    void SetHandler(std::string method, Handler handler);
    void RemoveMethod(std::string_view method);
    void SetField(std::string field, Value value);

    const std::vector<RecordedCall>& Calls() const { return m_calls; }
    // The arguments of every call of the method, in order.
    std::vector<Args> ArgsOf(std::string_view method) const;
    std::size_t CallCount(std::string_view method) const;
    void ClearCalls() { m_calls.clear(); }

protected:
    // Record the call, then answer it from the tables.
    std::optional<Value> AnswerCall(std::string_view method, const Args& args);
    std::optional<Value> AnswerGet(std::string_view field);
    void Record(CallKind kind, std::string_view name, const Args& args);

private:
    std::map<std::string, Handler, std::less<>> m_methods;
    std::map<std::string, Value, std::less<>> m_fields;
    std::vector<RecordedCall> m_calls;
};

}  // namespace engine::host
