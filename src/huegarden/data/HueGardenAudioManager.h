#pragma once
// The background music of the HueGarden scene and the player's music
// switch, stored as "IsAudioOn" (1 on, 0 off; absent means on). Switched
// off, the music keeps playing silently.

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Object.h"
#include "src/huegarden/data/BaseManager.h"

namespace huegarden {

class AudioManager : public BaseManager {
public:
    static constexpr const char* kSwitchKey = "IsAudioOn";

    using BaseManager::BaseManager;
    void OnCreated() override;

    void PlayBackgroundSound(std::string_view clipPath);
    void PlaySound(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip, float volume, bool loop);
    void SetAudioSwitch();
    bool GetIsAudioOn() const { return isAudioOn; }
    void SetAudioMute();
    void SetAudioUnmute();

    engine::AudioSource* Source() const { return audioSource_Bg.Get(); }

private:
    engine::Ref<engine::AudioSource> audioSource_Bg;
    bool isAudioOn = true;
};

}  // namespace huegarden
