#pragma once

#include <string>

#include "host/core/component.h"

// Receives the animation events of a chip's clips ("PlayAnimation",
// "DestroySelf", "DestroyIt", "SoundShot"), each with the event's text.
class ChipAnimationEvent : public host::Component {
 public:
  ChipAnimationEvent();

  // Cross-fades the object's clip animation to the clip over 0.2 seconds.
  void PlayAnimation(const std::string& name);
  // Kept for old clips: only logs an error.
  void DestroySelf();
  // Destroys the object.
  void DestroyIt();
  // The sound once, through the audio service.
  void SoundShot(const std::string& sound_name);
};
