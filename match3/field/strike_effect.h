#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/core/transform.h"
#include "host/math/vector3.h"
#include "match3/field/i_effect.h"
#include "match3/field/i_slot_content.h"

// An effect that flies to a target (an object it follows, or a point), then
// plays its ending. While it flies it holds the gravity lock, so chips do not
// fall and generators do not drop under it.
class StrikeEffect : public IEffect, public ISounded, public IAnimated {
 public:
  // The flight and its ending are over.
  bool isComplete = false;
  // Called when the target is reached.
  std::function<void()> onReach = [] {};
  // Makes a routine that runs, and is waited for, after the target is reached.
  std::function<host::Routine()> onReachRoutine;
  // Hold the gravity lock during the flight.
  bool gravityLocker = true;
  // Followed every frame while set.
  host::Ref<host::Transform> target;
  host::Vector3 targetPosition;
  // Where the flight began.
  host::Vector3 startPosition;

  void SetTarget(host::Transform* value) { target = host::Ref<host::Transform>(value); }
  void SetTarget(const host::Vector3& value) { targetPosition = value; }

  bool IsComplete() override { return isComplete; }
  void Launch() override;

  std::vector<std::string> GetSoundNames() override;
  std::vector<std::string> GetAnimationNames() override;
  // The ending after the gravity lock is released; ends at once here.
  virtual host::Routine Death();
  // The position of this frame on the way to the target point.
  virtual host::Vector3 GetNewPosition(host::Vector3 targetPosition) = 0;

 protected:
  StrikeEffect() = default;

 private:
  host::Routine Logic();
  // A direct child of that name leaves the effect as a decoration of its own.
  void ReleaseDecoration(std::string_view name);
};
