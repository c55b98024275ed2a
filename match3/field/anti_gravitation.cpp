/*
 * Rebuilds each cell's falling sides from the level record.
 */
#include "match3/field/anti_gravitation.h"

#include <array>
#include <utility>

#include "match3/field/slot.h"

using Kestav::GameCore::Side;

void AntiGravitation::Setup(const LevelExtensionInfo& given) {
  static constexpr std::array<std::pair<Side, const char*>, 4> kSides = {
      {{Side::Right, "Right"}, {Side::Top, "Top"}, {Side::Left, "Left"}, {Side::Bottom, "Bottom"}}};
  LevelExtensionInfo record = given;
  for (auto& [position, ref] : Slot::all) {
    Slot* slot = ref.get();
    if (slot == nullptr) continue;
    // Cleared before the entry is looked up, so a cell without one keeps no side.
    slot->falling = Slot::SideMap();
    SlotExtension* entry = record.GetSlot(position);
    if (entry == nullptr) continue;
    for (const auto& [side, name] : kSides)
      if ((*entry)[name].Bool()) slot->falling.emplace(side, host::Ref<Slot>());
    slot->CulculateFallingSlot();
  }
}
