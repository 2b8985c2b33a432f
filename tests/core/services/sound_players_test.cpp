/*
 * Tests the sound effect player and the music player, each a component beside an AudioSource on
 * its own game object. Tests create a player through the fixture, call it, then read the state of
 * its source: mute, volume, clip and playing sounds. Both players obey the stored sounds setting
 * and keep a single instance across scene loads. The fade tests also step the runtime's frames by
 * hand, since the volume moves with game time.
 */
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "src/core/services/AudioManager.h"
#include "src/core/services/BackgroundMusic.h"
#include "src/core/settings/AppData.h"
#include "src/core/settings/StoredSettingsWrapper.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::AudioClip;
using namespace tesselka;

// One frame at 60 per second, so the fade tests can turn frame counts into seconds: 60 frames are
// one second.
constexpr float kDt = 1.0f / 60.0f;

// Makes a mono sine of the given length: 2 seconds at 22050 Hz are 44100 samples. The peak of 6000
// stays well inside the 16-bit range, so the cast cannot overflow.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 22050.0f));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(6000.0 * std::sin(static_cast<double>(i) * 0.1));
    return AudioClip::Create(name, samples, 1, 22050);
}

class SoundPlayersTest : public testsupport::RuntimeTest {
protected:
    // The dummy SDL driver lets the tests run on a machine without a sound device, and it has to
    // be chosen before audio is opened. randomMusicTrack is static and keeps its value from test
    // to test, so it is put back to TRACK3, on which the order of the in-game tracks depends.
    SoundPlayersTest() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        BackgroundMusic::randomMusicTrack = MusicTrackId::TRACK3;
        Rt().Scenes().Register("Other", [] {});
    }
    ~SoundPlayersTest() override { engine::Audio::Close(); }

    AudioManager* MakeEffects() {
        auto* object = engine::GameObject::Create("Effects");
        object->AddComponent<engine::AudioSource>();
        // The test clip goes into all six slots, as the tests count playing sounds and do not ask
        // which one it is.
        return object->AddComponentWith<AudioManager>([this](AudioManager& m) {
            m.m_clickClip = effect;
            m.m_bombClip = effect;
            m.m_wandClip = effect;
            m.m_completeClip = effect;
            m.m_victoryClip = effect;
            m.m_colorClip = effect;
        });
    }
    BackgroundMusic* MakeMusic() {
        auto* object = engine::GameObject::Create("Music");
        object->AddComponent<engine::AudioSource>();
        // The player is given the track list as it stands at this moment, so a test that wants a
        // shorter list must change tracks before calling MakeMusic.
        return object->AddComponentWith<BackgroundMusic>([this](BackgroundMusic& m) { m.m_audioTracks = tracks; });
    }
    // The id's number is the index into tracks, with no bounds check, so pass ids of tracks that
    // are in the list. The tests compare the returned pointer with the source's clip, which tells
    // whether the very same clip is set.
    std::shared_ptr<AudioClip> TrackClip(MusicTrackId id) const { return tracks[static_cast<int>(id)]; }

    std::shared_ptr<AudioClip> effect = Tone("effect", 1.0f);
    std::vector<std::shared_ptr<AudioClip>> tracks{Tone("menu", 2.0f), Tone("game1", 2.0f), Tone("game2", 2.0f)};
};

TEST_F(SoundPlayersTest, EffectsPlayOverEachOtherOnlyWhileSoundsAreOn) {
    AudioManager* effects = MakeEffects();
    ASSERT_EQ(AudioManager::Instance(), effects);
    engine::AudioSource* source = effects->Source();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->Mute());

    effects->PlayClick();
    effects->PlayBomb();
    effects->PlayWand();
    effects->PlayCompleteColor();
    effects->PlayVictory();
    effects->PlayColor();
    // No frame runs between the calls and the clip lasts a second, so all six sounds are still
    // playing when they are counted.
    EXPECT_EQ(source->PlayingOneShotCount(), 6);

    source->Stop();
    AppData::SetSoundsEnabled(false);
    // RefreshSettings has not run yet, so it is the setting, not a refreshed mute, that keeps new
    // sounds from starting. The mute flag is brought in line with the setting by RefreshSettings
    // further down.
    effects->PlayClick();
    effects->PlayVictory();
    EXPECT_EQ(source->PlayingOneShotCount(), 0);
    effects->RefreshSettings();
    EXPECT_TRUE(source->Mute());
    AppData::SetSoundsEnabled(true);
    effects->RefreshSettings();
    EXPECT_FALSE(source->Mute());
}

TEST_F(SoundPlayersTest, FirstPlayerSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    // The setting must be stored before the players exist, because the test is about the mute
    // state they take on at creation.
    AppData::SetSoundsEnabled(false);
    AudioManager* effects = MakeEffects();
    EXPECT_TRUE(effects->Source()->Mute()) << "muted from the start when sounds are off";
    BackgroundMusic* music = MakeMusic();
    EXPECT_TRUE(music->Source()->Mute());

    engine::Ref<engine::GameObject> secondEffects = &MakeEffects()->gameObject();
    engine::Ref<engine::GameObject> secondMusic = &MakeMusic()->gameObject();
    // A Ref tests false once its object has been destroyed. No frame has run since creation, so a
    // second player gives way at once and the first stays the instance.
    EXPECT_FALSE(secondEffects);
    EXPECT_FALSE(secondMusic);

    ASSERT_TRUE(Rt().Scenes().LoadSceneNow("Other"));
    // A frame is run after the load so that anything put off to the next frame happens before the
    // instances are compared.
    Frames(1);
    EXPECT_EQ(AudioManager::Instance(), effects);
    EXPECT_EQ(BackgroundMusic::musicMgr(), music);
}

TEST_F(SoundPlayersTest, MusicPlayerStoresSoundsOnWhenNeverStored) {
    // Guards the test's premise: were the key already stored, the check after MakeMusic would
    // prove nothing.
    ASSERT_FALSE(StoredSettingsWrapper::Exists("sounds"));
    MakeMusic();
    EXPECT_TRUE(StoredSettingsWrapper::Exists("sounds"));
    EXPECT_TRUE(AppData::SoundsEnabled());
}

TEST_F(SoundPlayersTest, WithSoundsOffNoTrackStarts) {
    AppData::SetSoundsEnabled(false);
    BackgroundMusic* music = MakeMusic();
    // Both ways in are tried, the direct call and the static one, and neither may leave a current
    // track behind.
    music->PlayTrack(MusicTrackId::TRACK1, true);
    BackgroundMusic::PlayMainBackground();
    EXPECT_EQ(music->CurrentTrack(), MusicTrackId::NONE);
    EXPECT_FALSE(music->Source()->IsPlaying());
    EXPECT_TRUE(music->Source()->Mute());
}

TEST_F(SoundPlayersTest, MainTrackIsNotRestartedButRefreshRestartsIt) {
    BackgroundMusic* music = MakeMusic();
    engine::AudioSource* source = music->Source();
    BackgroundMusic::PlayMainBackground();
    EXPECT_EQ(music->CurrentTrack(), MusicTrackId::TRACK1);
    EXPECT_EQ(source->Clip(), TrackClip(MusicTrackId::TRACK1));
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());

    // Starting a track sets the volume to 1; a track left alone keeps its own.
    source->SetVolume(0.5f);
    BackgroundMusic::PlayMainBackground();
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    // Volume serves as the probe here: it was left at 0.5 by the call above, so a return to 1
    // shows that RefreshSettings really started the track anew.
    music->RefreshSettings();
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_EQ(music->CurrentTrack(), MusicTrackId::TRACK1);
    EXPECT_TRUE(source->IsPlaying());

    music->StopTrack();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(music->CurrentTrack(), MusicTrackId::NONE);
}

TEST_F(SoundPlayersTest, InGameTracksAlternateStartingWithTheSecond) {
    BackgroundMusic::PlayInGameBackground();  // no player: nothing changes
    EXPECT_EQ(BackgroundMusic::randomMusicTrack, MusicTrackId::TRACK3);
    BackgroundMusic* music = MakeMusic();
    std::vector<MusicTrackId> played;
    for (int i = 0; i < 3; ++i) {
        BackgroundMusic::PlayInGameBackground();
        played.push_back(music->CurrentTrack());
        EXPECT_EQ(music->Source()->Clip(), TrackClip(music->CurrentTrack()));
    }
    // The static value moves on before the track plays: from TRACK3 it goes to TRACK2, then
    // TRACK3, then TRACK2 again. Had the first call, made without a player, moved it as well, the
    // list would begin with TRACK3.
    EXPECT_EQ(played, (std::vector<MusicTrackId>{MusicTrackId::TRACK2, MusicTrackId::TRACK3, MusicTrackId::TRACK2}));
}

TEST_F(SoundPlayersTest, FadeOutHandsOverToThePendingTrackAfterTenSteps) {
    BackgroundMusic* music = MakeMusic();
    engine::AudioSource* source = music->Source();
    BackgroundMusic::PlayMainBackground();
    // The track to come is stored as pending and the fade begins; no frame has run, so the volume
    // is still 1.
    music->StartDelayTrack(MusicTrackId::TRACK2, false);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);

    // Ignored while the pending track waits.
    music->PlayTrack(MusicTrackId::TRACK3, true);
    EXPECT_EQ(music->CurrentTrack(), MusicTrackId::TRACK1);

    std::vector<float> levels{source->Volume()};
    int frames = 0;
    // The limit of 200 frames, about 3.3 seconds, ends the loop should the handover not come. A
    // level is noted when it differs from the last one, and only while TRACK1 is current, so the
    // volume of 1 set by the new track is not mistaken for a step.
    while (music->CurrentTrack() == MusicTrackId::TRACK1 && frames < 200) {
        Frames(1, kDt);
        ++frames;
        if (music->CurrentTrack() == MusicTrackId::TRACK1 && source->Volume() != levels.back())
            levels.push_back(source->Volume());
    }
    ASSERT_EQ(music->CurrentTrack(), MusicTrackId::TRACK2);
    // Ten levels from 1 down to about 0.1, each held 0.1 s, then the new track.
    ASSERT_EQ(levels.size(), 10u);
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_NEAR(levels[i], 1.0f - 0.1f * i, 1e-5f) << i;
    // Ten steps of 0.1 s make 1 s, or 60 frames. The tolerance of two and a half frames allows for
    // waits that end on the first frame past their time.
    EXPECT_NEAR(frames * kDt, 1.0f, 2.5f * kDt);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_EQ(source->Clip(), TrackClip(MusicTrackId::TRACK2));
    EXPECT_FALSE(source->Loop());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(music->PendingTrack(), MusicTrackId::NONE);
    EXPECT_FALSE(music->PendingTrackLoop());
}

TEST_F(SoundPlayersTest, FadeOutWithoutPendingTrackLeavesTheTrackSilent) {
    BackgroundMusic* music = MakeMusic();
    BackgroundMusic::PlayMainBackground();
    music->FadeOutTrack();
    // 90 frames are 1.5 s, half a second beyond the ten steps of the fade. Without a pending track
    // the source goes on playing at volume 0 and the track stays current.
    Frames(90, kDt);
    EXPECT_FLOAT_EQ(music->Source()->Volume(), 0.0f);
    EXPECT_EQ(music->CurrentTrack(), MusicTrackId::TRACK1);
    EXPECT_TRUE(music->Source()->IsPlaying());
}

TEST_F(SoundPlayersTest, ATrackWithoutAClipIsRefused) {
    // With one clip left, TRACK3 points past the end of the list. Such a request is logged and the
    // current track stays NONE.
    tracks.resize(1);
    BackgroundMusic* music = MakeMusic();
    testsupport::LogCapture log;
    music->PlayTrack(MusicTrackId::NONE, true);
    music->PlayTrack(MusicTrackId::TRACK3, true);
    EXPECT_EQ(music->CurrentTrack(), MusicTrackId::NONE);
    EXPECT_TRUE(log.Contains("no clip for track"));
}

TEST_F(SoundPlayersTest, SceneObjectsLoadTheBuiltInClips) {
    // Points the built-in folder at the test's own one, then writes a wave file of 2205 samples,
    // 0.1 s, for each name. The files must exist before the two create functions run, since those
    // load the clips.
    engine::storage::Paths::SetBuiltinFolder(Folder() / "builtin");
    const std::vector<std::int16_t> samples(2205, 1000);
    for (const char* name : {"click", "bomb", "wand", "complete", "victory", "color", "music_menu", "music_game1",
                             "music_game2"}) {
        const auto path = Folder() / "builtin" / "sounds" / (std::string(name) + ".wav");
        engine::storage::CreateDirectories(path.parent_path());
        ASSERT_TRUE(engine::storage::WriteFileAtomic(path, engine::EncodeWav16(samples, 1, 22050)));
    }
    auto* effects = CreateAudioManagerObject()->GetComponent<AudioManager>();
    ASSERT_NE(effects, nullptr);
    // Pointers to the fields are listed rather than the clips, so the loop looks at what the
    // component itself holds.
    for (const auto* clip : {&effects->m_clickClip, &effects->m_bombClip, &effects->m_wandClip,
                             &effects->m_completeClip, &effects->m_victoryClip, &effects->m_colorClip}) {
        EXPECT_TRUE(*clip);
    }
    auto* music = CreateBackgroundMusicObject()->GetComponent<BackgroundMusic>();
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->m_audioTracks.size(), 3u);
    for (const auto& clip : music->m_audioTracks) EXPECT_TRUE(clip);
    BackgroundMusic::PlayMainBackground();
    EXPECT_TRUE(music->Source()->IsPlaying());
}

}  // namespace
