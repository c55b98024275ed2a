#pragma once

#include "core/area.h"
#include "core/live_content.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/core/transform.h"

// The two edges that frame the window of a deep level. They wait for the
// level to start, stand at the window's top and bottom rows, and glide to
// the new rows whenever the window moves.
class DeepLevelEdges : public Kestav::GameCore::ILiveContent {
 public:
  // Cells per second an edge travels, in real time (the game's time scale
  // does not slow it).
  static constexpr float kSpeed = 9.0f;

  host::Ref<host::Transform> top;
  host::Ref<host::Transform> bottom;

  void Initialize() override;
  void OnLevelEnd();
  [[nodiscard]] host::Routine Logic();
  // Places the edge at (0, target rows, 0), or moves it one frame's step
  // towards there; whether it stands there.
  static bool MoveEdge(host::Transform* edge, float target, bool immediate);

 private:
  host::RoutineHandle logic_;
  host::ScopedConnection levelStart_;
  host::ScopedConnection levelEnd_;
};
