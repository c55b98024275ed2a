/*
 * Drives the music machine frame by frame on a plain component and checks phases, volumes and
 * timing against the null audio device. The fixture builds sound templates under "Music/", points
 * the machine at that prefix and loads it. Requests such as PlayMusic take effect on a later step,
 * so the tests step the host and then look. Seconds advances a fixed time, while Until advances to
 * a phase and returns the time taken.
 */
#include "framework/common/persistence_music.h"

#include <gtest/gtest.h>

#include "framework/common/persistence_user_prefs.h"
#include "host/audio/audio.h"
#include "host/core/time.h"
#include "host/data/templates.h"
#include "host/testing/log_capture.h"
#include "host/testing/scene_fixture.h"
#include "title/test_resets.h"

namespace Zelvo::Common {
namespace {

using Phase = PersistenceMusicAndSounds::MusicPhases;
// One sixteenth of a second is exact in binary, so step times add up without rounding drift: 16
// steps make exactly 1 s.
constexpr float kDt = 0.0625f;

// The machine on a plain component, driven by the frame loop as the
// services drive it.
class MusicHost final : public host::Component, public PersistenceMusicAndSounds {
 public:
  // The machine reads its volumes from this record, so a test can change them directly and then
  // call the refresh methods.
  PersistenceUserPrefs user;
  void Update() override { UpdateMusicAndSounds(); }

 protected:
  host::GameObject* OnGettingMusicOwner() override { return &gameObject(); }
  PersistenceUserPrefs* OnGettingMusicUser() override { return &user; }
  bool IsMusicConsole() const override { return false; }
};

class PersistenceMusicTest : public host::testing::SceneFixture {
 protected:
  PersistenceMusicTest() : SceneFixture(RegisterGameTestResets) {}
  void SetUp() override {
    SceneFixture::SetUp();
    host::RegisterAudioTypes(host::TypeRegistry::Main());
    AddTrack("Theme", 60.0f, true);
    AddTrack("Other", 60.0f, true);
    AddTrack("Jingle", 6.0f, false);
    host::Templates::Create("Music/Mute");  // no audio source
    music = &host::GameObject::Create("Services").AddComponent<MusicHost>();
    music->MusicSourcePathAndPrefix = "Music/";
    music->LoadMusicAndSounds();
  }
  static void AddTrack(const std::string& name, float length, bool loop) {
    auto& source = host::Templates::Create("Music/" + name).AddComponent<host::AudioSource>();
    source.SetClip(host::AudioClip::Create(name, length));
    source.SetLoop(loop);
  }
  // Adding 0.5 rounds to the nearest whole step count: 1.5 s gives 24 steps.
  static void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) host::Host::Step(kDt);
  }
  // Steps until the phase is reached; the seconds it took.
  float Until(Phase phase) {
    // The cap of 400 steps is 25 s of host time, so a phase that never comes fails the expectation
    // instead of hanging the test. If the phase already holds, the result is 0.
    const float start = host::Time::TimeSinceStart();
    for (int i = 0; i < 400 && music->MusicPhase() != phase; ++i) host::Host::Step(kDt);
    EXPECT_EQ(music->MusicPhase(), phase);
    return host::Time::TimeSinceStart() - start;
  }
  // Without a source the result is -1, which cannot be mistaken for a track faded to 0.
  float Volume() const {
    host::AudioSource* source = music->GetCurrentMusicAudio();
    return source ? source->volume() : -1.0f;
  }

  MusicHost* music = nullptr;
};

// Follows two tracks through the normal fades: 1 s in, 3 s out, with the new track starting only
// once the old one has gone.
TEST_F(PersistenceMusicTest, ATrackFadesInAndAChangeFadesTheOldOneOut) {
  music->PlayMusic("Theme");
  EXPECT_EQ(music->MusicPhase(), Phase::None);  // the machine reacts on the next frame
  host::Host::Step(kDt);
  EXPECT_EQ(music->MusicPhase(), Phase::FadingIn);
  EXPECT_EQ(music->CurrentMusic(), "Theme");
  EXPECT_EQ(music->GetCurrentMusicAudio()->gameObject().transform().parent(), &music->transform());
  EXPECT_NEAR(Until(Phase::Playing), 1.0f, kDt);  // MusicFadeInTime
  EXPECT_FLOAT_EQ(Volume(), 1.0f);

  music->PlayMusic("Theme");  // the same track: nothing audible changes
  Seconds(0.5f);
  EXPECT_EQ(music->MusicPhase(), Phase::Playing);
  // 1 s of fading in plus the 0.5 s just stepped; a restart by the repeated request would show
  // about 0.5.
  EXPECT_NEAR(music->GetMusicPlayTime(), 1.5f, 2 * kDt);
  EXPECT_FLOAT_EQ(music->GetMusicPlayLength(), 60.0f);

  music->PlayMusic("Other");
  host::Host::Step(kDt);
  EXPECT_EQ(music->MusicPhase(), Phase::FadingOut);
  Seconds(1.5f);
  EXPECT_NEAR(Volume(), 0.5f, 0.05f);  // halfway through the 3 s fade-out
  EXPECT_NEAR(Until(Phase::FadingIn), 1.5f, 2 * kDt);
  EXPECT_EQ(music->CurrentMusic(), "Other");
  EXPECT_NEAR(Until(Phase::Playing), 1.0f, 2 * kDt);

  const auto& plays = host::Audio::Null()->Plays();
  // Two plays in all, so asking again for "Theme" started nothing.
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "Theme");
  EXPECT_EQ(plays[1].clip, "Other");
  // The second track starts after 1 s of fade-in, 0.5 s of playing and 3 s of fade-out, 4.5 s in
  // sum. The three steps of slack are 0.1875 s.
  EXPECT_NEAR(plays[1].startTime - plays[0].startTime, 1.0f + 0.5f + 3.0f, 3 * kDt);
}

TEST_F(PersistenceMusicTest, StoppingFadesOutToSilenceAndDropsTheTrack) {
  music->PlayMusic("Theme");
  Until(Phase::Playing);
  // Holds the source by reference, to show below that the track itself is gone and not merely
  // forgotten by the machine.
  host::Ref<host::AudioSource> track(music->GetCurrentMusicAudio());
  music->PlayMusic("");  // as StopMusic
  host::Host::Step(kDt);
  EXPECT_TRUE(music->IsMusicFadingOrLoading());
  EXPECT_NEAR(Until(Phase::None), 3.0f, 2 * kDt);
  host::Host::Step(kDt);
  EXPECT_FALSE(track);
  EXPECT_EQ(music->CurrentMusic(), "");
  EXPECT_EQ(music->GetCurrentMusicAudio(), nullptr);
}

// The fast fades take 0.5 s in and 1 s out, against 1 s and 3 s for PlayMusic.
TEST_F(PersistenceMusicTest, FastRequestsUseTheFastFades) {
  music->PlayMusicFast("Theme");
  host::Host::Step(kDt);
  EXPECT_NEAR(Until(Phase::Playing), 0.5f, 2 * kDt);
  music->PlayMusicFast("Other");
  host::Host::Step(kDt);
  EXPECT_NEAR(Until(Phase::FadingIn), 1.0f, 2 * kDt);
  EXPECT_NEAR(Until(Phase::Playing), 0.5f, 2 * kDt);
}

// The 6 s clip does not loop and is at full volume after one step, with no fade-in. It then plays
// out by itself while the phase stays Playing, which is why the two forms of IsMusicPlaying differ
// at the end.
TEST_F(PersistenceMusicTest, AShortTrackPlaysAtOnceAndCountsAsStoppedAfterTheLag) {
  music->PlayMusic("Jingle");
  host::Host::Step(kDt);
  EXPECT_EQ(music->MusicPhase(), Phase::Playing);
  EXPECT_FLOAT_EQ(Volume(), 1.0f);
  Seconds(5.5f);
  // Already past the 5 s lag, but the clip still sounds, so it counts as playing.
  EXPECT_TRUE(music->IsMusicPlaying(true));
  Seconds(1.0f);  // the clip ended after 6 s, more than the 5 s lag
  EXPECT_FALSE(music->GetCurrentMusicAudio()->isPlaying());
  EXPECT_FALSE(music->IsMusicPlaying(true));
  EXPECT_TRUE(music->IsMusicPlaying(false));
}

// The envelope takes 1 s down, holds for the requested 2 s and takes 1 s back up. The negative
// volume selects a default level, seen here as 0.5.
TEST_F(PersistenceMusicTest, TheQuietEnvelopeLowersHoldsAndRestores) {
  music->PlayMusic("Theme");
  Until(Phase::Playing);
  music->SetMusicQuiet(2.0f, -1.0f);
  music->SetMusicQuiet(5.0f, 0.1f);  // ignored while the envelope runs
  // Times count from the SetMusicQuiet call. At 0.5 s the volume is halfway from 1 to 0.5, so
  // 0.75; at 3.5 s it is halfway back. One step moves it by about 0.03, which the 0.04 tolerance
  // covers.
  const struct {
    float at;
    float volume;
  } expected[] = {{0.5f, 0.75f}, {1.5f, 0.5f}, {2.5f, 0.5f}, {3.5f, 0.75f}, {4.5f, 1.0f}};
  float elapsed = 0.0f;
  for (const auto& e : expected) {
    Seconds(e.at - elapsed);
    elapsed = e.at;
    EXPECT_NEAR(Volume(), e.volume, 0.04f) << e.at;
  }
  music->SetMusicQuiet(2.0f, 0.2f);
  Seconds(1.5f);
  EXPECT_NEAR(Volume(), 0.2f, 0.01f);
  music->SetMusicQuiet(0.0f, 0.2f);  // ends at once
  EXPECT_FLOAT_EQ(Volume(), 1.0f);
}

// Music volume acts on the track's source and sound volume on the listener; muting either must
// leave the other at 1.
TEST_F(PersistenceMusicTest, MusicAndSoundVolumesAreIndependent) {
  music->PlayMusic("Theme");
  Until(Phase::Playing);
  music->user.MusicVolume = 0.0f;
  music->RefreshMusicVolume();
  music->RefreshSoundVolume();
  EXPECT_FLOAT_EQ(music->GetCurrentMusicAudio()->EffectiveVolume(), 0.0f);
  EXPECT_FLOAT_EQ(host::AudioListener::volume(), 1.0f);

  music->user.MusicVolume = 1.0f;
  music->user.SoundVolume = 0.0f;
  music->SoundGlobalVolume = 0.5f;
  music->RefreshMusicVolume();
  music->RefreshSoundVolume();
  EXPECT_FLOAT_EQ(host::AudioListener::volume(), 0.0f);
  EXPECT_FLOAT_EQ(music->GetCurrentMusicAudio()->EffectiveVolume(), 1.0f);
}

TEST_F(PersistenceMusicTest, ATemplateWithoutAudioIsReportedOnceAndDropped) {
  music->PlayMusic("Theme");
  Until(Phase::Playing);
  // Capturing starts once "Theme" plays, so the counts cover only the two failing requests.
  host::testing::LogCapture log;
  music->PlayMusic("Mute");
  // 16 frames pass, yet the line may appear only once: a failed request must not be tried again
  // every frame.
  Seconds(1.0f);
  EXPECT_EQ(log.Count("Wrong typed source of music:"), 1);
  EXPECT_TRUE(log.Contains(", loaded from:Music/Mute"));
  EXPECT_EQ(music->MusicPhase(), Phase::Playing);
  EXPECT_EQ(music->CurrentMusic(), "Theme");
  EXPECT_EQ(music->transform().childCount(), 1);  // the bad object went
  music->PlayMusic("Missing");  // no template at all: nothing loads, no line
  Seconds(1.0f);
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(music->CurrentMusic(), "Theme");
}

TEST_F(PersistenceMusicTest, TheDefaultTrackStartsWithTheServicesAndKillCutsIt) {
  host::Host::Step(kDt);
  EXPECT_EQ(music->MusicPhase(), Phase::None);  // no default: nothing plays
  EXPECT_TRUE(host::Audio::Null()->Plays().empty());

  music->DefaultMusicName = "Other";
  // SetUp has already loaded without a default, so loading runs again to pick up the new name.
  music->LoadMusicAndSounds();
  host::Host::Step(kDt);
  EXPECT_EQ(music->CurrentMusic(), "Other");
  music->KillMusic();
  // Checked with no step in between: KillMusic acts at once, unlike a stop, which fades. The step
  // afterwards shows that the default track does not start again.
  EXPECT_EQ(music->MusicPhase(), Phase::None);
  EXPECT_EQ(music->GetCurrentMusicAudio(), nullptr);
  host::Host::Step(kDt);
  EXPECT_EQ(music->MusicPhase(), Phase::None);
}

}  // namespace
}  // namespace Zelvo::Common
