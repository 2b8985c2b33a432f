#pragma once
// The base of everything the runtime hands out by reference (objects,
// components, textures, materials...). Each carries a life token; a Ref to
// it reads as absent the moment the thing is destroyed, even while its
// memory is still held until the end of the frame.

#include <memory>
#include <string>
#include <utility>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : m_life(std::make_shared<LifeToken>()) {}
    explicit Object(std::string name) : m_life(std::make_shared<LifeToken>()), m_name(std::move(name)) {}
    virtual ~Object() { m_life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    bool IsAlive() const { return m_life->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return m_life; }

protected:
    // Marks the object as gone for every Ref at once.
    void MarkDead() { m_life->alive = false; }

private:
    std::shared_ptr<LifeToken> m_life;
    std::string m_name;
};

// A weak handle: tests false once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target), m_life(target ? target->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_target(other.Get()), m_life(m_target ? m_target->Life() : nullptr) {}

    T* Get() const { return (m_life && m_life->alive) ? m_target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { m_target = nullptr; m_life.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* m_target = nullptr;
    std::shared_ptr<LifeToken> m_life;
};

// True when the pointer is set and its target alive.
template <class T>
bool IsAlive(const T* object) {
    return object && object->IsAlive();
}

}  // namespace engine
