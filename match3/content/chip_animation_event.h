#pragma once

#include <string>

#include "host/core/component.h"

// Receives the animation events of a chip's clips, as messages of the same
// names with a text argument where one is named.
class ChipAnimationEvent : public host::Component {
 public:
  ChipAnimationEvent();

  // Switches the object's clip animation to the clip.
  void PlayAnimation(const std::string& name);
  // Kept for old clips: only logs an error.
  void DestroySelf();
  // Destroys the object.
  void DestroyIt();
  // The sound once, through the audio service.
  void SoundShot(const std::string& sound_name);
};
