#pragma once

#include <string>
#include <vector>

#include "match3/field/i_effect.h"
#include "match3/field/i_slot_content.h"

// Plays its clip "Effect" once; complete when the animator plays no clip.
class AnimationEffect : public IEffect, public IAnimated {
 public:
  static constexpr const char* clipName = "Effect";

  void Launch() override;
  bool IsComplete() override;
  std::vector<std::string> GetAnimationNames() override { return {clipName}; }
};
