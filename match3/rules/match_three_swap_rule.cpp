/*
 * Runs a three-in-a-row board: it turns drags and taps into swaps and bomb clicks, finds matches
 * and resolves them into hits, score and new bombs. A drag goes from Control through SwapByPlayer
 * to SwapByPlayerRoutine, which animates the swap, trades the chips in the model and either undoes
 * that or hands over to matching. SessionModes drives the rest by mode: hints in Wait, a
 * board-wide search and MatchSolutions in Matching, mix feedback in Gravity. The routines span
 * frames and share swaping, matchDate, matchTrick, mixTrick and lastSwaped, so the order in which
 * they set these matters. The extended rule adds taps, press animation and limits on moving
 * ingredients.
 */
#include "match3/rules/match_three_swap_rule.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <unordered_set>

#include "core/content.h"
#include "core/easing_functions.h"
#include "core/pair.h"
#include "core/utils.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "match3/content/ingredients.h"
#include "match3/field/content_sound.h"
#include "match3/field/hit_context.h"
#include "match3/field/field_assistant.h"
#include "match3/rules/i_bomb.h"
#include "match3/session/control_assistant.h"
#include "match3/session/project.h"
#include "match3/session/score_effect.h"
#include "match3/session/score_feedback.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_info.h"
#include "title/zqk_service.h"

using Kestav::GameCore::int2;
using Kestav::GameCore::Side;
using Kestav::GameCore::Utils;

// Static, so it is shared by every instance of the rule. A successful swap or mix writes both
// slots here; MatchSolutions takes a slot out again once a bomb row has been chosen for it.
std::vector<host::Ref<Slot>> MatchThreeSwapRule::lastSwaped;

namespace {

// A chip the player may touch now.
bool IsTouchable(ISlotContent* content) {
  // Content that is no chip passes, and so does null, because the cast yields null for both.
  // One-chip swaps depend on this: their empty side must not block the swap.
  auto* chip = dynamic_cast<IChip*>(content);
  if (chip == nullptr) return true;
  Slot* slot = chip->slot();
  return slot != nullptr && Slot::IsInteractive(*slot) && !chip->destroying() && !chip->falling;
}

// The two slots' chips change places in the model (either may be empty).
void TradeChips(Slot* a, Slot* b) {
  // Both chips are read before either slot changes, so the second SetChip cannot pick up a chip
  // the first one has just moved.
  IChip* chipA = a->chip();
  IChip* chipB = b->chip();
  a->SetChip(chipB);
  b->SetChip(chipA);
}

}  // namespace

// ---- Match analysis ----------------------------------------------------------

CompactBoard::Settings MatchThreeSwapRule::BoardSettings(bool universalByNeighbours) const {
  CompactBoard::Settings settings;
  settings.squares = squares;
  settings.oneChipsSwaps = oneChipsSwaps;
  settings.universalByNeighbours = universalByNeighbours;
  // Borrowed, not copied: the settings point at this rule's own table and must not outlive the
  // rule.
  settings.bombMixes = &bombMixes;
  return settings;
}

// Picks the flag from the object's real type, so the board-wide searches treat universal chips the
// same way as the MatchAnaliz of that rule.
CompactBoard::Settings MatchThreeSwapRule::BoardSettings() const {
  return BoardSettings(dynamic_cast<const ExtendedMatchThreeSwapRule*>(this) != nullptr);
}

std::optional<Solution> MatchThreeSwapRule::AnalizOnBoard(Slot* slot, bool universalByNeighbours) {
  return board_.MatchAnaliz(BoardSettings(universalByNeighbours), slot);
}

// A universal chip is found through its coloured neighbours' matches only
// in the extended rule.
std::optional<Solution> MatchThreeSwapRule::MatchAnaliz(Slot* slot) { return AnalizOnBoard(slot, false); }

std::optional<Solution> ExtendedMatchThreeSwapRule::MatchAnaliz(Slot* slot) { return AnalizOnBoard(slot, true); }

std::vector<Solution> MatchThreeSwapRule::FindSolutions() { return board_.FindSolutions(BoardSettings()); }

bool MatchThreeSwapRule::IsThereAnySolutions() { return board_.AnySolution(BoardSettings()); }

// ---- Resolution ----------------------------------------------------------------

host::Routine MatchThreeSwapRule::MatchSolutions(std::vector<Solution> solutions) {
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr || !session->isPlaying) co_return;

  // Cells are handed out greedily below, so the strongest solution must come first. With
  // potentials 5 and 3 sharing one cell, the 5 is accepted and the 3 is dropped whole. The stable
  // sort keeps the finder's order between equals.
  std::stable_sort(solutions.begin(), solutions.end(),
                   [](const Solution& a, const Solution& b) { return a.potential > b.potential; });

  // Cells still free to be matched: active, coloured, inside the design.
  std::unordered_set<int2> free;
  // Without a design there is no area to test against, and the position check is skipped.
  const LevelDesign* design = session->design();
  const std::optional<Kestav::GameCore::area> designArea =
      design != nullptr ? std::optional(design->area()) : std::nullopt;
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    if (slot == nullptr || !slot->isActiveSlot) continue;
    if (designArea && !designArea->IsItInclude(position)) continue;
    ISlotContent* current = slot->GetCurrentContent();
    if (current != nullptr && current->colored() != nullptr) free.insert(position);
  }

  // A tap is a solution made of one clickable chip. It claims no cells and is accepted even when
  // its cell is not in the free set.
  auto isTap = [](const Solution& s) {
    return s.contents.size() == 1 && dynamic_cast<IClickableChip*>(s.contents[0].get()) != nullptr;
  };
  std::vector<Solution> accepted;
  for (Solution& solution : solutions) {
    if (!isTap(solution)) {
      // All cells are tested before any is claimed, so a rejected solution leaves its cells to the
      // weaker ones after it.
      bool all = true;
      for (const auto& ref : solution.contents) {
        Slot* slot = ref.get() != nullptr ? ref->slot() : nullptr;
        if (slot == nullptr || !free.contains(slot->position)) {
          all = false;
          break;
        }
      }
      if (!all) continue;
      for (const auto& ref : solution.contents) free.erase(ref->slot()->position);
    }
    accepted.push_back(std::move(solution));
  }

  // One date covers the whole pass. It is copied because ClickOn and PlayMix advance matchDate
  // too, while the bombs made further down must carry this pass's value.
  matchDate += 1;
  const int bombDate = matchDate;

  for (Solution& solution : accepted) {
    // A solution that arrives with its bomb slot set keeps it, and no combination is looked up for
    // it here.
    if (solution.bombSlot.get() != nullptr) continue;
    // The bomb's place is sought among plain chips first, so that a new bomb does not land on one
    // already in the match. If there is no such slot, the overall centre serves for the score and
    // the gathering, and no row is chosen.
    Slot* slot = solution.GetCenteredSlot([](ISlotContent* content) {
      return host::ComponentCast<IChip>(content) != nullptr && host::ComponentCast<IBomb>(content) == nullptr;
    });
    if (slot == nullptr) {
      solution.bombSlot = host::Ref<Slot>(solution.GetCenteredSlot());
      continue;
    }
    solution.bombSlot = host::Ref<Slot>(slot);
    // The first fitting row wins, so the order of combinations is their priority.
    for (const Combination& row : combinations) {
      if (!row.IsFit(solution, squares)) continue;
      std::erase_if(lastSwaped, [slot](const host::Ref<Slot>& s) { return s.get() == slot; });
      solution.bomb = row.bomb;
      break;
    }
  }

  for (Solution& solution : accepted) {
    // A tap runs as its own routine and pays for itself: ClickOn checks the moves left and burns
    // one. It adds nothing to matchTrick here.
    if (isTap(solution)) {
      StartRoutine(ClickOn(solution.bombSlot.get()));
      continue;
    }
    // The slots of the whole group are collected before the first hit, so each Hit gets a context
    // describing the complete match, whatever earlier hits did to the contents.
    std::vector<Slot*> group;
    for (const auto& ref : solution.contents)
      if (ISlotContent* content = ref.get(); content != nullptr && content->slot() != nullptr)
        group.push_back(content->slot());
    HitContext context(group, HitReason::Matching);
    int points = 0;
    for (const auto& ref : solution.contents) {
      ISlotContent* content = ref.get();
      if (content == nullptr) continue;
      content->birthDate = -1;
      if (Slot* slot = content->slot()) points += slot->Hit(&context);
    }
    matchTrick += 1;
    // The points of all the group's hits are summed and shown as one number at the bomb slot.
    Slot* bombSlot = solution.bombSlot.get();
    if (bombSlot != nullptr) ScoreEffect::ShowScore(bombSlot->transform().position(), points, solution.color, 1.0f);
  }

  if (accepted.empty()) co_return;

  // Bombs are added after every group has been hit; added earlier, a new bomb could be struck by a
  // later Hit of the same pass.
  for (Solution& solution : accepted) {
    IChip* bomb = solution.bomb.get();
    Slot* bombSlot = solution.bombSlot.get();
    if (bomb == nullptr || bombSlot == nullptr) continue;
    if (ISlotContent* made = FieldAssistant::Add(bomb, bombSlot, solution.color)) made->birthDate = bombDate;
  }

  // The matched chips are drawn into the bomb's slot.
  float t = 0.0f;
  // The share grows by 7 per second, so the gathering takes about a seventh of a second. At 60
  // frames per second a step is about 0.117, which gives nine frames, from 0 to about 0.93. The
  // body runs at least once.
  do {
    for (const Solution& solution : accepted) {
      Slot* bombSlot = solution.bombSlot.get();
      if (bombSlot == nullptr) continue;
      for (const auto& ref : solution.contents) {
        // References are resolved anew in every frame, since a hit chip may be gone after a yield.
        // Bombs are left where they are.
        ISlotContent* content = ref.get();
        if (host::ComponentCast<IChip>(content) == nullptr || host::ComponentCast<IBomb>(content) != nullptr) continue;
        host::Transform* parent = content->transform().parent();
        if (parent == nullptr) continue;
        // The start is the parent's position, not the chip's own, so each frame is computed from t
        // alone and steps do not pile up on the previous frame.
        content->transform().SetPosition(
            host::Vector3::Lerp(parent->position(), bombSlot->transform().position(), t));
      }
    }
    t += host::Time::DeltaTime() * 7.0f;
    co_yield nullptr;
  } while (t <= 1.0f);
}

// ---- Move search -----------------------------------------------------------------

std::vector<Move> MatchThreeSwapRule::FindMoves(bool isInteractivesOnly) {
  return board_.FindMoves(BoardSettings(), isInteractivesOnly);
}

bool MatchThreeSwapRule::IsThereAnyMoves() { return board_.AnyMove(BoardSettings()); }

// Trades the chips in the model only, with no animation and no check for a match. The trade stays
// until the caller undoes it; a second call with the same move does so. Positions without an
// active slot are ignored.
void MatchThreeSwapRule::AnalizSwap(const Move& move) {
  if (move.from == move.to) return;
  try {
    auto slotAt = [](const int2& position) -> Slot* {
      auto it = Slot::allActive.find(position);
      return it != Slot::allActive.end() ? it->second.get() : nullptr;
    };
    Slot* from = slotAt(move.from);
    Slot* to = slotAt(move.to);
    if (from == nullptr || to == nullptr) return;
    if (!oneChipsSwaps && (from->chip() == nullptr || to->chip() == nullptr)) return;
    TradeChips(from, to);
  } catch (const std::exception& e) {
    host::Log::Exception(std::string("MatchThreeSwapRule: AnalizSwap: ") + e.what());
  }
}

// ---- Colour generation -------------------------------------------------------------

std::optional<std::vector<ItemColor>> MatchThreeSwapRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                                                          const Nears& nears, GenerationType type) {
  // A side with no entry in nears counts as not touching.
  auto touches = [&nears](ItemColor c, Side side) {
    auto it = nears.find(side);
    return it != nears.end() && ItemColorUtils::IsMatchWith(it->second, c);
  };
  switch (type) {
    case GenerationType::AllUnkonwn:
    case GenerationType::EvenFinal: {
      // Every colour that matches a straight neighbour is dropped. With red on the right and blue
      // on top, {red, blue, green} leaves {green}. The list may end up empty.
      std::vector<ItemColor> result;
      for (ItemColor c : colors) {
        const bool touched = std::any_of(Utils::straightSides.begin(), Utils::straightSides.end(),
                                         [&](Side side) { return touches(c, side); });
        if (!touched) result.push_back(c);
      }
      return result;
    }
    case GenerationType::EvenSlots:
    case GenerationType::OddSlots: {
      // A colour that would sit in the middle of a line of three is not allowed.
      std::vector<ItemColor> allowed;
      for (ItemColor c : colors) {
        // Only opposite neighbours count: red on both left and right rules red out, red on left
        // and top does not.
        const bool middle = std::any_of(Utils::straightSides.begin(), Utils::straightSides.end(), [&](Side side) {
          return touches(c, side) && touches(c, Utils::MirrorSide(side));
        });
        if (!middle) allowed.push_back(c);
      }
      // Tested before the random pick, which needs at least one colour. If every colour was ruled
      // out, the pick falls back to the full list, so non-empty input gives exactly one colour.
      if (colors.empty()) return std::vector<ItemColor>{};
      return std::vector<ItemColor>{Utils::GetRandom(allowed.empty() ? colors : allowed)};
    }
  }
  return std::nullopt;
}

// ---- Swap play -------------------------------------------------------------------

namespace {

// The extra moves or taps the player has: at least one move left.
bool HasMoveLeft() {
  // No session counts as no moves, so a caller that passed this test may use the current session
  // without a null check until it next yields.
  SessionInfo* session = SessionInfo::current();
  return session != nullptr && session->GetMovesCount() > 0;
}

void SwitchOnSessionAssistant() {
  if (SessionAssistant* assistant = SessionAssistant::main()) assistant->SetEnabled(true);
}

// The world offset of one straight side, as a grid step.
host::Vector2 SideDirection(Side side) {
  const int2 step = int2(0, 0) + side;
  return host::Vector2(static_cast<float>(step.x), static_cast<float>(step.y));
}

// The drag points within 45 degrees of the side's direction, edges included.
// Compared on the components, so that an exact diagonal is not lost to
// rounding in an angle computation.
bool WithinQuarter(host::Vector2 drag, Side side) {
  const host::Vector2 axis = SideDirection(side);
  // The two products are the drag's parts along and across the side. A drag of (3, 3) gives 3 and
  // -3 for Right, 3 and 3 for Top, so both accept it and the caller's order decides. A zero drag
  // fails on along > 0.
  const float along = host::Vector2::Dot(drag, axis);
  const float across = drag.x * axis.y - drag.y * axis.x;
  return along > 0.0f && along >= std::abs(across);
}

// A chip moved off its slot while disabled is back in place: its falling
// flag must not outlast the move, or the analysis would skip it.
void Settle(const host::Ref<IChip>& chip, const host::Vector3& position) {
  if (IChip* c = chip.get()) {
    c->transform().SetPosition(position);
    c->falling = false;
  }
}

// One frame of a swap at the given share of its time: the chips pass each
// other on opposite sides of the line between them (sign -1: the way back).
void PlaceSwapping(const std::vector<host::Ref<IChip>>& chips, const host::Vector3& posA, const host::Vector3& posB,
                   const host::Vector3& normal, float share, float sign) {
  const float t = Kestav::GameCore::EasingFunctions::easeInOutQuad(share);
  // The sideways shift is zero at both ends and about 0.2 halfway. The chips get it with opposite
  // signs, so they are some 0.4 units apart as they pass.
  const host::Vector3 offset = normal * (std::sin(3.14f * t) * 0.2f * sign);
  if (IChip* first = chips[0].get()) first->transform().SetPosition(host::Vector3::Lerp(posA, posB, t) + offset);
  if (IChip* second = chips[1].get()) second->transform().SetPosition(host::Vector3::Lerp(posB, posA, t) - offset);
}

// While a swap runs its chips stand still; whatever ends the routine lets
// them go and clears the rule's swap flag.
struct SwapGuard {
  MatchThreeSwapRule& rule;
  std::vector<host::Ref<IChip>> chips;
  // Makes End run once. The routine calls it before it awaits the matching, during which another
  // swap may start; a second run from the destructor would then clear that swap's flag and enable
  // its chips.
  bool ended = false;

  void End() {
    if (ended) return;
    ended = true;
    rule.swaping = false;
    for (const auto& chip : chips)
      if (IChip* c = chip.get()) c->SetEnabled(true);
    SwitchOnSessionAssistant();
  }
  // Covers the early returns and the case where the routine is destroyed while suspended; swaping
  // would otherwise stay set and block later swaps.
  ~SwapGuard() { End(); }
};

}  // namespace

std::vector<std::string> MatchThreeSwapRule::GetSoundNames() { return {"SwapBegin", "SwapFailed"}; }

void MatchThreeSwapRule::Control(bool isBegan, bool isPress, bool IsOverUI, host::Vector2 point) {
  if (isBegan) {
    if (IsOverUI) return;
    startPoint = point;
    pressedSlot = host::Ref<Slot>(ControlAssistant::SlotAt(point));
    if (pressedSlot.get() == nullptr) return;
  }
  Slot* pressed = pressedSlot.get();
  if (!isPress || pressed == nullptr || IsOverUI) return;
  const host::Vector2 drag(point.x - startPoint.x, point.y - startPoint.y);
  const Project* project = Project::main();
  // The drag must exceed half the slot spacing; with no project the spacing is 0.7, so the
  // threshold is 0.35.
  const float spacing = project != nullptr ? project->slot_offset : 0.7f;
  if (drag.Magnitude() <= spacing / 2.0f) return;
  // One swap per press: the first side in the order Right, Top, Left,
  // Bottom wins an exact diagonal.
  for (Side side : Utils::straightSides) {
    if (!WithinQuarter(drag, side) || pressed->chip() == nullptr) continue;
    SwapByPlayer(pressed, side);
    break;
  }
  // Cleared even when no swap was started, so going on with the same drag does nothing until a new
  // press sets the slot.
  pressedSlot = host::Ref<Slot>();
}

void MatchThreeSwapRule::SwapByPlayer(Slot* slot, Side side) {
  if (slot == nullptr) return;
  auto it = slot->nearSlot.find(side);
  Slot* near = it != slot->nearSlot.end() ? it->second.get() : nullptr;
  if (near == nullptr) return;
  const PlayingMode current = GetMode();
  // Wait permits a swap in any case; during Matching and Gravity it depends on swapOnlyInWaitMode.
  // Other modes refuse it.
  const bool allowed = current == PlayingMode::Wait ||
                       ((current == PlayingMode::Matching || current == PlayingMode::Gravity) && !swapOnlyInWaitMode);
  if (allowed) StartRoutine(SwapByPlayerRoutine(slot, near));
}

host::Routine MatchThreeSwapRule::SwapByPlayerRoutine(Slot* slotA, Slot* slotB) {
  SessionInfo* session = SessionInfo::current();
  // These tests come before swaping is set, so a refused swap leaves no state to restore. The flag
  // also keeps a second swap from starting while one is being animated.
  if (session == nullptr || !session->isPlaying || !HasMoveLeft() || swaping) co_return;
  if (slotA == nullptr || slotB == nullptr || slotA == slotB || !slotA->isActiveSlot || !slotB->isActiveSlot)
    co_return;
  // The references show after a yield whether the slots still exist; the raw pointers may be used
  // again only once that has been checked.
  const host::Ref<Slot> a(slotA);
  const host::Ref<Slot> b(slotB);
  auto* currentA = dynamic_cast<IChip*>(slotA->GetCurrentContent());
  auto* currentB = dynamic_cast<IChip*>(slotB->GetCurrentContent());
  if (oneChipsSwaps) {
    // One side may be empty here, but not both, and a block on either slot forbids the swap.
    if ((currentA == nullptr && currentB == nullptr) || slotA->block() != nullptr || slotB->block() != nullptr)
      co_return;
  } else if (currentA == nullptr || currentB == nullptr) {
    co_return;
  }
  if (!IsTouchable(currentA) || !IsTouchable(currentB)) co_return;

  const std::vector<host::Ref<IChip>> chips = {host::Ref<IChip>(currentA), host::Ref<IChip>(currentB)};
  std::optional<Kestav::GameCore::Pair<std::string>> chipPair;
  if (currentA != nullptr && currentB != nullptr)
    chipPair.emplace(currentA->gameObject().name(), currentB->gameObject().name());
  swaping = true;
  // Created right after the flag is set and before the chips are disabled, so every way out from
  // here on restores both.
  SwapGuard guard{*this, chips};
  for (const auto& chip : chips)
    if (IChip* c = chip.get()) c->SetEnabled(false);
  SwitchOnSessionAssistant();
  const host::Vector3 posA = slotA->transform().position();
  const host::Vector3 posB = slotB->transform().position();
  float progress = 0.0f;

  // Points into bombMixes, so that table must not change while the slide below yields. The first
  // row with the same pair of object names is taken.
  const BombMix* mix = nullptr;
  if (chipPair)
    for (const BombMix& row : bombMixes)
      if (row.pair() == *chipPair) {
        mix = &row;
        break;
      }
  if (ContentSound* player = sound.get()) player->Play("SwapBegin");

  bool success = false;
  std::vector<Solution> solutions;
  if (mix != nullptr) {
    // The first bomb slides onto the second; the two go off together.
    while (progress < swap_duration) {
      const float t = Kestav::GameCore::EasingFunctions::easeInOutQuad(progress / swap_duration);
      if (IChip* first = chips[0].get()) first->transform().SetPosition(host::Vector3::Lerp(posA, posB, t));
      co_yield nullptr;
      progress += host::Time::DeltaTime();
    }
    lastSwaped = {a, b};
    PlayMix(*mix, chips[0].get(), chips[1].get());
    matchTrick += 1;
    mixTrick = true;
    success = true;
  } else {
    // The shift must be perpendicular to the swap: slots in the same column pass each other
    // sideways, the others pass above and below.
    const host::Vector3 normal = slotA->x() == slotB->x() ? host::Vector3::Right() : host::Vector3::Up();
    while (progress < swap_duration) {
      PlaceSwapping(chips, posA, posB, normal, progress / swap_duration, 1.0f);
      co_yield nullptr;
      progress += host::Time::DeltaTime();
    }
    if (a.get() == nullptr || b.get() == nullptr) co_return;
    // The loop ends without drawing the full share of 1, so the chips are set exactly onto their
    // new places. The model is traded next, before MatchAnaliz, which has to see the board as it
    // is after the swap.
    Settle(chips[0], posB);
    Settle(chips[1], posA);
    TradeChips(slotA, slotB);

    int count = 0;
    // Either chip may complete a match in its new slot, so both are analysed; one find is enough
    // for success.
    for (Slot* s : {slotA, slotB})
      if (std::optional<Solution> found = MatchAnaliz(s)) {
        count += found->count;
        solutions.push_back(std::move(*found));
      }
    success = count > 0;
    if (!success) {
      if (ContentSound* player = sound.get()) player->Play("SwapFailed");
      // Back along the other side of the outbound path.
      while (progress > 0.0f) {
        PlaceSwapping(chips, posA, posB, normal, progress / swap_duration, -1.0f);
        co_yield nullptr;
        progress -= host::Time::DeltaTime();
      }
      if (a.get() == nullptr || b.get() == nullptr) co_return;
      Settle(chips[0], posA);
      Settle(chips[1], posB);
      // Undoes the earlier trade, so the model agrees again with the positions just restored.
      TradeChips(slotB, slotA);
      solutions.clear();
    }
  }

  // The chips are enabled and the swap flag is cleared before matching begins. A failed swap stops
  // right after this, so it costs no move and does not raise onSwapSuccess.
  guard.End();
  if (!success) co_return;
  if (Qv::ZQKService::xIsTestLogOn) {
    for (const host::Ref<Slot>& slot : {a, b})
      if (Slot* s = slot.get())
        if (auto* ingredient = dynamic_cast<IngredientChip*>(s->chip())) Qv::ZQKService::xTestGoal(ingredient);
  }
  Project::onSwapSuccess.Raise();
  // Fetched again, because the session seen at the start may have been replaced during the
  // animation.
  if (SessionInfo* s = SessionInfo::current()) {
    s->BurnMove();
    s->swapEvent += 1;
  }
  lastSwaped = {a, b};
  // Outside Wait the solutions found above are resolved here. From Wait they are dropped, since
  // the Matching mode searches the whole board itself and finds them again.
  if (GetMode() != PlayingMode::Wait) {
    host::Routine matching = MatchSolutions(std::move(solutions));
    co_await std::move(matching);
  } else {
    SetMode(PlayingMode::Matching);
  }
}

bool MatchThreeSwapRule::IsClickable(Slot* slot) {
  if (slot == nullptr || !Slot::IsInteractive(*slot)) return false;
  ISlotContent* content = slot->GetCurrentContent();
  // Content must be a bomb to react to a tap. If it is also a clickable chip, its own IsClickable
  // has the last word; a bomb without that interface is accepted.
  if (dynamic_cast<IBomb*>(content) == nullptr) return false;
  auto* clickable = dynamic_cast<IClickableChip*>(content);
  return clickable == nullptr || clickable->IsClickable();
}

host::Routine MatchThreeSwapRule::ClickOn(Slot* tapped) {
  const PlayingMode current = GetMode();
  if (current != PlayingMode::Wait && current != PlayingMode::Matching && current != PlayingMode::Gravity) co_return;
  // Also the null guard: a missing session fails the first test and a null slot the second, so
  // both are used freely below.
  if (!HasMoveLeft() || !IsClickable(tapped)) co_return;
  const host::Ref<Slot> slot(tapped);
  if (Qv::ZQKService::xIsTestLogOn) Qv::ZQKService::xTestBomb(tapped->GetCurrentContent());
  auto* bomb = dynamic_cast<IChip*>(tapped->GetCurrentContent());

  const BombMixPartner found = FindBombMixPartner(bombMixes, tapped, bomb);
  const host::Ref<IChip>& partner = found.partner;
  const std::optional<BombMix>& mixRow = found.row;

  SessionInfo* session = SessionInfo::current();
  if (partner.get() == nullptr) {
    matchDate += 1;
    session->BurnMove();
    HitContext context(HitReason::Matching);
    tapped->HitAndScore(&context);
    // The mode changes only from Wait; during Matching or Gravity the pass already running is left
    // alone.
    if (GetMode() == PlayingMode::Wait) SetMode(PlayingMode::Matching);
    co_return;
  }

  // The mode leaves Wait before the slide begins, so a pending hint ends and swaps limited to Wait
  // are refused meanwhile.
  SetMode(PlayingMode::Matching);
  session->BurnMove();
  const host::Ref<IChip> first(bomb);
  mixTrick = true;
  const host::Vector3 from = partner->transform().position();
  const host::Vector3 to = tapped->transform().position();
  float progress = 0.0f;
  constexpr float kSlide = 0.2f;
  // The partner slides onto the tapped bomb for 0.2 seconds. If it disappears on the way, the
  // slide stops and the mix is played at once.
  while (progress < kSlide) {
    IChip* second = partner.get();
    if (second == nullptr) break;
    const float t = Kestav::GameCore::EasingFunctions::easeInOutQuad(progress / kSlide);
    second->transform().SetPosition(host::Vector3::Lerp(from, to, t));
    co_yield nullptr;
    progress += host::Time::DeltaTime();
  }
  // The mix row is used without a test, so FindBombMixPartner has to supply a row whenever it
  // supplies a partner. The sliding bomb goes first, the tapped one second.
  PlayMix(*mixRow, partner.get(), first.get());
}

void MatchThreeSwapRule::PlayMix(const BombMix& row, IChip* first, IChip* second) {
  matchDate += 1;
  PlayBombMix(row, first, second);
}

host::Routine MatchThreeSwapRule::SessionModes(PlayingMode playingMode) {
  switch (playingMode) {
    case PlayingMode::Wait:
      // matchTrick counts the matches and mixes since the last Wait: 10 or more play Megamatch, 6
      // to 9 Multimatch, fewer nothing. It is reset afterwards, so each cascade is judged alone.
      if (matchTrick >= 10) Feedback::Play("Megamatch");
      else if (matchTrick >= 6) Feedback::Play("Multimatch");
      matchTrick = 0;
      if (hint_delay > 0.0f) StartRoutine(ShowHint());
      break;
    case PlayingMode::Matching: {
      std::vector<Solution> solutions = FindSolutions();
      if (!solutions.empty()) {
        host::Routine matching = MatchSolutions(std::move(solutions));
        // Awaited, not started on the side, so this routine does not finish before the matches are
        // resolved.
        co_await std::move(matching);
      }
      break;
    }
    case PlayingMode::Gravity:
      co_yield nullptr;
      if (mixTrick) Feedback::Play("Mix");
      mixTrick = false;
      break;
    default:
      break;
  }
}

host::Routine MatchThreeSwapRule::ShowHint() {
  const float showTime = host::Time::TimeSinceStart() + hint_delay;
  while (host::Time::TimeSinceStart() < showTime) {
    // Checked every frame, so a hint left over from an earlier Wait gives up as soon as it sees
    // another mode.
    if (GetMode() != PlayingMode::Wait) co_return;
    co_yield nullptr;
  }
  // The mode is tested again because the loop may end without having looked at it in this frame.
  if (GetMode() != PlayingMode::Wait || Slot::interactive.has_value()) co_return;
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr || !session->settings.showHints) co_return;
  const std::vector<Move> moves = FindMoves(false);
  if (moves.empty()) co_return;
  const Move hint = Utils::GetRandom(moves);
  for (const auto& content : hint.solution.contents)
    if (ISlotContent* c = content.get()) c->Flashing();
}

void ExtendedMatchThreeSwapRule::Control(bool isBegan, bool isPress, bool IsOverUI, host::Vector2 point) {
  MatchThreeSwapRule::Control(isBegan, isPress, IsOverUI, point);
  // Read after the base call, which clears pressedSlot once a drag has gone far enough; such a
  // press then gets neither the animation nor a click.
  Slot* pressed = pressedSlot.get();
  if (isPress) {
    // Slot::OnPress does nothing for a slot already pressed.
    if (pressed != nullptr && IsPressAndReleaseAnimation) {
      // Remembered separately, because pressedSlot may be cleared by a swap before the release,
      // and the slot must still get its OnUnpress.
      pressedSlotForAnim = host::Ref<Slot>(pressed);
      pressed->OnPress();
    }
    // The click starts as the press begins, not on release. ClickOn itself filters out slots
    // without a clickable bomb.
    if (pressed != nullptr && isBegan) StartRoutine(ClickOn(pressed));
  } else if (IsPressAndReleaseAnimation && pressedSlotForAnim.get() != nullptr) {
    pressedSlotForAnim->OnUnpress();
    pressedSlotForAnim = host::Ref<Slot>();
  }
}

void ExtendedMatchThreeSwapRule::SwapByPlayer(Slot* slot, Side side) {
  if (slot == nullptr) return;
  auto it = slot->nearSlot.find(side);
  const Slot* near = it != slot->nearSlot.end() ? it->second.get() : nullptr;
  if (near != nullptr) {
    auto onTheWay = [](const Slot* s) { return IngredientPath::In(s) != nullptr || IngredientHolder::In(s); };
    // An ingredient may move only to a slot on its path or to a holder, and this applies as well
    // when the dragged chip would push the neighbouring ingredient back into the pressed slot. A
    // missing neighbour is left to the base method, which then does nothing.
    if (dynamic_cast<IngredientChip*>(slot->chip()) != nullptr) {
      if (!onTheWay(near)) return;
    } else if (dynamic_cast<IngredientChip*>(near->chip()) != nullptr && !onTheWay(slot)) {
      return;
    }
  }
  MatchThreeSwapRule::SwapByPlayer(slot, side);
}
