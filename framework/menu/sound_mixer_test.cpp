#include "framework/menu/sound_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/menu/effect_test_world.h"
#include "framework/toolkit/random_list.h"
#include "host/audio/audio_clip.h"
#include "host/core/random.h"

namespace Zelvo::Effects {
namespace {

using testing::EffectFixture;

// The clip cache holds clips only while someone does: each test keeps its own.
class SoundMixerTest : public EffectFixture {
 protected:
  // A mixer and its random list; every pick lands on the first slot until
  // Silence() makes every pick the last slot.
  SoundMixer& Mixer() {
    host::GameObject& go = Object("Ambience");
    SoundMixer& mixer = go.AddComponent<SoundMixer>();
    list = &go.AddComponent<Common::RandomList>();
    Pick(0.0f);
    return mixer;
  }
  void Pick(float value) { std::fill(list->randomValues.begin(), list->randomValues.end(), value); }
  void Silence() { Pick(0.99f); }
  host::AudioSource& Speaker(const std::string& name) {
    return Object(name).AddComponent<host::AudioSource>();
  }
  static std::vector<std::string> Lines(const SoundMixer& mixer) {
    std::vector<std::string> lines;
    for (const SoundMixerChannel& channel : mixer.Channels) lines.push_back(channel.Debug);
    return lines;
  }
  Common::RandomList* list = nullptr;
};

TEST_F(SoundMixerTest, AFollowerRestartsWheneverTheChannelItFollowsEndsOrRepeatsAClip) {
  const auto clip1 = host::AudioClip::Create("Wind", 0.5f, 1000);
  const auto clip2 = host::AudioClip::Create("Birds", 10.0f, 1000);
  SoundMixer& mixer = Mixer();
  SoundMixerChannel lead;
  lead.Source = &Speaker("Lead");
  lead.Clips = {"Wind"};
  lead.LoopCounter = 2;
  SoundMixerChannel follower;
  follower.Source = &Speaker("Follower");
  follower.Clips = {"Birds"};
  follower.LoopCounter = 1;
  follower.SyncIndex = 0;
  mixer.Channels = {lead, follower};

  // Frame by frame, 0.25 s each: the lead plays its clip twice, and each end
  // or repeat of it stops the follower, which draws again in that frame.
  const std::vector<std::vector<std::string>> expected = {
      {"Wind loop 2 at 0", "Birds loop 1 at 0"},    // both start together
      {"Wind loop 2 at 500", "Birds loop 1 at 25"},
      {"Wind loop 1 at 0", "Birds loop 1 at 0"},    // repeat: follower restarted
      {"Wind loop 1 at 500", "Birds loop 1 at 25"},
      {"Wind loop 2 at 0", "Birds loop 1 at 0"},    // end, a new pick: restarted
      {"Wind loop 2 at 500", "Birds loop 1 at 25"},
  };
  for (std::size_t frame = 0; frame < expected.size(); ++frame) {
    host::Host::Step(0.25f);
    EXPECT_EQ(Lines(mixer), expected[frame]) << "frame " << frame;
  }
  EXPECT_TRUE(mixer.Channels[1].Active->isPlaying());

  // A follower that does not repeat keeps a clip that is still sounding.
  mixer.Channels[1].LoopCounter = 0;
  Frames(2, 0.25f);
  EXPECT_EQ(Lines(mixer)[1], "Birds loop 1 at 75");
}

TEST_F(SoundMixerTest, AClipRepeatedThreeTimesThenLeavesTheChannelFree) {
  const auto clip3 = host::AudioClip::Create("Drip", 0.5f, 1000);
  SoundMixer& mixer = Mixer();
  SoundMixerChannel channel;
  channel.Source = &Speaker("Speaker");
  channel.Clips = {"Drip"};
  channel.NoClipsNumber = 1;
  channel.LoopCounter = 3;
  mixer.Channels = {channel};
  host::Host::Step(0.25f);
  Silence();  // every later pick is a silent one
  std::vector<std::string> lines{Lines(mixer)[0]};
  for (int frame = 0; frame < 12; ++frame) {
    host::Host::Step(0.25f);
    if (Lines(mixer)[0] != lines.back()) lines.push_back(Lines(mixer)[0]);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Drip loop 3 at 0", "Drip loop 3 at 500", "Drip loop 2 at 0",
                                             "Drip loop 2 at 500", "Drip loop 1 at 0", "Drip loop 1 at 500",
                                             "Drip STOPPED"}));
  EXPECT_FALSE(mixer.Channels[0].Active);
  EXPECT_FALSE(mixer.Channels[0].Source->isPlaying());
}

TEST_F(SoundMixerTest, PicksThatCannotPlayLeaveTheChannelFree) {
  const auto clip4 = host::AudioClip::Create("Hum", 1.0f, 1000);
  SoundMixer& mixer = Mixer();
  SoundMixerChannel mute;  // no source
  mute.Clips = {"Hum"};
  SoundMixerChannel emptySlot;
  emptySlot.Source = &Speaker("Speaker");
  emptySlot.Clips = {""};
  SoundMixerChannel idle;  // no clips: skipped
  idle.Source = &Speaker("Idle");
  SoundMixerChannel lost;  // follows a channel that is not there
  lost.Source = &Speaker("Lost");
  lost.Clips = {"Hum"};
  lost.SyncIndex = 7;
  mixer.Channels = {mute, emptySlot, idle, lost};
  Frames(3, 0.25f);
  EXPECT_EQ(Lines(mixer), (std::vector<std::string>{"Nothing to play", "", "", "Hum loop 0 at 500"}));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(mixer.Channels[i].Active) << i;
}

TEST_F(SoundMixerTest, WithoutARandomListNothingStarts) {
  const auto clip5 = host::AudioClip::Create("Hum", 1.0f, 1000);
  SoundMixer& mixer = Add<SoundMixer>("Ambience");
  SoundMixerChannel channel;
  channel.Source = &Speaker("Speaker");
  channel.Clips = {"Hum"};
  mixer.Channels = {channel};
  Frames(3, 0.25f);
  EXPECT_FALSE(mixer.Channels[0].Active);
}

// Its random list seeds the host's generator to build its table; the mixer
// has it built on the decoration stream, so the play's numbers stay.
TEST_F(SoundMixerTest, ItsRandomListLeavesThePlaysNumbersAsTheyWere) {
  host::Random::InitState(99);
  const float expected = host::Random::Value();
  host::Random::InitState(99);
  // As a scene file builds it: the components first, then the object awakes.
  host::GameObject& go = Object("Ambience");
  go.SetActive(false);
  go.AddComponent<SoundMixer>();
  Common::RandomList& own = go.AddComponent<Common::RandomList>();
  own.SeedDefault = 5;
  go.SetActive(true);
  EXPECT_EQ(own.seed, 5);
  EXPECT_FALSE(own.randomValues.empty());
  EXPECT_EQ(host::Random::Value(), expected);
}

}  // namespace
}  // namespace Zelvo::Effects
