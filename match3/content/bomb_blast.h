#pragma once

#include <vector>

#include "core/int2.h"
#include "host/core/routine.h"

class ISlotContent;
class Slot;

// What every bomb's blast shares: the push, the "Destroying" sound and clip,
// one context for all the slots it hits, and the wait for the clip's end.
struct BombBlast {
  using int2 = Kestav::GameCore::int2;

  // The slot at the cell when it exists and is active; nullptr otherwise.
  static Slot* ActiveSlotAt(const int2& cell);
  // The square of half-size `range` around the centre, rows from the lowest
  // y up, each row from the lowest x: the active slots, or their cells.
  static std::vector<Slot*> Square(const int2& center, int range);
  static std::vector<int2> SquareCells(const int2& center, int range);
  // The up to eight neighbours of the centre in the order of the sides.
  static std::vector<Slot*> Neighbours(const int2& center);

  // Pushes the chips around the bomb away (radius and force as given),
  // starts its "Destroying" sound and clip, waits `delay` seconds, hits
  // the group `makeGroup` gives then, all in one frame with one
  // bomb-explosion context, and waits while the clip plays. The group is
  // made once the wait is over, so the hits find the board as it is then.
  template <class MakeGroup>
  static host::Routine Run(ISlotContent& bomb, float radius, float force, float delay, MakeGroup makeGroup);

  static void Push(ISlotContent& bomb, float radius, float force);
  // Plays the sound and starts the clip; the routine waits while it plays.
  [[nodiscard]] static host::Routine StartShow(ISlotContent& bomb);
  // Hits every slot of the group with one bomb-explosion context, scored.
  static void HitAll(const std::vector<Slot*>& group);
};

template <class MakeGroup>
host::Routine BombBlast::Run(ISlotContent& bomb, float radius, float force, float delay, MakeGroup makeGroup) {
  Push(bomb, radius, force);
  host::Routine clip = StartShow(bomb);
  if (delay > 0.0f) co_await host::WaitSeconds{delay};
  HitAll(makeGroup());
  co_await std::move(clip);
}
