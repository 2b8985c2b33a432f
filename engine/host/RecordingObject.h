#pragma once
// A host object for tests: records every call and field read in order and
// answers from canned results.

#include <string>

#include "engine/host/CallRecorder.h"
#include "engine/host/NativeObject.h"

namespace engine::host {

class RecordingObject : public NativeObject, public CallRecorder {
public:
    explicit RecordingObject(std::string className) : m_className(std::move(className)) {}

    std::string ClassName() const override { return m_className; }
    std::optional<Value> Call(std::string_view method, const Args& args) override { return AnswerCall(method, args); }
    std::optional<Value> Get(std::string_view field) override { return AnswerGet(field); }

private:
    std::string m_className;
};

}  // namespace engine::host
