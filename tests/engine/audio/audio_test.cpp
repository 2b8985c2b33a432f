#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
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

std::vector<std::int16_t> Tone(float seconds, int rate = 22050, int channels = 1) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate)));
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i / channels) * 0.2));
    return samples;
}

void WaitRealTime(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

class AudioTest : public testsupport::RuntimeTest {
protected:
    AudioTest() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::storage::Paths::SetBuiltinFolder(Folder() / "builtin");
        Audio::Open();
    }
    ~AudioTest() override { Audio::Close(); }

    void WriteBuiltin(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        const auto target = Folder() / "builtin" / path;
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
    for (const char* bad : {"sounds/missing", "../builtin/sounds/beep", "/etc/passwd", "", "sounds/junk"}) {
        EXPECT_FALSE(AudioClip::Load(bad)) << bad;
    }
    EXPECT_TRUE(log.Contains("no sound at resource path 'sounds/missing'"));
    EXPECT_TRUE(log.Contains("is not a resource path"));
    EXPECT_TRUE(log.Contains("neither WAV nor OGG"));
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
    WaitRealTime(700);
    EXPECT_FALSE(source->IsPlaying()) << "a clip played once ends";

    source->SetLoop(true);
    source->Play();
    WaitRealTime(400);
    EXPECT_TRUE(source->IsPlaying()) << "a looping clip goes on";
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    // A new clip replaces the one playing.
    source->Play();
    source->SetClip(AudioClip::Create("other", Tone(0.2f), 1, 22050));
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndFollowVolumeAndStop) {
    auto music = AudioClip::Create("music", Tone(2.0f), 1, 22050);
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
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    source->SetMute(true);
    EXPECT_TRUE(source->Mute());
    EXPECT_TRUE(source->IsPlaying()) << "muting does not stop";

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
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShotCount(), 0);

    testsupport::LogCapture log;
    source->Play();
    source->PlayOneShot(clip);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("not active"));

    source->gameObject().SetActive(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    engine::Destroy(&source->gameObject());
    Frames(1);
}

TEST_F(AudioTest, WithoutADeviceTheNullBackEndPlaysByTheRuntimeClock) {
    Audio::Close();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testsupport::LogCapture log;
    EXPECT_FALSE(Audio::Open());
    EXPECT_FALSE(Audio::Open());
    EXPECT_EQ(Audio::Backend(), engine::AudioBackend::Null);
    std::size_t warnings = 0;
    for (const auto& m : log.Messages()) warnings += m.find("cannot open the audio device") != std::string::npos;
    EXPECT_EQ(warnings, 1u) << "logged once";

    auto clip = AudioClip::Create("half", Tone(0.5f), 1, 22050);
    ASSERT_TRUE(clip);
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
    Frames(20);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShotCount(), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(AudioTest, ClipsLoadedBeforeTheDeviceClosedFallSilent) {
    auto clip = AudioClip::Create("old", Tone(0.3f), 1, 22050);
    AudioSource* source = NewSource();
    source->SetClip(clip);
    source->Play();
    Audio::Close();
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
    Audio::Open();
    testsupport::LogCapture log;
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
    ASSERT_EQ(again.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(again[i].bytes, files[i].bytes) << files[i].path;
}

}  // namespace
