/*
 * Checks AudioAssistant against a null audio backend that records plays and stops. The tests build
 * the manager with Make, let frames pass with Steps and then look at source volumes, Prefs values
 * or the recorded plays. Fades are spread over frames, so a test interested in their outcome calls
 * FinishFades first. With the default setting of 0.5 and Make's ceiling of 0.8, the full music
 * level is 0.4.
 */
#include "match3/ui/audio_assistant.h"

#include "match3/session/project.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

class AudioAssistantTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The cache keeps no clip alive by itself.
    for (auto [name, length] : {std::pair{"ThemeA", 30.0f}, {"ThemeB", 30.0f}, {"Click1", 0.2f}, {"Click2", 0.2f},
                                {"Boom", 0.5f}})
      clips.push_back(host::AudioClip::Create(name, length));
  }

  // The manager with a music and an effect source, two tracks and two effects.
  AudioAssistant& Make(float musicVolumeMax = 0.8f) {
    host::GameObject& projectObject = host::GameObject::Create("Project");
    projectObject.AddComponent<Project>().music_volume_max = musicVolumeMax;
    host::GameObject& go = host::GameObject::Create("Audio");
    // Kept inactive while it is put together: Awake looks for the sources and builds the full
    // names, so both sources and the tables must be in place before the object is activated.
    go.SetActive(false);
    // Added before the effect source, because the manager takes the first source for music and the
    // second for effects.
    music = &go.AddComponent<host::AudioSource>();
    music->SetLoop(true);
    sfx = &go.AddComponent<host::AudioSource>();
    auto& audio = go.AddComponent<AudioAssistant>();
    audio.tracks = {{"A", "Music", "", "ThemeA"}, {"B", "", "", "ThemeB"}};
    // Click has two clips to pick from, and Mute has none, to cover a sound that is found but
    // cannot play.
    audio.sounds = {{"Click", "UI", "", {"Click1", "Click2"}}, {"Boom", "", "", {"Boom"}}, {"Mute", "", "", {}}};
    go.SetActive(true);
    return audio;
  }

  // Lists every play since the start, including those stopped since, in order; a track that starts
  // twice appears twice.
  static std::vector<std::string> PlayedClips() {
    std::vector<std::string> names;
    for (const auto& p : host::Audio::Null()->Plays()) names.push_back(p.clip);
    return names;
  }
  // Twelve frames have to cover the fade-out of 0.1 s plus the fade-in of 0.3 s; longer ramps in
  // CrossFade would need more.
  static void FinishFades() { Steps(12); }

  std::vector<std::shared_ptr<host::AudioClip>> clips;
  host::AudioSource* music = nullptr;
  host::AudioSource* sfx = nullptr;
};

TEST_F(AudioAssistantTest, FirstRunStoresTheDefaultVolumesAndComputesFullNames) {
  AudioAssistant& audio = Make();
  // The fallback of -1 tells a value that was really stored from a missing key.
  EXPECT_FLOAT_EQ(host::Prefs::GetFloat("Music Volume", -1.0f), 0.5f);
  EXPECT_FLOAT_EQ(host::Prefs::GetFloat("SFX Volume", -1.0f), 1.0f);
  EXPECT_FLOAT_EQ(music->volume(), 0.4f);
  EXPECT_EQ(audio.tracks[0].fullName, "Music/A");
  EXPECT_EQ(audio.tracks[1].fullName, "B");
  EXPECT_EQ(audio.GetSoundByName("UI/Click"), &audio.sounds[0]);
  // The bare name is not enough once a sound has a path: Click is known only as UI/Click.
  EXPECT_EQ(audio.GetSoundByName("Click"), nullptr);
  EXPECT_FALSE(audio.mute);
}

TEST_F(AudioAssistantTest, StoredSettingsApplyAndDamagedOnesReadAsDefaults) {
  host::Prefs::SetFloat("Music Volume", 1.0f);
  // Text under a key read as a number stands for damaged data; the effect volume must then come
  // out as its default of 1.
  host::Prefs::SetString("SFX Volume", "loud");
  host::Prefs::SetInt("Mute", 1);
  AudioAssistant& audio = Make();
  // The full setting of 1 is still held down by the ceiling: 1 * 0.8.
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  EXPECT_FLOAT_EQ(sfx->volume(), 1.0f);
  EXPECT_TRUE(audio.mute);
  audio.ChangeSFXVolume(0.25f);
  EXPECT_FLOAT_EQ(sfx->volume(), 0.25f);
  EXPECT_FLOAT_EQ(AudioAssistant::sfxVolume(), 0.25f);
}

TEST_F(AudioAssistantTest, FadeInEndsAtTheSettingTimesTheCeiling) {
  AudioAssistant& audio = Make(0.8f);
  audio.PlayMusic("Music/A");
  EXPECT_EQ(audio.currentTrack, "Music/A");
  // Stops partway through the fade-in, when the clip already plays but the full level is not yet
  // set.
  Steps(2);
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_LT(music->volume(), 0.3f * 0.4f + 1e-4f);  // the ramp tops out at 0.3 of the level
  FinishFades();
  EXPECT_FLOAT_EQ(music->volume(), 0.4f);
  EXPECT_EQ(PlayedClips(), std::vector<std::string>{"ThemeA"});
}

TEST_F(AudioAssistantTest, TrackRequests) {
  AudioAssistant& audio = Make();
  audio.PlayMusic("Music/A");
  FinishFades();
  // The current track is never restarted.
  audio.PlayMusic("Music/A");
  FinishFades();
  EXPECT_EQ(host::Audio::Null()->Plays().size(), 1u);

  // The empty name fades out and stops, keeping the current track; asking
  // for it again then keeps the music silent.
  audio.PlayMusic("");
  // The request only begins the fade-out; the source is stopped after it, so the music still
  // counts as playing here.
  EXPECT_TRUE(audio.IsMusicPlaying());
  FinishFades();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.currentTrack, "Music/A");
  audio.PlayMusic("Music/A");
  FinishFades();
  EXPECT_FALSE(audio.IsMusicPlaying());

  // An unknown name stops the music and becomes current; the old one plays again.
  audio.PlayMusic("B");
  FinishFades();
  EXPECT_TRUE(audio.IsMusicPlaying());
  audio.PlayMusic("Nope");
  FinishFades();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.currentTrack, "Nope");
  audio.PlayMusic("B");
  FinishFades();
  EXPECT_TRUE(audio.IsMusicPlaying());
  // ThemeB is there twice, before and after the unknown name. Repeated, empty and unknown requests
  // add no play.
  EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"ThemeA", "ThemeB", "ThemeB"}));
}

TEST_F(AudioAssistantTest, MuteKeepsTheTrackAndUnmuteBringsItBack) {
  AudioAssistant& audio = Make();
  audio.PlayMusic("Music/A");
  FinishFades();
  audio.MuteButton();
  EXPECT_EQ(host::Prefs::GetInt("Mute", -1), 1);
  FinishFades();
  EXPECT_FALSE(audio.IsMusicPlaying());
  audio.PlayMusic("B");  // muted: becomes current, stays silent
  FinishFades();
  EXPECT_EQ(audio.currentTrack, "B");
  EXPECT_FALSE(audio.IsMusicPlaying());
  // Unmuting looks up currentTrack, so B, asked for during the silence, comes back rather than A.
  audio.MuteButton();
  EXPECT_EQ(host::Prefs::GetInt("Mute", -1), 0);
  FinishFades();
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_EQ(music->clip()->name(), "ThemeB");
}

TEST_F(AudioAssistantTest, FadesRunWhileGameTimeIsStopped) {
  AudioAssistant& audio = Make();
  // Scaled frame time is 0 from here on. A fade that used it would never advance, and the volume
  // would not reach 0.4.
  host::Time::SetTimeScale(0.0f);
  audio.PlayMusic("B");
  FinishFades();
  EXPECT_FLOAT_EQ(music->volume(), 0.4f);
}

TEST_F(AudioAssistantTest, ShotPlaysEachNameOncePerMixPeriod) {
  Make();
  AudioAssistant::Shot("UI/Click");
  AudioAssistant::Shot("UI/Click");
  AudioAssistant::Shot("Boom");
  AudioAssistant::Shot("Mute");     // no clips
  AudioAssistant::Shot("Unknown");  // no such sound
  auto played = PlayedClips();
  // Five shots give two plays: the second click is held back by the mix buffer, and the last two
  // names have nothing to play.
  ASSERT_EQ(played.size(), 2u);
  // The clip is picked at random, so either one is right.
  EXPECT_TRUE(played[0] == "Click1" || played[0] == "Click2");
  EXPECT_EQ(played[1], "Boom");
  // The two shots overlap on the effect source: both still play, and the
  // source keeps its own (empty) clip.
  for (const auto& p : host::Audio::Null()->Plays()) {
    EXPECT_TRUE(p.oneShot);
    EXPECT_EQ(p.source, sfx->GetInstanceID());
  }
  EXPECT_EQ(host::Audio::Null()->Stops(), 0);
  EXPECT_FALSE(sfx->clip());

  Steps(2);  // the buffer clears
  AudioAssistant::Shot("UI/Click");
  EXPECT_EQ(PlayedClips().size(), 3u);
}

TEST_F(AudioAssistantTest, EffectsFollowTheEffectVolumeAndIgnoreTheMusicMute) {
  AudioAssistant& audio = Make();
  audio.ChangeSFXVolume(0.5f);
  audio.MuteButton();
  AudioAssistant::Shot("Boom");
  ASSERT_EQ(host::Audio::Null()->Plays().size(), 1u);
  // The source volume of 0.5 times the shot's own scale of 1; the mute switch plays no part in it.
  EXPECT_FLOAT_EQ(host::Audio::Null()->Plays()[0].volume, 0.5f);
}

TEST_F(AudioAssistantTest, AnInactiveEffectSourcePlaysNothing) {
  Make();
  // The effect source sits on the manager's own object, so this deactivates the manager as well.
  sfx->gameObject().SetActive(false);
  AudioAssistant::Shot("Boom");
  EXPECT_TRUE(host::Audio::Null()->Plays().empty());
}

TEST_F(AudioAssistantTest, MixBufferClearsAgainAfterReactivation) {
  AudioAssistant& audio = Make();
  AudioAssistant::Shot("Boom");
  // Deactivation ends the clearing routine while Boom is still in the buffer. OnEnable empties the
  // buffer and starts the routine again; without either, the second Boom would be dropped as a
  // repeat.
  audio.gameObject().SetActive(false);
  audio.gameObject().SetActive(true);
  Steps(2);
  AudioAssistant::Shot("Boom");
  EXPECT_EQ(PlayedClips().size(), 2u);
}

TEST_F(AudioAssistantTest, PageSoundtrackSwitchesTheMusic) {
  AudioAssistant& audio = Make();
  host::GameObject& root = host::GameObject::Create("UI");
  // Inactive until the pages and their soundtracks are set, so that UIAssistant does not start
  // with an empty page list.
  root.SetActive(false);
  auto& ui = root.AddComponent<UIAssistant>();
  ui.pages = {MakePage("Map"), MakePage("Store"), MakePage("Field")};
  // Only Map and Field get a soundtrack here; Store keeps its default, which asks for no change.
  ui.pages[0].soundtrack = "Music/A";
  ui.pages[2].soundtrack = "";
  root.SetActive(true);
  Steps(1);
  ui.ShowPage("Map");
  FinishFades();
  EXPECT_TRUE(audio.IsMusicPlaying());
  ui.ShowPage("Store");  // "-": keeps the music
  FinishFades();
  EXPECT_TRUE(audio.IsMusicPlaying());
  ui.ShowPage("Field");  // empty: fades out
  FinishFades();
  EXPECT_FALSE(audio.IsMusicPlaying());
}

}  // namespace
