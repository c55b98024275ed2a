#include "match3/rules/match_three_swap_rule.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <unordered_set>

#include "core/pair.h"
#include "core/utils.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "match3/field/content_hooks.h"
#include "match3/field/field_assistant.h"
#include "match3/rules/i_bomb.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::int2;
using Kestav::GameCore::Side;
using Kestav::GameCore::Utils;

std::vector<host::Ref<Slot>> MatchThreeSwapRule::lastSwaped;

namespace {

// An existing chip that is not being destroyed.
IChip* InteractableChip(ISlotContent* content) {
  auto* chip = dynamic_cast<IChip*>(content);
  return chip != nullptr && !chip->destroying() ? chip : nullptr;
}

// An existing content that is not being destroyed and, as a chip, not falling.
bool IsInteractableContent(ISlotContent* content) {
  if (content == nullptr || content->destroying()) return false;
  auto* chip = dynamic_cast<IChip*>(content);
  return chip == nullptr || !chip->falling;
}

// The active slot beside the given one, or nullptr.
Slot* ActiveNear(const Slot* slot, Side side) {
  auto it = slot->nearSlot.find(side);
  Slot* near = it != slot->nearSlot.end() ? it->second.get() : nullptr;
  return near != nullptr && near->isActiveSlot ? near : nullptr;
}

// The content of an active slot that can take part in a match of colour c.
ISlotContent* MatchingContent(Slot* slot, ItemColor c) {
  if (slot == nullptr) return nullptr;
  ISlotContent* content = slot->GetCurrentContent();
  if (!IsInteractableContent(content)) return nullptr;
  IColored* colored = content->colored();
  return colored != nullptr && ItemColorUtils::IsMatchWith(colored->color(), c) ? content : nullptr;
}

// A chip the player may touch now.
bool IsTouchable(ISlotContent* content) {
  auto* chip = dynamic_cast<IChip*>(content);
  if (chip == nullptr) return true;
  Slot* slot = chip->slot();
  return slot != nullptr && Slot::IsInteractive(*slot) && !chip->destroying() && !chip->falling;
}

void AddOnce(std::vector<host::Ref<ISlotContent>>& list, ISlotContent* content) {
  for (const auto& ref : list)
    if (ref.get() == content) return;
  list.emplace_back(content);
}

}  // namespace

// ---- Match analysis ----------------------------------------------------------

std::optional<Solution> MatchThreeSwapRule::MatchAnaliz(Slot* slot) {
  if (slot == nullptr) return std::nullopt;
  ISlotContent* content = slot->GetCurrentContent();
  if (InteractableChip(content) == nullptr) return std::nullopt;
  IColored* colored = content->colored();
  if (colored == nullptr) return std::nullopt;
  const ItemColor c = colored->color();
  // A universal chip is found through its coloured neighbours' matches.
  if (c == ItemColor::Universal) return std::nullopt;
  return AnalizAround(slot, content, c);
}

std::optional<Solution> MatchThreeSwapRule::AnalizAround(Slot* slot, ISlotContent* content, ItemColor c) {
  // Lines, outward on each straight side in the order Right, Top, Left, Bottom.
  std::array<std::vector<ISlotContent*>, 4> lines;
  for (size_t i = 0; i < Utils::straightSides.size(); ++i) {
    const Side side = Utils::straightSides[i];
    for (Slot* cell = ActiveNear(slot, side); cell != nullptr; cell = ActiveNear(cell, side)) {
      ISlotContent* found = MatchingContent(cell, c);
      if (found == nullptr) break;
      lines[i].push_back(found);
    }
  }
  // Squares: the side, the diagonal after it and the next straight side.
  std::vector<ISlotContent*> squareSet;
  if (squares) {
    for (Side side : Utils::straightSides) {
      std::array<ISlotContent*, 3> cells{};
      bool all = true;
      for (int step = 0; step < 3 && all; ++step) {
        Slot* cell = Slot::HasSlot(slot->position + Utils::RotateSide(side, step));
        cells[static_cast<size_t>(step)] =
            cell != nullptr && cell->isActiveSlot ? MatchingContent(cell, c) : nullptr;
        all = cells[static_cast<size_t>(step)] != nullptr;
      }
      if (!all) continue;
      for (ISlotContent* cell : cells)
        if (std::find(squareSet.begin(), squareSet.end(), cell) == squareSet.end()) squareSet.push_back(cell);
    }
  }

  const size_t h = lines[0].size() + lines[2].size();
  const size_t v = lines[1].size() + lines[3].size();
  if (h < 2 && v < 2 && squareSet.empty()) return std::nullopt;

  Solution solution;
  solution.horizontal = h >= 2;
  solution.vertical = v >= 2;
  solution.square = !squareSet.empty();
  solution.contents.emplace_back(content);
  auto addAll = [&solution](const std::vector<ISlotContent*>& list) {
    for (ISlotContent* item : list) AddOnce(solution.contents, item);
  };
  if (solution.horizontal) {
    addAll(lines[0]);
    addAll(lines[2]);
  }
  if (solution.vertical) {
    addAll(lines[1]);
    addAll(lines[3]);
  }
  addAll(squareSet);
  solution.count = solution.potential = static_cast<int>(solution.contents.size());
  solution.x = slot->x();
  solution.y = slot->y();
  solution.color = c;
  return solution;
}

std::optional<Solution> ExtendedMatchThreeSwapRule::MatchAnaliz(Slot* slot) {
  if (slot == nullptr) return std::nullopt;
  ISlotContent* content = slot->GetCurrentContent();
  IChip* universal = InteractableChip(content);
  if (universal == nullptr || content->colored() == nullptr) return std::nullopt;
  if (content->colored()->color() != ItemColor::Universal) return MatchThreeSwapRule::MatchAnaliz(slot);

  std::optional<Solution> best;
  for (Side side : Utils::straightSides) {
    auto it = slot->nearSlot.find(side);
    Slot* near = it != slot->nearSlot.end() ? it->second.get() : nullptr;
    if (near == nullptr) continue;
    ISlotContent* nearContent = near->GetCurrentContent();
    if (InteractableChip(nearContent) == nullptr || nearContent->colored() == nullptr ||
        nearContent->colored()->color() == ItemColor::Universal)
      continue;
    // The neighbour's walk must be able to pass through the universal chip.
    const bool falling = universal->falling;
    universal->falling = false;
    std::optional<Solution> found = MatchAnaliz(near);
    universal->falling = falling;
    if (found && (!best || found->potential > best->potential)) best = std::move(found);
  }
  return best;
}

std::vector<Solution> MatchThreeSwapRule::FindSolutions() {
  std::vector<Solution> result;
  for (const auto& [position, ref] : Slot::allActive)
    if (std::optional<Solution> found = MatchAnaliz(ref.get())) result.push_back(std::move(*found));
  return result;
}

host::Routine MatchThreeSwapRule::ClickOn(Slot* slot) {
  (void)slot;
  co_return;
}

// ---- Resolution ----------------------------------------------------------------

host::Routine MatchThreeSwapRule::MatchSolutions(std::vector<Solution> solutions) {
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr || !session->isPlaying) co_return;

  std::stable_sort(solutions.begin(), solutions.end(),
                   [](const Solution& a, const Solution& b) { return a.potential > b.potential; });

  // Cells still free to be matched: active, coloured, inside the design.
  std::unordered_set<int2> free;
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

  auto isTap = [](const Solution& s) {
    return s.contents.size() == 1 && dynamic_cast<IClickableChip*>(s.contents[0].get()) != nullptr;
  };
  std::vector<Solution> accepted;
  for (Solution& solution : solutions) {
    if (!isTap(solution)) {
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

  matchDate += 1;
  const int bombDate = matchDate;

  for (Solution& solution : accepted) {
    if (solution.bombSlot.get() != nullptr) continue;
    Slot* slot = solution.GetCenteredSlot([](ISlotContent* content) {
      return dynamic_cast<IChip*>(content) != nullptr && dynamic_cast<IBomb*>(content) == nullptr;
    });
    if (slot == nullptr) {
      solution.bombSlot = host::Ref<Slot>(solution.GetCenteredSlot());
      continue;
    }
    solution.bombSlot = host::Ref<Slot>(slot);
    for (const Combination& row : combinations) {
      if (!row.IsFit(solution, squares)) continue;
      std::erase_if(lastSwaped, [slot](const host::Ref<Slot>& s) { return s.get() == slot; });
      solution.bomb = row.bomb;
      break;
    }
  }

  for (Solution& solution : accepted) {
    if (isTap(solution)) {
      StartRoutine(ClickOn(solution.bombSlot.get()));
      continue;
    }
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
    Slot* bombSlot = solution.bombSlot.get();
    if (bombSlot != nullptr && points > 0 && ContentHooks::showScore)
      ContentHooks::showScore(bombSlot->transform().position(), points, solution.color, 1.0f);
  }

  if (accepted.empty()) co_return;

  for (Solution& solution : accepted) {
    IChip* bomb = solution.bomb.get();
    Slot* bombSlot = solution.bombSlot.get();
    if (bomb == nullptr || bombSlot == nullptr) continue;
    if (ISlotContent* made = FieldAssistant::Add(bomb, bombSlot, solution.color)) made->birthDate = bombDate;
  }

  // The matched chips are drawn into the bomb's slot.
  float t = 0.0f;
  do {
    for (const Solution& solution : accepted) {
      Slot* bombSlot = solution.bombSlot.get();
      if (bombSlot == nullptr) continue;
      for (const auto& ref : solution.contents) {
        ISlotContent* content = ref.get();
        if (dynamic_cast<IChip*>(content) == nullptr || dynamic_cast<IBomb*>(content) != nullptr) continue;
        host::Transform* parent = content->transform().parent();
        if (parent == nullptr) continue;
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
  std::vector<Move> moves;

  for (const auto& [position, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    if (slot == nullptr) continue;
    ISlotContent* current = slot->GetCurrentContent();
    auto* clickable = dynamic_cast<IClickableChip*>(current);
    if (clickable == nullptr || !clickable->IsClickable()) continue;
    if (isInteractivesOnly && !IsTouchable(current)) continue;
    Move move;
    move.from = move.to = slot->position;
    move.solution.count = 1;
    move.solution.potential = move.potencial = clickable->GetPotential();
    IColored* colored = current->colored();
    move.solution.color = colored != nullptr ? colored->color() : ItemColor::Universal;
    move.solution.contents.emplace_back(slot->chip());
    move.solution.x = slot->x();
    move.solution.y = slot->y();
    move.solution.bombSlot = host::Ref<Slot>(slot);
    moves.push_back(std::move(move));
  }

  std::vector<Kestav::GameCore::Pair<std::string>> mixPairs;
  mixPairs.reserve(bombMixes.size());
  for (const BombMix& mix : bombMixes) mixPairs.push_back(mix.pair());

  for (Side side : {Side::Right, Side::Top}) {
    for (const auto& [position, ref] : Slot::allActive) {
      Slot* a = ref.get();
      if (a == nullptr) continue;
      Slot* b = ActiveNear(a, side);
      if (b == nullptr) continue;
      ISlotContent* currentA = a->GetCurrentContent();
      ISlotContent* currentB = b->GetCurrentContent();
      if (isInteractivesOnly && (!IsTouchable(currentA) || !IsTouchable(currentB))) continue;
      auto* chipA = dynamic_cast<IChip*>(currentA);
      auto* chipB = dynamic_cast<IChip*>(currentB);
      if (oneChipsSwaps) {
        if ((chipA == nullptr && chipB == nullptr) || a->block() != nullptr || b->block() != nullptr) continue;
      } else if (chipA == nullptr || chipB == nullptr) {
        continue;
      }

      Move move;
      move.from = a->position;
      move.to = b->position;
      if (chipA != nullptr && chipB != nullptr) {
        const Kestav::GameCore::Pair<std::string> names(chipA->gameObject().name(), chipB->gameObject().name());
        if (std::find(mixPairs.begin(), mixPairs.end(), names) != mixPairs.end()) {
          move.potencial = 1000;
          move.solution.contents = {host::Ref<ISlotContent>(chipA), host::Ref<ISlotContent>(chipB)};
          moves.push_back(std::move(move));
          continue;
        }
        // Trading two chips of one colour changes nothing.
        IColored* colorA = chipA->colored();
        IColored* colorB = chipB->colored();
        if (colorA != nullptr && colorB != nullptr && colorA->color() == colorB->color()) continue;
      }

      AnalizSwap(move);
      std::optional<Solution> atA = MatchAnaliz(a);
      std::optional<Solution> atB = MatchAnaliz(b);
      AnalizSwap(move);
      if (atA) move.potencial += atA->potential;
      if (atB) move.potencial += atB->potential;
      if (atA && atB) move.solution = atA->potential > atB->potential ? std::move(*atA) : std::move(*atB);
      else if (atA) move.solution = std::move(*atA);
      else if (atB) move.solution = std::move(*atB);
      if (move.potencial > 0) moves.push_back(std::move(move));
    }
  }
  return moves;
}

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
    IChip* a = from->chip();
    IChip* b = to->chip();
    if (!oneChipsSwaps && (a == nullptr || b == nullptr)) return;
    if (a != nullptr) to->SetChip(a);
    if (b != nullptr) from->SetChip(b);
  } catch (const std::exception& e) {
    host::Log::Exception(std::string("MatchThreeSwapRule: AnalizSwap: ") + e.what());
  }
}

// ---- Colour generation -------------------------------------------------------------

std::optional<std::vector<ItemColor>> MatchThreeSwapRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                                                          const Nears& nears, GenerationType type) {
  auto touches = [&nears](ItemColor c, Side side) {
    auto it = nears.find(side);
    return it != nears.end() && ItemColorUtils::IsMatchWith(it->second, c);
  };
  switch (type) {
    case GenerationType::AllUnkonwn:
    case GenerationType::EvenFinal: {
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
        const bool middle = std::any_of(Utils::straightSides.begin(), Utils::straightSides.end(), [&](Side side) {
          return touches(c, side) && touches(c, Utils::MirrorSide(side));
        });
        if (!middle) allowed.push_back(c);
      }
      if (colors.empty()) return std::vector<ItemColor>{};
      return std::vector<ItemColor>{Utils::GetRandom(allowed.empty() ? colors : allowed)};
    }
  }
  return std::nullopt;
}
