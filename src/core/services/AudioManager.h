#pragma once
// The Tesselka sound-effect player: one source on its own object plays six
// clips, each once over whatever plays already, while sounds are on
// (AppData::SoundsEnabled). The first player survives every scene load;
// later copies remove their own object.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace tesselka {

class AudioManager : public engine::Component {
public:
    // The live player, or null.
    static AudioManager* Instance() { return s_instance.Get(); }

    void Awake() override;

    void PlayClick();
    void PlayBomb();
    void PlayWand();
    void PlayCompleteColor();
    void PlayVictory();
    void PlayColor();
    // Mutes the source when sounds are off, unmutes it otherwise.
    void RefreshSettings();

    engine::AudioSource* Source() const { return m_source.Get(); }

    // Set in the scene.
    std::shared_ptr<engine::AudioClip> m_clickClip;
    std::shared_ptr<engine::AudioClip> m_bombClip;
    std::shared_ptr<engine::AudioClip> m_wandClip;
    std::shared_ptr<engine::AudioClip> m_completeClip;
    std::shared_ptr<engine::AudioClip> m_victoryClip;
    std::shared_ptr<engine::AudioClip> m_colorClip;

private:
    void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip);

    static inline engine::Ref<AudioManager> s_instance;
    engine::Ref<engine::AudioSource> m_source;
};

// The player's object as the first scene lays it out: "AudioManager" with
// its source and the six built-in clips ("sounds/click", "sounds/bomb",
// "sounds/wand", "sounds/complete", "sounds/victory", "sounds/color").
engine::GameObject* CreateAudioManagerObject(engine::GameObject* parent = nullptr);

}  // namespace tesselka
