/*
 * Sends waves of hits outward from a centre along chosen directions, one step at a time, and
 * builds the cross bombs on them. Cells works out the geometry ahead of time and Fire walks the
 * same rays with a delay between steps, so a change to one must be matched in the other. A bomb's
 * Destroying starts its show, waits for the wind-up, collects the affected slots into a context
 * and then runs the waves.
 */
#include "match3/content/cross_bomb.h"

#include <algorithm>
#include <string>

#include "core/utils.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "match3/content/bomb_blast.h"
#include "match3/content/colored_chip.h"
#include "match3/field/line_explosion_effect.h"
#include "match3/field/slot.h"
#include "match3/session/session_info.h"
#include "match3/rules/match_click_rule.h"

using Kestav::GameCore::Utils;

namespace {

constexpr float kWavePushRadius = 3.0f;
constexpr float kWavePushForce = 13.0f;

// Without a session no cell counts as inside, so every ray ends at its first step.
bool InActiveArea(const Kestav::GameCore::int2& cell) {
  const SessionInfo* session = SessionInfo::current();
  return session != nullptr && session->activeArea.IsItInclude(cell);
}

bool Has(const std::vector<Kestav::GameCore::Side>& sides, Kestav::GameCore::Side side) {
  return std::find(sides.begin(), sides.end(), side) != sides.end();
}

}  // namespace

// The order of the result carries no meaning: Cells and Fire walk Utils::allSides and only ask
// whether a side is in the list.
std::vector<LineWaves::Side> LineWaves::Sides(bool top, bool topRight, bool right, bool bottomRight, bool bottom,
                                               bool bottomLeft, bool left, bool topLeft) {
  std::vector<Side> sides;
  const std::pair<bool, Side> flags[] = {{top, Side::Top},       {topRight, Side::TopRight},
                                         {right, Side::Right},   {bottomRight, Side::BottomRight},
                                         {bottom, Side::Bottom}, {bottomLeft, Side::BottomLeft},
                                         {left, Side::Left},     {topLeft, Side::TopLeft}};
  for (const auto& [set, side] : flags)
    if (set) sides.push_back(side);
  return sides;
}

// Hits a cell at most once per blast. With offset 1, the Top and Right rays both reach the cell
// diagonal to the centre, and the second arrival returns early. The cell is noted even if it has
// no active slot.
void LineWaves::Hit(const int2& coord, int offset, Side offsetSide, std::vector<int2>& hitted,
                    const HitContext& context) {
  const int2 target = offset > 0 ? coord + Utils::ToInt2(offsetSide) * offset : coord;
  if (std::find(hitted.begin(), hitted.end(), target) != hitted.end()) return;
  hitted.push_back(target);
  if (Slot* slot = BombBlast::ActiveSlotAt(target)) slot->HitAndScore(&context);
}

// The centre is left out, and the result may repeat cells or hold side cells outside the active
// area, as only the ray's own cell is tested.
std::vector<LineWaves::int2> LineWaves::Cells(const int2& center, const std::vector<Side>& sides, int offset) {
  std::vector<int2> cells;
  std::vector<Side> going = sides;
  for (int step = 1; !going.empty(); ++step)
    for (Side d : Utils::allSides) {
      if (!Has(going, d)) continue;
      const int2 c = center + Utils::ToInt2(d) * step;
      if (!InActiveArea(c)) {
        // A ray that leaves the area is dropped for good, even if the area resumes further on.
        // From x = 2 in columns 0 to 4, the right ray gives 3 and 4 and ends at step 3. Erasing is
        // possible here because the loop walks allSides, not this list.
        std::erase(going, d);
        continue;
      }
      cells.push_back(c);
      for (int i = 1; i <= offset; ++i) {
        cells.push_back(c + Utils::ToInt2(Utils::RotateSide(d, -2)) * i);
        cells.push_back(c + Utils::ToInt2(Utils::RotateSide(d, 2)) * i);
      }
    }
  return cells;
}

// Keeps the given slots in front and adds each slot of the rays once, skipping cells without one.
std::vector<Slot*> LineWaves::Group(std::vector<Slot*> first, const int2& center, const std::vector<Side>& sides,
                                    int offset) {
  std::vector<Slot*> group = std::move(first);
  for (const int2& cell : Cells(center, sides, offset)) {
    Slot* slot = Slot::HasSlot(cell);
    if (slot != nullptr && std::find(group.begin(), group.end(), slot) == group.end()) group.push_back(slot);
  }
  return group;
}

// The parameters are taken by value because the coroutine outlives the call that creates it;
// references could dangle after the first wait.
host::Routine LineWaves::Fire(int2 center, std::vector<Side> sides, int offset, int firstStep, float pushRadius,
                              float pushForce, HitContext context) {
  std::vector<int2> hitted;
  for (int step = firstStep; !sides.empty(); ++step) {
    for (Side d : Utils::allSides) {
      if (!Has(sides, d)) continue;
      const int2 c = center + Utils::ToInt2(d) * step;
      if (!InActiveArea(c)) {
        std::erase(sides, d);
        continue;
      }
      // The push comes from the ray's own cell only; side cells are hit without one. A cell with
      // no active slot gives no push, but the ray goes on.
      if (Slot* slot = BombBlast::ActiveSlotAt(c)) IChip::Explode(slot->transform().position(), pushRadius, pushForce);
      Hit(c, 0, Side::Null, hitted, context);
      for (int i = 1; i <= offset; ++i) {
        Hit(c, i, Utils::RotateSide(d, -2), hitted, context);
        Hit(c, i, Utils::RotateSide(d, 2), hitted, context);
      }
    }
    co_await host::WaitSeconds{kWaveDelay};
  }
}

// Effects of other kinds, and null, are left as they are.
void CrossBombBase::OnCreateDestroyingEffect(IEffect* effect) {
  if (auto* lines = dynamic_cast<LineExplosionEffect*>(effect)) lines->SetSides(Sides());
}

// Other kinds fall through to "CrossBomb", so a new subclass needs its own test to be named in the
// log.
const char* CrossBombBase::kindName() const {
  if (dynamic_cast<const ClickableGreyCrossBomb*>(this) != nullptr) return "ClickableGreyCrossBomb";
  if (dynamic_cast<const CrossGrayBomb*>(this) != nullptr) return "CrossGrayBomb";
  return "CrossBomb";
}

host::Routine CrossBombBase::Destroying() {
  Slot* own = slot();
  if (own == nullptr) co_return;
  const int2 center = own->position;
  host::Routine clip = BombBlast::StartShow(*this);

  // A wind-up that never ends would keep the bomb, and with it gravity,
  // waiting for good: past the longest hold the waves start anyway.
  for (float held = 0.0f; animating; held += host::Time::DeltaTime()) {
    if (held >= kMaxHold) {
      host::Log::Warning(std::string(kindName()) + ": Destroying: still animating after " +
                         std::to_string(static_cast<int>(kMaxHold)) + " s; the waves start");
      break;
    }
    co_yield nullptr;
  }

  // The context lists the whole blast before the first hit, with the bomb's own slot in front.
  const std::vector<Side> sides = Sides();
  const HitContext context(LineWaves::Group({own}, center, sides, offset), HitReason::BombExplosion);
  host::Routine waves = LineWaves::Fire(center, sides, offset, 1, kWavePushRadius, kWavePushForce, context);
  co_await std::move(waves);
  // Awaited last, so that the bomb stays until both the waves and its show have ended.
  co_await std::move(clip);
}

void CrossBomb::Serialize(pugi::xml_node xml) { ColoredChip::Serialize(xml, _color); }

// The colour is read into the content record, not into this chip; OnSetupByContentInfo works from
// such a record.
void CrossBomb::Deserialize(pugi::xml_node xml, SlotContent& info) {
  ColoredChip::Deserialize("CrossBomb", xml, info);
}

void CrossBomb::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  ColoredChip::SetupByContentInfo(*this, info);
}

void CrossBomb::OnSetup(Slot* slot) {
  (void)slot;
  ColoredChip::SetupKeepingRealColor(*this, _color);
}

// A null rule gives false.
bool CrossGrayBomb::IsCompatibleWith(const LevelRule* rule) const {
  return dynamic_cast<const MatchClickRule*>(rule) != nullptr;
}

// The bomb's own cell comes first, and without a slot the list is empty. Unlike Group, this does
// not filter: repeated cells and cells without a slot stay in.
std::vector<CrossBombBase::int2> ClickableGreyCrossBomb::GetExplodingSlots() {
  Slot* own = slot();
  if (own == nullptr) return {};
  std::vector<int2> cells{own->position};
  for (const int2& cell : LineWaves::Cells(own->position, Sides(), offset)) cells.push_back(cell);
  return cells;
}
