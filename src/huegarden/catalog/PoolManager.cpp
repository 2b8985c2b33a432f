/*
 * Keeps one pool of reusable game objects per template path, created on the first Spawn for that
 * path. An inactive object counts as free: Spawn takes the first one it finds and instantiates
 * only when there is none. Code that deactivates a spawned object itself therefore offers it to
 * the next Spawn.
 */
#include "src/huegarden/catalog/PoolManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/Templates.h"
#include "src/huegarden/data/GlobalControl.h"

namespace huegarden {
namespace {
constexpr const char* kNotInPool = "当前池不包含该对象";
}  // namespace

SubPool::SubPool(std::string path) : m_objFullName(std::move(path)) {
    // Checked once, here. The pool of a missing template stays registered, so later Spawn calls
    // return null without logging this again.
    m_templateExists = engine::Templates::Exists(m_objFullName);
    if (!m_templateExists) engine::Log::Error("resources is not find:" + m_objFullName);
    defaultParent = engine::GameObject::Create("_defaultParent-" + m_objFullName);
}

engine::GameObject* SubPool::Spawn(engine::GameObject* parent) {
    engine::GameObject* go = nullptr;
    for (const auto& object : objectsList) {
        if (object && !object->ActiveSelf()) {
            go = object.Get();
            break;
        }
    }
    if (!go) {
        if (!m_templateExists) return nullptr;
        go = engine::Templates::Instantiate(m_objFullName, nullptr);
        if (!go) return nullptr;
        objectsList.emplace_back(go);
    }
    engine::GameObject* holder = parent ? parent : defaultParent.Get();
    go->transform().SetParent(holder ? &holder->transform() : nullptr, false);
    go->SetActive(true);
    return go;
}

bool SubPool::Contains(const engine::GameObject* go) const {
    return go && std::any_of(objectsList.begin(), objectsList.end(),
                             [go](const engine::Ref<engine::GameObject>& o) { return o.Get() == go; });
}

void SubPool::Park(engine::GameObject& go) {
    go.SetActive(false);
    go.transform().SetParent(defaultParent ? &defaultParent->transform() : nullptr, false);
}

bool SubPool::UnSpawn(engine::GameObject* go) {
    // An object that is already parked still belongs to the pool, so returning it twice succeeds.
    if (!Contains(go)) {
        engine::Log::Error(kNotInPool);
        return false;
    }
    Park(*go);
    return true;
}

// Objects that are already inactive are skipped and keep whatever parent they have.
void SubPool::UnSpawnAll() {
    for (const auto& object : objectsList)
        if (object && object->ActiveSelf()) Park(*object);
}

PoolManager* PoolManager::Of(GlobalControl& control) { return dynamic_cast<PoolManager*>(control.poolManager()); }

SubPool* PoolManager::GetPool(std::string_view fullName) const {
    auto it = allPools.find(fullName);
    return it == allPools.end() ? nullptr : it->second.get();
}

engine::GameObject* PoolManager::Spawn(std::string_view fullName, engine::GameObject* parent) {
    SubPool* pool = GetPool(fullName);
    if (!pool) {
        auto made = std::make_unique<SubPool>(std::string(fullName));
        pool = made.get();
        allPools.emplace(std::string(fullName), std::move(made));
        // The raw pointer stays valid because allPools owns the pool on the heap; m_order only
        // adds creation order for the searches below.
        m_order.push_back(pool);
    }
    return pool->Spawn(parent);
}

bool PoolManager::UnSpawn(engine::GameObject* go) {
    for (SubPool* pool : m_order)
        if (pool->Contains(go)) return pool->UnSpawn(go);
    engine::Log::Error(kNotInPool);
    return false;
}

void PoolManager::UnSpawnAll() {
    for (SubPool* pool : m_order) pool->UnSpawnAll();
}

void PoolManager::UnSpawnAll(std::string_view fullName) {
    if (SubPool* pool = GetPool(fullName)) pool->UnSpawnAll();
}

}  // namespace huegarden
