/*
 * Plays one looping background clip through a single audio source and keeps the player's switch in
 * the settings. OnCreated has to run first, since it makes the source and reads the switch; a clip
 * path then goes through the loader into PlaySound, which sets the volume from the switch. The
 * switch works on the volume, while the mute calls work on the source's separate mute flag.
 */
#include "src/huegarden/data/HueGardenAudioManager.h"

#include "engine/runtime/GameObject.h"
#include "engine/storage/Settings.h"

namespace huegarden {

void AudioManager::OnCreated() {
    engine::GameObject* object = engine::GameObject::Create("AudioManager_Bg");
    audioSource_Bg = object->AddComponent<engine::AudioSource>();
    // A stored value other than 1 reads as off.
    isAudioOn = !engine::storage::Settings::HasKey(kSwitchKey) || engine::storage::Settings::GetInt(kSwitchKey, 1) == 1;
}

void AudioManager::PlayBackgroundSound(std::string_view clipPath) {
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(clipPath);
    if (!clip) return;  // logged by the loader
    PlaySound(audioSource_Bg.Get(), std::move(clip), 1.0f, true);
}

void AudioManager::PlaySound(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip, float volume,
                             bool loop) {
    if (!source) return;
    source->SetClip(std::move(clip));
    source->SetLoop(loop);
    // With the switch off the clip still starts, at volume 0, so SetAudioSwitch can make it heard
    // later by raising the volume alone.
    source->SetVolume(isAudioOn ? volume : 0.0f);
    source->Play();
}

void AudioManager::SetAudioSwitch() {
    engine::AudioSource* source = audioSource_Bg.Get();
    if (isAudioOn) {
        if (source) source->SetVolume(0.0f);
        engine::storage::Settings::SetInt(kSwitchKey, 0);
        isAudioOn = false;
    } else {
        if (source) source->SetVolume(1.0f);
        engine::storage::Settings::SetInt(kSwitchKey, 1);
        isAudioOn = true;
        // Raising the volume would not be enough for a source that SetAudioMute has muted, so
        // switching on lifts the mute too.
        if (source && source->Mute()) source->SetMute(false);
    }
}

void AudioManager::SetAudioMute() {
    if (engine::AudioSource* source = audioSource_Bg.Get()) source->SetMute(true);
}

void AudioManager::SetAudioUnmute() {
    if (engine::AudioSource* source = audioSource_Bg.Get()) source->SetMute(false);
}

}  // namespace huegarden
