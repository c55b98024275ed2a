#pragma once

#include <string>
#include <vector>

#include "host/core/ref.h"
#include "match3/content/i_booster.h"
#include "match3/content/i_level_rule_exclusive.h"
#include "match3/ui/i_localized.h"

class RocketEffect;
class Slot;
class StrikeEffect;

// Base of the boosters picked from the board's panel during play: they
// suit the rules whose boards they act on, and some let the player pick a
// cell first.
class BoardBooster : public IMultipleUseBooster, public ILevelRuleExclusive {
 public:
  // The swap, tap and chain rules and their kinds.
  bool IsCompatibleWith(const LevelRule* rule) const override;
  std::string FirstMessage() override { return FirstMessageText(); }

  // The cell the player clicked.
  host::Ref<Slot> slot;
  void OnClick(Slot* clicked) { slot = host::Ref<Slot>(clicked); }

 protected:
  // Lights every active cell of a real colour, switches board input to
  // clicks and waits (polling every 0.1 s) until one of them is clicked or
  // the booster is canceled; input, click handler and lights are restored
  // however the wait ends. `targets` holds the lit cells.
  host::Routine PickCell(std::vector<host::Ref<Slot>>& targets);
  static bool IsTarget(const std::vector<host::Ref<Slot>>& targets, const Slot* cell);
};

// The picked cell is hit.
class GloveBooster : public BoardBooster {
 public:
  host::Routine Logic() override;
};

// Every cell of the picked cell's colour is hit by a strike from a rocket
// that explodes over the board.
class FireworkBooster : public BoardBooster {
 public:
  host::Ref<RocketEffect> rocketEffect;
  host::Ref<StrikeEffect> strikeEffect;

  void Initialize() override;
  host::Routine Logic() override;
};

// Shuffles the board and waits until it rests.
class TornadoBooster : public BoardBooster, public ILocalized {
 public:
  static constexpr const char* kMixingKey = "Booster.Item.{0}.Mixing";

  void Initialize() override;
  host::Routine Logic() override;
  std::vector<std::string> RequriedLocalizationKeys() const override;
  std::string MixingLocalizedKey() const { return ItemKey(kMixingKey); }
};

// Paints a random connected run of coloured cells in one colour of the level.
class PaintBooster : public BoardBooster {
 public:
  int chipsCount = 12;
  // May be empty: the cells are painted where they stand.
  host::Ref<StrikeEffect> rocektEffect;

  host::Routine Logic() override;
  // The cells to paint: a random walk over the active cells of a real
  // colour through their eight neighbours, jumping elsewhere only when
  // boxed in; at most chipsCount, none on a board without such cells.
  std::vector<Slot*> ChooseCells() const;
};

// Drops pearls now and more after every 5th move for the rest of the level.
class PearlBooster : public BoardBooster {
 public:
  static constexpr int kFirstDrop = 8;

  host::Routine Logic() override;
};
