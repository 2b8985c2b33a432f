/*
 * Plays one music track at a time and can fade it out before another starts. PlayTrack is the
 * single place where a clip starts; the menu and in-game helpers, RefreshSettings and the end of
 * the fade all go through it. currentTrack keeps a playing track from restarting, and pendingTrack
 * holds off other starts while a fade is to hand over. The fade runs as a routine across frames,
 * so it looks the source up again after each wait.
 */
#include "src/core/services/BackgroundMusic.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "src/core/settings/AppData.h"
#include "src/core/settings/StoredSettingsWrapper.h"

namespace tesselka {
namespace {
// Awake only tests whether this key exists; the value itself is read through AppData.
constexpr const char* kSoundsKey = "sounds";
}  // namespace

void BackgroundMusic::Awake() {
    if (s_musicMgr && s_musicMgr.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    // With no stored choice yet, sounds start switched on. This comes before SoundsEnabled is read
    // below, and after the duplicate check, so a later copy does not touch the setting.
    if (!StoredSettingsWrapper::Exists(kSoundsKey)) AppData::SetSoundsEnabled(true);
    s_musicMgr = this;
    engine::DontDestroyOnLoad(&gameObject());
    engine::AudioSource* source = gameObject().GetComponent<engine::AudioSource>();
    if (!source) source = gameObject().AddComponent<engine::AudioSource>();
    m_source = source;
    if (!AppData::SoundsEnabled()) source->SetMute(true);
}

void BackgroundMusic::PlayTrack(MusicTrackId track, bool loop) {
    if (!AppData::SoundsEnabled() || track == currentTrack || pendingTrack != MusicTrackId::NONE) return;
    const int index = static_cast<int>(track);
    // Track values index the clip list directly. With three clips 0 to 2 pass, while NONE (-1) or
    // a track without an entry is logged and leaves the current music alone.
    if (index < 0 || index >= static_cast<int>(m_audioTracks.size())) {
        engine::Log::Warning("BackgroundMusic: no clip for track " + std::to_string(index));
        return;
    }
    engine::AudioSource* source = m_source.Get();
    if (!source) return;
    // A finished fade leaves the source at volume 0, so a new track has to raise it again.
    source->SetVolume(1.0f);
    source->SetLoop(loop);
    source->SetClip(m_audioTracks[index]);
    source->Play();
    // Set only after the start, so a refused request does not count as the current track.
    currentTrack = track;
}

void BackgroundMusic::PlayMainBackground() {
    if (BackgroundMusic* player = musicMgr()) player->PlayTrack(MusicTrackId::TRACK1, true);
}

void BackgroundMusic::PlayInGameBackground() {
    BackgroundMusic* player = musicMgr();
    if (!player) return;
    // The choice is shared by the whole process and moves on even if PlayTrack then declines, for
    // example with sounds off.
    randomMusicTrack = randomMusicTrack == MusicTrackId::TRACK2 ? MusicTrackId::TRACK3 : MusicTrackId::TRACK2;
    player->PlayTrack(randomMusicTrack, true);
}

void BackgroundMusic::StopTrack() {
    if (engine::AudioSource* source = m_source.Get(); source && source->IsPlaying()) source->Stop();
    // Cleared even if nothing was playing; otherwise PlayTrack would refuse to start the same
    // track again.
    currentTrack = MusicTrackId::NONE;
}

void BackgroundMusic::RefreshSettings() {
    engine::AudioSource* source = m_source.Get();
    const bool on = AppData::SoundsEnabled();
    if (source) source->SetMute(!on);
    if (on) {
        // Forgetting the current track lets TRACK1 restart even if it was already playing. A
        // pending track still makes PlayTrack return early.
        currentTrack = MusicTrackId::NONE;
        PlayTrack(MusicTrackId::TRACK1, true);
    }
}

// From here on PlayTrack refuses every request until a fade-out takes the pending track, so
// FadeOutTrack has to follow. A second call replaces the first choice.
void BackgroundMusic::PreparePendingTrack(MusicTrackId track, bool loop) {
    pendingTrack = track;
    pendingTrackLoop = loop;
}

void BackgroundMusic::StartDelayTrack(MusicTrackId track, bool loop) {
    PreparePendingTrack(track, loop);
    FadeOutTrack();
}

void BackgroundMusic::FadeOutTrack() { StartRoutine(ProcessFadeOutTrack()); }

engine::Routine BackgroundMusic::ProcessFadeOutTrack() {
    engine::AudioSource* source = m_source.Get();
    if (!source) co_return;
    if (source->Mute()) co_await engine::NextFrame{};
    float volume = 1.0f;
    source->SetVolume(volume);
    for (;;) {
        co_await engine::WaitForSeconds(0.1f);
        const float next = volume - 0.1f;
        // Nine waits lower the volume from 1 to about 0.1; after the tenth the next value is no
        // longer above zero, so the loop ends and silence is set below.
        if (!(next > 0.0f)) break;
        volume = next;
        if (engine::AudioSource* live = m_source.Get()) live->SetVolume(volume);
    }
    if (engine::AudioSource* live = m_source.Get()) live->SetVolume(0.0f);
    if (pendingTrack != MusicTrackId::NONE) {
        const MusicTrackId track = pendingTrack;
        // Cleared before the call because PlayTrack turns every track away while one is pending;
        // the copy keeps the choice.
        pendingTrack = MusicTrackId::NONE;
        PlayTrack(track, pendingTrackLoop);
        pendingTrackLoop = false;
    }
}

engine::GameObject* CreateBackgroundMusicObject(engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create("BackgroundMusic", parent);
    object->AddComponent<engine::AudioSource>();
    object->AddComponentWith<BackgroundMusic>([](BackgroundMusic& music) {
        // The order must follow MusicTrackId: the menu clip at 0 for TRACK1, then the two in-game
        // clips for TRACK2 and TRACK3.
        music.m_audioTracks = {engine::AudioClip::Load("sounds/music_menu"), engine::AudioClip::Load("sounds/music_game1"),
                               engine::AudioClip::Load("sounds/music_game2")};
    });
    return object;
}

}  // namespace tesselka
