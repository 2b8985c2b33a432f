#pragma once
// Hosts routines for code that has no component of its own, and finds or
// creates components.

#include "engine/runtime/Routine.h"
#include "src/core/base/ComponentSingleton.h"

namespace tesselka {

class MonoHelper : public ComponentSingleton<MonoHelper> {
public:
    // Runs the routine on the helper object. (Named apart from the
    // component's own StartRoutine, which it calls.)
    static engine::RoutineHandle StartRoutineOnHelper(engine::Routine routine) {
        return Instance()->StartRoutine(std::move(routine));
    }

    // The first active T in the loaded scenes, or a new object named by T's
    // full type name carrying a new T.
    template <class T>
    static T* FindOrCreate() {
        return FindOrCreate<T>(engine::TypeName<T>());
    }
    template <class T>
    static T* FindOrCreate(const std::string& name) {
        if (T* found = engine::FindObjectOfType<T>()) return found;
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    // The T on the helper's own object, added when there is none.
    template <class T>
    static T* GetOrCreateComponent() {
        engine::GameObject& object = Instance()->gameObject();
        if (T* found = object.GetComponent<T>()) return found;
        return object.AddComponent<T>();
    }
};

}  // namespace tesselka
