#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioInternal.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kInitialChannels = 16;
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;

struct AudioState {
    AudioBackend backend = AudioBackend::None;
    std::uint64_t generation = 0;
    bool failureLogged = false;
    bool paused = false;
    int frequency = 0;
    int channels = 0;
    std::vector<std::uint64_t> leases;  // per mixer channel; 0 when free
    std::uint64_t nextLease = 1;
    std::set<AudioClip*> clips;
};

AudioState& State() {
    static AudioState state;
    return state;
}

void UseNullBackend(const std::string& reason) {
    AudioState& s = State();
    s.backend = AudioBackend::Null;
    ++s.generation;
    if (!s.failureLogged) {
        s.failureLogged = true;
        Log::Warning("Audio: cannot open the audio device (" + reason + "); sounds are silent");
    }
}

}  // namespace

bool Audio::Open() {
    AudioState& s = State();
    if (s.backend == AudioBackend::Mixer) return true;
    if (s.backend == AudioBackend::Null) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        UseNullBackend(SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
        const std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        UseNullBackend(error);
        return false;
    }
    // OGG Vorbis decoding; WAV needs nothing.
    Mix_Init(MIX_INIT_OGG);
    Uint16 format = 0;
    Mix_QuerySpec(&s.frequency, &format, &s.channels);
    s.leases.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    s.backend = AudioBackend::Mixer;
    s.paused = false;
    ++s.generation;
    Log::Info("Audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ", " +
              std::to_string(s.frequency) + " Hz, " + std::to_string(s.channels) + " channels");
    return true;
}

void Audio::Close() {
    AudioState& s = State();
    if (s.backend == AudioBackend::Mixer) {
        Mix_HaltChannel(-1);
        // Clips outlive the device only as silent shells.
        for (AudioClip* clip : std::vector<AudioClip*>(s.clips.begin(), s.clips.end())) clip->DropChunk();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.backend = AudioBackend::None;
    s.leases.clear();
    s.paused = false;
    s.frequency = s.channels = 0;
    s.failureLogged = false;
    ++s.generation;
}

AudioBackend Audio::Backend() { return State().backend; }

void Audio::SetPaused(bool paused) {
    AudioState& s = State();
    if (s.paused == paused) return;
    s.paused = paused;
    if (s.backend != AudioBackend::Mixer) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

bool Audio::IsPaused() { return State().paused; }
int Audio::OutputFrequency() { return State().frequency; }
int Audio::OutputChannels() { return State().channels; }
std::uint64_t Audio::Generation() { return State().generation; }

namespace audio_detail {

void RegisterClip(AudioClip* clip) { State().clips.insert(clip); }
void UnregisterClip(AudioClip* clip) { State().clips.erase(clip); }

ChannelLease AcquireChannel() {
    AudioState& s = State();
    if (s.backend != AudioBackend::Mixer) return {};
    for (std::size_t i = 0; i < s.leases.size(); ++i) {
        if (s.leases[i] == 0) {
            s.leases[i] = s.nextLease++;
            return ChannelLease{static_cast<int>(i), s.leases[i]};
        }
    }
    if (s.leases.size() >= static_cast<std::size_t>(kMaxChannels)) {
        Log::Warning("Audio: all " + std::to_string(kMaxChannels) + " channels are in use; a sound is skipped");
        return {};
    }
    const int grown = Mix_AllocateChannels(static_cast<int>(std::min<std::size_t>(s.leases.size() * 2, kMaxChannels)));
    const std::size_t first = s.leases.size();
    s.leases.resize(static_cast<std::size_t>(grown), 0);
    if (first >= s.leases.size()) return {};
    s.leases[first] = s.nextLease++;
    return ChannelLease{static_cast<int>(first), s.leases[first]};
}

bool LeaseValid(const ChannelLease& lease) {
    const AudioState& s = State();
    return lease.channel >= 0 && static_cast<std::size_t>(lease.channel) < s.leases.size() &&
           s.leases[lease.channel] == lease.lease;
}

void ReleaseChannel(ChannelLease& lease) {
    if (LeaseValid(lease)) {
        Mix_HaltChannel(lease.channel);
        State().leases[lease.channel] = 0;
    }
    lease = ChannelLease{};
}

bool ChannelPlaying(const ChannelLease& lease) { return LeaseValid(lease) && Mix_Playing(lease.channel) != 0; }

void SetChannelVolume(const ChannelLease& lease, float volume) {
    if (!LeaseValid(lease)) return;
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(lease.channel, static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
}

bool PlayOnChannel(const ChannelLease& lease, const AudioClip& clip, bool loop) {
    if (!LeaseValid(lease) || !clip.Chunk()) return false;
    if (Mix_PlayChannel(lease.channel, static_cast<Mix_Chunk*>(clip.Chunk()), loop ? -1 : 0) < 0) {
        Log::Warning("Audio: cannot play " + clip.Name() + ": " + Mix_GetError());
        return false;
    }
    // A sound started while the application is away waits with the rest.
    if (State().paused) Mix_Pause(lease.channel);
    return true;
}

}  // namespace audio_detail
}  // namespace engine
