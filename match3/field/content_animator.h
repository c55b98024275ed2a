#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/animation.h"
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/routine.h"

// Maps the logical clip names a content asks for ("Landing", "Destroying",
// "Press") to the clips its template carries, and drives the object's clip
// animation with them. Names it does not know are ignored, so a template
// carries only the shows it has.
class ContentAnimator : public host::Component {
 public:
  struct Clip {
    std::string name;
    std::shared_ptr<host::AnimationClip> clip;
    bool operator==(const Clip& other) const { return name == other.name; }
  };

  std::vector<Clip> clips;
  // Keeps the current clip running while the game's time scale is 0. Set
  // after the first frame through SetIgnoreTimeScale.
  bool ignoreTimeScale = false;
  // The logical name last started by Play or PlayAndWait; empty after Stop.
  std::string current_clip;
  host::Ref<host::Animation> anim;

  void Awake() override;
  void Update() override;

  void SetIgnoreTimeScale(bool ignore);

  // Rebuilds the table from clips and hands every clip to the animation
  // under the clip's own name.
  void PutAnimations();

  void Play(const std::string& clip_name);
  // Plays the clip; the routine lasts while it plays and ends at once for an
  // unknown name.
  [[nodiscard]] host::Routine PlayAndWait(const std::string& clip_name);
  bool IsPlaying(const std::string& clip_name);
  bool IsPlaying();
  void Stop(const std::string& clip_name);
  // Lets a looping clip run to the start of its next loop, then stops it.
  void Complete(const std::string& clip_name);
  // Waits until nothing plays, then plays clip_name as the animation knows it.
  void CompleteAndPlay(const std::string& clip_name);

  // The first entry of clips with that name, or nullptr.
  const Clip* operator[](std::string_view name) const;

  // The names the object's animated components ask for, sorted, once each.
  std::vector<std::string> GetClipNames() const;

  // The same on the object's own animator: contents, slots and effects name
  // their clips this way and carry only the shows their templates give them.
  // Without an animator nothing plays and the wait ends at once.
  static void PlayOn(host::GameObject& object, const std::string& clip_name);
  [[nodiscard]] static host::Routine PlayAndWaitOn(host::GameObject& object, const std::string& clip_name);
  static bool IsPlayingOn(host::GameObject& object);
  static void CompleteOn(host::GameObject& object, const std::string& clip_name);

 private:
  // The clip of a known logical name, else nullptr.
  host::AnimationClip* Find(const std::string& clip_name) const;
  host::Animation* Anim();
  host::Routine Completion(std::string clip_name);
  host::Routine PlayWhenIdle(std::string clip_name);
  static host::Routine WhilePlaying(host::Ref<host::Animation> anim, std::string name);

  std::map<std::string, std::shared_ptr<host::AnimationClip>, std::less<>> _clips;
  bool built_ = false;
};
