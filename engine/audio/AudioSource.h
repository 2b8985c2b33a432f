#pragma once
// A component that plays sounds: one clip of its own (from the start, once
// or looping) and any number of one-shot sounds over it, all at the
// source's volume and mute. Disabling or destroying the source stops them.

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/runtime/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    // A different clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Takes effect at the next Play.
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    // 0..1 (clamped); applies at once to everything the source plays.
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);

    // Plays the clip from its start, replacing the source's own sound (not
    // the one-shots). Nothing (logged) on a source that is not active and
    // enabled or without a clip.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // The source's own clip is playing (one-shots do not count).
    bool IsPlaying() const;
    // Plays a clip once over whatever plays, at the source's volume times
    // volumeScale (clamped to 0..1).
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // One-shot sounds of this source still sounding.
    int PlayingOneShotCount() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Playback {
        audio_detail::ChannelLease lease;  // empty under the null back end
        std::shared_ptr<AudioClip> clip;   // kept alive while it sounds
        std::uint64_t generation = 0;
        double started = 0;
        bool loop = false;
        float volumeScale = 1.0f;
        bool active = false;
    };

    bool Sounding(const Playback& playback) const;
    static void Halt(Playback& playback);
    void ApplyVolume();
    float EffectiveVolume() const { return m_mute ? 0.0f : m_volume; }
    void PruneOneShots() const;
    bool StartPlayback(Playback& playback, const std::shared_ptr<AudioClip>& clip, bool loop, float volumeScale);

    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1.0f;
    bool m_mute = false;
    Playback m_main;
    mutable std::vector<Playback> m_oneShots;
};

}  // namespace engine
