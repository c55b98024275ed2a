#pragma once

#include <functional>
#include <vector>

#include "core/int2.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/math/vector3.h"
#include "match3/field/hit_context.h"
#include "match3/field/item_color.h"

class IChip;
class IEffect;
class ISlotContent;
class Slot;
class StrikeEffect;
namespace host {
class GameObject;
}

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

  // An effect made from the template, placed, tinted when the colour is a
  // real one, and played; nullptr without a template.
  static IEffect* ShowEffect(host::GameObject* effectTemplate, const host::Vector3& at, ItemColor tint);
  // Sends a strike from the template, from `from` to the slot, tinted when
  // the colour is a real one; its arrival runs `onArrive` (the strike holds
  // gravity until that has ended when its template says so). A missing
  // strike template, or one outside the content registry, makes the
  // arrival happen at once.
  static void SendStrike(StrikeEffect* strikeTemplate, const host::Vector3& from, ItemColor tint, Slot& target,
                         std::function<host::Routine()> onArrive);
  // What a strike that carries a bomb does where it lands: a plain chip
  // there becomes a bomb of the reference in the colour, one the current
  // match may set off, which is hit `delay` seconds later (0: the next
  // frame) unless it is going already; any other content is hit at once.
  static host::Routine TurnIntoBomb(host::Ref<Slot> slot, host::Ref<IChip> bombReference, ItemColor color,
                                    float delay, HitContext context);
};

template <class MakeGroup>
host::Routine BombBlast::Run(ISlotContent& bomb, float radius, float force, float delay, MakeGroup makeGroup) {
  Push(bomb, radius, force);
  host::Routine clip = StartShow(bomb);
  if (delay > 0.0f) co_await host::WaitSeconds{delay};
  HitAll(makeGroup());
  co_await std::move(clip);
}
