#pragma once

#include <vector>

#include "core/int2.h"
#include "core/side.h"
#include "match3/content/i_level_rule_exclusive.h"
#include "match3/field/hit_context.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/rules/i_bomb.h"

// Waves along straight and diagonal lines from a centre, one cell further
// every 0.06 s, each line `offset` cells thick on either side; the line
// bombs and the line mix fire them.
struct LineWaves {
  using int2 = Kestav::GameCore::int2;
  using Side = Kestav::GameCore::Side;

  static constexpr float kWaveDelay = 0.06f;

  // The set flags as directions, in the order Top, TopRight, Right,
  // BottomRight, Bottom, BottomLeft, Left, TopLeft.
  static std::vector<Side> Sides(bool top, bool topRight, bool right, bool bottomRight, bool bottom,
                                 bool bottomLeft, bool left, bool topLeft);
  // The cells of the waves from one step out, wave by wave: per direction
  // still inside the active area (in the order of the sides) the wave cell
  // and, for each step of `offset`, the two cells across the line. Repeats
  // stay.
  static std::vector<int2> Cells(const int2& center, const std::vector<Side>& sides, int offset);
  // The slots at those cells, each once, after the given first ones.
  static std::vector<Slot*> Group(std::vector<Slot*> first, const int2& center, const std::vector<Side>& sides,
                                  int offset);
  // Fires the waves from `firstStep` cells out (0: the first wave hits the
  // centre), pushing the chips at every wave cell, each cell hit once; ends
  // after the wave that finds every line outside the active area.
  static host::Routine Fire(int2 center, std::vector<Side> sides, int offset, int firstStep, float pushRadius,
                            float pushForce, HitContext context);
  // Hits the cell `offset` steps from `coord` towards `offsetSide` (coord
  // itself for an offset of 0) unless this blast has hit it already.
  static void Hit(const int2& coord, int offset, Side offsetSide, std::vector<int2>& hitted,
                  const HitContext& context);
};

// What the three line bombs share: the directions they fire and how thick
// their lines are (set on the template), and the blast that sends a wave
// one cell further along every line each 0.06 s.
class CrossBombBase : public IChip, public IBomb {
 public:
  using int2 = Kestav::GameCore::int2;
  using Side = Kestav::GameCore::Side;

  // The thickness of every line on each side of it.
  int offset = 0;
  bool top = false;
  bool topRight = false;
  bool right = false;
  bool bottomRight = false;
  bool bottom = false;
  bool bottomLeft = false;
  bool left = false;
  bool topLeft = false;
  // The waves start only once this is false (a template's wind-up may
  // hold them); a hold that never ends is cut short.
  bool animating = false;

  // The longest hold the waves wait for `animating`, in seconds of game time.
  static constexpr float kMaxHold = 3.0f;
  static constexpr float kWaveDelay = LineWaves::kWaveDelay;

  // The directions set, in the order Top, TopRight, Right, BottomRight,
  // Bottom, BottomLeft, Left, TopLeft.
  std::vector<Side> Sides() const {
    return LineWaves::Sides(top, topRight, right, bottomRight, bottom, bottomLeft, left, topLeft);
  }
  static void Hit(const int2& coord, int offset, Side offsetSide, std::vector<int2>& hitted,
                  const HitContext& context) {
    LineWaves::Hit(coord, offset, offsetSide, hitted, context);
  }

  // A line explosion effect shows one line per direction.
  void OnCreateDestroyingEffect(IEffect* effect) override;
  host::Routine Destroying() override;
  std::vector<int2> GetExplodingSlots() override { return {}; }

 protected:
  const char* kindName() const;
};

// The coloured line bomb that matches leave and levels place.
class CrossBomb : public CrossBombBase, public IColored, public INeedToBeSetup {
 public:
  ItemColor _color = ItemColor::Unknown;

  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;
  ItemColor color() const override { return _color; }
  void SetColor(ItemColor value) override { _color = value; }
  int destroyReward() const override { return 3; }

  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;
};

// The uncoloured line bomb of the tap levels.
class CrossGrayBomb : public CrossBombBase, public ILevelRuleExclusive {
 public:
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}
  int destroyReward() const override { return 3; }
  // Only the tap rule (or a kind of it) plays grey bombs.
  bool IsCompatibleWith(const LevelRule* rule) const override;
};

// The uncoloured line bomb the player taps.
class ClickableGreyCrossBomb : public CrossBombBase, public IClickableChip {
 public:
  int Score = 3;

  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}
  int destroyReward() const override { return Score; }
  // Its own cell, then the cells of its waves.
  std::vector<int2> GetExplodingSlots() override;
  bool IsClickable() override { return true; }
  int GetPotential() override { return 10; }
};
