/*
 * Keeps the play state of audio sources and passes it to the installed backend. A position is
 * never ticked: it is worked out on demand from an offset, a start time and the pitch, so code
 * that changes the rate must first rebase those values. Starting a source enters it in a shared
 * list, through which a listener volume change finds the sources that may sound. Source methods
 * update their own state before calling the backend, which may read the source during the call.
 */
#include "host/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/audio/audio.h"
#include "host/core/log.h"
#include "host/core/ref.h"
#include "host/core/time.h"
#include "host/data/type_registry.h"

namespace host {

namespace {
float Clamp(float value, float low, float high) {
  // Infinities and NaN give the low bound, so an infinite pitch becomes 0, not 3.
  if (!std::isfinite(value)) return low;
  return std::clamp(value, low, high);
}
}  // namespace

// ---- backends ----

void NullAudioBackend::Play(const AudioSource& source) {
  auto clip = source.clip();
  plays_.push_back({clip ? clip->name() : std::string(), source.GetInstanceID(), source.EffectiveVolume(),
                    Time::UnscaledTime()});
}

void NullAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
  plays_.push_back({clip.name(), source.GetInstanceID(), source.EffectiveVolume() * volumeScale,
                    Time::UnscaledTime(), true});
}

void NullAudioBackend::Stop(const AudioSource&) { ++stops_; }

namespace {
std::unique_ptr<AudioBackend>& TheBackend() {
  // The pointer is never deleted, so the backend stays usable by destructors that run at process
  // exit.
  static auto* backend = new std::unique_ptr<AudioBackend>(std::make_unique<NullAudioBackend>());
  return *backend;
}

// The sources that were played or given a one-shot, the only ones that can
// sound: a change of the listener's volume asks these, not every source
// there is (a search of every component of the scenes for the first one).
std::vector<Ref<AudioSource>>& Started() {
  static auto* started = new std::vector<Ref<AudioSource>>();
  return *started;
}

void NoteStarted(AudioSource& source) {
  std::vector<Ref<AudioSource>>& started = Started();
  // Dead references are dropped here, so the list does not grow with destroyed sources. Sources
  // that merely fell silent stay listed, and Sounding() filters them later.
  std::erase_if(started, [](const Ref<AudioSource>& ref) { return ref.get() == nullptr; });
  if (std::find(started.begin(), started.end(), &source) == started.end()) started.emplace_back(&source);
}
}  // namespace

AudioBackend& Audio::Backend() { return *TheBackend(); }

NullAudioBackend* Audio::Null() { return dynamic_cast<NullAudioBackend*>(TheBackend().get()); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // A null argument installs the null backend, which keeps the dereference in Backend() valid. The
  // previous backend is destroyed here, so references to it dangle.
  TheBackend() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void Audio::ResetForTests() {
  SetBackend(nullptr);
  AudioListener::SetVolume(1.0f);
  Started().clear();
  AudioClip::ResetForTests();
}

void AudioListener::SetVolume(float value) {
  if (!std::isfinite(value)) {
    Log::Error("AudioListener: SetVolume: the volume is not a number");
    return;
  }
  volume_ = std::clamp(value, 0.0f, 1.0f);
  // A copy: a backend told of the change may start or end sources.
  const std::vector<Ref<AudioSource>> started = Started();
  for (const Ref<AudioSource>& ref : started) {
    // Looked up inside the loop because an earlier callback may have destroyed this source.
    AudioSource* source = ref.get();
    if (source != nullptr && source->Sounding() && !source->ignoreListenerVolume())
      Audio::Backend().VolumeChanged(*source);
  }
}

// ---- source ----

std::shared_ptr<AudioClip> AudioSource::clip() const {
  if (!clip_ && !clipKey_.empty()) clip_ = AudioClip::Get(clipKey_);
  return clip_;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // A null clip with a key still set goes on, since that key must be cleared or clip() would look
  // it up again.
  if (clip == clip_ && (clip || clipKey_.empty())) return;
  // Stop comes before the swap, so the backend still sees the old clip on the source.
  Stop();
  clip_ = std::move(clip);
  clipKey_ = clip_ ? clip_->key() : std::string();
}

void AudioSource::SetVolume(float value) {
  volume_ = Clamp(value, 0.0f, 1.0f);
  NotifyVolume();
}

void AudioSource::SetPitch(float value) {
  // Keep the position: restart the count from here at the new rate.
  if (playing_ && !paused_) {
    // After 2 s at pitch 1, offset_ becomes 2; half a second later at pitch 2 the position is 3.
    // Without the rebase all 2.5 s would count double, giving 5.
    offset_ = Elapsed();
    startUnscaled_ = Time::UnscaledTime();
  }
  MarkOneShots();
  pitch_ = Clamp(value, 0.0f, 3.0f);
}

void AudioSource::SetLoop(bool value) {
  // A 1 s clip looped for 1.25 s has Elapsed() 1.25, which would count as ended once the loop is
  // off. Rebasing to 0.25 leaves 0.75 s to play.
  if (playing_ && !paused_ && loop_ && !value) {
    // Keep the position inside the clip when a loop is switched off.
    offset_ = time();
    startUnscaled_ = Time::UnscaledTime();
  }
  loop_ = value;
}

void AudioSource::SetMute(bool value) {
  mute_ = value;
  NotifyVolume();
}

void AudioSource::SetIgnoreListenerVolume(bool value) {
  ignoreListenerVolume_ = value;
  NotifyVolume();
}

float AudioSource::EffectiveVolume() const {
  if (mute_) return 0.0f;
  return ignoreListenerVolume_ ? volume_ : volume_ * AudioListener::volume();
}

bool AudioSource::Sounding() const { return (playing_ && paused_) || isPlaying() || OneShotsLeft() > 0.0; }

void AudioSource::NotifyVolume() const {
  if (Sounding()) Audio::Backend().VolumeChanged(*this);
}

void AudioSource::Play() {
  if (!clip() || !gameObject().activeInHierarchy()) return;
  playing_ = true;
  paused_ = false;
  offset_ = 0.0;
  startUnscaled_ = Time::UnscaledTime();
  NoteStarted(*this);
  Audio::Backend().Play(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Error("AudioSource: PlayOneShot: no clip");
    return;
  }
  if (!std::isfinite(volumeScale)) {
    Log::Error("AudioSource: PlayOneShot: the volume scale is not a number");
    return;
  }
  if (!isActiveAndEnabled()) return;
  MarkOneShots();
  // One number covers all one-shots: with 0.5 s left of an older one, a new 1 s clip makes it 1.
  oneShotsLeft_ = std::max(oneShotsLeft_, static_cast<double>(clip->length()));
  NoteStarted(*this);
  Audio::Backend().PlayOneShot(*this, *clip, std::clamp(volumeScale, 0.0f, 1.0f));
}

void AudioSource::Stop() {
  // playing_ stays true after a clip runs out, so the first Stop after that still reaches the
  // backend; a repeated one does not.
  if (!playing_ && OneShotsLeft() <= 0.0) return;
  playing_ = false;
  paused_ = false;
  offset_ = 0.0;
  oneShotsLeft_ = 0.0;
  Audio::Backend().Stop(*this);
}

void AudioSource::Pause() {
  if (!isPlaying()) return;
  // Must precede paused_ = true, after which Elapsed() returns offset_ itself.
  offset_ = Elapsed();
  paused_ = true;
  Audio::Backend().Pause(*this);
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  startUnscaled_ = Time::UnscaledTime();
  Audio::Backend().UnPause(*this);
}

double AudioSource::Elapsed() const {
  if (!playing_) return 0.0;
  if (paused_) return offset_;
  return offset_ + (static_cast<double>(Time::UnscaledTime()) - startUnscaled_) * pitch_;
}

double AudioSource::OneShotsLeft() const {
  if (oneShotsLeft_ <= 0.0) return 0.0;
  return oneShotsLeft_ - (static_cast<double>(Time::UnscaledTime()) - oneShotsMark_) * pitch_;
}

void AudioSource::MarkOneShots() {
  // The remainder is computed against the old mark, so the mark moves second.
  oneShotsLeft_ = std::max(0.0, OneShotsLeft());
  oneShotsMark_ = Time::UnscaledTime();
}

bool AudioSource::isPlaying() const {
  if (!playing_ || paused_) return false;
  if (loop_) return true;
  const auto& c = clip();
  return c && Elapsed() < c->length();
}

float AudioSource::time() const {
  const auto& c = clip();
  // A zero length returns early because fmod by 0 gives NaN.
  if (!playing_ || !c || c->length() <= 0.0f) return 0.0f;
  double t = Elapsed();
  double length = c->length();
  if (loop_) return static_cast<float>(std::fmod(t, length));
  return static_cast<float>(std::min(t, length));
}

void AudioSource::SetTime(float seconds) {
  const auto& c = clip();
  float length = c ? c->length() : 0.0f;
  offset_ = Clamp(seconds, 0.0f, length);
  startUnscaled_ = Time::UnscaledTime();
}

int AudioSource::timeSamples() const {
  const auto& c = clip();
  if (!c) return 0;
  const double at = std::floor(static_cast<double>(time()) * c->frequency());
  return static_cast<int>(std::clamp(at, 0.0, static_cast<double>(c->samples())));
}

// Stop does nothing on a silent source, so when both hooks run the backend is told once.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void RegisterAudioTypes(TypeRegistry& registry) {
  // Only settings are registered, not play state or the clip pointer; a copy made from these
  // fields finds its clip by key.
  Reflect<AudioSource>(registry, "AudioSource", "Component")
      .Field("clip", &AudioSource::clipKey_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("loop", &AudioSource::loop_)
      .Field("mute", &AudioSource::mute_)
      .Field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume_);
}

}  // namespace host
