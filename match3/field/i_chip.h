#pragma once

#include "host/math/vector3.h"
#include "match3/field/i_slot_content.h"

// A content that stands in a slot and falls; a slot holds at most one.
class IChip : public ISlotContent {
 public:
  // Falling speed in field units per second; 0 at rest.
  float velocity = 0.0f;
  // Away from its slot centre or pushed.
  bool falling = false;
  // Current push, in world units per second.
  host::Vector3 impuls = host::Vector3::Zero();
  // The next arrival at a slot centre plays the landing.
  bool toLand = true;

  // Plays the landing (the sound only for active content).
  virtual void OnLand();
  // Leaves the slot (the shuffle takes chips out this way).
  void ParentRemove();

 protected:
  IChip() = default;
};
