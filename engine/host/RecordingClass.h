#pragma once
// A host class for tests: records every static call, field read and
// construction in order and answers from canned results.

#include <string>

#include "engine/host/CallRecorder.h"
#include "engine/host/NativeClass.h"

namespace engine::host {

class RecordingClass : public NativeClass, public CallRecorder {
public:
    explicit RecordingClass(std::string name) : m_name(std::move(name)) {}

    std::string Name() const override { return m_name; }
    std::optional<Value> CallStatic(std::string_view method, const Args& args) override {
        return AnswerCall(method, args);
    }
    std::optional<Value> GetStatic(std::string_view field) override { return AnswerGet(field); }
    // Records "<init>" and answers the object set with SetNewObject (null, no
    // constructor, when none is set).
    NativeHandle New(const Args& args) override {
        Record(CallKind::New, "<init>", args);
        return m_newObject;
    }

    void SetNewObject(NativeHandle object) { m_newObject = std::move(object); }

private:
    std::string m_name;
    NativeHandle m_newObject;
};

}  // namespace engine::host
