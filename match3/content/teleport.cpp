/*
 * Moves a chip from the teleport's own cell to a linked exit cell while the level is in its
 * gravity mode. Deserialize puts the saved exit position into the content record, and
 * OnSetupByContentInfo turns that position into a live cell; until then Update has no target and
 * does nothing. Update decides when a move is due and TeleportChip carries it out with checks of
 * its own.
 */
#include "match3/content/teleport.h"

#include "core/errors.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "match3/field/i_chip.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::int2;

void Teleport::Update() {
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr || !session->isPlaying || !session->rule) return;
  if (session->rule->GetMode() != PlayingMode::Gravity) return;
  Slot* entrance = slot();
  Slot* exitSlot = target.get();
  if (entrance == nullptr || exitSlot == nullptr) return;
  IChip* chip = entrance->chip();
  if (chip == nullptr || exitSlot->chip() != nullptr) return;
  // Stricter than TeleportChip: a block on either cell stops the move here, even one that could
  // contain a chip.
  if (entrance->block() != nullptr || exitSlot->block() != nullptr) return;
  const float now = host::Time::TimeSinceStart();
  if (now - lastTime < delay) return;
  // The time is taken before the settle test, so a chip found still sliding also uses up the
  // interval: a check at 1.0 s with a delay of 0.15 puts the next at 1.15 s or later.
  lastTime = now;
  if (!Settled(*chip, *entrance)) return;
  TeleportChip(chip, exitSlot);
}

// Compares squared lengths to spare a root: the limit is spacing / sqrt(6), about 0.41 of the cell
// spacing.
bool Teleport::Settled(const IChip& chip, const Slot& slot) {
  const host::Vector3 offset = chip.transform().position() - slot.transform().position();
  const float spacing = Project::SlotOffset();
  return offset.x * offset.x + offset.y * offset.y + offset.z * offset.z <= spacing * spacing / 6.0f;
}

bool Teleport::TeleportChip(IChip* chip, Slot* target) {
  if (chip == nullptr || target == nullptr || chip->slot() == nullptr) return false;
  if (chip->destroyable() != nullptr && chip->destroying()) return false;
  if (target->chip() != nullptr) return false;
  if (IBlock* block = target->block(); block != nullptr && !block->CanItContainChip()) return false;
  target->SetChip(chip);
  // Placed on the exit directly, so the chip does not travel across the cells between.
  chip->transform().SetPosition(target->transform().position());
  return true;
}

// Without an exit no attribute is written, which Deserialize reads as a teleport without a target.
void Teleport::Serialize(pugi::xml_node xml) {
  if (Slot* exitSlot = target.get())
    xml.append_attribute(kTargetParameter).set_value(exitSlot->position.ToString().c_str());
}

void Teleport::Deserialize(pugi::xml_node xml, SlotContent& info) {
  pugi::xml_attribute attribute = xml.attribute(kTargetParameter);
  if (!attribute) return;
  int2 position;
  if (!int2::Parse(attribute.value(), position)) {
    host::Log::Warning(std::string("Teleport: Deserialize: the target \"") + attribute.value() +
                       "\" is not a grid position; the teleport has none");
    return;
  }
  info[kTargetParameter].Coordinate = position;
}

void Teleport::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  // HasParameter is asked first because indexing the record would add a missing entry.
  Slot* exitSlot = info.HasParameter(kTargetParameter) ? Slot::HasSlot(info[kTargetParameter].Coordinate) : nullptr;
  if (exitSlot == nullptr) {
    host::Log::Warning("Teleport: OnSetupByContentInfo: the teleport at " +
                       (slot != nullptr ? slot->position.ToString() : std::string("no cell")) +
                       " names no cell of the board as its exit; it is removed");
    if (slot != nullptr) slot->DetachContent(this);
    Hide();
    return;
  }
  target = host::Ref<Slot>(exitSlot);
  target_postion = exitSlot->position;
  if (host::Transform* picture = exit.get()) {
    picture->SetParent(&exitSlot->transform(), false);
    picture->SetLocalPosition(host::Vector3::Zero());
  }
}

bool Teleport::IsTagVisible(const SlotSettings& slot) {
  for (const SlotContent& content : slot.content)
    if (content.name == "Teleport") return true;
  return false;
}
