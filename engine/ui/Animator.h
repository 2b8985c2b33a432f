#pragma once
// Named animation states. Each state plays a clip: a length, whether it
// loops, what it shows at a time (a function that sets the object's
// values), and events at times that call methods by name on the
// components of the animator's object. Playing a state starts it from the
// beginning (or a given point), also when it is already playing.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct AnimationEvent {
    AnimationEvent() = default;
    AnimationEvent(float eventTime, std::string function, std::string text = {}, std::optional<int> number = std::nullopt)
        : time(eventTime), functionName(std::move(function)), stringParameter(std::move(text)), intParameter(number) {}

    float time = 0;
    std::string functionName;
    std::string stringParameter;
    // A whole-number argument (a step index): when set, the receiver is
    // called with its decimal text instead of stringParameter, and reads it
    // back with AnimationEventInt.
    std::optional<int> intParameter;
};

// The whole number an event handed its receiver; none for any other text.
std::optional<int> AnimationEventInt(std::string_view argument);
// Registers `name` on the component as an event receiver that takes a
// whole number; an argument that is not one is logged and ignored.
void RegisterIntEvent(Component& component, std::string name, std::function<void(int)> handler);

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
    // Sets what the clip shows at a time (seconds from its start).
    std::function<void(GameObject& object, float time)> sample;
};

class Animator : public Component {
public:
    void AddState(std::string name, std::shared_ptr<AnimationClip> clip);
    bool HasState(std::string_view name) const;

    // Plays a state from a point given as a fraction of its length
    // (0: the start). An unknown state is logged and changes nothing.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    void Stop() { m_playing = false; }

    bool IsPlaying() const { return m_playing; }
    const std::string& CurrentStateName() const { return m_state; }
    // Time in the state as a fraction of its length (above 1 for loops that went round).
    float NormalizedTime() const;
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    // Runs on unscaled time (menus that animate while the game is paused).
    bool UnscaledTime() const { return m_unscaled; }
    void SetUnscaledTime(bool unscaled) { m_unscaled = unscaled; }

    // Advances the playing state by dt seconds (the frame does this itself).
    void Advance(float dt);

    void LateUpdate() override;

private:
    void FireEvents(float from, float to, bool includeFrom);
    void Dispatch(const AnimationEvent& event);

    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> m_states;
    std::string m_state;
    std::shared_ptr<AnimationClip> m_clip;
    float m_time = 0;
    float m_totalTime = 0;
    bool m_playing = false;
    bool m_fresh = false;
    float m_speed = 1.0f;
    bool m_unscaled = false;
};

}  // namespace engine::ui
