#pragma once

#include <string>

#include "host/anim/animation.h"
#include "host/core/component.h"
#include "host/core/ref.h"

// Sets the speed and start point of the object's default clip, and can run
// it in real time whatever the game's time scale.
class AnimationSpeed : public host::Component {
 public:
  float speed = 1.0f;
  // Fraction of the clip's length to start at.
  float offset = 0.0f;
  bool realTimeScale = false;
  host::Ref<host::Animation> anim;
  // The default clip's name.
  std::string state;

  void Start() override;
  void Update() override;
};
