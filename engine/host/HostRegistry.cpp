/*
 * Maps class names to factories and to the instances they made, and holds the current activity and
 * the ads platform. Registration fills the map, FindClass creates an instance on first demand, and
 * each change to the map raises a generation number by which holders of a found class can tell
 * that it may be stale. All of it lives in one static state without a lock.
 */
#include "engine/host/HostRegistry.h"

#include <exception>
#include <map>
#include <string>

#include "engine/host/HostActivity.h"
#include "engine/log/Log.h"

namespace engine::host {

namespace {

// The made pointer stays null until a lookup has run the factory with success, or is filled at
// once for a class registered ready-made.
struct ClassEntry {
    HostRegistry::ClassFactory factory;
    std::shared_ptr<NativeClass> made;
};

struct RegistryState {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, ClassEntry, std::less<>> classes;
    NativeHandle activity;
    std::string adsPlatformName;
    // Weak, so that naming the ads platform does not keep it alive after its class is dropped.
    std::weak_ptr<NativeClass> adsPlatform;
    std::uint64_t generation = 1;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

}  // namespace

void HostRegistry::RegisterClass(std::string name, ClassFactory factory) {
    RegistryState& state = State();
    if (!factory) {
        Log::Error("HostRegistry: no factory given for class " + name);
        return;
    }
    // Replaces the whole entry, including an instance already made, so the next lookup runs the
    // new factory. Callers that hold the old instance keep it.
    state.classes.insert_or_assign(std::move(name), ClassEntry{std::move(factory), nullptr});
    ++state.generation;
}

void HostRegistry::RegisterClass(std::shared_ptr<NativeClass> nativeClass) {
    if (!nativeClass) {
        Log::Error("HostRegistry: cannot register a null class");
        return;
    }
    RegistryState& state = State();
    std::string name = nativeClass->Name();
    ClassFactory factory = [nativeClass] { return nativeClass; };
    state.classes.insert_or_assign(std::move(name), ClassEntry{std::move(factory), nativeClass});
    ++state.generation;
}

void HostRegistry::UnregisterClass(std::string_view name) {
    RegistryState& state = State();
    auto found = state.classes.find(name);
    // Removing an unknown name changes nothing, so the generation stays and found classes remain
    // valid.
    if (found == state.classes.end()) return;
    state.classes.erase(found);
    ++state.generation;
}

std::shared_ptr<NativeClass> HostRegistry::FindClass(std::string_view name) {
    RegistryState& state = State();
    auto found = state.classes.find(name);
    if (found == state.classes.end()) return nullptr;
    if (found->second.made) return found->second.made;

    // The factory may itself register classes; work on a copy and look the
    // entry up again afterwards.
    ClassFactory factory = found->second.factory;
    // Compared after the factory has run. If it is 5 here and the factory registers another class,
    // it becomes 6; the new instance is then returned but not stored, and the next lookup runs the
    // factory again.
    std::uint64_t generation = state.generation;
    std::shared_ptr<NativeClass> made;
    try {
        made = factory();
    } catch (const std::exception& error) {
        Log::Error("HostRegistry: the factory of class " + std::string(name) + " failed: " + error.what());
        return nullptr;
    } catch (...) {
        Log::Error("HostRegistry: the factory of class " + std::string(name) + " failed");
        return nullptr;
    }
    if (!made) {
        Log::Error("HostRegistry: the factory of class " + std::string(name) + " made no class");
        return nullptr;
    }
    // Kept only when the registry did not change meanwhile (the entry, and
    // the iterator to it, are then still the ones the factory came from).
    if (state.generation == generation) found->second.made = made;
    return made;
}

NativeHandle HostRegistry::CurrentActivity() {
    RegistryState& state = State();
    // Also applies after SetCurrentActivity was given null: the next call makes a fresh
    // HostActivity, without handlers.
    if (!state.activity) state.activity = std::make_shared<HostActivity>();
    return state.activity;
}

void HostRegistry::SetCurrentActivity(NativeHandle activity) { State().activity = std::move(activity); }

void HostRegistry::SetAdsPlatform(const std::shared_ptr<NativeClass>& ads) {
    RegistryState& state = State();
    // The name is copied now because AdsPlatformPresent looks the class up by it later.
    state.adsPlatformName = ads ? ads->Name() : std::string();
    state.adsPlatform = ads;
}

bool HostRegistry::AdsPlatformPresent() {
    RegistryState& state = State();
    const std::shared_ptr<NativeClass> ads = state.adsPlatform.lock();
    if (!ads) return false;
    // Present only while it is the class registered under its name: removed
    // or replaced, it serves nothing.
    auto found = state.classes.find(state.adsPlatformName);
    // Compares instances, not just names. An entry whose factory has not run yet has a null made
    // pointer and so does not count as present.
    return found != state.classes.end() && found->second.made == ads;
}

std::uint64_t HostRegistry::Generation() { return State().generation; }

void HostRegistry::Reset() {
    RegistryState& state = State();
    state.classes.clear();
    state.activity.reset();
    state.adsPlatformName.clear();
    state.adsPlatform.reset();
    // Raised rather than set back to 1, so a generation remembered from before the reset does not
    // match again.
    ++state.generation;
}

}  // namespace engine::host
