#pragma once
// An object of the scene: a name, a place in the tree, an own active flag
// and an effective one (own flag and every ancestor's), and components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Transform.h"

namespace engine {

class Runtime;

class GameObject : public Object {
public:
    ~GameObject() override;

    // Creates an object in the current runtime, under parent when given.
    static GameObject* Create(std::string name, GameObject* parent = nullptr, bool active = true);
    // The first active object with exactly this name.
    static GameObject* Find(std::string_view name);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Activating runs the enable hooks inside the call; deactivating runs
    // the disable hooks and stops every routine hosted in the subtree.
    void SetActive(bool active);

    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) {
        m_layer = layer;
        ++s_layerChanges;
    }
    // Counts the layer changes of every object, so that a copy of a layer
    // kept elsewhere (a renderer's, read by every camera in every frame)
    // knows when to look again.
    static std::uint64_t LayerChanges() { return s_layerChanges; }

    // Adds a component; its Awake (and OnEnable) run inside the call when
    // the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds a component and lets `configure` set its values before Awake, as
    // values set in a scene are.
    template <class T, class Configure>
    T* AddComponentWith(Configure&& configure) {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        configure(*raw);
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : m_components) {
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
        return found;
    }
    // This object first, then its children depth first, in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform.Children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    // The nearest of this object and its ancestors carrying a T.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->Parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Messages by name (Runtime::SendMessage, Runtime::BroadcastMessage):
    // to this object's components, or to them and every component below.
    bool SendMessage(std::string_view method, std::string_view argument = {});
    bool BroadcastMessage(std::string_view method, std::string_view argument = {});

    // The scene the object's root belongs to (kKeptScene when kept across loads).
    int SceneId() const;
    static constexpr int kKeptScene = -1;

private:
    friend class Runtime;
    friend class Transform;
    GameObject(Runtime& runtime, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (Transform* child : m_transform.Children()) child->gameObject().CollectInChildren<T>(found, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    // Recomputes the effective flag of this subtree and runs the hooks.
    void RefreshActive();

    Runtime& m_runtime;
    Transform m_transform;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    int m_scene = 0;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    inline static std::uint64_t s_layerChanges = 1;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace engine
