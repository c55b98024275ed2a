#pragma once

#include <string>
#include <vector>

#include "framework/common/item.h"
#include "framework/toolkit/random_list.h"
#include "host/audio/audio_source.h"
#include "host/core/ref.h"

namespace Zelvo::Effects {

// One layer of a sound mixer: the clips it picks from, how often a pick
// stays silent, how many times a clip plays in a row, and the channel it
// follows.
struct SoundMixerChannel {
  host::Ref<host::AudioSource> Source;
  // Clip keys (see host::AudioClip); an empty or unknown key is an empty slot.
  std::vector<std::string> Clips;
  int NoClipsNumber = 0;
  int LoopCounter = 0;
  // Not a channel's index: follows no channel.
  int SyncIndex = -1;
  std::string Debug;
  host::Ref<host::AudioSource> Active;
  int ActiveLoopCounter = 0;
  bool IsSyncHappened = false;
};

// Layered background sound: each channel picks random clips of its own,
// repeats them, stays silent for a turn, and may start and stop only when
// the channel it follows ends or restarts a clip.
class SoundMixer : public Common::Item {
 public:
  std::vector<SoundMixerChannel> Channels;
  host::Ref<Common::RandomList> r;

  void Update() override;

 protected:
  void OnComponentIsAwaking() override;
  void OnComponentIsLoading() override;

 private:
  bool IsFollowing(const SoundMixerChannel& channel) const;
  static void StatusLine(SoundMixerChannel& channel);
  static void Free(SoundMixerChannel& channel);
};

}  // namespace Zelvo::Effects
