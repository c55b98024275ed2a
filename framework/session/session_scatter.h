#pragma once

#include "framework/session/scatter/sc_scatter.h"

namespace Zelvo::Session {

// The session framework's scatterer: a copy of a unit whose object carries
// a template item becomes a slice of that template instead of keeping an
// item of its own; after a run with a target object the copies there lose
// their scatter units.
class SessionScatter : public Scatter::ScScatter {
 public:
  SessionScatter() = default;

  void OnScatterUnitIsPlaced(Scatter::ScUnit* unit, Scatter::ScUnit* originalUnit) override;
  void OnScatterIsFinished() override;
};

}  // namespace Zelvo::Session
