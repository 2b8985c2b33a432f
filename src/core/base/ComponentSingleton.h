#pragma once
// A component class with one reachable instance, found or created on first
// need: the recorded instance, else the first active T in the loaded
// scenes, else a T added to the object named by T's full type name (made
// when there is none). The instance does not survive a scene load unless
// something keeps its object.

#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeName.h"

namespace tesselka {

template <class T>
class ComponentSingleton : public engine::Component {
public:
    static T* Instance() {
        if (T* live = s_instance.Get()) return live;
        engine::Runtime& runtime = engine::Runtime::Current();
        s_instance = runtime.FindObjectOfType<T>();
        if (!s_instance) {
            const std::string name = engine::TypeName<T>();
            engine::GameObject* holder = runtime.FindObject(name);
            if (!holder) holder = runtime.CreateObject(name);
            s_instance = holder->AddComponent<T>();
        }
        return s_instance.Get();
    }
    static T* instance() { return Instance(); }

    void OnApplicationQuit() override { s_instance.Reset(); }

protected:
    // Moves this component's object under the object named parentName,
    // creating that object when there is none. An empty name does nothing.
    void SetParent(const std::string& parentName) {
        if (parentName.empty()) return;
        engine::Runtime& runtime = engine::Runtime::Current();
        engine::GameObject* parent = runtime.FindObject(parentName);
        if (!parent) parent = runtime.CreateObject(parentName);
        transform().SetParent(&parent->transform());
    }

private:
    static inline engine::Ref<T> s_instance;
};

// A component base whose instance is the last T the scene holds; it never
// creates one. A T created while another exists destroys its own object.
template <class T>
class Singleton : public engine::Component {
public:
    // Only asked for while the scene holds a T.
    static T* instance() {
        auto all = engine::FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.back();
    }

    void Awake() override {
        if (engine::FindObjectsOfType<T>().size() > 1) engine::Destroy(&gameObject());
    }
};

}  // namespace tesselka
