#include "framework/menu/sound_mixer.h"

#include <charconv>
#include <string>

#include "framework/menu/effect_random.h"
#include "host/audio/audio_clip.h"

namespace Zelvo::Effects {

namespace {

// The decimal digits std::to_string gives, appended without a temporary.
void AppendNumber(std::string& out, long long value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

}  // namespace

void SoundMixer::OnComponentIsAwaking() {
  Item::OnComponentIsAwaking();
  // A random list builds its table by seeding the host's generator; built
  // here, it does so on the decoration stream and the play's numbers stay
  // as they were. (A list that awoke before the mixer has done it already.)
  EffectRandomScope random;
  if (auto* list = GetComponent<Common::RandomList>()) list->AwakeComponent();
}

void SoundMixer::OnComponentIsLoading() {
  Item::OnComponentIsLoading();
  r = LoadComponent<Common::RandomList>(r);
}

bool SoundMixer::IsFollowing(const SoundMixerChannel& channel) const {
  return channel.SyncIndex >= 0 && channel.SyncIndex < static_cast<int>(Channels.size());
}

void SoundMixer::StatusLine(SoundMixerChannel& channel) {
  host::AudioSource* source = channel.Active.get();
  auto clip = source ? source->clip() : nullptr;
  if (!clip) return;
  const long long samples = clip->samples();
  const long long at = samples > 0 ? static_cast<long long>(source->timeSamples()) * 1000 / samples : 0;
  // Rewritten every frame of a playing channel: in place, into the buffer it already has.
  std::string& line = channel.Debug;
  line.assign(clip->name());
  line += " loop ";
  AppendNumber(line, channel.ActiveLoopCounter);
  line += " at ";
  AppendNumber(line, at);
}

void SoundMixer::Free(SoundMixerChannel& channel) {
  if (host::AudioSource* source = channel.Active.get()) source->Stop();
  channel.Active = nullptr;
  channel.IsSyncHappened = true;
}

void SoundMixer::Update() {
  // Playing channels: ends, repeats and status lines.
  for (SoundMixerChannel& channel : Channels) {
    host::AudioSource* source = channel.Active.get();
    if (!source) {
      channel.Active = nullptr;
      channel.IsSyncHappened = true;
      continue;
    }
    if (!source->isPlaying()) {
      --channel.ActiveLoopCounter;
      if (channel.ActiveLoopCounter < 1) {
        auto clip = source->clip();
        channel.Debug = (clip ? clip->name() : std::string()) + " STOPPED";
        Free(channel);
        continue;
      }
      channel.IsSyncHappened = true;
      source->Play();
    }
    StatusLine(channel);
  }

  // Stops for synchronisation, down the chains of followers.
  for (bool stopped = true; stopped;) {
    stopped = false;
    for (SoundMixerChannel& channel : Channels) {
      if (channel.Clips.empty() || !IsFollowing(channel)) continue;
      host::AudioSource* source = channel.Active.get();
      if (!source || !Channels[static_cast<std::size_t>(channel.SyncIndex)].IsSyncHappened) continue;
      if (channel.LoopCounter <= 0 && source->isPlaying()) continue;
      channel.Debug = "STOPPED for SYNC at " + std::to_string(channel.SyncIndex);
      Free(channel);
      stopped = true;
    }
  }

  // Starts.
  Common::RandomList* list = r.get();
  for (SoundMixerChannel& channel : Channels) {
    if (channel.Clips.empty() || channel.Active) continue;
    if (IsFollowing(channel) && !Channels[static_cast<std::size_t>(channel.SyncIndex)].IsSyncHappened) continue;
    if (!list) continue;
    const int count = static_cast<int>(channel.Clips.size());
    const int a = list->Range(0, channel.NoClipsNumber + count);
    if (a < 0 || a >= count || channel.Clips[static_cast<std::size_t>(a)].empty()) continue;
    auto clip = host::AudioClip::Get(channel.Clips[static_cast<std::size_t>(a)]);
    if (!clip) continue;
    host::AudioSource* source = channel.Source.get();
    if (!source) {
      channel.Debug = "Nothing to play";
      continue;
    }
    source->SetClip(clip);
    channel.Active = source;
    channel.ActiveLoopCounter = channel.LoopCounter;
    source->Play();
    StatusLine(channel);
  }

  for (SoundMixerChannel& channel : Channels) channel.IsSyncHappened = false;
}

}  // namespace Zelvo::Effects
