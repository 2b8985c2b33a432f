/*
 * Checks sound from clip to playing source, mostly on SDL's dummy driver, so no sound card is
 * needed. Opening Audio chooses a back end: the mixer, which plays in real time on its own, or a
 * null one, which follows the runtime's clock when no device opens. Clips are made for the device
 * open at that time, and sources play them, so the order of opening, making clips and closing
 * matters. The generated sound files and the handling of the sound library's own messages are
 * checked as well.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "tests/support/TestRuntime.h"
#include "tools/sounds/Sounds.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;

// Makes interleaved samples of a sine wave. Dividing i by channels in whole numbers gives the
// frame, so both samples of a stereo frame are equal. Rounding keeps the count exact: 0.1 s at
// 22050 gives 2205 frames. The peak of 8000 stays well inside the 16-bit range.
std::vector<std::int16_t> Tone(float seconds, int rate = 22050, int channels = 1) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate)));
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i / channels) * 0.2));
    return samples;
}

// The mixer runs by real time, so stepping the test runtime's frames does not move its playback
// on; such tests have to sleep.
void WaitRealTime(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

class AudioTest : public testsupport::RuntimeTest {
protected:
    AudioTest() {
        // Has to be set before Open, because SDL reads the variable when it starts its audio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::storage::Paths::SetBuiltinFolder(Folder() / "builtin");
        Audio::Open();
    }
    ~AudioTest() override { Audio::Close(); }

    void WriteBuiltin(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        const auto target = Folder() / "builtin" / path;
        // The resource path carries folders, such as sounds, that may not exist yet.
        engine::storage::CreateDirectories(target.parent_path());
        ASSERT_TRUE(engine::storage::WriteFileAtomic(target, bytes));
    }

    AudioSource* NewSource() { return engine::GameObject::Create("Speaker")->AddComponent<AudioSource>(); }
};

TEST_F(AudioTest, DummyDriverOpensTheMixer) {
    EXPECT_EQ(Audio::Backend(), engine::AudioBackend::Mixer);
    EXPECT_GT(Audio::OutputFrequency(), 0);
}

TEST_F(AudioTest, ClipsLoadByResourcePathFromTheBuiltInFolder) {
    const auto tone = Tone(0.5f, 22050, 2);
    WriteBuiltin("sounds/beep.wav", engine::EncodeWav16(tone, 2, 22050));
    // The file exists, so this load fails on its content and not on the lookup.
    WriteBuiltin("sounds/junk.wav", {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o', '!', '!', '!'});

    auto clip = AudioClip::Load("sounds/beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "sounds/beep");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_NEAR(clip->Length(), 0.5f, 0.001f);
    EXPECT_NE(clip->Chunk(), nullptr);
    EXPECT_TRUE(AudioClip::Load("sounds/beep.wav"));

    testsupport::LogCapture log;
    // The second path leads back to the very file that loads above and is refused all the same: a
    // resource path may not climb with dots or start at the root.
    for (const char* bad : {"sounds/missing", "../builtin/sounds/beep", "/etc/passwd", "", "sounds/junk"}) {
        EXPECT_FALSE(AudioClip::Load(bad)) << bad;
    }
    EXPECT_TRUE(log.Contains("no sound at resource path 'sounds/missing'"));
    EXPECT_TRUE(log.Contains("is not a resource path"));
    EXPECT_TRUE(log.Contains("neither WAV nor OGG"));
    // The 2205 samples would divide evenly into three channels, 735 frames each, so it is the
    // channel count that is refused.
    EXPECT_FALSE(AudioClip::Create("odd", Tone(0.1f, 22050, 1), 3, 22050));
}

TEST_F(AudioTest, SourcePlaysFromTheStartStopsAndFinishes) {
    auto clip = AudioClip::Create("short", Tone(0.1f), 1, 22050);
    ASSERT_TRUE(clip);
    AudioSource* source = NewSource();
    source->SetClip(clip);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Seven times the clip's length, which leaves time for the mixer's buffers and a slow machine.
    WaitRealTime(700);
    EXPECT_FALSE(source->IsPlaying()) << "a clip played once ends";

    source->SetLoop(true);
    source->Play();
    // Four lengths of the clip, so it must have started over to be playing still.
    WaitRealTime(400);
    EXPECT_TRUE(source->IsPlaying()) << "a looping clip goes on";
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    // A new clip replaces the one playing.
    source->Play();
    source->SetClip(AudioClip::Create("other", Tone(0.2f), 1, 22050));
    // Setting a clip stops the old one but does not start the new one, which waits for Play.
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndFollowVolumeAndStop) {
    auto music = AudioClip::Create("music", Tone(2.0f), 1, 22050);
    // A whole second, so that the first of the twenty one-shots is still sounding when they are
    // counted.
    auto effect = AudioClip::Create("effect", Tone(1.0f), 1, 22050);
    AudioSource* source = NewSource();
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    // More one-shots than the mixer starts with: it grows.
    for (int i = 0; i < 20; ++i) source->PlayOneShot(effect);
    EXPECT_EQ(source->PlayingOneShotCount(), 20);
    EXPECT_TRUE(source->IsPlaying());

    source->SetVolume(1.7f);
    // The volume is kept between 0 and 1: 1.7 becomes 1 and -1 becomes 0.
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    source->SetMute(true);
    EXPECT_TRUE(source->Mute());
    EXPECT_TRUE(source->IsPlaying()) << "muting does not stop";

    // Stop ends the one-shots along with the clip.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShotCount(), 0);
}

TEST_F(AudioTest, InactiveSourcesDoNotPlayAndDeactivationStops) {
    auto clip = AudioClip::Create("loop", Tone(0.5f), 1, 22050);
    AudioSource* source = NewSource();
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(clip);
    // Deactivating the object ends the looping clip and the one-shot at once, without a frame in
    // between.
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShotCount(), 0);

    testsupport::LogCapture log;
    // On an inactive object the request is refused with a log line and not remembered for later.
    source->Play();
    source->PlayOneShot(clip);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("not active"));

    source->gameObject().SetActive(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The source is destroyed while it plays; the frame lets the destruction take place before the
    // fixture closes the device.
    engine::Destroy(&source->gameObject());
    Frames(1);
}

TEST_F(AudioTest, WithoutADeviceTheNullBackEndPlaysByTheRuntimeClock) {
    // The fixture has opened the dummy device already, so it has to be closed before another
    // driver can be tried.
    Audio::Close();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testsupport::LogCapture log;
    EXPECT_FALSE(Audio::Open());
    // The second attempt fails too, but must not repeat the warning; the count below checks that.
    EXPECT_FALSE(Audio::Open());
    EXPECT_EQ(Audio::Backend(), engine::AudioBackend::Null);
    std::size_t warnings = 0;
    for (const auto& m : log.Messages()) warnings += m.find("cannot open the audio device") != std::string::npos;
    EXPECT_EQ(warnings, 1u) << "logged once";

    auto clip = AudioClip::Create("half", Tone(0.5f), 1, 22050);
    ASSERT_TRUE(clip);
    // Without a mixer there is no chunk, yet the length is known, and it is all that timed playing
    // needs.
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_NEAR(clip->Length(), 0.5f, 0.001f);
    AudioSource* source = NewSource();
    source->SetClip(clip);
    source->Play();
    source->PlayOneShot(clip);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShotCount(), 1);
    Frames(20);  // a third of a second
    EXPECT_TRUE(source->IsPlaying());
    // Now 40 frames, about 0.67 s, have passed the clip's 0.5 s, so both the clip and the one-shot
    // have ended without any real waiting.
    Frames(20);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShotCount(), 0);
    // The environment belongs to the whole process, so the working driver is put back.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(AudioTest, ClipsLoadedBeforeTheDeviceClosedFallSilent) {
    auto clip = AudioClip::Create("old", Tone(0.3f), 1, 22050);
    AudioSource* source = NewSource();
    source->SetClip(clip);
    source->Play();
    Audio::Close();
    // The chunk goes with its device, even while the test still holds the clip.
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
    Audio::Open();
    testsupport::LogCapture log;
    // Opening a device again does not revive the clip: it belongs to the earlier one, so Play logs
    // that and does nothing. It would have to be made anew.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("another audio device"));
}

TEST_F(AudioTest, GeneratedSoundsAreTheNamedClipsAndRepeatExactly) {
    const auto files = tesselka::sounds::BuildSoundFiles();
    std::set<std::string> paths;
    for (const auto& file : files) paths.insert(file.path);
    for (const char* name : {tesselka::sounds::kClick, tesselka::sounds::kBomb, tesselka::sounds::kWand,
                             tesselka::sounds::kComplete, tesselka::sounds::kVictory, tesselka::sounds::kColor,
                             tesselka::sounds::kMusicMenu, tesselka::sounds::kMusicGame1, tesselka::sounds::kMusicGame2,
                             tesselka::sounds::kGardenBackground}) {
        // The constants are resource paths without an ending, while the files carry .wav.
        EXPECT_TRUE(paths.contains(std::string(name) + ".wav")) << name;
    }
    ASSERT_TRUE(tesselka::sounds::GenerateSounds(Folder() / "builtin"));
    for (const auto& file : files) {
        auto clip = AudioClip::Load(file.path);
        ASSERT_TRUE(clip) << file.path;
        EXPECT_GT(clip->Length(), 0.01f) << file.path;
        EXPECT_LT(clip->Length(), 20.0f) << file.path;
    }
    // Music loops are long enough to loop; effects are short.
    EXPECT_GT(AudioClip::Load(tesselka::sounds::kMusicMenu)->Length(), 4.0f);
    EXPECT_LT(AudioClip::Load(tesselka::sounds::kClick)->Length(), 0.2f);

    const auto again = tesselka::sounds::BuildSoundFiles();
    // The sizes have to match before both lists are read with the same index.
    ASSERT_EQ(again.size(), files.size());
    // Byte for byte equality means the generator may use nothing that changes between runs, such
    // as the time or an unseeded random number.
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(again[i].bytes, files[i].bytes) << files[i].path;
}

TEST_F(AudioTest, GeneratedClipsAreWrittenAtTheMixersRate) {
    // A clip at another rate is resampled whole when it loads: for the
    // music tracks that was most of the start-up.
    ASSERT_EQ(Audio::OutputFrequency(), Audio::kMixFrequency);
    for (const auto& file : tesselka::sounds::BuildSoundFiles()) {
        auto clip = AudioClip::FromBytes(file.path, file.bytes);
        ASSERT_TRUE(clip) << file.path;
        EXPECT_EQ(clip->Frequency(), Audio::kMixFrequency) << file.path;
    }
}

TEST_F(AudioTest, ClipsKeepTheirSamplesInTheMixersFormat) {
    ASSERT_EQ(Audio::OutputChannels(), 2);
    struct Case {
        const char* name;
        int channels;
        int frequency;
    };
    for (const Case& c : {Case{"mono at the mixer's rate", 1, Audio::kMixFrequency},
                          Case{"stereo at the mixer's rate", 2, Audio::kMixFrequency},
                          Case{"mono at half the rate", 1, Audio::kMixFrequency / 2}}) {
        SCOPED_TRACE(c.name);
        const auto samples = Tone(0.25f, c.frequency, c.channels);
        const std::size_t frames = samples.size() / static_cast<std::size_t>(c.channels);
        auto clip = AudioClip::Create(c.name, samples, c.channels, c.frequency);
        ASSERT_TRUE(clip);
        const auto* chunk = static_cast<const Mix_Chunk*>(clip->Chunk());
        ASSERT_NE(chunk, nullptr);
        EXPECT_NEAR(clip->Length(), 0.25f, 0.001f);
        if (c.frequency != Audio::kMixFrequency) continue;  // resampled: only the length is the same
        // Four bytes a frame: two channels of 16 bits each, also for the mono clip, which is
        // widened to stereo.
        ASSERT_EQ(chunk->alen, frames * 4);
        std::vector<std::int16_t> mixed(frames * 2);
        // The chunk is a buffer of plain bytes, so it is copied into 16-bit samples instead of
        // being read through a cast pointer.
        std::memcpy(mixed.data(), chunk->abuf, chunk->alen);
        for (std::size_t i = 0; i < frames; ++i) {
            const std::int16_t left = samples[i * static_cast<std::size_t>(c.channels)];
            // The offset is 0 for mono, which puts the one sample on both sides, and 1 for stereo,
            // which picks the right channel.
            const std::int16_t right = samples[i * static_cast<std::size_t>(c.channels) + (c.channels - 1)];
            ASSERT_EQ(mixed[2 * i], left) << "frame " << i;
            ASSERT_EQ(mixed[2 * i + 1], right) << "frame " << i;
        }
    }
    // A clip whose chunk was made without the mixer's converter still plays,
    // ends and is freed with the clip.
    auto clip = AudioClip::Create("short", Tone(0.1f, Audio::kMixFrequency), 1, Audio::kMixFrequency);
    AudioSource* source = NewSource();
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    WaitRealTime(500);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ClosingInTheBackgroundReadsClosedAtOnceAndOpenWaitsForIt) {
    auto clip = AudioClip::Create("music", Tone(1.0f), 1, 22050);
    AudioSource* source = NewSource();
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    Audio::BeginClose();
    // The state reads as closed as soon as BeginClose returns, whether or not the device has
    // finished closing.
    EXPECT_EQ(Audio::Backend(), engine::AudioBackend::None);
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
    source->Stop();  // nothing reaches the closing mixer
    // A source from before the close must also be destroyed without harm while the mixer is going
    // away.
    engine::Destroy(&source->gameObject());
    Frames(1);

    // Opening again waits for the close and starts afresh.
    EXPECT_TRUE(Audio::Open());
    auto again = AudioClip::Create("again", Tone(0.5f), 1, 22050);
    AudioSource* second = NewSource();
    second->SetClip(again);
    second->Play();
    EXPECT_TRUE(second->IsPlaying());
    Audio::BeginClose();
    Audio::Close();  // waits as well
    EXPECT_EQ(Audio::Backend(), engine::AudioBackend::None);
    // Closing what is closed already is allowed, and the fixture's destructor does it once more.
    Audio::Close();
}

// Everything written to stderr while it lives, read back at the end; the
// lines are then written to the real stderr, so none is lost.
class StderrCapture {
public:
    // Works on the file descriptor, so it also catches what a C library prints by itself, which a
    // capture of the engine's log would miss. The first flush sends older text to the real stderr.
    // If no temporary file can be made, stderr stays as it was and the text is empty.
    StderrCapture() {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        std::FILE* file = std::tmpfile();
        m_file = file;
        if (file) ::dup2(::fileno(file), STDERR_FILENO);
    }
    // Puts stderr back even when a test leaves early, for instance at a skip.
    ~StderrCapture() { Text(); }
    const std::string& Text() {
        // A saved descriptor means that the capture is still running. The first call ends it and
        // later ones return the same text.
        if (m_saved >= 0) {
            // Has to come before the switch back, or text still buffered would go to the real
            // stderr and be missing from the capture.
            std::fflush(stderr);
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            m_saved = -1;
            if (m_file) {
                // Writing has left the file's position at its end, so reading has to begin from
                // the start again.
                std::rewind(m_file);
                char buffer[4096];
                std::size_t read = 0;
                while ((read = std::fread(buffer, 1, sizeof buffer, m_file)) > 0) m_text.append(buffer, read);
                std::fclose(m_file);
                m_file = nullptr;
            }
            std::fputs(m_text.c_str(), stderr);
        }
        return m_text;
    }

private:
    int m_saved = -1;
    std::FILE* m_file = nullptr;
    std::string m_text;
};

TEST_F(AudioTest, WithoutASoundCardTheSoundLibrarysLinesBecomeOneWarning) {
#ifndef TESSELKA_HAVE_ALSA
    GTEST_SKIP() << "built without the ALSA headers: its lines are not caught";
#else
    Audio::Close();
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testsupport::LogCapture log;
    StderrCapture captured;
    const bool opened = Audio::Open();
    // Ends the capture before the checks, so that their own failure messages reach the real
    // stderr.
    const std::string text = captured.Text();
    // Restored before the skip below, which returns from the test.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (opened) GTEST_SKIP() << "this machine has a sound card";
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
    std::vector<std::string> warnings;
    for (const auto& m : log.Messages()) {
        if (m.find("Audio:") != std::string::npos) warnings.push_back(m);
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot open the audio device"), std::string::npos) << warnings[0];
    // With neither captured text nor a quotation in the warning, the library printed nothing on
    // this machine, so there is nothing to check.
    if (text.empty() && warnings[0].find("the sound library said") == std::string::npos)
        GTEST_SKIP() << "the sound library said nothing here";
    EXPECT_NE(warnings[0].find("the sound library said: "), std::string::npos) << warnings[0];
#endif
}

}  // namespace
