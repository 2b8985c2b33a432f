/*
 * Ties an object's components and its place in the tree to the runtime, which creates and finds
 * objects and delivers messages. m_activeSelf is the object's own setting, while
 * m_activeInHierarchy caches it combined with the parent's state. SetActive changes the first, and
 * RefreshActive updates the second down the tree, reporting components to the runtime as it goes.
 */
#include "engine/runtime/GameObject.h"

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string name)
    : Object(std::move(name)), m_runtime(runtime), m_transform(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent, bool active) {
    return Runtime::Current().CreateObject(std::move(name), parent, active);
}

GameObject* GameObject::Find(std::string_view name) { return Runtime::Current().FindObject(name); }

bool GameObject::SendMessage(std::string_view method, std::string_view argument) {
    return m_runtime.SendMessage(*this, method, argument);
}

bool GameObject::BroadcastMessage(std::string_view method, std::string_view argument) {
    return m_runtime.BroadcastMessage(*this, method, argument);
}

int GameObject::SceneId() const {
    // The scene id is read from the topmost ancestor, not from a child's own m_scene.
    const Transform* t = &m_transform;
    while (t->Parent()) t = t->Parent();
    return t->gameObject().m_scene;
}

void GameObject::SetActive(bool active) {
    if (!IsAlive() || m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Owner and name are set before registration and activation, so hooks run from there can use
    // gameObject().
    c->m_gameObject = this;
    if (c->Name().empty()) c->SetName(Name());
    m_components.push_back(std::move(component));
    m_runtime.RegisterComponent(c);
    if (m_activeInHierarchy) m_runtime.OnComponentActivated(*c);
}

void GameObject::RefreshActive() {
    if (!IsAlive()) return;
    const Transform* parent = m_transform.Parent();
    const bool effective = m_activeSelf && (!parent || parent->gameObject().m_activeInHierarchy);
    // Children depend on this value alone, so if it is unchanged the whole subtree is skipped, as
    // when an object is switched on under an inactive parent.
    if (effective == m_activeInHierarchy) return;
    m_activeInHierarchy = effective;
    // Hooks may add or destroy components: walk by index and re-check.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (!c->IsAlive()) continue;
        if (effective) {
            m_runtime.OnComponentActivated(*c);
        } else {
            m_runtime.OnComponentDeactivated(*c);
        }
        // A hook that switched the object has already run its own RefreshActive; going on would
        // report the outdated state.
        if (!IsAlive() || m_activeInHierarchy != effective) return;  // a hook changed the object itself
    }
    if (!effective) m_runtime.OnObjectDeactivated(*this);
    // Copied because hooks run for one child may change the list being walked.
    const std::vector<Transform*> children = m_transform.Children();
    for (Transform* child : children) {
        if (child->gameObject().IsAlive()) child->gameObject().RefreshActive();
    }
}

}  // namespace engine
