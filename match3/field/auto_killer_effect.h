#pragma once

#include <string>
#include <vector>

#include "match3/field/i_effect.h"
#include "match3/field/i_slot_content.h"

// Plays a sound, its particle systems and a clip, and is complete after the
// longer of the particles' duration and KillTime. It runs only when its
// creator calls Play: its first frame does not start it.
class AutoKillerEffect : public IEffect, public ISounded, public IAnimated {
 public:
  // Minimum lifetime in seconds; -1: the particles alone decide.
  float KillTime = -1.0f;
  std::string SoundName;
  std::string AnimationName;
  // Game time at which the effect is complete.
  float deathTime = 0.0f;

  void Start() override {}
  void Launch() override;
  bool IsComplete() override;
  std::vector<std::string> GetSoundNames() override;
  std::vector<std::string> GetAnimationNames() override;
};
