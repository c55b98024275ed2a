#pragma once

#include <optional>

#include "core/int2.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"

class SlotSettings;

// Links its cell, the entrance, to an exit cell: while chips fall, a chip
// come to rest in the entrance moves at once to the exit when that is free,
// so one column can feed another across the board.
class Teleport : public ISlotModifier, public INeedToBeSetup {
 public:
  static constexpr const char* kTargetParameter = "target";
  // Least game time between two checks, in seconds.
  static constexpr float kDelay = 0.15f;

  // The entrance picture, on this cell.
  host::Ref<host::Transform> enter;
  // The exit picture, hung under the exit cell at set-up.
  host::Ref<host::Transform> exit;
  host::Ref<Slot> target;
  std::optional<Kestav::GameCore::int2> target_postion;
  float lastTime = -10.0f;
  float delay = kDelay;

  void Update() override;
  // The exit cell as "target", in the text form of a grid position.
  void Serialize(pugi::xml_node xml) override;
  // The saved "target" into the record's "target" position; a text that is
  // no grid position is logged and left out.
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;
  // Finds the exit cell the record names; without one the teleport leaves
  // its cell and the board.
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override { (void)slot; }

  // Moves the chip into the target cell unless it stands in no cell, is
  // already breaking, or the target holds a chip or a block that holds none.
  static bool TeleportChip(IChip* chip, Slot* target);

  // For design tools: whether the record holds a teleport.
  static bool IsTagVisible(const SlotSettings& slot);

 private:
  // Whether the chip is close enough to its cell's centre to count as arrived.
  static bool Settled(const IChip& chip, const Slot& slot);
};
