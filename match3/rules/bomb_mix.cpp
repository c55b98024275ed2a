/*
 * Finds the neighbour a special chip can combine with and plays the combination.
 * FindBombMixPartner compares chip templates and hands back a row with the chosen chip;
 * PlayBombMix takes a row and two chips, runs the mix and clears both chips from their slots. When
 * no mix can be made, the chips still go and their slots are still hit.
 */
#include "match3/rules/bomb_mix.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/content.h"
#include "core/utils.h"
#include "host/core/log.h"
#include "match3/field/hit_context.h"
#include "match3/field/slot.h"

using Kestav::GameCore::Utils;

Kestav::GameCore::Pair<std::string> BombMix::pair() const { return {firstName(), secondName()}; }

const std::string& BombMix::NameOf(const host::Ref<IChip>& bomb) {
  // Static, so the returned reference stays valid when there is no chip to name.
  static const std::string none;
  IChip* chip = bomb.get();
  return chip != nullptr ? chip->gameObject().name() : none;
}

BombMixPartner FindBombMixPartner(const std::vector<BombMix>& table, Slot* bombSlot, IChip* bomb) {
  BombMixPartner found;
  if (bombSlot == nullptr || bomb == nullptr) return found;
  std::vector<std::pair<Kestav::GameCore::Pair<host::GameObject*>, host::Ref<IChip>>> pairs;
  for (const auto& [side, ref] : bombSlot->nearSlot) {
    Slot* near = ref.get();
    if (!Utils::IsStraight(side) || near == nullptr) continue;
    auto* chip = dynamic_cast<IChip*>(near->GetCurrentContent());
    if (chip == nullptr) continue;
    // The key holds the template objects the chips were made from, not their names, to be compared
    // with the templates of the rows.
    const Kestav::GameCore::Pair<host::GameObject*> key(bomb->original(), chip->original());
    const bool known = std::any_of(pairs.begin(), pairs.end(), [&key](const auto& p) { return p.first == key; });
    if (!known) pairs.emplace_back(key, host::Ref<IChip>(chip));
  }
  // Table order goes before neighbour order: if the neighbour met first fits row 2 and a later one
  // fits row 1, row 1 and its neighbour are chosen.
  for (const BombMix& row : table) {
    IChip* first = row.firstBomb.get();
    IChip* second = row.secondBomb.get();
    if (first == nullptr || second == nullptr) continue;
    const Kestav::GameCore::Pair<host::GameObject*> key(&first->gameObject(), &second->gameObject());
    auto hit = std::find_if(pairs.begin(), pairs.end(), [&key](const auto& p) { return p.first == key; });
    if (hit != pairs.end()) {
      found.partner = hit->second;
      found.row = row;
      break;
    }
  }
  return found;
}

host::Ref<IChipMix> PlayBombMix(const BombMix& row, IChip* first, IChip* second) {
  const host::Ref<IChip> chips[] = {host::Ref<IChip>(first), host::Ref<IChip>(second)};
  // Noted before the mix runs, because the hits come after the chips are detached, when the slots
  // can no longer be asked of them.
  const host::Ref<Slot> slots[] = {host::Ref<Slot>(first != nullptr ? first->slot() : nullptr),
                                   host::Ref<Slot>(second != nullptr ? second->slot() : nullptr)};
  IChipMix* made = nullptr;
  if (IChipMix* reference = row.mix.get()) {
    try {
      made = Kestav::GameCore::Content::Emit<IChipMix>(reference);
    } catch (const std::exception& e) {
      // A mix template outside the content registry is damaged data: the
      // two chips go without a mix.
      host::Log::Error(std::string("BombMix: PlayBombMix: ") + e.what());
    }
  }
  if (made != nullptr) {
    if (Slot* s = slots[1].get()) made->transform().SetPosition(s->transform().position());
    made->Prepare(first, second);
    made->Activate();
  }
  HitContext context(std::vector<host::Ref<Slot>>{slots[0], slots[1]}, HitReason::Matching);
  // The slot is read afresh, since the mix's first step has already run and may have taken a chip
  // out. Detaching comes before the hits, so these do not find the two chips as content.
  for (const host::Ref<IChip>& chip : chips)
    if (IChip* c = chip.get(); c != nullptr && c->slot() != nullptr) c->slot()->DetachContent(c);
  for (const host::Ref<Slot>& s : slots)
    if (Slot* slot = s.get()) slot->Hit(&context);
  for (const host::Ref<IChip>& chip : chips)
    if (IChip* c = chip.get()) c->Hide();
  return host::Ref<IChipMix>(made);
}
