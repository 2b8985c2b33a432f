#pragma once
// The audio device: SDL_mixer on whatever output SDL finds (SDL's dummy
// driver when headless). When no device can be opened the engine falls back
// to a null back end, logged once, which runs everything but the sound:
// sources still play, stop and finish in time with the runtime's clock.

#include <cstdint>
#include <string>

namespace engine {

enum class AudioBackend { None, Mixer, Null };

class Audio {
public:
    // The mixer always runs at this rate; SDL converts its output on the
    // fly when the hardware wants another. Clips written at it load with no
    // rate conversion: a clip at another rate is resampled whole when
    // loaded (some 20 ms for eight seconds of music).
    static constexpr int kMixFrequency = 44100;

    // Opens the device unless it is open already; the first use of a clip or
    // source opens it too. False when the null back end is in use.
    static bool Open();
    // Stops every sound and closes the device; clips and sources left alive
    // fall silent (the next Open starts afresh).
    static void Close();
    // The same, but the device closes in the background: closing waits for
    // the device's last buffers to drain (two buffers, some 23 ms), which can
    // overlap the rest of a teardown. Everything reads as closed at once;
    // Open and Close wait for the background part to end.
    static void BeginClose();
    static AudioBackend Backend();
    static bool IsMixer() { return Backend() == AudioBackend::Mixer; }

    // The application went to the background (every sound pauses) or came back.
    static void SetPaused(bool paused);
    static bool IsPaused();

    // The device's output format, once open with the mixer.
    static int OutputFrequency();
    static int OutputChannels();

    // Counts opens and closes; a sound started under another generation is gone.
    static std::uint64_t Generation();
};

namespace audio_detail {

// A mixer channel lent to one sound. The lease number tells a later holder
// of the same channel apart.
struct ChannelLease {
    int channel = -1;
    std::uint64_t lease = 0;
    explicit operator bool() const { return channel >= 0; }
};

// A free channel (grown on demand, at most kMaxChannels); empty when none (logged).
ChannelLease AcquireChannel();
// Halts the channel and returns it, when the lease is still the holder's.
void ReleaseChannel(ChannelLease& lease);
bool LeaseValid(const ChannelLease& lease);
// Still sounding (or paused with the application).
bool ChannelPlaying(const ChannelLease& lease);
void SetChannelVolume(const ChannelLease& lease, float volume);
inline constexpr int kMaxChannels = 256;

}  // namespace audio_detail

}  // namespace engine
