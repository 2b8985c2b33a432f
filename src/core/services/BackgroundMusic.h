#pragma once
// The Tesselka music player: one track at a time on one source, with a
// fade-out that can hand over to a pending track. Follows the sounds switch
// (AppData::SoundsEnabled): when it is off nothing starts and the source is
// muted. The first player survives every scene load; later copies remove
// their own object.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace engine {
class GameObject;
}

namespace tesselka {

// TRACK1 is the menu track, TRACK2 and TRACK3 the two in-game tracks.
enum class MusicTrackId { NONE = -1, TRACK1 = 0, TRACK2 = 1, TRACK3 = 2 };

class BackgroundMusic : public engine::Component {
public:
    // The live player, or null.
    static BackgroundMusic* musicMgr() { return s_musicMgr.Get(); }
    // The in-game track chosen last; TRACK3 at the start of the process.
    static inline MusicTrackId randomMusicTrack = MusicTrackId::TRACK3;

    void Awake() override;

    // Starts a track from its start at volume 1, unless sounds are off, the
    // track is the current one, or a pending track waits for a fade-out.
    void PlayTrack(MusicTrackId track, bool loop);
    // TRACK1, looping, when a player exists.
    static void PlayMainBackground();
    // Alternates the in-game tracks (TRACK2 first in a process) and plays
    // the chosen one looping, when a player exists.
    static void PlayInGameBackground();
    // Stops the source and forgets the current track.
    void StopTrack();
    // Mutes when sounds are off; when they are on, unmutes and restarts
    // TRACK1 from its start, looping.
    void RefreshSettings();
    void PreparePendingTrack(MusicTrackId track, bool loop);
    // Records the pending track and starts the fade-out.
    void StartDelayTrack(MusicTrackId track, bool loop);
    void FadeOutTrack();

    MusicTrackId CurrentTrack() const { return currentTrack; }
    MusicTrackId PendingTrack() const { return pendingTrack; }
    bool PendingTrackLoop() const { return pendingTrackLoop; }
    engine::AudioSource* Source() const { return m_source.Get(); }

    // Set in the scene: the clips by MusicTrackId.
    std::vector<std::shared_ptr<engine::AudioClip>> m_audioTracks;

private:
    // The fade-out: ten volume steps of 0.1 s from 1 down, then silence and
    // the pending track.
    engine::Routine ProcessFadeOutTrack();

    static inline engine::Ref<BackgroundMusic> s_musicMgr;
    engine::Ref<engine::AudioSource> m_source;
    MusicTrackId currentTrack = MusicTrackId::NONE;
    MusicTrackId pendingTrack = MusicTrackId::NONE;
    bool pendingTrackLoop = false;
};

// The player's object as the first scene lays it out: "BackgroundMusic" with
// its source and the three built-in tracks ("sounds/music_menu",
// "sounds/music_game1", "sounds/music_game2").
engine::GameObject* CreateBackgroundMusicObject(engine::GameObject* parent = nullptr);

}  // namespace tesselka
