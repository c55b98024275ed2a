/*
 * Tests clip loading and caching, source timing, one-shots and volume notification without a sound
 * device. Host frames of fixed length advance the unscaled time, and the null backend's records
 * show what was started or stopped, with which volume. Steps of 0.25 s are exact in binary, so the
 * expected positions carry no rounding drift. Clip files come from the test data folder or are
 * written to a temporary directory that the test makes the content directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <memory>

#include "host/audio/audio.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/time.h"
#include "host/data/clone.h"
#include "host/data/paths.h"
#include "host/testing/log_capture.h"
#include "host/testing/scene_fixture.h"
#include "host/testing/temp_dir.h"

namespace host {
namespace {

// Gives the tests a scene, the registered audio types and this module's folder as content
// directory. A test that calls SetContentDir itself replaces that folder for its own paths.
class AudioTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterAudioTypes(TypeRegistry::Main());
    Paths::SetContentDir(GRELM_SOURCE_DIR "/host/audio");
  }
  AudioSource& NewSource(float length, bool loop = false) {
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    // Each call caches a new clip under the key "Tone", replacing the one before. Earlier sources
    // keep theirs, because they hold a shared pointer and do not look the key up again.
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
    // The key is the path as asked for, so "testdata/Half" and "testdata/Half.wav" are two cache
    // entries for one file.
    EXPECT_EQ(clip->key(), c.path);
  }
  EXPECT_EQ(AudioClip::Load("testdata/Half")->name(), "Half");
}

// A WAV file's chunks as the header walk meets them: other chunks before and
// between (an odd size padded to an even one), a data chunk cut short by
// the file's end, and files missing a part or damaged.
TEST_F(AudioTest, AWavClipsLengthComesFromItsChunksWhereverTheyLie) {
  // Writes the lowest byte first, as RIFF sizes are stored, whatever the byte order of the machine
  // running the test.
  const auto u32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff), static_cast<char>(v >> 16 & 0xff),
                       static_cast<char>(v >> 24)};
  };
  // The announced size and the bytes really written are separate arguments, so a case can pad a
  // chunk or let it claim more than the file holds.
  const auto chunk = [&](const std::string& tag, std::uint32_t size, std::size_t bytes) {
    return tag + u32(size) + std::string(bytes, '\x7f');
  };
  // 8000 Hz, mono, 16 bits: two bytes a frame.
  const std::string fmt = "fmt " + u32(16) + std::string("\x01\x00\x01\x00", 4) + u32(8000) + u32(16000) +
                          std::string("\x02\x00\x10\x00", 4);
  // Differs from fmt only in a channel count of 0. The explicit length 4 is needed because the
  // literals contain zero bytes, at which a plain C string would end.
  const std::string damagedFmt = "fmt " + u32(16) + std::string("\x01\x00\x00\x00", 4) + u32(8000) + u32(16000) +
                                 std::string("\x02\x00\x10\x00", 4);
  struct Case {
    const char* name;
    std::string chunks;
    float length;  // 0: no clip
    const char* problem;
  };
  // Lengths are data bytes / 2 / 8000: 8000 bytes give 0.5 s. The cut-short case announces 16000
  // bytes but holds 4000, and the expected 0.25 s follows what is there. The LIST chunk of size 3
  // occupies 4 bytes, so a walk that ignored the padding would miss the format chunk after it.
  const Case cases[] = {
      {"plain", fmt + chunk("data", 8000, 8000), 0.5f, ""},
      {"a list first, odd and padded", chunk("LIST", 3, 4) + fmt + chunk("data", 4000, 4000), 0.25f, ""},
      {"a chunk between", fmt + chunk("fact", 4, 4) + chunk("data", 16000, 16000), 1.0f, ""},
      {"data cut short", fmt + chunk("data", 16000, 4000), 0.25f, ""},
      {"no data", fmt + chunk("LIST", 4, 4), 0.0f, "no data chunk"},
      {"data before the format", chunk("data", 4, 4) + fmt, 0.0f, "no format chunk"},
      {"no format", chunk("LIST", 4, 4), 0.0f, "no format chunk"},
      {"a short format", "fmt " + u32(8) + std::string(8, '\x01') + chunk("data", 4, 4), 0.0f, "no format chunk"},
      {"a chunk past the end", chunk("LIST", 1000, 10) + fmt, 0.0f, "no format chunk"},
      {"no channels", damagedFmt + chunk("data", 4, 4), 0.0f, "the format chunk is damaged"},
  };
  testing::TempDir dir;
  Paths::SetContentDir(dir.Path());
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh name per case, since clips are cached by path and a repeated name could return an
    // earlier case's clip.
    const std::string name = "Clip" + std::to_string(++n);
    {
      // The inner block closes the stream, so the file is fully written before Load reads it.
      std::ofstream out(dir.Path() / (name + ".wav"), std::ios::binary);
      // The RIFF size counts the four bytes of "WAVE" and the chunks, but not the first eight
      // bytes.
      out << "RIFF" << u32(static_cast<std::uint32_t>(4 + c.chunks.size())) << "WAVE" << c.chunks;
    }
    testing::LogCapture log;
    auto clip = AudioClip::Load(name);
    if (c.length > 0.0f) {
      ASSERT_TRUE(clip);
      EXPECT_FLOAT_EQ(clip->length(), c.length);
      EXPECT_EQ(clip->frequency(), 8000);
      EXPECT_EQ(clip->channels(), 1);
      EXPECT_TRUE(log.Entries().empty());
    } else {
      EXPECT_FALSE(clip);
      ASSERT_EQ(log.Entries().size(), 1u);
      EXPECT_NE(log.Entries()[0].text.find(c.problem), std::string::npos) << log.Entries()[0].text;
    }
  }
}

TEST_F(AudioTest, BadClipPathsAndDamagedFilesGiveNoClipAndOneLine) {
  // "../audio/testdata/Half" leads back to a file that exists, so it fails because the path leaves
  // the content directory, not because the file is missing.
  for (const char* path : {"testdata/Broken.wav", "testdata/Missing", "../audio/testdata/Half", "/etc/passwd", ""}) {
    SCOPED_TRACE(path);
    testing::LogCapture log;
    EXPECT_FALSE(AudioClip::Load(path));
    EXPECT_EQ(log.Entries().size(), 1u);
  }
}

// A sound whose file is damaged or missing is asked for again at every
// play; it is reported at the first only.
TEST_F(AudioTest, AClipThatCannotBeHadIsReportedOnceHoweverOftenItIsAskedFor) {
  for (const char* path : {"testdata/Broken.wav", "testdata/Missing", "/etc/passwd"}) {
    SCOPED_TRACE(path);
    testing::LogCapture log;
    // Three requests share one log capture, so a report on a repeated request would raise the
    // count above 1.
    for (int play = 0; play < 3; ++play) EXPECT_FALSE(AudioClip::Get(path));
    EXPECT_EQ(log.Entries().size(), 1u);
  }
  testing::LogCapture log;
  EXPECT_TRUE(AudioClip::Get("testdata/Half"));
  EXPECT_TRUE(log.Entries().empty());
}

// A sound played now and then is read from disk once: the clip stays known
// after its last player let it go, until a clip made under its key replaces
// it or the cache is forgotten.
TEST_F(AudioTest, AFoundClipIsKeptUntilReplacedOrForgotten) {
  testing::TempDir dir;
  std::filesystem::copy_file(GRELM_SOURCE_DIR "/host/audio/testdata/Half.wav", dir.Path() / "Pop.wav");
  Paths::SetContentDir(dir.Path());
  // The returned shared pointer dies at the end of this statement, leaving the cache as the clip's
  // only owner; the weak pointer watches without keeping it alive.
  std::weak_ptr<AudioClip> first = AudioClip::Get("Pop");
  ASSERT_FALSE(first.expired());
  // With the file gone, the next Get can succeed only from the cache.
  std::filesystem::remove(dir.Path() / "Pop.wav");
  EXPECT_EQ(AudioClip::Get("Pop"), first.lock());

  // The returned pointer is dropped on purpose: the cache entry alone must replace the clip loaded
  // from disk.
  AudioClip::Create("Pop", 2.0f);
  ASSERT_TRUE(AudioClip::Get("Pop"));
  EXPECT_FLOAT_EQ(AudioClip::Get("Pop")->length(), 2.0f);

  AudioClip::ResetForTests();
  testing::LogCapture log;
  // Nothing is cached and the file was removed above, so the key can no longer be resolved.
  EXPECT_FALSE(AudioClip::Get("Pop"));
}

TEST_F(AudioTest, PlayTimeFollowsUnscaledTimeAndAClipStopsAtItsEnd) {
  AudioSource& source = NewSource(1.0f);
  Time::SetTimeScale(0.0f);  // a paused game keeps its music going
  source.Play();
  Frames(3, 0.25f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.75f);
  // The fourth frame brings the position to exactly 1.0. isPlaying() asks for less than the
  // length, so the clip has ended, while time() stays at the end until Stop or a new Play.
  Frames(1, 0.25f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 1.0f);

  source.SetLoop(true);
  source.Play();
  // Five frames make 1.25 s, which wraps to 0.25 on the 1 s clip.
  Frames(5, 0.25f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.25f);  // wrapped

  source.Pause();
  Frames(2, 0.25f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.25f);
  source.UnPause();
  source.SetPitch(2.0f);
  // The position held through the pause was 0.25; one frame at pitch 2 adds 0.5.
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(source.time(), 0.75f);

  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioTest, NullBackendRecordsEachStartWithItsVolumeAndTime) {
  AudioSource& music = NewSource(10.0f, true);
  AudioSource& click = NewSource(0.1f);
  // Set before the listener volume drops to 0.25, so music is recorded at its own 0.5, while click
  // gets 1 * 0.25.
  music.SetIgnoreListenerVolume(true);
  music.SetVolume(0.5f);
  AudioListener::SetVolume(0.25f);
  Frames(4, 0.25f);
  music.Play();
  click.Play();
  click.SetMute(true);
  EXPECT_FLOAT_EQ(click.EffectiveVolume(), 0.0f);
  click.SetMute(false);
  // Playing again while the clip still sounds is a new start and adds a third record; the mute
  // changes in between add none.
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

TEST_F(AudioTest, OneShotsOverlapAtTheSourceVolumeTimesTheScaleAndStopEndsThem) {
  AudioSource& source = NewSource(10.0f, true);
  source.SetVolume(0.8f);
  AudioListener::SetVolume(0.5f);
  source.Play();
  source.PlayOneShot(AudioClip::Create("Click", 1.0f), 0.5f);
  source.PlayOneShot(AudioClip::Create("Boom", 2.0f));
  source.PlayOneShot(AudioClip::Create("Loud", 1.0f), 4.0f);  // the scale is clamped to 1

  const auto& plays = Audio::Null()->Plays();
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_FALSE(plays[0].oneShot);
  const char* names[] = {"Click", "Boom", "Loud"};
  // Source 0.8 times listener 0.5 is 0.4. Click's scale of 0.5 halves that to 0.2; Boom uses the
  // default scale 1, and Loud's 4 is clamped to 1.
  const float volumes[] = {0.2f, 0.4f, 0.4f};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_TRUE(plays[i + 1].oneShot);
    EXPECT_EQ(plays[i + 1].clip, names[i]);
    EXPECT_EQ(plays[i + 1].source, source.GetInstanceID());
    EXPECT_FLOAT_EQ(plays[i + 1].volume, volumes[i]);
  }
  // The source's own clip goes on untouched.
  EXPECT_EQ(Audio::Null()->Stops(), 0);
  EXPECT_EQ(source.clip()->name(), "Tone");
  EXPECT_TRUE(source.isPlaying());

  source.Stop();
  EXPECT_EQ(Audio::Null()->Stops(), 1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, OneShotsAloneDoNotMakeASourcePlayingButStopStillEndsThem) {
  AudioSource& source = NewSource(10.0f);
  source.SetPitch(2.0f);
  source.PlayOneShot(AudioClip::Create("Click", 1.0f));
  EXPECT_FALSE(source.isPlaying());
  // A quarter second at pitch 2 uses up 0.5 s of the 1 s clip, so half of it is left when Stop is
  // called.
  Frames(1, 0.25f);
  source.Stop();  // still sounding: the backend hears of it
  EXPECT_EQ(Audio::Null()->Stops(), 1);

  source.PlayOneShot(AudioClip::Create("Click", 1.0f));
  Frames(2, 0.25f);  // at pitch 2 a second of clip is over in half a second
  // The one-shot's remainder is exactly 0 here, so Stop returns before reaching the backend and
  // the count stays at 1.
  source.Stop();
  EXPECT_EQ(Audio::Null()->Stops(), 1);
}

TEST_F(AudioTest, OneShotsFollowMuteAndTheListenerSettingAsPlaysDo) {
  struct Case {
    bool mute;
    bool ignoreListener;
    float volume;  // source volume 0.5, listener 0.5, scale 0.5
  };
  // 0.5 * 0.5 * 0.5 is 0.125; ignoring the listener drops one factor and gives 0.25. Mute wins
  // over both settings.
  const Case cases[] = {{false, false, 0.125f}, {true, false, 0.0f}, {false, true, 0.25f}, {true, true, 0.0f}};
  AudioListener::SetVolume(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mute " << c.mute << " ignore " << c.ignoreListener);
    Audio::Null()->Clear();
    AudioSource& source = NewSource(1.0f);
    source.SetVolume(0.5f);
    source.SetMute(c.mute);
    source.SetIgnoreListenerVolume(c.ignoreListener);
    source.Play();
    source.PlayOneShot(AudioClip::Create("Click", 1.0f), 0.5f);
    const auto& plays = Audio::Null()->Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FLOAT_EQ(plays[1].volume, plays[0].volume * 0.5f);
    EXPECT_FLOAT_EQ(plays[1].volume, c.volume);
  }
}

TEST_F(AudioTest, DisablingDeactivatingOrDestroyingASourceEndsItsOneShots) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer.
    void (*end)(AudioSource&);
  };
  const Case cases[] = {
      {"disabled", [](AudioSource& s) { s.SetEnabled(false); }},
      {"deactivated", [](AudioSource& s) { s.gameObject().SetActive(false); }},
      {"destroyed", [](AudioSource& s) { Object::DestroyImmediate(s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Audio::Null()->Clear();
    AudioSource& source = NewSource(1.0f);
    // The source's own clip is never played, so the stop counted below can come only from the
    // one-shot.
    source.PlayOneShot(AudioClip::Create("Click", 1.0f));
    c.end(source);
    // Exactly one: whichever hooks run while the source ends, a second Stop finds nothing left and
    // stays silent.
    EXPECT_EQ(Audio::Null()->Stops(), 1);
  }

  // A source that cannot be heard starts none.
  Audio::Null()->Clear();
  AudioSource& disabled = NewSource(1.0f);
  disabled.SetEnabled(false);
  AudioSource& inactive = NewSource(1.0f);
  inactive.gameObject().SetActive(false);
  disabled.PlayOneShot(AudioClip::Create("Click", 1.0f));
  inactive.PlayOneShot(AudioClip::Create("Click", 1.0f));
  EXPECT_TRUE(Audio::Null()->Plays().empty());
}

TEST_F(AudioTest, AOneShotWithoutAClipOrWithABadScaleIsRefusedWithOneLine) {
  AudioSource& source = NewSource(1.0f);
  struct Case {
    std::shared_ptr<AudioClip> clip;
    float scale;
    const char* line;
  };
  const Case cases[] = {
      {nullptr, 1.0f, "AudioSource: PlayOneShot: no clip"},
      {AudioClip::Create("Click", 1.0f), std::nanf(""), "AudioSource: PlayOneShot: the volume scale is not a number"},
      {AudioClip::Create("Click", 1.0f), INFINITY, "AudioSource: PlayOneShot: the volume scale is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    testing::LogCapture log;
    source.PlayOneShot(c.clip, c.scale);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count(c.line), 1);
  }
  EXPECT_TRUE(Audio::Null()->Plays().empty());
}

// Device backends set a channel's level only when told, so a sounding
// one-shot (and a paused clip) must hear of every volume change.
TEST_F(AudioTest, VolumeChangesReachSoundingOneShotsAndPausedClips) {
  struct CountingBackend final : AudioBackend {
    const char* Name() const override { return "counting"; }
    void Play(const AudioSource&) override {}
    void PlayOneShot(const AudioSource&, const AudioClip&, float) override {}
    void Stop(const AudioSource&) override {}
    void Pause(const AudioSource&) override {}
    void UnPause(const AudioSource&) override {}
    void VolumeChanged(const AudioSource&) override { ++changes; }
    int changes = 0;
  };
  auto owned = std::make_unique<CountingBackend>();
  // The reference is taken before ownership moves to Audio and stays valid until another backend
  // is installed.
  CountingBackend& backend = *owned;
  Audio::SetBackend(std::move(owned));

  AudioSource& source = NewSource(1.0f);
  source.SetVolume(0.5f);  // silent: nothing to tell
  EXPECT_EQ(backend.changes, 0);
  source.PlayOneShot(AudioClip::Create("Click", 0.5f));
  source.SetVolume(0.25f);
  AudioListener::SetVolume(0.5f);
  source.SetMute(true);
  // One change each from the source volume, the listener volume and the mute, all while the 0.5 s
  // one-shot still sounds.
  EXPECT_EQ(backend.changes, 3);
  // 0.75 s is past the one-shot's end, so unmuting afterwards tells the backend nothing.
  Frames(3, 0.25f);  // the one-shot is over
  source.SetMute(false);
  EXPECT_EQ(backend.changes, 3);

  source.Play();
  source.Pause();
  // A paused clip is not playing but still counts as sounding; otherwise it would resume at an
  // outdated level.
  source.SetVolume(1.0f);
  EXPECT_EQ(backend.changes, 4);

  // The listener's volume reaches the paused clip only: not a source that
  // ignores the listener, one never played, or one destroyed since.
  AudioSource& ignoring = NewSource(1.0f);
  // Set before Play, while the source is silent, so this setting itself adds no notification to
  // the count.
  ignoring.SetIgnoreListenerVolume(true);
  ignoring.Play();
  NewSource(1.0f);
  AudioListener::SetVolume(0.25f);
  // Only the paused source is told, which takes the count from 4 to 5.
  EXPECT_EQ(backend.changes, 5);
  Object::DestroyImmediate(source);
  AudioListener::SetVolume(1.0f);
  EXPECT_EQ(backend.changes, 5);
}

TEST_F(AudioTest, DeactivatingStopsAndAnInactiveSourceDoesNotStart) {
  AudioSource& source = NewSource(5.0f);
  source.Play();
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  // The one record is from the first Play; the call on the inactive object never reached the
  // backend.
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
  // Compares pointers: the clone resolves the copied key to the very clip object the template
  // holds, not to an equal one.
  EXPECT_EQ(copy->clip(), source.clip());
  EXPECT_TRUE(copy->loop());
  EXPECT_FLOAT_EQ(copy->volume(), 0.7f);
}

TEST_F(AudioTest, SamplePositionFollowsThePlayTimeWithinTheClipsSampleCount) {
  // 2 s at 1000 Hz: 2000 samples per channel whatever the channel count.
  auto stereo = AudioClip::Create("Stereo", 2.0f, 1000, 2);
  EXPECT_EQ(stereo->samples(), 2000);
  auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
  EXPECT_EQ(source.timeSamples(), 0);  // no clip
  source.SetClip(stereo);
  struct Case {
    float played;
    bool loop;
    int samples;
  };
  // At 1000 Hz, 0.75 s is sample 750. Without a loop 2.5 s is held at the end, 2000; with one it
  // wraps to 0.5 s, sample 500.
  for (const Case& c : {Case{0.0f, false, 0}, Case{0.75f, false, 750}, Case{2.5f, false, 2000},
                        Case{2.5f, true, 500}}) {
    source.SetLoop(c.loop);
    source.Play();
    Frames(static_cast<int>(c.played / 0.25f), 0.25f);
    EXPECT_EQ(source.timeSamples(), c.samples) << c.played << (c.loop ? " looped" : "");
    source.Stop();
  }
  EXPECT_EQ(source.timeSamples(), 0);  // stopped
  // A clip of length 0 must give position 0 even after Play, with no division by its length.
  source.SetClip(AudioClip::Create("Empty", 0.0f));
  source.Play();
  Frames(2, 0.25f);
  EXPECT_EQ(source.timeSamples(), 0);
}

}  // namespace
}  // namespace host
