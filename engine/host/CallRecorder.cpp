/*
 * Stands in for a native object: it notes each call and field read in order and answers from
 * tables of handlers and values. SetResult, SetHandler and SetField fill the tables, AnswerCall
 * and AnswerGet consult them, and ArgsOf and CallCount look through the record afterwards. An
 * empty answer means that no such method or field is set.
 */
#include "engine/host/CallRecorder.h"

namespace engine::host {

std::string RecordedCall::ToString() const {
    switch (kind) {
        // The qualifier is needed because the member ToString hides the free function of that
        // name.
        case CallKind::Call: return name + host::ToString(args);
        case CallKind::Get: return "get " + name;
        case CallKind::New: return "new " + host::ToString(args);
    }
    return name;
}

void CallRecorder::SetResult(std::string method, Value result) {
    // The handler owns a copy of the result and returns a new copy on each call, so one setting
    // serves any number of calls.
    m_methods.insert_or_assign(std::move(method), [result](const Args&) { return std::optional<Value>(result); });
}

void CallRecorder::SetHandler(std::string method, Handler handler) {
    // An empty handler removes the method, so AnswerCall does not end up invoking an empty
    // function.
    if (!handler) {
        RemoveMethod(method);
        return;
    }
    m_methods.insert_or_assign(std::move(method), std::move(handler));
}

void CallRecorder::RemoveMethod(std::string_view method) {
    if (auto found = m_methods.find(method); found != m_methods.end()) m_methods.erase(found);
}

void CallRecorder::SetField(std::string field, Value value) {
    m_fields.insert_or_assign(std::move(field), std::move(value));
}

std::vector<Args> CallRecorder::ArgsOf(std::string_view method) const {
    std::vector<Args> found;
    for (const RecordedCall& call : m_calls) {
        // The kind is checked too, so reading a field of the same name does not count as a call.
        if (call.kind == CallKind::Call && call.name == method) found.push_back(call.args);
    }
    return found;
}

std::size_t CallRecorder::CallCount(std::string_view method) const {
    std::size_t count = 0;
    for (const RecordedCall& call : m_calls) {
        if (call.kind == CallKind::Call && call.name == method) ++count;
    }
    return count;
}

void CallRecorder::Record(CallKind kind, std::string_view name, const Args& args) {
    m_calls.push_back(RecordedCall{kind, std::string(name), args});
}

std::optional<Value> CallRecorder::AnswerCall(std::string_view method, const Args& args) {
    // Recorded before the lookup, so calls to methods that are not set show up as well.
    Record(CallKind::Call, method, args);
    auto found = m_methods.find(method);
    if (found == m_methods.end()) return std::nullopt;
    // A copy: the handler may replace itself.
    Handler handler = found->second;
    // The handler's own answer may also be empty, which the caller sees just like a missing
    // method.
    return handler(args);
}

std::optional<Value> CallRecorder::AnswerGet(std::string_view field) {
    Record(CallKind::Get, field, {});
    auto found = m_fields.find(field);
    if (found == m_fields.end()) return std::nullopt;
    return found->second;
}

}  // namespace engine::host
