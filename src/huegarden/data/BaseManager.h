#pragma once
// The base of the HueGarden managers: plain objects owned by the root
// object, living exactly as long as it (one visit of the HueGarden scene).

namespace huegarden {

class GlobalControl;

class BaseManager {
public:
    explicit BaseManager(GlobalControl& globalControl) : globalControl(globalControl) {}
    virtual ~BaseManager() = default;
    BaseManager(const BaseManager&) = delete;
    BaseManager& operator=(const BaseManager&) = delete;

    // Called once by the root object right after construction.
    virtual void OnCreated() {}
    // Nothing calls these two on a manager; they are there for the ones
    // that want a per-frame hook later.
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}

protected:
    GlobalControl& globalControl;
};

}  // namespace huegarden
