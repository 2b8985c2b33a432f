/*
 * Plays named clips: Play picks a state and samples it at once, then each LateUpdate passes scaled
 * or unscaled frame time to Advance, which moves the clock, samples the clip and fires the events
 * the step crossed. Events reach components as text, through Dispatch. A handler may call Play in
 * the middle of a step, so the firing code compares m_clip and m_fresh afterwards and drops the
 * rest of the old step.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace engine::ui {

std::optional<int> AnimationEventInt(std::string_view argument) {
    int value = 0;
    const char* end = argument.data() + argument.size();
    const auto [last, error] = std::from_chars(argument.data(), end, value);
    // from_chars stops at the first character it can't use, so "12a" is caught by last != end; a
    // number too large for int sets error.
    if (error != std::errc() || last != end || argument.empty()) return std::nullopt;
    return value;
}

void RegisterIntEvent(Component& component, std::string name, std::function<void(int)> handler) {
    // The handler's log text needs its own copy, because name is moved into the registration.
    std::string label = name;
    component.RegisterMethod(std::move(name), [label, handler = std::move(handler)](std::string_view argument) {
        const std::optional<int> value = AnimationEventInt(argument);
        if (!value) {
            Log::Warning("Animation event \"" + label + "\" wants a whole number, not \"" + std::string(argument) + "\"");
            return;
        }
        if (handler) handler(*value);
    });
}

void Animator::AddState(std::string name, std::shared_ptr<AnimationClip> clip) {
    if (!clip) return;
    // Replacing a state that is playing leaves the old clip running until the next Play, since
    // m_clip shares ownership.
    m_states[std::move(name)] = std::move(clip);
}

bool Animator::HasState(std::string_view name) const { return m_states.find(name) != m_states.end(); }

void Animator::Play(std::string_view state, float normalizedTime) {
    auto it = m_states.find(state);
    if (it == m_states.end()) {
        Log::Warning("Animator on '" + gameObject().Name() + "': no state named \"" + std::string(state) + "\"");
        return;
    }
    m_state = it->first;
    m_clip = it->second;
    const float length = std::max(m_clip->length, 0.0f);
    // The finite check comes first because clamp would let NaN through. With length 2, a
    // normalizedTime of 0.5 starts at 1 second.
    m_time = std::clamp(std::isfinite(normalizedTime) ? normalizedTime : 0.0f, 0.0f, 1.0f) * length;
    m_totalTime = m_time;
    m_playing = true;
    // Makes the next Advance include events exactly at the start point.
    m_fresh = true;
    if (m_clip->sample) m_clip->sample(gameObject(), m_time);
}

float Animator::NormalizedTime() const {
    if (!m_clip || m_clip->length <= 0) return m_playing ? 0.0f : 1.0f;
    return m_totalTime / m_clip->length;
}

void Animator::LateUpdate() { Advance(m_unscaled ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::Advance(float dt) {
    if (!m_playing || !m_clip) return;
    const std::shared_ptr<AnimationClip> clip = m_clip;  // an event may play another state
    const float length = std::max(clip->length, 0.0f);
    // Time never runs backwards: a negative speed gives a step of 0.
    const float step = std::max(dt * m_speed, 0.0f);
    const bool includeStart = m_fresh;
    // Cleared before any event fires, so finding it set afterwards means a handler called Play,
    // even for the same clip.
    m_fresh = false;
    float from = m_time;
    float to = m_time + step;
    m_totalTime += step;
    if (length <= 0.0f) {
        FireEvents(0.0f, 0.0f, true);
        if (m_clip == clip) m_playing = false;
        return;
    }
    if (!clip->loop) {
        to = std::min(to, length);
        m_time = to;
        if (clip->sample) clip->sample(gameObject(), m_time);
        FireEvents(from, to, includeStart);
        // A restart from an event leaves m_fresh set and must keep playing.
        if (m_clip == clip && m_time >= length && !m_fresh) m_playing = false;
        return;
    }
    // Looping: the events of each pass that the step crosses, a bounded number of passes.
    bool first = includeStart;
    // With length 1, time 0.75 and step 0.5, the first pass fires events up to 1, then the
    // remainder fires 0 to 0.25. Passes beyond eight are skipped by fmod without firing.
    for (int pass = 0; pass < 8 && to >= length; ++pass) {
        FireEvents(from, length, first);
        if (m_clip != clip || m_fresh) return;
        first = true;
        from = 0.0f;
        to -= length;
    }
    to = std::fmod(to, length);
    m_time = to;
    if (clip->sample) clip->sample(gameObject(), m_time);
    FireEvents(from, to, first);
}

void Animator::FireEvents(float from, float to, bool includeFrom) {
    // Keeps the event list alive while a handler replaces m_clip.
    const std::shared_ptr<AnimationClip> clip = m_clip;
    if (!clip) return;
    for (const AnimationEvent& event : clip->events) {
        // The start is normally excluded, so an event on the border of two steps fires once.
        const bool after = includeFrom ? event.time >= from : event.time > from;
        if (after && event.time <= to) {
            Dispatch(event);
            if (m_clip != clip || m_fresh) return;  // the event played a state
        }
    }
}

void Animator::Dispatch(const AnimationEvent& event) {
    bool received = false;
    for (Component* c : gameObject().GetComponents<Component>()) {
        if (c->IsActiveAndEnabled() && c->HasMethod(event.functionName)) {
            if (event.intParameter) {
                c->CallMethod(event.functionName, std::to_string(*event.intParameter));
            } else {
                c->CallMethod(event.functionName, event.stringParameter);
            }
            received = true;
        }
    }
    if (!received)
        Log::Warning("Animation event \"" + event.functionName + "\" of state \"" + m_state + "\" on '" +
                     gameObject().Name() + "' has no receiver");
}

}  // namespace engine::ui
