/*
 * Plays one main sound and a list of one-shots, each kept in a Playback record. StartPlayback
 * fills a record, Sounding tells whether it is still heard and Halt returns its channel and blanks
 * it. With the mixer a record holds a channel lease; under the null back end the lease stays empty
 * and the start time and clip length decide. Records carry the device generation, so those from
 * before a close or reopen count as silent.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioInternal.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

// The clock the null back end plays by: the runtime's real time, so a test
// on a manual clock sees sounds end when its frames say so.
double Now() { return Time::clock().RealtimeSinceStartup(); }

}  // namespace

AudioSource::~AudioSource() {
    Halt(m_main);
    for (Playback& p : m_oneShots) Halt(p);
}

// Setting the same clip again leaves the sound running.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    Halt(m_main);
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyVolume();
}

// One-shots keep their own scale: volume 0.5 with scale 0.5 gives 0.25, and mute gives 0 for all.
void AudioSource::ApplyVolume() {
    if (m_main.active) audio_detail::SetChannelVolume(m_main.lease, EffectiveVolume());
    for (const Playback& p : m_oneShots) {
        if (p.active) audio_detail::SetChannelVolume(p.lease, EffectiveVolume() * p.volumeScale);
    }
}

bool AudioSource::Sounding(const Playback& p) const {
    if (!p.active || p.generation != Audio::Generation()) return false;
    if (p.lease) return audio_detail::ChannelPlaying(p.lease);
    // Null back end: the clip's length in the runtime's time.
    if (p.loop) return true;
    // A clip of 1.5 s started at 10.0 sounds at 11.4 and has ended at 11.5; a clip of length 0
    // ends at once.
    return Now() - p.started < static_cast<double>(p.clip ? p.clip->Length() : 0.0f);
}

// The channel is released before the record is blanked, since blanking may drop the last reference
// to the clip and free the chunk that the channel reads.
void AudioSource::Halt(Playback& p) {
    if (p.lease && p.generation == Audio::Generation()) audio_detail::ReleaseChannel(p.lease);
    p = Playback{};
}

// The clip must not be null, nor a reference to p.clip, which Halt clears first. On failure the
// record is left blank.
bool AudioSource::StartPlayback(Playback& p, const std::shared_ptr<AudioClip>& clip, bool loop, float volumeScale) {
    Halt(p);
    // Must precede the reading of the generation, which opening the device can change.
    Audio::Open();
    p.clip = clip;
    p.loop = loop;
    p.volumeScale = volumeScale;
    p.generation = Audio::Generation();
    p.started = Now();
    if (Audio::IsMixer()) {
        if (!clip->Chunk()) {
            // Loaded before the device (re)opened: there is nothing to mix.
            Log::Warning("AudioSource: " + clip->Name() + " was loaded under another audio device; it stays silent");
            p = Playback{};
            return false;
        }
        p.lease = audio_detail::AcquireChannel();
        if (!p.lease) {
            p = Playback{};
            return false;
        }
        // Set before the start, so that the sound does not begin at a volume left on the channel.
        audio_detail::SetChannelVolume(p.lease, EffectiveVolume() * volumeScale);
        if (!audio_detail::PlayOnChannel(p.lease, *clip, loop)) {
            Halt(p);
            return false;
        }
    }
    p.active = true;
    return true;
}

// The loop flag is read here, once per start.
void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play on '" + gameObject().Name() + "': the source is not active");
        return;
    }
    if (!m_clip) {
        Log::Warning("AudioSource: '" + gameObject().Name() + "' has no clip to play");
        return;
    }
    StartPlayback(m_main, m_clip, m_loop, 1.0f);
}

void AudioSource::Stop() {
    Halt(m_main);
    for (Playback& p : m_oneShots) Halt(p);
    m_oneShots.clear();
}

bool AudioSource::IsPlaying() const { return Sounding(m_main); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource: PlayOneShot without a clip on '" + gameObject().Name() + "'");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play on '" + gameObject().Name() + "': the source is not active");
        return;
    }
    // Ended one-shots give their channels back before a new one is asked for.
    PruneOneShots();
    Playback p;
    if (StartPlayback(p, clip, false, std::clamp(volumeScale, 0.0f, 1.0f))) m_oneShots.push_back(std::move(p));
}

// Const because PlayingOneShotCount calls it, hence the mutable list. An ended one-shot keeps its
// lease and clip until this or Stop runs.
void AudioSource::PruneOneShots() const {
    for (Playback& p : m_oneShots) {
        if (!Sounding(p)) Halt(p);
    }
    std::erase_if(m_oneShots, [](const Playback& p) { return !p.active; });
}

int AudioSource::PlayingOneShotCount() const {
    PruneOneShots();
    return static_cast<int>(m_oneShots.size());
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
