/*
 * Turns WAV or OGG Vorbis bytes into a clip with its channels, rate and length and, when the mixer
 * is open, a Mix_Chunk in the output format. Load, LoadFromFile and Create all end in FromBytes,
 * which recognises the format, reads the layout without a device, then opens the audio and makes
 * the chunk. The chunk is stored with the generation it was made under, and DropChunk compares
 * that with the current one before freeing. A finished clip is registered by raw pointer, so its
 * destructor has to unregister it.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <optional>

#include "engine/audio/AudioInternal.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

namespace engine {
namespace {

enum class SoundFormat { Unknown, Wav, Ogg };

// Looks at signatures only. Bytes 4 to 7 of a RIFF file hold its size and are skipped, and the
// size checks come first so that memcmp stays inside short input. An Ogg file with another codec
// also passes as Ogg here; OggInfo turns it down later for want of a Vorbis header.
SoundFormat DetectFormat(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return SoundFormat::Wav;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return SoundFormat::Ogg;
    return SoundFormat::Unknown;
}

struct SoundInfo {
    int channels = 0;
    int frequency = 0;
    // Seconds; stays 0 when the length cannot be told from the bytes.
    float length = 0.0f;
};

// Builds the value from single bytes, so neither alignment nor the host's byte order matters: 44
// AC 00 00 (hex) gives 44100. The casts come before the shifts because a byte of 0x80 or more
// shifted by 24 would not fit a signed int.
std::uint32_t ReadLE32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t ReadLE64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(ReadLE32(p)) | static_cast<std::uint64_t>(ReadLE32(p + 4)) << 32;
}

// A WAV file's samples as SDL's parser reads them (no device needed),
// freed unless handed on.
struct ParsedWav {
    SDL_AudioSpec header{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    ParsedWav() = default;
    ParsedWav(const ParsedWav&) = delete;
    ParsedWav& operator=(const ParsedWav&) = delete;
    ~ParsedWav() {
        if (samples) SDL_FreeWAV(samples);
    }
};

// Channels, rate and length of a parsed WAV file.
std::optional<SoundInfo> WavInfo(std::span<const std::uint8_t> bytes, ParsedWav& wav, std::string& error) {
    // The 1 makes SDL close the RWops whether or not parsing succeeds. The size fits an int
    // because FromBytes has already refused anything above kMaxFileBytes.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &wav.header, &wav.samples,
                        &wav.length)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // One frame is a sample for every channel: 16-bit stereo gives 16 / 8 * 2 = 4 bytes, so 176400
    // bytes at 44100 Hz are 44100 frames, or one second. The integer division below drops an
    // incomplete last frame.
    const int frameBytes = SDL_AUDIO_BITSIZE(wav.header.format) / 8 * wav.header.channels;
    SoundInfo info{wav.header.channels, wav.header.freq, 0.0f};
    if (frameBytes > 0 && wav.header.freq > 0)
        info.length = static_cast<float>(static_cast<double>(wav.length / frameBytes) / wav.header.freq);
    return info;
}

// Channels and rate from the Vorbis identification header; the length from
// the last page's granule position (the sample count at its end).
std::optional<SoundInfo> OggInfo(std::span<const std::uint8_t> bytes, std::string& error) {
    static const std::uint8_t kId[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    const std::size_t search = std::min<std::size_t>(bytes.size(), 4096);
    SoundInfo info;
    // Looks for the packet type byte and "vorbis" near the start instead of parsing the Ogg pages.
    // The 9 extra bytes keep the reads below in bounds: a 4-byte version, the channel count at
    // offset 4 and the rate at offsets 5 to 8.
    for (std::size_t i = 0; i + sizeof(kId) + 9 <= search; ++i) {
        if (std::memcmp(bytes.data() + i, kId, sizeof(kId)) != 0) continue;
        const std::uint8_t* header = bytes.data() + i + sizeof(kId);
        info.channels = header[4];
        info.frequency = static_cast<int>(ReadLE32(header + 5));
        break;
    }
    if (info.channels <= 0 || info.frequency <= 0) {
        error = "no Vorbis stream header";
        return std::nullopt;
    }
    // Walks backwards, so the first match is the last page. An Ogg page header takes at least 27
    // bytes, hence the start at size - 27 (the decrement runs before the body); a file shorter
    // than that skips the loop and keeps length 0.
    for (std::size_t i = bytes.size() >= 27 ? bytes.size() - 26 : 0; i-- > 0;) {
        if (std::memcmp(bytes.data() + i, "OggS", 4) != 0 || i + 14 > bytes.size()) continue;
        const std::uint64_t granule = ReadLE64(bytes.data() + i + 6);
        // All ones means that no packet ends on this page, so it gives no position and the length
        // stays 0. Otherwise a granule of 88200 at 44100 Hz is 2 seconds.
        if (granule != ~std::uint64_t{0}) info.length = static_cast<float>(static_cast<double>(granule) / info.frequency);
        break;
    }
    return info;
}

// The mixer's copy of a WAV whose rate and sample format are the mixer's
// own, made from the parsed samples without SDL's converter: that one goes
// through floats and took some 2.5 ms for eight seconds of mono music only
// to copy each sample to both channels. Null when the file needs a real
// conversion; the samples are taken over otherwise.
Mix_Chunk* ChunkWithoutConversion(ParsedWav& wav) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 when no device is open, which leaves nothing to compare the file
    // with.
    if (!wav.samples || !Mix_QuerySpec(&frequency, &format, &channels)) return nullptr;
    const bool sameLayout = wav.header.channels == channels;
    const bool monoToStereo = wav.header.channels == 1 && channels == 2;
    // Both copying paths below rely on this test: the doubling moves 2 bytes per sample, which is
    // right only for 16-bit samples, and the frequency must match because nothing here resamples.
    if (wav.header.freq != frequency || wav.header.format != format || format != AUDIO_S16SYS || !(sameLayout || monoToStereo))
        return nullptr;
    Uint8* samples = wav.samples;
    Uint32 length = wav.length;
    if (monoToStereo) {
        // Each 2-byte mono frame becomes 4 bytes, left and right alike: 1000 bytes in are 500
        // frames and 2000 bytes out. The new buffer comes from SDL_malloc because Mix_FreeChunk
        // will release it; the parsed samples stay with wav, whose destructor frees them.
        const Uint32 frames = length / 2;
        samples = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(frames) * 4));
        if (!samples) return nullptr;
        for (Uint32 i = 0; i < frames; ++i) {
            std::memcpy(samples + 4 * static_cast<std::size_t>(i), wav.samples + 2 * static_cast<std::size_t>(i), 2);
            std::memcpy(samples + 4 * static_cast<std::size_t>(i) + 2, wav.samples + 2 * static_cast<std::size_t>(i), 2);
        }
        length = frames * 4;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples, length);
    if (!chunk) {
        // Only the doubled buffer is freed here. Samples still held by wav are left to its
        // destructor, and the caller can go on to the converting load.
        if (samples != wav.samples) SDL_free(samples);
        return nullptr;
    }
    // As for a chunk the mixer loaded itself: Mix_FreeChunk frees the
    // samples (SDL's allocator) with it.
    chunk->allocated = 1;
    if (samples == wav.samples) wav.samples = nullptr;  // the chunk owns them now
    return chunk;
}

// Refuses an empty path, an absolute one, one with a root name (such as "C:x" on Windows, which is
// not absolute) and any ".." component. Whole components are compared, so a name like "a..b"
// passes.
bool SafeResourcePath(const std::filesystem::path& path) {
    if (path.empty() || path.is_absolute() || path.has_root_name()) return false;
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    const std::filesystem::path relative{std::string(resourcePath)};
    if (!SafeResourcePath(relative)) {
        Log::Error("AudioClip: '" + std::string(resourcePath) + "' is not a resource path");
        return nullptr;
    }
    const std::filesystem::path root = storage::Paths::BuiltinFolder();
    std::vector<std::filesystem::path> candidates;
    if (relative.has_extension()) candidates.push_back(root / relative);
    // The extensions are added even to a path that has one, so a dotted name such as "step.v2"
    // still finds "step.v2.wav".
    for (const char* extension : {".wav", ".ogg"}) candidates.push_back(root / (relative.string() + extension));
    for (const auto& candidate : candidates) {
        // The first candidate that exists decides: if it cannot be read or decoded the result is
        // null, and a later ".ogg" is not tried.
        if (!storage::FileExists(candidate)) continue;
        auto bytes = storage::ReadFile(candidate, kMaxFileBytes);
        if (!bytes) return nullptr;
        return FromBytes(std::string(resourcePath), *bytes);
    }
    Log::Warning("AudioClip: no sound at resource path '" + std::string(resourcePath) + "'");
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& file) {
    auto bytes = storage::ReadFile(file, kMaxFileBytes);
    if (!bytes) {
        Log::Warning("AudioClip: cannot read " + file.string());
        return nullptr;
    }
    return FromBytes(file.stem().string(), *bytes);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxFileBytes) {
        Log::Error("AudioClip: " + name + " is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return nullptr;
    }
    // The content picks the parser; the name serves only as the clip's name and in the log.
    const SoundFormat format = DetectFormat(bytes);
    if (format == SoundFormat::Unknown) {
        Log::Error("AudioClip: " + name + " is neither WAV nor OGG Vorbis");
        return nullptr;
    }
    std::string error;
    ParsedWav wav;
    std::optional<SoundInfo> info = format == SoundFormat::Wav ? WavInfo(bytes, wav, error) : OggInfo(bytes, error);
    if (!info) {
        Log::Error("AudioClip: " + name + " does not decode: " + error);
        return nullptr;
    }

    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->SetName(std::move(name));
    clip->m_channels = info->channels;
    clip->m_frequency = info->frequency;
    clip->m_length = info->length;
    // Without the mixer the clip is still returned, with the length read from the file and no
    // chunk; the null back end times playback by that length.
    if (Audio::Open()) {
        Mix_Chunk* chunk = format == SoundFormat::Wav ? ChunkWithoutConversion(wav) : nullptr;
        // Decodes the original bytes again and converts them to the output format. This serves
        // every OGG file and each WAV that ChunkWithoutConversion left alone.
        if (!chunk) chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (!chunk) {
            Log::Error("AudioClip: " + clip->Name() + " does not decode: " + Mix_GetError());
            return nullptr;
        }
        clip->m_chunk = chunk;
        clip->m_generation = Audio::Generation();
        // The mixer's copy gives the exact length in the output format.
        const int frameBytes = 2 * std::max(1, Audio::OutputChannels());
        // The chunk holds 16-bit samples in the device's layout: with stereo output 176400 bytes /
        // 4 are 44100 frames, one second at 44100 Hz. Channels and frequency keep the file's own
        // values.
        if (Audio::OutputFrequency() > 0)
            clip->m_length = static_cast<float>(static_cast<double>(chunk->alen / frameBytes) / Audio::OutputFrequency());
    }
    // Comes last, so that only a complete clip is registered.
    audio_detail::RegisterClip(clip.get());
    return clip;
}

// Encodes the samples as a WAV file in memory so that they take the same path as a loaded one. The
// count must be a whole number of frames: 3 samples for 2 channels are refused. The size limit in
// FromBytes applies to the encoded file, its 44 header bytes included.
std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::span<const std::int16_t> samples, int channels,
                                             int frequency) {
    if (channels < 1 || channels > 2 || frequency < 8000 || frequency > 192000 ||
        samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Error("AudioClip.Create: " + name + ": unsupported layout (" + std::to_string(channels) + " channels, " +
                   std::to_string(frequency) + " Hz, " + std::to_string(samples.size()) + " samples)");
        return nullptr;
    }
    const std::vector<std::uint8_t> wav = EncodeWav16(samples, channels, frequency);
    return FromBytes(std::move(name), wav);
}

// Also runs for a clip given up in FromBytes before it was registered, so UnregisterClip can
// receive a pointer it has not seen.
AudioClip::~AudioClip() {
    audio_detail::UnregisterClip(this);
    DropChunk();
}

// Frees the chunk only while the mixer that it was made under is still the current one; otherwise
// the pointer is just cleared. A second call finds null and does nothing.
void AudioClip::DropChunk() {
    if (m_chunk && Audio::IsMixer() && m_generation == Audio::Generation()) Mix_FreeChunk(static_cast<Mix_Chunk*>(m_chunk));
    m_chunk = nullptr;
}

std::vector<std::uint8_t> EncodeWav16(std::span<const std::int16_t> samples, int channels, int frequency) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
    std::size_t at = 0;
    auto text = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(t[i]);
    };
    // The low byte goes first, as WAV requires, whatever the host's order.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto u16 = [&](std::uint16_t v) {
        out[at++] = static_cast<std::uint8_t>(v);
        out[at++] = static_cast<std::uint8_t>(v >> 8);
    };
    text("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    // Size of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
    u32(16);
    u16(1);  // PCM
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(frequency));
    // Bytes per second, 176400 for 44100 Hz stereo; the next field is the bytes per frame, 4 in
    // that case.
    u32(static_cast<std::uint32_t>(frequency * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    text("data");
    u32(dataBytes);
    for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace engine
