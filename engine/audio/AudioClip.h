#pragma once
// A sound: decoded samples ready for the mixer. Loaded from WAV or OGG
// Vorbis files of the built-in folder by resource path, from bytes, or made
// from samples in code.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Object.h"

namespace engine {

class AudioClip : public Object {
public:
    // Largest sound file accepted.
    static constexpr std::uintmax_t kMaxFileBytes = 64ull * 1024 * 1024;

    // The clip at a resource path of the built-in folder, relative and
    // without "..": "sounds/click" finds "sounds/click.wav", else
    // "sounds/click.ogg"; a path with its extension is taken as it is.
    // Null (logged) when there is no such file or it does not decode.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    static std::shared_ptr<AudioClip> LoadFromFile(const std::filesystem::path& file);
    // WAV or OGG Vorbis bytes, recognised by content.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::span<const std::uint8_t> bytes);
    // Interleaved 16-bit samples (channels 1 or 2, frequency 8000..192000 Hz).
    static std::shared_ptr<AudioClip> Create(std::string name, std::span<const std::int16_t> samples, int channels,
                                             int frequency);

    ~AudioClip() override;

    // Seconds; 0 when unknown (an OGG file under the null back end).
    float Length() const { return m_length; }
    int Channels() const { return m_channels; }
    int Frequency() const { return m_frequency; }

    // The mixer's copy (a Mix_Chunk), null under the null back end or after
    // the device closed.
    void* Chunk() const { return m_chunk; }
    // The device is closing: the mixer's copy goes, the clip falls silent.
    void DropChunk();

private:
    AudioClip() = default;

    void* m_chunk = nullptr;
    std::uint64_t m_generation = 0;
    float m_length = 0.0f;
    int m_channels = 0;
    int m_frequency = 0;
};

// A PCM WAV file (16-bit, interleaved) of the samples.
std::vector<std::uint8_t> EncodeWav16(std::span<const std::int16_t> samples, int channels, int frequency);

}  // namespace engine
