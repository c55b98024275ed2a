/*
 * Runs the ingredient levels: chips without a colour are dropped by generators, led along path
 * cells to holder cells and collected there. Multi-icon holders measure the path when they are set
 * up, the falling strategy compares those distances to choose the next cell, and the reaction hits
 * the ingredients that have reached a holder. The breaking chip stamps the current match counter,
 * which holds back new ingredients until the counter moves on or the reaction clears the stamp.
 * Path cells share one mesh, as ice does.
 */
#include "match3/content/ingredients.h"

#include <memory>

#include "core/live_content.h"
#include "core/utils.h"
#include "host/core/random.h"
#include "host/render/renderer.h"
#include "match3/content/chip_icon.h"
#include "match3/content/layered_content.h"
#include "match3/field/content_animator.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/session/ingredients_goal.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::Utils;

namespace {

// Falls back to 0 without a session or rule, the same value the reaction resets the stamp to.
int CurrentMatchDate() {
  SessionInfo* session = SessionInfo::current();
  return session != nullptr && session->rule ? session->rule->matchDate : 0;
}

// The level's first ingredients goal, the multi-icon one included.
IngredientsGoal* LevelIngredientsGoal() {
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr) return nullptr;
  for (const auto& ref : session->GetGoals())
    if (auto* goal = dynamic_cast<IngredientsGoal*>(ref.get())) return goal;
  return nullptr;
}

// With part set, the name may sit anywhere inside the record's content name, so
// "BlueIngredientHolder" answers to "IngredientHolder"; otherwise the two must be equal.
bool RecordHolds(const SlotSettings& slot, const std::string& name, bool part) {
  for (const SlotContent& content : slot.content)
    if (part ? content.name.find(name) != std::string::npos : content.name == name) return true;
  return false;
}

}  // namespace

// ---- IngredientChip -------------------------------------------------------------

int IngredientChip::Hit(const HitContext* hitContext) {
  // Off a holder the hit ends here with a reward of 0, before the base class can start breaking
  // the chip.
  if (!IngredientHolder::In(slot())) return 0;
  return IChip::Hit(hitContext);
}

host::Routine IngredientChip::Destroying() {
  // This is a plain function and not a coroutine, so the stamp is set at the call itself, before
  // the returned routine is first advanced.
  lastDestroyDate.Set(CurrentMatchDate());
  return LayeredContent::BreakingShow(*this);
}

bool IngredientChip::GenerationCondition() {
  IngredientsGoal* goal = LevelIngredientsGoal();
  if (goal == nullptr || goal->IsComplete()) return false;
  // The count takes in the ingredients on the board now: with activeCount 2 and one on the board,
  // one more may come.
  if (ILiveContent::Count<IngredientChip>() >= goal->activeCount) return false;
  // A stamp of 3 refuses while the counter is 3 and lets the check pass at 4. After a reset to 0
  // the counter has to be at least 1.
  if (lastDestroyDate.Get() >= CurrentMatchDate()) return false;
  // The draw comes last, so a refusal above uses up no random number.
  return host::Random::Value() > kGenerationDraw;
}

bool IngredientChip::IsCompatibleWithGoal(const ILevelGoal* goal) const {
  return dynamic_cast<const IngredientsGoal*>(goal) != nullptr;
}

bool IngredientChip::IsTagVisible(const SlotSettings& slot) {
  for (const SlotContent& content : slot.content) {
    if (content.name != "Generator") continue;
    // The key is the shared format filled with the chip's name, "condition_Ingredient"; the
    // parameter must be present and true.
    const std::string key = Utils::FormatText(GeneratedWithCondition::keyFormat, "Ingredient");
    for (const LevelParameter& parameter : content.parameters)
      if (parameter.name == key && parameter.Bool()) return true;
  }
  return false;
}

// ---- MultiIconIngredientChip ----------------------------------------------------

void MultiIconIngredientChip::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  (void)info;
  LoadIcon();
}

void MultiIconIngredientChip::OnSetup(Slot* slot) {
  (void)slot;
  LoadIcon();
}

void MultiIconIngredientChip::LoadIcon() {
  if (Icons.empty()) return;
  SessionInfo* session = SessionInfo::current();
  auto* goal = session != nullptr ? session->GetGoal<MultiIconIngredientsGoal>() : nullptr;
  // A multi-icon goal decides the picture, so the chips match what the level asks for; without one
  // each load draws its own index.
  const int index = goal != nullptr ? goal->iconIndex() : host::Random::Range(0, static_cast<int>(Icons.size()));
  ChipIcon::Load(transform(), Icons, IconOffset, IconScale, IconContainer, icon, index);
}

void MultiIconIngredientChip::CopyIcon(host::Transform* parent, const std::string& sortingLayerName, int sortingOrder) {
  if (parent == nullptr) return;
  // A chip whose picture was not loaded yet gets it now, so that there is something to copy.
  if (!IconContainer) LoadIcon();
  ChipIcon::Copy(IconContainer.get(), *parent, sortingLayerName, sortingOrder, false);
}

// ---- Holders --------------------------------------------------------------------

bool IngredientHolder::IsCompatibleWithGoal(const ILevelGoal* goal) const {
  // The multi-icon goal is an ingredients goal too, so a plain holder suits both; the multi-icon
  // holder below accepts the multi-icon goal alone.
  return dynamic_cast<const IngredientsGoal*>(goal) != nullptr;
}

bool IngredientHolder::In(const Slot* slot) {
  return slot != nullptr &&
         slot->CheckModifier([](ISlotModifier* m) { return dynamic_cast<IngredientHolder*>(m) != nullptr; });
}

bool IngredientHolder::IsTagVisible(const SlotSettings& slot) { return RecordHolds(slot, "IngredientHolder", false); }

bool MultiIconIngredientHolder::IsCompatibleWithGoal(const ILevelGoal* goal) const {
  return dynamic_cast<const MultiIconIngredientsGoal*>(goal) != nullptr;
}

void MultiIconIngredientHolder::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)info;
  SetupPathDistanceToHolder(slot, 0);
}

void MultiIconIngredientHolder::OnSetup(Slot* slot) { SetupPathDistanceToHolder(slot, 0); }

// Spreads by recursion from the holder at distance 0. It reaches the path cells already on the
// board, so they have to be placed before the holder is set up.
void MultiIconIngredientHolder::SetupPathDistanceToHolder(Slot* slot, int distance) {
  if (slot == nullptr) return;
  for (auto side : Utils::straightSides) {
    IngredientPath* path = IngredientPath::In(slot->Item(side));
    if (path == nullptr) continue;
    // The strict comparison ends the recursion, since a cell is entered again only with a smaller
    // value. On a row of seven cells with a holder at each end, the first walk writes 1 to 7; the
    // second writes 1, 2, 3 from the far end and stops at the middle, where 4 is not below 4.
    if (distance + 1 < path->DistanceToHolder) {
      path->DistanceToHolder = distance + 1;
      SetupPathDistanceToHolder(path->slot(), distance + 1);
    }
  }
}

bool MultiIconIngredientHolder::IsTagVisible(const SlotSettings& slot) {
  return RecordHolds(slot, "IngredientHolder", true);
}

// ---- IngredientPath -------------------------------------------------------------

IngredientPath* IngredientPath::In(const Slot* slot) {
  return slot != nullptr ? dynamic_cast<IngredientPath*>(slot->GetModifier(
                               [](ISlotModifier* m) { return dynamic_cast<IngredientPath*>(m) != nullptr; }))
                         : nullptr;
}

void IngredientPath::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  (void)info;
  EmitRenderer();
}

void IngredientPath::OnSetup(Slot* slot) {
  (void)slot;
  StartRoutine(Creating());
}

host::Routine IngredientPath::Creating() {
  while (ContentAnimator::IsPlayingOn(gameObject())) co_yield nullptr;
  Rebuild();
}

void IngredientPath::EmitRenderer() {
  RegionRenderer::EmitShared(renderer, slotRenderer.get(), gameObject().name(), false, false);
}

void IngredientPath::Rebuild() {
  std::vector<Kestav::GameCore::int2> cells;
  // Gathers the cells of the whole board, so a call on one path redraws the mesh for all of them.
  for (IngredientPath* path : ILiveContent::GetAll<IngredientPath>())
    if (!path->destroying() && path->slot() != nullptr) cells.push_back(path->slot()->position);
  RegionRenderer::RebuildShared(renderer, slotRenderer.get(), gameObject().name(), false, std::move(cells));
}

bool IngredientPath::IsTagVisible(const SlotSettings& slot) { return RecordHolds(slot, "IngredientPath", false); }

// ---- MultiIconIngredientCollectionEffect ----------------------------------------

void MultiIconIngredientCollectionEffect::SetItem(ISlotContent* item, ItemColor color) {
  auto* ingredient = dynamic_cast<MultiIconIngredientChip*>(item);
  host::SpriteRenderer* own = icon.get();
  if (ingredient == nullptr || own == nullptr) {
    CollectionEffect::SetItem(item, color);
    return;
  }
  // The copy hangs under the flight's own sprite and takes its layer and order, so it moves and
  // sorts as that sprite would.
  ingredient->CopyIcon(&own->transform(), own->sortingLayerName(), own->sortingOrder());
  // Just the renderer is switched off; the object has to stay, as it carries the copy.
  own->SetEnabled(false);
}

// ---- IngredientStraightChipPhysic -----------------------------------------------

std::vector<Slot*> IngredientStraightChipPhysic::Candidates(Slot* current) {
  std::vector<Slot*> candidates;
  if (current == nullptr || current->chip() == nullptr) return candidates;
  if (dynamic_cast<IngredientChip*>(current->chip()) != nullptr) {
    // An ingredient on a holder has arrived and waits there for the reaction.
    if (IngredientHolder::In(current)) return candidates;
    const IngredientPath* here = IngredientPath::In(current);
    for (auto side : Utils::straightSides) {
      Slot* next = current->Item(side);
      if (!IsAvailableForFalling(next)) continue;
      const IngredientPath* path = IngredientPath::In(next);
      // A free holder is always accepted. A path cell must be no farther than the present one:
      // from distance 3 a step to 2 or 3 is allowed, one to 4 is not. From off the path any path
      // cell will do, and a cell that is neither path nor holder is refused.
      if (IngredientHolder::In(next) ||
          (path != nullptr && (here == nullptr || path->DistanceToHolder <= here->DistanceToHolder)))
        candidates.push_back(next);
    }
    return candidates;
  }
  // Other chips follow the slot's own falling links instead of the four sides.
  for (const auto& [side, ref] : current->falling) {
    Slot* target = ref.get();
    if (!IsAvailableForFalling(target) || IngredientHolder::In(target)) continue;
    if (const IngredientPath* path = IngredientPath::In(target)) {
      // An ingredient beside the cell that is not yet nearer the holder still
      // has to pass through it.
      bool blocked = false;
      for (auto side2 : Utils::straightSides) {
        Slot* near = target->Item(side2);
        if (near == nullptr || dynamic_cast<IngredientChip*>(near->chip()) == nullptr) continue;
        const IngredientPath* nearPath = IngredientPath::In(near);
        // For a target at distance 4, an ingredient beside it at 4 or 5, or off the path, keeps
        // the chip out; one at 3 has passed already and does not.
        if (nearPath == nullptr || nearPath->DistanceToHolder >= path->DistanceToHolder) blocked = true;
      }
      if (blocked) continue;
    }
    candidates.push_back(target);
  }
  return candidates;
}

Slot* IngredientStraightChipPhysic::GetFallingSlot(Slot* current) { return Utils::GetRandom(Candidates(current)); }

// ---- IngredientReaction ---------------------------------------------------------

host::Routine IngredientReaction::React() {
  // Cleared before the hits below, because each hit that breaks an ingredient stamps the date
  // anew.
  IngredientChip::lastDestroyDate.Set(0);
  std::vector<Slot*> holders;
  for (IngredientHolder* holder : ILiveContent::GetAll<IngredientHolder>()) {
    Slot* s = holder->slot();
    if (s != nullptr && dynamic_cast<IngredientChip*>(s->chip()) != nullptr) holders.push_back(s);
  }
  // Ending without a yield tells the caller that nothing was collected, which is what stops the
  // repeats.
  if (holders.empty()) co_return;
  const HitContext context(HitReason::Reaction);
  for (Slot* s : holders)
    if (IChip* chip = s->chip()) chip->Hit(&context);
  co_yield ReactionResult::GravityAndRepeate;
  co_await host::WaitSeconds{1.0f};
}
