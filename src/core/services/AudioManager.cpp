/*
 * Keeps one sound-effect player alive and plays its clips through a single source. Awake settles
 * which copy stays and finds or adds the source; the Play methods then all pass through
 * PlayEffect, which reads the sounds setting on each call. The source's mute state is separate
 * from that setting, so RefreshSettings has to follow a change of it.
 */
#include "src/core/services/AudioManager.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "src/core/settings/AppData.h"

namespace tesselka {

void AudioManager::Awake() {
    // A later copy leaves before touching the shared instance or the source, so the first player
    // keeps its state.
    if (s_instance && s_instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    s_instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    engine::AudioSource* source = gameObject().GetComponent<engine::AudioSource>();
    if (!source) source = gameObject().AddComponent<engine::AudioSource>();
    m_source = source;
    // If sounds are off here, the source stays muted after they are switched on until
    // RefreshSettings runs.
    if (!AppData::SoundsEnabled()) source->SetMute(true);
}

void AudioManager::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!AppData::SoundsEnabled()) return;
    engine::AudioSource* source = m_source.Get();
    // A missing clip or source skips the effect silently, so an unassigned sound does no harm to
    // the caller.
    if (!source || !clip) return;
    source->PlayOneShot(clip);
}

void AudioManager::PlayClick() { PlayEffect(m_clickClip); }
void AudioManager::PlayBomb() { PlayEffect(m_bombClip); }
void AudioManager::PlayWand() { PlayEffect(m_wandClip); }
void AudioManager::PlayCompleteColor() { PlayEffect(m_completeClip); }
void AudioManager::PlayVictory() { PlayEffect(m_victoryClip); }
void AudioManager::PlayColor() { PlayEffect(m_colorClip); }

void AudioManager::RefreshSettings() {
    if (engine::AudioSource* source = m_source.Get()) source->SetMute(!AppData::SoundsEnabled());
}

engine::GameObject* CreateAudioManagerObject(engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create("AudioManager", parent);
    // Added before the manager, so that Awake finds this source and does not add another.
    object->AddComponent<engine::AudioSource>();
    object->AddComponentWith<AudioManager>([](AudioManager& manager) {
        manager.m_clickClip = engine::AudioClip::Load("sounds/click");
        manager.m_bombClip = engine::AudioClip::Load("sounds/bomb");
        manager.m_wandClip = engine::AudioClip::Load("sounds/wand");
        manager.m_completeClip = engine::AudioClip::Load("sounds/complete");
        manager.m_victoryClip = engine::AudioClip::Load("sounds/victory");
        manager.m_colorClip = engine::AudioClip::Load("sounds/color");
    });
    return object;
}

}  // namespace tesselka
