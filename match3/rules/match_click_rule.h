#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/int2.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/math/vector2.h"
#include "host/render/texture.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot.h"
#include "match3/rules/bomb_mix.h"
#include "match3/rules/compact_board.h"
#include "match3/session/level_rule.h"

// Whether cells span a bounding box fit for a bomb: at least `minCount` of
// them, at least `minVCount` high and `minHCount` wide, and, when those two
// differ, upright (height at least width) with `vert` or lying (width above
// height) without. `inCells` counts a side in cells (last - first + 1),
// otherwise as the distance of its ends (last - first).
bool CombinationBoxFits(const std::vector<Kestav::GameCore::int2>& cells, int minCount, int minVCount,
                        int minHCount, bool vert, bool inCells);

// The tap rule: a tap on a chip clears the group of touching chips of its
// colour (joined through straight sides) when it has two or more; the
// group's chips fly into one cell, and a large enough group leaves a bomb
// there. A tapped bomb goes off, or mixes with a straight neighbour that the
// bomb-mix table pairs it with. Every successful tap spends one move.
class MatchClickRule : public LevelRule {
 public:
  // One row of the table of which bomb a group leaves.
  class Combination {
   public:
    host::Ref<IChip> bomb;
    int minCount = 4;
    // Least height and width of the group's box, counted as last row minus
    // first row (so 1 means two rows).
    int minVCount = 1;
    int minHCount = 1;
    // Shown on the chips of a group that would leave this bomb.
    std::shared_ptr<host::Texture2D> helper;
    // The box's orientation when the two minimums differ: upright or lying.
    bool vert = false;

    // The contents' slots span a box fit for this bomb.
    bool IsSuitable(const std::vector<ISlotContent*>& contents) const;
  };

  // In priority order: the first fitting row wins.
  std::vector<Combination> combinations;
  std::vector<BombMix> bombMixes;
  // A bomb mix happened in this move; "Mix" plays once gravity starts.
  bool mixTrick = false;
  // The slot under the latest touch.
  host::Ref<Slot> hit;
  // A tap is being resolved; the Matching mode waits for it.
  bool matching = false;

  host::Routine SessionModes(PlayingMode mode) override;
  // A touch that begins away from the interface taps the slot under it.
  void Control(bool isBegan, bool isPress, bool IsOverUI, host::Vector2 point) override;
  // Some straight neighbours match, or a bomb lives (it can always be tapped).
  bool IsThereAnyMoves() override;
  bool IsThereAnySolutions() override { return false; }
  std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors, const Nears& nears,
                                                        GenerationType type) override;

  // The whole resolution of one tap on the slot (the AI players start it
  // too); nothing unless the board waits and the slot takes input.
  host::Routine Match(Slot* slot);
  // The clickable chips as one-slot moves; only when there are none, the
  // groups of two or more. With isInteractivesOnly only slots that take
  // input now, and no clickable chip that is destroying or falling. The
  // search runs on the rule's compact copy of the board (as the swap rule's
  // does), which finds the moves Matcher would, in the same order.
  std::vector<std::vector<Slot*>> FindMoves(bool isInteractivesOnly);
  // Adds `first` and every slot joined to it through straight sides by a
  // matching colour to `all` (unchanged when `first` has no colour).
  static std::vector<Slot*>& Matcher(std::vector<Slot*>& all, Slot* first);
  // The first row whose test accepts the contents; nullptr for none.
  const Combination* FindCombination(const std::vector<ISlotContent*>& contents) const;

  // Every group that would leave a bomb shows that bomb's picture.
  void ShowHelpers();
  // Every content shows no picture.
  void HideHelpers();
  static void ShowHelper(ISlotContent* content, const std::shared_ptr<host::Texture2D>& texture);

 private:
  host::Routine MatchGroup(Slot* tapped);
  host::Routine TapBomb(Slot* tapped);

  CompactBoard board_;
};

// The same rule; it marks the levels the extended tap AI player serves.
class ExtendedMatchClickRule : public MatchClickRule {};

// Some active slot of a matchable colour has a straight neighbour whose
// colour matches it (diagonal pairs do not count).
bool AnyStraightMatch();

// The colour baking of the tap and chain rules: the candidates that match
// no straight neighbour for AllUnkonwn; one random candidate (or one of the
// neighbours' colours when there are none) for EvenSlots and OddSlots;
// nothing for EvenFinal.
std::optional<std::vector<ItemColor>> TapColorGeneration(const std::vector<ItemColor>& colors,
                                                         const LevelRule::Nears& nears,
                                                         LevelRule::GenerationType type);

// The current contents of the slots that still exist, in order.
std::vector<ISlotContent*> CurrentContents(const std::vector<host::Ref<Slot>>& slots);
