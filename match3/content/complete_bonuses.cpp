/*
 * Turns the moves left at the end of a level into bombs, rocket strikes or automatically played
 * swaps. A turn is one run of a bonus's Logic() coroutine, and IsComplete() tells whether another
 * is needed. The bonuses share the current SessionInfo: they read its move count, burn moves as
 * they act and treat the session's limit as their finish. The bomb and strike bonuses size their
 * spending with SpreadCost, while automatic play picks moves through the swap rule and speeds up
 * the global time scale until it completes or is killed.
 */
#include "match3/content/complete_bonuses.h"

#include <algorithm>
#include <memory>

#include "core/content.h"
#include "core/side.h"
#include "core/utils.h"
#include "host/core/game_object.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "match3/content/bomb_blast.h"
#include "match3/content/i_default_slot_content.h"
#include "match3/field/collection_effect.h"
#include "match3/field/field_assistant.h"
#include "match3/field/hit_context.h"
#include "match3/field/i_chip.h"
#include "match3/field/rocket_effect.h"
#include "match3/field/slot.h"
#include "match3/rules/i_bomb.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/score_effect.h"
#include "match3/session/session_info.h"
#include "match3/ui/object_tag.h"

using Kestav::GameCore::Content;
using Kestav::GameCore::Side;
using Kestav::GameCore::Utils;

// Ceiling division of the moves over the targets still to be served, counting this round's
// remainder plus maxRounds - 1 full rounds. With 20 moves, 5 bombs, 3 rounds and 5 targets left,
// spread is 5 * 2 + 5 = 15 and the cost is 34 / 15 = 2. The result is at least 1 while moves
// remain, so a target never comes free.
int SpreadCost(int movesLeft, int bombsCount, int maxRounds, int targetsLeft) {
  if (movesLeft <= 0) return 0;
  const int spread = std::max(1, bombsCount * (maxRounds - 1) + targetsLeft);
  return std::max(1, (movesLeft + spread - 1) / spread);
}

namespace {

int MovesLeft() {
  const SessionInfo* session = SessionInfo::current();
  return session != nullptr ? session->GetMovesCount() : 0;
}

// A zero or negative count burns nothing, so callers can pass cost - 1 without a check.
void Burn(int count) {
  SessionInfo* session = SessionInfo::current();
  for (int i = 0; i < count && session != nullptr; ++i) session->BurnMove();
}

// A missing session counts as out of moves, which lets the bonuses report completion instead of
// running on.
bool OutOfMoves() {
  const SessionInfo* session = SessionInfo::current();
  return session == nullptr || session->OutOfLimit();
}

LevelRule* Rule() {
  SessionInfo* session = SessionInfo::current();
  return session != nullptr ? session->rule.get() : nullptr;
}

void AdvanceMatchDate() {
  if (LevelRule* rule = Rule()) rule->matchDate += 1;
}

// Keeps `n` of the cells, dropping uniformly random ones; the rest keep
// their order.
void DropRandomUntil(std::vector<Slot*>& cells, int n) {
  // The max keeps a negative n from turning into an endless loop on an empty vector; n = 0 empties
  // the list.
  while (static_cast<int>(cells.size()) > std::max(0, n))
    cells.erase(cells.begin() + host::Random::Range(0, static_cast<int>(cells.size())));
}

// Counts the arrival before checking the refs, because BombsBonus::Logic waits for the full count.
// A slot or bomb that died during the flight skips the placement but must still be counted.
host::Routine PlaceBombOnArrival(host::Ref<Slot> target, host::Ref<IChip> bomb, std::shared_ptr<int> served) {
  *served += 1;
  if (Slot* cell = target.get(); cell != nullptr && bomb) FieldAssistant::Add(bomb.get(), cell, ItemColor::Unknown);
  co_return;
}

}  // namespace

// ---- Bombs -------------------------------------------------------------------

host::Routine BombsBonus::Logic() {
  // Capping at the moves left lets each target pay at least one move.
  const int n = std::min(MovesLeft(), bombsCount);
  std::vector<Slot*> targets;
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* cell = ref.get();
    if (cell != nullptr && cell->block() == nullptr && dynamic_cast<IDefaultSlotContent*>(cell->chip()) != nullptr)
      targets.push_back(cell);
  }
  // DropRandomUntil preserves field order, so the separate shuffle is what makes the bombs land in
  // random order.
  DropRandomUntil(targets, n);
  targets = Utils::Unsort(targets);
  // Counts consecutive turns that found no cell for a bomb; one turn with a target resets it.
  // IsComplete gives up at maxRoundsAfterBombs, so a field without usable cells can't hold the
  // level open.
  countRoundsAfterBombs = targets.empty() ? countRoundsAfterBombs + 1 : 0;

  std::vector<IChip*> bombs;
  for (const host::Ref<IChip>& type : bombTypes)
    if (type) bombs.push_back(type.get());
  host::GameObject* emitter = ObjectTag::GetFirst("MovesCounter");
  // Shared with the flight callbacks, which may finish in any order and hold their own reference
  // to the counter.
  auto served = std::make_shared<int>(0);
  int unserved = static_cast<int>(targets.size());
  for (Slot* cell : targets) {
    const int cost = SpreadCost(MovesLeft(), bombsCount, maxRounds, unserved);
    // The cost is burned in two parts around the unserved update, adding up to exactly `cost`.
    Burn(cost - 1);
    unserved -= 1;
    Burn(1);
    host::Ref<IChip> bomb(bombs.empty() ? nullptr : Utils::GetRandom(bombs));
    CollectionEffect* flight =
        nodeEffect && emitter != nullptr ? Content::Emit<CollectionEffect>(nodeEffect.get()) : nullptr;
    if (flight != nullptr) {
      flight->transform().SetPosition(emitter->transform().position());
      flight->SetTarget(&cell->transform());
      flight->SetItem(bomb.get(), cell->color());
      host::Ref<Slot> target(cell);
      flight->onReachRoutine = [target, bomb, served] { return PlaceBombOnArrival(target, bomb, served); };
      flight->Play();
    } else {
      // Without a flight effect or an emitter the bomb is placed at once, through the same
      // routine, so the arrival count still adds up.
      co_await PlaceBombOnArrival(host::Ref<Slot>(cell), bomb, served);
    }
    co_await host::WaitSeconds{0.05f};
  }
  const int* count = served.get();
  const int all = static_cast<int>(targets.size());
  // The raw pointer stays valid because `served` lives in this coroutine's frame while it is
  // suspended. With no targets the condition 0 >= 0 holds at once.
  co_await host::WaitUntil{[count, all] { return *count >= all; }};
  AdvanceMatchDate();
  co_await host::WaitSeconds{0.1f};
  if (countRoundsAfterBombs < maxRoundsAfterBombs) co_await CollapseAllPowerups();
}

std::vector<IBomb*> BombsBonus::FindPowerups() {
  return Kestav::GameCore::ILiveContent::GetAll<IBomb>([](IBomb* bomb) {
    auto* content = dynamic_cast<ISlotContent*>(bomb);
    return content != nullptr && content->isActiveContent();
  });
}

// Sets off one random powerup per pass and searches again, since an explosion may change what is
// on the field. It ends only when a search finds no active powerup.
host::Routine BombsBonus::CollapseAllPowerups() {
  for (;;) {
    std::vector<IBomb*> found = FindPowerups();
    if (found.empty()) {
      co_await host::WaitSeconds{0.2f};
      co_return;
    }
    // Powerups already being destroyed can't be exploded again, yet they made the search
    // non-empty, so the loop keeps waiting until they are gone.
    std::erase_if(found, [](IBomb* bomb) {
      auto* content = dynamic_cast<ISlotContent*>(bomb);
      return content == nullptr || content->destroying();
    });
    if (!found.empty()) Utils::GetRandom(found)->Explode();
    co_await host::WaitSeconds{0.2f};
  }
}

// Running out of moves is not enough: powerups still on the field must go off first. An empty
// bombTypes list ends the bonus even with moves left.
bool BombsBonus::IsComplete() {
  if (countRoundsAfterBombs >= maxRoundsAfterBombs || bombTypes.empty()) return true;
  return OutOfMoves() && FindPowerups().empty();
}

// ---- Air strikes -------------------------------------------------------------

void AirstrikeBonus::SortTargets(std::vector<Slot*>& targets) {
  // Largest x + y goes first, so (3, 4) with 7 is struck before (2, 2) with 4; ties keep their
  // order.
  std::stable_sort(targets.begin(), targets.end(),
                   [](const Slot* a, const Slot* b) { return a->x() + a->y() > b->x() + b->y(); });
}

host::Routine AirstrikeBonus::Logic() {
  const int n = std::min(MovesLeft(), bombsCount);
  std::vector<Slot*> targets;
  // Unlike the bomb bonus, this accepts any live active slot, blocked or without a chip.
  for (const auto& [position, ref] : Slot::allActive)
    if (Slot* cell = ref.get()) targets.push_back(cell);
  DropRandomUntil(targets, n);
  SortTargets(targets);

  std::vector<host::Ref<RocketEffect>> rockets;
  int unserved = static_cast<int>(targets.size());
  host::Ref<AirstrikeBonus> self(this);
  for (Slot* cell : targets) {
    const int cost = SpreadCost(MovesLeft(), bombsCount, maxRounds, unserved);
    // Burns all but one move of the cost; Hit() burns the last on impact.
    Burn(cost - 1);
    unserved -= 1;
    RocketEffect* rocket = rocketEffect ? Content::Emit<RocketEffect>(rocketEffect.get()) : nullptr;
    if (rocket != nullptr) {
      rocket->transform().SetPosition(cell->transform().position() +
                                      host::Vector3(4.0f, 12.0f, 0.0f) * Project::SlotOffset());
      rocket->SetTarget(&cell->transform());
      host::Ref<Slot> target(cell);
      // The callback holds refs, not raw pointers, so a rocket landing after the bonus or slot is
      // gone does nothing.
      rocket->onReach = [self, target] {
        if (self && target) self->Hit(*target);
      };
      rocket->Play();
      rockets.emplace_back(rocket);
    } else {
      Hit(*cell);
    }
    co_await host::WaitSeconds{0.1f};
  }
  AdvanceMatchDate();
  // Moves are also burned on impact, so the turn lasts until the rocket refs have gone null;
  // otherwise IsComplete could be asked before the last hits.
  while (std::any_of(rockets.begin(), rockets.end(), [](const host::Ref<RocketEffect>& r) { return r.get() != nullptr; }))
    co_await host::WaitSeconds{0.3f};
}

void AirstrikeBonus::Hit(Slot& slot) {
  Burn(1);
  const host::Vector3 at = slot.transform().position();
  IChip::Explode(at, 3.0f, 100.0f);
  // One context is shared by the centre and its neighbours, marking them as parts of the same hit,
  // and their points are summed into a single score display.
  HitContext context(HitReason::BombExplosion);
  int points = slot.Hit(&context);
  static constexpr Side kOrder[] = {Side::Right, Side::TopRight, Side::Top,    Side::TopLeft,
                                    Side::Left,  Side::BottomLeft, Side::Bottom, Side::BottomRight};
  for (Side side : kOrder) {
    Slot* near = BombBlast::ActiveSlotAt(slot.position + Utils::ToInt2(side));
    if (near != nullptr) points += near->Hit(&context);
  }
  ScoreEffect::ShowScore(at, points, slot.color(), 2.0f);
}

bool AirstrikeBonus::IsComplete() { return OutOfMoves(); }

// ---- Automatic play ----------------------------------------------------------

bool AutoPlayBonus::IsCompatibleWith(const LevelRule* rule) const {
  return dynamic_cast<const MatchThreeSwapRule*>(rule) != nullptr;
}

// Clearing the saved value makes repeated calls harmless, so both IsComplete and OnKill can call
// it.
void AutoPlayBonus::RestoreTimeScale() {
  if (oldTimeScale_) host::Time::SetTimeScale(*oldTimeScale_);
  oldTimeScale_.reset();
}

void AutoPlayBonus::OnKill() {
  RestoreTimeScale();
  CompleteBonus::OnKill();
}

// Has a side effect: the answer that ends the bonus also puts the time scale back.
bool AutoPlayBonus::IsComplete() {
  if (!OutOfMoves()) return false;
  RestoreTimeScale();
  return true;
}

host::Routine AutoPlayBonus::Logic() {
  // Saved only on the first turn; a later turn would otherwise store the accelerated scale as the
  // one to restore.
  if (!oldTimeScale_) oldTimeScale_ = host::Time::TimeScale();
  host::Time::SetTimeScale(kTimeScale);
  auto locked = [] {
    return std::any_of(ISlotContent::gravityLockers.begin(), ISlotContent::gravityLockers.end(),
                       [](const host::Ref<Kestav::GameCore::ILiveContent>& l) { return l.get() != nullptr; });
  };
  while (locked()) co_yield nullptr;

  // Looked up after the wait, since the rule or session may have changed while the routine was
  // suspended.
  auto* rule = dynamic_cast<MatchThreeSwapRule*>(Rule());
  SessionInfo* session = SessionInfo::current();
  if (rule == nullptr || session == nullptr) co_return;
  std::vector<Move> moves = rule->FindMoves(false);
  // Searches a second time only if the shuffle reports success.
  if (moves.empty() && rule->Shuffle(false)) moves = rule->FindMoves(false);
  if (moves.empty()) {
    // With nothing to play, the remaining moves are turned into points one by one until BurnMove
    // reports failure.
    while (session->BurnMove()) {
      session->AddScorePoint(kPointsPerMove);
      co_await host::WaitSeconds{0.1f};
    }
    co_return;
  }
  // The strict comparison keeps the earliest of equal moves: potentials 3, 5, 5 select the second.
  const Move* best = &moves.front();
  for (const Move& move : moves)
    if (move.potencial > best->potencial) best = &move;

  // The turn spends one move; a swap that matches spends another of its
  // own, and with none left its routine does not start.
  session->BurnMove();
  // Equal ends mean there is nothing to swap, so the solution's contents are set off directly. The
  // null check covers contents that an earlier explosion in this loop has removed.
  if (best->from == best->to) {
    for (const host::Ref<ISlotContent>& ref : best->solution.contents) {
      ISlotContent* content = ref.get();
      if (content == nullptr) continue;
      if (auto* bomb = dynamic_cast<IBomb*>(content)) bomb->Explode();
      else content->Kill();
    }
    co_return;
  }
  co_await rule->SwapByPlayerRoutine(Slot::HasSlot(best->from), Slot::HasSlot(best->to));
}
