/*
 * Synthesises the game's effects and music loops from formulas and stores them as WAV files. Each
 * sound function fills a Buffer by writing samples directly, by laying notes into it, or both;
 * ToWav then scales the mix to a peak and encodes it. The music functions are scores handed to
 * MusicLoop, which sizes a wrapping buffer to whole bars. Noise runs from fixed seeds, so a rerun
 * of the same program gives the same bytes, and GenerateSounds relies on that to skip files that
 * already match.
 */
#include "tools/sounds/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"

namespace tesselka::sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Everything is written at the mixer's rate: a clip at another rate is
// resampled whole when the game loads it, which for the music tracks was
// most of the start-up.
constexpr int kEffectRate = engine::Audio::kMixFrequency;
constexpr int kMusicRate = engine::Audio::kMixFrequency;

// A mono buffer being mixed; music buffers wrap, so a note ringing past the
// end of a loop sounds at its start and the loop has no seam.
struct Buffer {
    int rate;
    bool wrap;
    std::vector<double> samples;

    Buffer(int sampleRate, double seconds, bool wraps)
        : rate(sampleRate), wrap(wraps), samples(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0) {}

    // Samples outside a non-wrapping buffer are dropped. In a wrapping one of 1000 samples, index
    // 1005 lands on 5.
    void Add(std::int64_t index, double value) {
        const auto size = static_cast<std::int64_t>(samples.size());
        if (wrap) index %= size;
        if (index >= 0 && index < size) samples[static_cast<std::size_t>(index)] += value;
    }
};

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Deterministic noise in [-1, 1].
struct Noise {
    std::uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 run from 0 to just under 2, so the result lies between
        // -1 and just under 1; a shifted value of 2^22 gives -0.5.
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

enum class Voice { Pluck, Bell, Pad, Bass };

// One note: partials with an exponential decay, a short attack and a release
// that fades it to silence by its end.
void AddNote(Buffer& buffer, double start, double duration, double frequency, double gain, Voice voice) {
    struct Partial {
        double ratio, level;
    };
    std::vector<Partial> partials;
    double decay = 0, attack = 0.005;
    // A partial's ratio multiplies the note's frequency, and decay is a rate per second: after one
    // second a Pluck is down to about 3 percent, a Pad to 67. The Bell's ratios are not all whole
    // numbers, which gives its metallic ring.
    switch (voice) {
        case Voice::Pluck: partials = {{1, 1.0}, {2, 0.35}, {3, 0.12}}; decay = 3.5; break;
        case Voice::Bell: partials = {{1, 1.0}, {2.76, 0.4}, {5.4, 0.15}}; decay = 4.0; attack = 0.002; break;
        case Voice::Pad: partials = {{1, 1.0}, {2, 0.25}, {3, 0.08}}; decay = 0.4; attack = 0.12; break;
        case Voice::Bass: partials = {{1, 1.0}, {2, 0.2}}; decay = 1.5; attack = 0.01; break;
    }
    // Short notes get a shorter release: 0.15 s gives 0.045 s, while anything above about 0.27 s
    // gets the full 0.08.
    const double release = std::min(0.08, duration * 0.3);
    const auto first = static_cast<std::int64_t>(std::lround(start * buffer.rate));
    const auto count = static_cast<std::int64_t>(std::lround(duration * buffer.rate));
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / buffer.rate;
        double envelope = std::exp(-decay * t);
        if (t < attack) envelope *= t / attack;
        if (t > duration - release) envelope *= std::max(0.0, (duration - t) / release);
        double value = 0;
        for (const Partial& p : partials) {
            // A partial at or above half the sample rate cannot be represented and would sound as
            // a false lower tone.
            if (frequency * p.ratio >= buffer.rate / 2.0) continue;
            value += p.level * std::sin(2.0 * kPi * frequency * p.ratio * t);
        }
        buffer.Add(first + i, gain * envelope * value);
    }
}

// Scales the mix to a fixed peak and turns it into 16-bit samples.
std::vector<std::uint8_t> ToWav(const Buffer& buffer, double peak = 0.7) {
    double largest = 0;
    for (double s : buffer.samples) largest = std::max(largest, std::abs(s));
    // Only the ratios between gains within one sound matter, because the loudest sample ends at
    // peak: with a largest value of 1.4 and peak 0.7 everything is halved. A silent buffer gets 0
    // rather than a division by zero.
    const double scale = largest > 0 ? peak / largest : 0.0;
    std::vector<std::int16_t> pcm(buffer.samples.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        const double v = std::clamp(buffer.samples[i] * scale, -1.0, 1.0);
        pcm[i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
    }
    return engine::EncodeWav16(pcm, 1, buffer.rate);
}

std::vector<std::uint8_t> Click() {
    Buffer b(kEffectRate, 0.03, false);
    Noise noise{7};
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = static_cast<double>(i) / b.rate;
        b.samples[i] = std::exp(-t / 0.004) * (std::sin(2 * kPi * 1800 * t) + 0.3 * noise.Next());
    }
    return ToWav(b, 0.6);
}

std::vector<std::uint8_t> Color() {
    Buffer b(kEffectRate, 0.09, false);
    double phase = 0;
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double frequency = 900.0 * std::pow(500.0 / 900.0, t / 0.09);
        // Phase is summed step by step because the pitch moves from 900 to 500 Hz; multiplying the
        // current frequency by t would give a different sweep. Halfway, at 0.045 s, it is about
        // 671 Hz.
        phase += 2 * kPi * frequency / b.rate;
        b.samples[i] = std::exp(-t / 0.025) * std::min(1.0, t / 0.003) * std::sin(phase);
    }
    return ToWav(b, 0.6);
}

std::vector<std::uint8_t> Complete() {
    Buffer b(kEffectRate, 0.7, false);
    AddNote(b, 0.0, 0.55, MidiToHz(88), 1.0, Voice::Bell);   // E6
    // Starts at 0.12 s and lasts 0.58, so its release ends exactly with the 0.7 s buffer; a longer
    // note would be cut off.
    AddNote(b, 0.12, 0.58, MidiToHz(95), 0.8, Voice::Bell);  // B6
    return ToWav(b);
}

std::vector<std::uint8_t> Victory() {
    Buffer b(kEffectRate, 1.6, false);
    const int arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) AddNote(b, 0.12 * i, 0.4, MidiToHz(arpeggio[i]), 0.8, Voice::Pluck);
    // The chord enters at 0.5 s under the last arpeggio note, which runs from 0.36 to 0.76 s, and
    // ends with the buffer at 1.6.
    for (int note : arpeggio) AddNote(b, 0.5, 1.1, MidiToHz(note), 0.5, Voice::Pad);
    AddNote(b, 0.5, 1.1, MidiToHz(96), 0.3, Voice::Bell);
    return ToWav(b);
}

std::vector<std::uint8_t> Wand() {
    Buffer b(kEffectRate, 0.6, false);
    double phase = 0;
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = static_cast<double>(i) / b.rate;
        // The pitch climbs two octaves, 600 to 2400 Hz, in 0.45 s and then holds; at 0.225 s it is
        // 1200.
        const double frequency = 600.0 * std::pow(4.0, std::min(t, 0.45) / 0.45);
        phase += 2 * kPi * frequency / b.rate;
        const double envelope = std::min(1.0, t / 0.02) * std::max(0.0, 1.0 - t / 0.6);
        b.samples[i] = 0.5 * envelope * (1.0 + 0.3 * std::sin(2 * kPi * 18 * t)) * std::sin(phase);
    }
    const double sparkles[][2] = {{0.08, 96}, {0.17, 100}, {0.26, 103}, {0.35, 108}, {0.44, 105}};
    for (const auto& s : sparkles) AddNote(b, s[0], 0.15, MidiToHz(s[1]), 0.25, Voice::Bell);
    return ToWav(b);
}

std::vector<std::uint8_t> Bomb() {
    Buffer b(kEffectRate, 0.7, false);
    Noise noise{12345};
    double low = 0;
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = static_cast<double>(i) / b.rate;
        // A one-pole low-pass closing over time gives the rumble.
        const double cutoff = 0.02 + 0.25 * std::exp(-t / 0.05);
        // The value moves towards each new noise sample by the fraction cutoff, which falls from
        // 0.27 at the start to about 0.02. The fraction applies per sample, so another sample rate
        // would change the sound.
        low += cutoff * (noise.Next() - low);
        const double thump = std::sin(2 * kPi * (55.0 + 60.0 * std::exp(-t / 0.04)) * t);
        b.samples[i] = std::exp(-t / 0.18) * (1.2 * low + 0.8 * thump) * std::min(1.0, t / 0.002);
    }
    return ToWav(b, 0.8);
}

// A loop of `bars` bars of four beats: a chord per bar (pad and bass) and a
// melody of (beat, MIDI note, beats) entries.
struct Melody {
    double beat;
    int note;
    double length;
};

std::vector<std::uint8_t> MusicLoop(double bpm, const std::vector<std::vector<int>>& chords,
                                    const std::vector<Melody>& melody, Voice lead) {
    // At 120 bpm a beat lasts 0.5 s, so four chords make a loop of 8 s. There must be at least one
    // chord, and each chord needs at least one note.
    const double beat = 60.0 / bpm;
    const double seconds = beat * 4.0 * static_cast<double>(chords.size());
    Buffer b(kMusicRate, seconds, true);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double start = beat * 4.0 * static_cast<double>(bar);
        for (int note : chords[bar]) AddNote(b, start, beat * 4.0, MidiToHz(note), 0.18, Voice::Pad);
        // The first note of a chord is taken as its bass, an octave down: 60 gives 48. Putting
        // another note first therefore changes the bass line.
        AddNote(b, start, beat * 2.0, MidiToHz(chords[bar][0] - 12), 0.35, Voice::Bass);
        AddNote(b, start + beat * 2.0, beat * 2.0, MidiToHz(chords[bar][0] - 12), 0.3, Voice::Bass);
    }
    for (const Melody& m : melody) AddNote(b, m.beat * beat, m.length * beat, MidiToHz(m.note), 0.5, lead);
    return ToWav(b, 0.6);
}

// The last melody note starts on beat 14 and lasts 2, ending with the loop of 16 beats; a longer
// one would sound on into the loop's start.
std::vector<std::uint8_t> MusicMenu() {
    // C, Am, F, G.
    return MusicLoop(120, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
                     {{0, 76, 1}, {1, 79, 1}, {2, 81, 1.5}, {3.5, 79, 0.5}, {4, 76, 1}, {5, 72, 1}, {6, 74, 2},
                      {8, 72, 1}, {9, 74, 1}, {10, 76, 1}, {11, 79, 1}, {12, 77, 1}, {13, 76, 1}, {14, 74, 2}},
                     Voice::Pluck);
}

std::vector<std::uint8_t> MusicGame1() {
    // Dm, Bb, F, C.
    return MusicLoop(112, {{62, 65, 69}, {58, 62, 65}, {53, 57, 60}, {60, 64, 67}},
                     {{0, 74, 1.5}, {1.5, 72, 0.5}, {2, 69, 2}, {4, 70, 1}, {5, 74, 1}, {6, 77, 2},
                      {8, 76, 1}, {9, 72, 1}, {10, 69, 2}, {12, 72, 1}, {13, 76, 1}, {14, 79, 2}},
                     Voice::Bell);
}

std::vector<std::uint8_t> MusicGame2() {
    // G, Em, C, D.
    return MusicLoop(126, {{55, 59, 62}, {52, 55, 59}, {48, 52, 55}, {50, 54, 57}},
                     {{0, 79, 0.5}, {0.5, 81, 0.5}, {1, 83, 1}, {2, 86, 2}, {4, 83, 1}, {5, 79, 1}, {6, 76, 2},
                      {8, 76, 1}, {9, 79, 1}, {10, 84, 2}, {12, 81, 1}, {13, 78, 1}, {14, 74, 2}},
                     Voice::Pluck);
}

// A beat is 0.625 s at 96 bpm, which makes the loop 10 s long.
std::vector<std::uint8_t> GardenBackground() {
    // Am, F, C, G, slow.
    return MusicLoop(96, {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}},
                     {{0, 76, 2}, {2, 72, 2}, {4, 77, 2}, {6, 76, 2}, {8, 72, 1}, {9, 74, 1}, {10, 76, 2},
                      {12, 74, 2}, {14, 71, 2}},
                     Voice::Bell);
}

}  // namespace

// The ".wav" ending is added here, so the path constants must not carry one.
std::vector<SoundFile> BuildSoundFiles() {
    std::vector<SoundFile> files;
    auto add = [&](const char* path, std::vector<std::uint8_t> bytes) {
        files.push_back({std::string(path) + ".wav", std::move(bytes)});
    };
    add(kClick, Click());
    add(kBomb, Bomb());
    add(kWand, Wand());
    add(kComplete, Complete());
    add(kVictory, Victory());
    add(kColor, Color());
    add(kMusicMenu, MusicMenu());
    add(kMusicGame1, MusicGame1());
    add(kMusicGame2, MusicGame2());
    add(kGardenBackground, GardenBackground());
    return files;
}

// Builds all the sounds in memory before it writes the first. It stops at the first failed write;
// files written before that stay, and the next run skips them because their bytes match.
bool GenerateSounds(const std::filesystem::path& builtinFolder) {
    for (const SoundFile& file : BuildSoundFiles()) {
        const std::filesystem::path target = builtinFolder / file.path;
        // Unchanged files are left alone, so their times do not move.
        if (auto existing = engine::storage::ReadFile(target); existing && *existing == file.bytes) continue;
        if (!engine::storage::CreateDirectories(target.parent_path()) ||
            !engine::storage::WriteFileAtomic(target, file.bytes)) {
            engine::Log::Error("Could not write " + target.string());
            return false;
        }
    }
    return true;
}

}  // namespace tesselka::sounds
