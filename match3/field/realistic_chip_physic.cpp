/*
 * Chooses where a chip goes next: straight along its slot's falling side if that slot is free,
 * else to one of the two diagonals, tried in random order. OnStartFalling marks beforehand the
 * slots that generators reach by straight falls, and CheckTarget consults that list when the side
 * neighbour is empty. GetFallingSlot only answers; the calling slot moves the chip.
 */
#include "match3/field/realistic_chip_physic.h"

#include <algorithm>

#include "core/utils.h"
#include "host/core/object.h"
#include "host/core/random.h"
#include "match3/field/slot.h"
#include "match3/session/project.h"

using Kestav::GameCore::Side;
using Kestav::GameCore::Utils;

namespace {

bool Contains(const std::vector<host::Ref<Slot>>& list, const Slot* slot) {
  return std::any_of(list.begin(), list.end(), [slot](const host::Ref<Slot>& r) { return r.get() == slot; });
}

Slot* Near(const Slot* slot, Side side) {
  auto it = slot->nearSlot.find(side);
  return it == slot->nearSlot.end() ? nullptr : it->second.get();
}

// Holds a chip that is not moving, and no block.
bool HoldsRestingChip(const Slot* slot) {
  return slot != nullptr && slot->chip() != nullptr && !slot->chip()->falling && slot->block() == nullptr;
}

bool IsGenerator(ISlotModifier* modifier) {
  // Matches the runtime type by part of its name, so a type whose name contains SlotGenerator
  // counts. The modifier must not be null.
  return host::TypeNameOf(typeid(*modifier)).find("SlotGenerator") != std::string::npos;
}

}  // namespace

void RealisticChipPhysic::Initialize() {
  // The project's events lose their listeners between levels; a listener
  // still attached is not added a second time.
  if (modeChanged_.Connected()) return;
  modeChanged_ = Project::onPlayingModeChanged.Add([this](PlayingMode mode) { OnStartFalling(mode); });
}

void RealisticChipPhysic::OnStartFalling(PlayingMode mode) {
  if (mode != PlayingMode::Gravity) return;
  // Kept refusals rest on straightSlots as well, which is rebuilt below.
  Slot::ForgetRefusals();
  closed.clear();
  opened.clear();
  straightSlots.clear();
  for (const auto& [position, ref] : Slot::all) {
    Slot* s = ref.get();
    if (s == nullptr || s->block() != nullptr || !s->CheckModifier(IsGenerator)) continue;
    opened.push_back(ref);
    straightSlots.push_back(ref);
  }
  while (!opened.empty()) {
    // Copied, because the erase and the later push_back would leave a reference into opened
    // dangling.
    host::Ref<Slot> s = opened.front();
    opened.erase(opened.begin());
    closed.push_back(s);
    if (s.get() == nullptr) continue;
    for (const auto& [side, ref] : s->falling) {
      Slot* f = ref.get();
      // A block ends the spread: with a generator on top of a column and a block third from the
      // top, only the first two slots are marked.
      if (f == nullptr || f->block() != nullptr) continue;
      if (Contains(straightSlots, f) || Contains(opened, f) || Contains(closed, f)) continue;
      straightSlots.push_back(ref);
      opened.push_back(ref);
    }
  }
}

Slot* RealisticChipPhysic::GetFallingSlot(Slot* current) {
  if (current == nullptr) return nullptr;
  Slot* t = nullptr;
  Side s = Side::Null;
  for (const auto& [side, ref] : current->falling) {
    if (ref.get() != nullptr) {
      t = ref.get();
      s = side;
      break;
    }
  }
  if (t == nullptr) return nullptr;
  if (IsAvailableForFalling(t)) return t;
  // The chip below is still on its way and may clear the path, so this one waits instead of
  // sliding.
  if (t->chip() != nullptr && t->chip()->falling) return nullptr;

  // One number is drawn whether or not a slide is found; Slot counts the draws so that it can skip
  // as many when it repeats a refusal.
  int r = host::Random::Value() > 0.5f ? 1 : -1;
  Slot* target = nullptr;
  if (CheckTarget(current, t, s, -r, target)) return target;
  if (CheckTarget(current, t, s, r, target)) return target;
  return nullptr;
}

bool RealisticChipPhysic::CheckTarget(Slot* slot, Slot* below, Side side, int offset, Slot*& target) const {
  target = Near(slot, Utils::RotateSide(side, offset));
  if (!IsAvailableForFalling(target)) return false;
  Slot* n = Near(slot, Utils::RotateSide(side, 2 * offset));
  // The chip beside this one could drop into the same target, so the slide is left to it.
  if (n != nullptr && n->block() == nullptr && n->chip() != nullptr) return false;
  // Nothing can come down through a missing or blocked side slot, so the slide is allowed even
  // into a straight slot.
  if (n == nullptr || n->block() != nullptr) return true;
  // Wedged between resting chips below and above: asked only here, as most
  // slides on a full board end sooner.
  if (HoldsRestingChip(below) && HoldsRestingChip(Near(slot, Utils::MirrorSide(side)))) return false;
  return !Contains(straightSlots, target);
}
