/*
 * Adapts the slot highlight, completion bonus, collection flight and target counter to levels run
 * by the pair-evolve rule. The highlight hands its slots to the current rule, and Show can start
 * Autohide, which ends in Hide once the input limit read at its start changes. The flight takes
 * over a chip's pictures, while the counter asks the session's rule for its number and ignores the
 * value passed in.
 */
#include "match3/rules/evolve_companions.h"

#include "host/core/game_object.h"
#include "host/data/type_registry.h"
#include "host/render/renderer.h"
#include "host/text/number_format.h"
#include "match3/field/content_animator.h"
#include "match3/rules/evolve_chip.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/session/session_info.h"
#include "match3/story/limit_actions.h"
#include "title/grelm_match_pair_evolve_rule.h"

// ---- slot highlight ---------------------------------------------------------------

host::Routine EvolveSlotHighlight::Show(std::shared_ptr<std::vector<int2>> slots) {
  if (MatchPairEvolveRule* rule = CurrentPairEvolveRule(); rule != nullptr && slots != nullptr)
    rule->ShowHighlightOnSlots(*slots, false);
  hidden = false;
  co_await ContentAnimator::PlayAndWaitOn(gameObject(), "Show");
  if (autohide) (void)StartRoutine(Autohide());
}

host::Routine EvolveSlotHighlight::Hide(bool kill) {
  if (!hidden) {
    co_await ContentAnimator::PlayAndWaitOn(gameObject(), "Hide");
    if (MatchPairEvolveRule* rule = CurrentPairEvolveRule()) rule->HideHighlight();
    hidden = true;
  }
  // Outside the check, so an already hidden highlight is still killed.
  if (kill) Kill();
}

host::Routine EvolveSlotHighlight::Autohide() {
  using Limits = ActionLimitInteractionAdvanced::LimitTypes;
  const Limits limit = ActionLimitInteractionAdvanced::activeLimitType;
  // With NoActive at the start, only the rule going away ends this wait; otherwise a changed limit
  // ends it too.
  while (CurrentPairEvolveRule() != nullptr &&
         (limit == Limits::NoActive || ActionLimitInteractionAdvanced::activeLimitType == limit))
    co_yield nullptr;
  // Without a rule a real limit is still waited out, while NoActive falls straight through to
  // Hide.
  if (CurrentPairEvolveRule() == nullptr)
    while (limit != Limits::NoActive && ActionLimitInteractionAdvanced::activeLimitType == limit) co_yield nullptr;
  co_await Hide(false);
}

// ---- bonus -------------------------------------------------------------------------

host::Routine EvolveChipBonus::Logic() { co_await host::WaitSeconds{kWait}; }

// ---- collection flight ---------------------------------------------------------------

void EvolveChipCollectionEffect::SetItem(ISlotContent* item, ItemColor color) {
  auto* chip = dynamic_cast<EvolveChip*>(item);
  if (chip == nullptr) {
    CollectionEffect::SetItem(item, color);
    return;
  }
  host::SpriteRenderer* own = icon.get();
  if (own == nullptr) return;
  // The copy comes first, because KillIcons takes away the pictures it is made from.
  chip->CopyIcon(this, &own->transform(), own->sortingLayerName(), own->sortingOrder());
  chip->KillIcons();
  // Only the renderer goes off: the copy hangs under this object and would vanish if the object
  // were deactivated.
  own->SetEnabled(false);
}

// ---- counter --------------------------------------------------------------------------

void EvolveChipsTargetCounter::ShowValue(const std::string& value) {
  (void)value;
  std::string text;
  SessionInfo* session = SessionInfo::current();
  auto* rule = session != nullptr ? dynamic_cast<Qv::GrelmMatchPairEvolveRule*>(session->rule.get()) : nullptr;
  if (rule != nullptr) {
    const int left = rule->GetTargetCounter();
    // Three pairs left show "3"; 0, or the -1 from before the deal, leaves the label empty.
    if (left > 0) text = host::text::ToString(left);
    if (host::Transform* node = nodeTarget.get()) node->gameObject().SetActive(false);
  }
  VimoTargetCounter::ShowValue(text);
}

void RegisterEvolveCompanionTypes(host::TypeRegistry& registry) {
  using host::Reflect;
  Reflect<EvolveSlotHighlight>(registry, "EvolveSlotHighlight", "SlotHighlight");
  Reflect<EvolveChipBonus>(registry, "EvolveChipBonus", "CompleteBonus");
  Reflect<EvolveChipCollectionEffect>(registry, "EvolveChipCollectionEffect", "CollectionEffect");
  Reflect<EvolveChipsTargetCounter>(registry, "EvolveChipsTargetCounter", "VimoTargetCounter");
}
