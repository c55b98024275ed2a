/*
 * Narrows board input during a dialogue by writing Slot::interactive, the shared optional list of
 * usable slots: unset means no limit, empty means that every slot is blocked. Both limit actions
 * block the board when the dialogue starts, set their own limit when their turn comes, and clear
 * it when the dialogue completes. The advanced one also publishes the limit in force in its static
 * fields, which WaitForMoveOrLimitChange watches from other routines.
 */
#include "match3/story/limit_actions.h"

#include <array>
#include <optional>

#include "host/math/vector2.h"
#include "host/ui/rect_transform.h"
#include "match3/field/i_chip.h"
#include "match3/field/slot.h"
#include "match3/rules/i_bomb.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/session/session_info.h"
#include "match3/story/dialogue.h"
#include "title/zqk_service.h"

using Kestav::GameCore::int2;

// Null without a session, without a rule or with a rule of another kind, so callers need just one
// check.
MatchPairEvolveRule* CurrentPairEvolveRule() {
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr) return nullptr;
  LevelRule* rule = session->rule.get();
  if (rule == nullptr || !rule->IsPairEvolveRule()) return nullptr;
  return dynamic_cast<MatchPairEvolveRule*>(rule);
}

// ---- ActionLimitInteraction ---------------------------------------------------

void ActionLimitInteraction::Serialize(pugi::xml_node element) const {
  script::WriteSlots(element, "slots", slots);
  script::WriteBool(element, "disable", disable);
}

void ActionLimitInteraction::Deserialize(const pugi::xml_node& element) {
  // A missing attribute keeps the current slots.
  if (element.attribute("slots")) slots = script::Slots(element, "slots");
  disable = script::BoolEquals1(element, "disable", disable);
}

// Runs before any action's Logic, so the player cannot move while earlier actions of the script
// are still playing.
void ActionLimitInteraction::OnDialogueStart() { Slot::interactive = std::vector<int2>(); }
void ActionLimitInteraction::OnDialogueComplete() { Slot::interactive.reset(); }

host::Routine ActionLimitInteraction::Logic() {
  // Under the pair-evolve rule the slots from the script are replaced by those the rule finds on
  // the current board.
  if (MatchPairEvolveRule* rule = CurrentPairEvolveRule()) slots = rule->FindMatchingSlots(true, rule->MatchNumber);
  if (!disable)
    Slot::interactive = slots;
  else
    Slot::interactive.reset();
  co_return;
}

// ---- ActionLimitInteractionAdvanced -------------------------------------------

void ActionLimitInteractionAdvanced::Serialize(pugi::xml_node element) const {
  script::WriteInt(element, "type", static_cast<int>(limitType));
  script::WriteBool(element, "disable", disable);
}

void ActionLimitInteractionAdvanced::Deserialize(const pugi::xml_node& element) {
  // A number outside the enum is kept as it is; it matches no case in Logic and so ends as no
  // limit.
  limitType = static_cast<LimitTypes>(script::Int(element, "type", static_cast<int>(limitType)));
  disable = script::BoolEquals1(element, "disable", disable);
}

void ActionLimitInteractionAdvanced::OnDialogueStart() { Slot::interactive = std::vector<int2>(); }
void ActionLimitInteractionAdvanced::OnDialogueComplete() { Slot::interactive.reset(); }

namespace {
// Active slots holding a clickable chip and no block, in the field's order.
std::vector<int2> ClickableSlots() {
  std::vector<int2> result;
  for (const auto& [pos, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    if (slot == nullptr || slot->block() != nullptr) continue;
    // An empty slot has a null chip, and the cast of null gives null, so such slots drop out here
    // too.
    auto* clickable = dynamic_cast<IClickableChip*>(slot->chip());
    if (clickable != nullptr && clickable->IsClickable()) result.push_back(pos);
  }
  return result;
}
// The world corners of the title's tutorial button for a map limit.
std::optional<std::array<host::Vector3, 4>> MapButtonCorners(ActionLimitInteractionAdvanced::LimitTypes type) {
  // Any type but MapShop gets the spinning button; Logic calls this for the two map types only.
  Qv::ZQKService* service = &Qv::ZQKService::Instance();
  host::Component* button = type == ActionLimitInteractionAdvanced::LimitTypes::MapShop
                                ? service->TutorialButtonForShop.get()
                                : service->TutorialButtonForSpining.get();
  if (button == nullptr) return std::nullopt;
  auto* rect = button->gameObject().GetComponent<host::ui::RectTransform>();
  if (rect == nullptr) return std::nullopt;
  return rect->GetWorldCorners();
}
}  // namespace

host::Routine ActionLimitInteractionAdvanced::Logic() {
  // Starting from no limit means that disable needs no branch of its own: nothing below sets one,
  // and the action ends with NoActive.
  Slot::interactive.reset();
  std::optional<std::array<host::Vector3, 4>> button;
  if (!disable && (limitType == LimitTypes::MapShop || limitType == LimitTypes::MapSpining))
    button = MapButtonCorners(limitType);
  // Board limits need a running level, while the map button above is looked up without one.
  // Clickable works under any rule, the other board limits only under the pair-evolve rule.
  if (!disable && SessionInfo::current() != nullptr) {
    if (limitType == LimitTypes::Clickable) {
      Slot::interactive = ClickableSlots();
    } else if (MatchPairEvolveRule* rule = CurrentPairEvolveRule()) {
      switch (limitType) {
        case LimitTypes::MatchingPair:
          Slot::interactive = rule->FindMatchingSlots(true, rule->MatchNumber);
          break;
        case LimitTypes::TopDraggingToEmpty: {
          std::vector<int2> found = rule->FindMatchingSlots(true, 1);
          rule->AddEmptySlotToDrag(found);
          Slot::interactive = found;
          break;
        }
        case LimitTypes::Coin:
          Slot::interactive = rule->FindCoinSlots(1);
          break;
        default:
          break;
      }
    }
  }
  // A query that finds nothing lifts the limit instead of blocking the whole board, unlike an
  // empty list in ActionLimitInteraction.
  if (Slot::interactive && Slot::interactive->empty()) Slot::interactive.reset();
  // The early return leaves NoActive behind, and position and size keep old values that count only
  // while activeLimitIsOnPos is set for a limit in force. Nothing yields between here and the new
  // type, so a routine waiting on the same type does not notice the gap.
  activeLimitType = LimitTypes::NoActive;
  if (!button && !Slot::interactive) co_return;
  activeLimitType = limitType;
  activeLimitIsOnPos = button.has_value();
  if (button) {
    // Corners 0 and 2 lie opposite each other, so their mean is the centre and their distance the
    // diagonal. Corners (0, 0) and (30, 40) give centre (15, 20) and size 50.
    const host::Vector3& a = (*button)[0];
    const host::Vector3& b = (*button)[2];
    activeLimitPos = (a + b) * 0.5f;
    activeLimitSize = host::Vector2::Distance(host::Vector2(a.x, a.y), host::Vector2(b.x, b.y));
  }
}

host::Routine ActionLimitInteractionAdvanced::WaitForMoveOrLimitChange() {
  // The limit is taken once at the start. If it is NoActive, only a move or the end of the level
  // stops the wait; with neither a level nor a limit the routine returns at once.
  const LimitTypes limit = activeLimitType;
  if (const SessionInfo* session = SessionInfo::current()) {
    // The loop checks that the session is still current before asking it for moves, so the pointer
    // is not used after the level has gone.
    const int moves = session->GetMovesCount();
    // A level that goes away meanwhile ends the wait too.
    while (SessionInfo::current() == session && session->GetMovesCount() == moves &&
           (limit == LimitTypes::NoActive || activeLimitType == limit))
      co_yield nullptr;
  } else if (limit != LimitTypes::NoActive) {
    while (activeLimitType == limit) co_yield nullptr;
  }
}

// Clears only the published description of the limit; Slot::interactive is left alone.
void ActionLimitInteractionAdvanced::ResetStatics() {
  activeLimitType = LimitTypes::NoActive;
  activeLimitIsOnPos = false;
  activeLimitPos = host::Vector3{};
  activeLimitSize = 0.f;
}

host::Routine ActionUIBlocker::Logic() {
  if (dialogue != nullptr) dialogue->SetUIBlockers(blocked);
  co_return;
}
