#pragma once

#include "core/live_content.h"
#include "host/core/routine.h"

// Base of the level-complete bonuses, which a design names by template. The
// bonus kinds extend it and give both operations their own meaning; the base
// has nothing to do, so a level naming it is won at its first Bonus entry.
class CompleteBonus : public Kestav::GameCore::ILiveContent {
 public:
  // One bonus turn, a routine of the level's rule.
  virtual host::Routine Logic() { co_return; }
  // The bonus has nothing more to do.
  virtual bool IsComplete() { return true; }
};
