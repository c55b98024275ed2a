#include <gtest/gtest.h>

#include "host/audio/audio.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/time.h"
#include "host/data/clone.h"
#include "host/data/paths.h"
#include "host/testing/log_capture.h"
#include "host/testing/scene_fixture.h"

namespace host {
namespace {

class AudioTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Audio::ResetForTests();
    RegisterAudioTypes(TypeRegistry::Main());
    Paths::SetContentDir(GRELM_SOURCE_DIR "/host/audio");
  }
  void TearDown() override {
    SceneFixture::TearDown();
    Audio::ResetForTests();
  }
  AudioSource& NewSource(float length, bool loop = false) {
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.SetClip(AudioClip::Create("Tone", length));
    source.SetLoop(loop);
    return source;
  }
  static void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) Host::Step(dt);
  }
};

TEST_F(AudioTest, ClipsLoadTheirLengthFromWavAndOggHeaders) {
  struct Case {
    const char* path;
    float length;
    int frequency;
    int channels;
  };
  const Case cases[] = {
      {"testdata/Half.wav", 0.5f, 8000, 1},
      {"testdata/Half", 0.5f, 8000, 1},  // the extension is found
      {"testdata/Three.ogg", 3.0f, 22050, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto clip = AudioClip::Load(c.path);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), c.length);
    EXPECT_EQ(clip->frequency(), c.frequency);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->key(), c.path);
  }
  EXPECT_EQ(AudioClip::Load("testdata/Half")->name(), "Half");
}

TEST_F(AudioTest, BadClipPathsAndDamagedFilesGiveNoClipAndOneLine) {
  for (const char* path : {"testdata/Broken.wav", "testdata/Missing", "../audio/testdata/Half", "/etc/passwd", ""}) {
    SCOPED_TRACE(path);
    testing::LogCapture log;
    EXPECT_FALSE(AudioClip::Load(path));
    EXPECT_EQ(log.Entries().size(), 1u);
  }
}

TEST_F(AudioTest, PlayTimeFollowsUnscaledTimeAndAClipStopsAtItsEnd) {
  AudioSource& source = NewSource(1.0f);
  Time::SetTimeScale(0.0f);  // a paused game keeps its music going
  source.Play();
  Frames(3, 0.25f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.75f);
  Frames(1, 0.25f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 1.0f);

  source.SetLoop(true);
  source.Play();
  Frames(5, 0.25f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.25f);  // wrapped

  source.Pause();
  Frames(2, 0.25f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.25f);
  source.UnPause();
  source.SetPitch(2.0f);
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(source.time(), 0.75f);

  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioTest, NullBackendRecordsEachStartWithItsVolumeAndTime) {
  AudioSource& music = NewSource(10.0f, true);
  AudioSource& click = NewSource(0.1f);
  music.SetIgnoreListenerVolume(true);
  music.SetVolume(0.5f);
  AudioListener::SetVolume(0.25f);
  Frames(4, 0.25f);
  music.Play();
  click.Play();
  click.SetMute(true);
  EXPECT_FLOAT_EQ(click.EffectiveVolume(), 0.0f);
  click.SetMute(false);
  click.Play();

  const auto& plays = Audio::Null()->Plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "Tone");
  EXPECT_EQ(plays[0].source, music.GetInstanceID());
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);  // the listener volume does not reach it
  EXPECT_FLOAT_EQ(plays[0].startTime, 1.0f);
  EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);
  EXPECT_EQ(plays[2].source, click.GetInstanceID());
}

TEST_F(AudioTest, DeactivatingStopsAndAnInactiveSourceDoesNotStart) {
  AudioSource& source = NewSource(5.0f);
  source.Play();
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(Audio::Null()->Plays().size(), 1u);
}

TEST_F(AudioTest, ACloneFindsTheTemplatesClipAndSettings) {
  GameObject& tpl = Templates::Create("Music/Theme");
  auto& source = tpl.AddComponent<AudioSource>();
  source.SetClip(AudioClip::Create("Theme", 30.0f));
  source.SetLoop(true);
  source.SetVolume(0.7f);

  GameObject& clone = Instantiate(tpl);
  auto* copy = clone.GetComponent<AudioSource>();
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->clip());
  EXPECT_EQ(copy->clip(), source.clip());
  EXPECT_TRUE(copy->loop());
  EXPECT_FLOAT_EQ(copy->volume(), 0.7f);
}

}  // namespace
}  // namespace host
