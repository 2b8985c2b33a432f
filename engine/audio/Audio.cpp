#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#if defined(TESSELKA_HAVE_ALSA) && __has_include(<alsa/error.h>)
// The header declares snd_lib_error_set_local outside its C block.
extern "C" {
#include <alsa/error.h>
}
#define TESSELKA_CATCH_ALSA_ERRORS 1
#endif

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioInternal.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kInitialChannels = 16;
constexpr int kOutputChannels = 2;
// Samples per device buffer: the output latency, and twice it is what
// closing the device waits for its buffers to drain (1024 samples made
// closing take some 55 ms).
constexpr int kChunkSize = 512;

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
    // A device closing in the background (BeginClose); Open and Close wait for it.
    std::thread closing;

    ~AudioState() {
        if (closing.joinable()) closing.join();
    }
};

AudioState& State() {
    static AudioState state;
    return state;
}

// Waits for a close begun in the background and shuts the audio part of SDL.
void FinishClosing(AudioState& s) {
    if (!s.closing.joinable()) return;
    s.closing.join();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The sound library of Linux writes its own error lines to stderr while SDL
// looks for a device ("ALSA lib ... cannot find card '0'", eight lines on a
// machine without a sound card), though the failure is handled: silence.
// While the device opens they are caught, and the first of them goes into
// the one warning line of the engine log.
class SoundLibraryMessages {
public:
    SoundLibraryMessages();
    ~SoundLibraryMessages();
    SoundLibraryMessages(const SoundLibraryMessages&) = delete;
    SoundLibraryMessages& operator=(const SoundLibraryMessages&) = delete;

    // "" when there were none, else the first and how many more.
    std::string Summary() const;

private:
#ifdef TESSELKA_CATCH_ALSA_ERRORS
    static void Handler(const char* file, int line, const char* function, int err, const char* format, ...);
    snd_lib_error_handler_t m_previous = nullptr;
#endif
};

#ifdef TESSELKA_CATCH_ALSA_ERRORS
struct CaughtMessages {
    std::mutex mutex;
    bool catching = false;
    std::vector<std::string> lines;
};

CaughtMessages& Caught() {
    static CaughtMessages caught;
    return caught;
}

SoundLibraryMessages::SoundLibraryMessages() {
    CaughtMessages& caught = Caught();
    {
        std::lock_guard lock(caught.mutex);
        caught.catching = true;
        caught.lines.clear();
    }
    m_previous = snd_lib_error;
    snd_lib_error_set_handler(&SoundLibraryMessages::Handler);
}

SoundLibraryMessages::~SoundLibraryMessages() {
    snd_lib_error_set_handler(m_previous);
    CaughtMessages& caught = Caught();
    std::lock_guard lock(caught.mutex);
    caught.catching = false;
    caught.lines.clear();
}

void SoundLibraryMessages::Handler(const char* file, int line, const char* function, int err, const char* format, ...) {
    // The library silences its own probing (device hints try every card
    // name) with a handler of the calling thread, which only its default
    // handler consults: this one must too.
    const snd_local_error_handler_t local = snd_lib_error_set_local(nullptr);
    snd_lib_error_set_local(local);
    va_list args;
    if (local) {
        va_start(args, format);
        local(file, line, function, err, format, args);
        va_end(args);
        return;
    }
    char text[512];
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    std::string message = text;
    if (err != 0) message += std::string(": ") + snd_strerror(err);
    CaughtMessages& caught = Caught();
    std::lock_guard lock(caught.mutex);
    if (caught.catching) {
        if (caught.lines.size() < 64) caught.lines.push_back(std::move(message));
        return;
    }
    // A thread of the library that still saw this handler after the open:
    // its line goes to stderr as the library would have written it.
    std::fprintf(stderr, "ALSA lib %s:%d:(%s) %s\n", file ? file : "?", line, function ? function : "?", message.c_str());
}

std::string SoundLibraryMessages::Summary() const {
    CaughtMessages& caught = Caught();
    std::lock_guard lock(caught.mutex);
    if (caught.lines.empty()) return {};
    std::string summary = "the sound library said: " + caught.lines.front();
    if (caught.lines.size() > 1) summary += " (and " + std::to_string(caught.lines.size() - 1) + " more lines)";
    return summary;
}
#else
SoundLibraryMessages::SoundLibraryMessages() = default;
SoundLibraryMessages::~SoundLibraryMessages() = default;
std::string SoundLibraryMessages::Summary() const { return {}; }
#endif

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
    FinishClosing(s);
    SoundLibraryMessages messages;
    auto withMessages = [&messages](std::string reason) {
        const std::string said = messages.Summary();
        return said.empty() ? reason : reason + "; " + said;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        UseNullBackend(withMessages(SDL_GetError()));
        return false;
    }
    // No change of rate is allowed, so the mix stays at the clips' rate.
    if (Mix_OpenAudioDevice(kMixFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize, nullptr,
                            SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        const std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        UseNullBackend(withMessages(error));
        return false;
    }
    if (const std::string said = messages.Summary(); !said.empty())
        Log::Warning("Audio: the device opened after complaints; " + said);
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

void Audio::BeginClose() {
    AudioState& s = State();
    if (s.backend == AudioBackend::Mixer) {
        Mix_HaltChannel(-1);
        // Clips outlive the device only as silent shells.
        for (AudioClip* clip : std::vector<AudioClip*>(s.clips.begin(), s.clips.end())) clip->DropChunk();
        // From here on nothing calls the mixer until the close is over:
        // the state below says closed, and Open waits for the close.
        try {
            s.closing = std::thread([] { Mix_CloseAudio(); });
        } catch (const std::system_error& e) {
            Log::Warning(std::string("Audio: closing the device in the foreground: ") + e.what());
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    s.backend = AudioBackend::None;
    s.leases.clear();
    s.paused = false;
    s.frequency = s.channels = 0;
    s.failureLogged = false;
    ++s.generation;
}

void Audio::Close() {
    BeginClose();
    FinishClosing(State());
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
