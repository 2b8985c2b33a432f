#pragma once
// Pools of reusable objects made from templates, one pool per template
// path. An object is idle while its own active flag is off; a spawn hands
// out the first idle object in the order made, or makes one when all are
// in use, so a scrolling catalog makes objects only while it grows. Pools
// and their objects live as long as the scene and never shrink.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "src/huegarden/data/BaseManager.h"

namespace huegarden {

class SubPool {
public:
    // Logs "resources is not find:" and the path when no template has it.
    explicit SubPool(std::string path);

    const std::string& ObjFullName() const { return m_objFullName; }
    void SetObjFullName(std::string name) { m_objFullName = std::move(name); }

    // An active object under parent (the pool's holder when none); none
    // when a new object is needed and the template is missing.
    engine::GameObject* Spawn(engine::GameObject* parent);
    // False (logged "当前池不包含该对象") for an object the pool did not make.
    bool UnSpawn(engine::GameObject* go);
    bool Contains(const engine::GameObject* go) const;
    void UnSpawnAll();

    std::size_t Count() const { return objectsList.size(); }
    engine::GameObject* DefaultParent() const { return defaultParent.Get(); }

private:
    void Park(engine::GameObject& go);

    std::string m_objFullName;
    bool m_templateExists = false;
    std::vector<engine::Ref<engine::GameObject>> objectsList;
    engine::Ref<engine::GameObject> defaultParent;
};

class PoolManager : public BaseManager {
public:
    using BaseManager::BaseManager;
    // The pools of the root object, or none.
    static PoolManager* Of(GlobalControl& control);

    engine::GameObject* Spawn(std::string_view fullName, engine::GameObject* parent);
    // Gives the object back to the first pool, in the order the pools were
    // made, that holds it; logged and nothing changed when none does.
    bool UnSpawn(engine::GameObject* go);
    void UnSpawnAll();
    // Nothing for a path without a pool.
    void UnSpawnAll(std::string_view fullName);

    // The pool of a path once made, else none.
    SubPool* GetPool(std::string_view fullName) const;

private:
    std::map<std::string, std::unique_ptr<SubPool>, std::less<>> allPools;
    std::vector<SubPool*> m_order;
};

}  // namespace huegarden
