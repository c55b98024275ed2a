/*
 * Turns the level's wall records into cut neighbour links and border lines. Setup indexes the
 * design's slots, then cuts each slot's straight links before judging its diagonals, because the
 * diagonal test reads those links. Falling targets are recalculated once the links of all slots
 * are settled.
 */
#include "match3/field/wall.h"

#include <memory>
#include <vector>

#include "core/utils.h"
#include "match3/field/border_renderer.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::int2;
using Kestav::GameCore::Side;
using Kestav::GameCore::Utils;

Wall::Coord Wall::GetCoord(int2 coord, Side side, const SlotRecords& slots) {
  if (!Utils::IsStraight(side)) return {};
  const int2 across = coord + side;
  if (slots.find(across) == slots.end()) return {};
  Coord result;
  result.exist = true;
  // Both cells of an edge resolve to one entry: the edge between (2,3) and (2,4) is stored on
  // (2,4), whether asked for as the Top of (2,3) or the Bottom of (2,4).
  result.coord = side == Side::Top || side == Side::Right ? across : coord;
  result.vert = side == Side::Left || side == Side::Right;
  return result;
}

bool Wall::IsWall(int2 coord, Side side, const SlotRecords& slots, LevelExtensionInfo& record) {
  const Coord edge = GetCoord(coord, side, slots);
  if (!edge.exist) return false;
  SlotExtension* entry = record.Get(edge.coord, false);
  if (entry == nullptr) return false;
  return (*entry)[edge.vert ? vertKey : horizKey].Bool();
}

void Wall::Setup(const LevelExtensionInfo& given) {
  // The index the lookups build drops repeated entries: work on our own copy.
  LevelExtensionInfo record = given;
  // With no session or design this stays empty, so GetCoord finds no edge and nothing is cut.
  SlotRecords slots;
  if (SessionInfo* session = SessionInfo::current(); session != nullptr && session->design() != nullptr)
    for (const SlotSettings& s : session->design()->slots) slots.emplace(s.position, &s);
  auto vertical = std::make_shared<std::vector<int2>>();
  auto horizontal = std::make_shared<std::vector<int2>>();

  for (auto& [p, ref] : Slot::all) {
    Slot* slot = ref.get();
    if (slot == nullptr) continue;
    for (Side d : Utils::straightSides) {
      if (Slot::HasSlot(p + d) == nullptr || !IsWall(p, d, slots, record)) continue;
      slot->nearSlot[d].reset();
      // An edge is met from both of its cells, so listing just Top and Left records it once, on
      // the cell that stores it.
      if (d == Side::Top) horizontal->push_back(p + d);
      if (d == Side::Left) vertical->push_back(p);
    }
    for (Side d : Utils::slantedSides) {
      const Side a = Utils::RotateSide(d, -1);  // clockwise
      const Side b = Utils::RotateSide(d, 1);   // counter-clockwise
      const bool wa = IsWall(p, a, slots, record);
      const bool wb = IsWall(p, b, slots, record);
      // A diagonal stays open while one way round the corner is open.
      bool cut = false;
      // Take the top right diagonal of (2,3) with only its right edge walled: the way round leads
      // through (2,4), so that neighbour must be linked and its own right edge unwalled. With
      // neither edge of this cell walled, the link is kept without looking further.
      if (wa && wb)
        cut = true;
      else if (wa)
        cut = slot->nearSlot[b].get() == nullptr || IsWall(p + b, a, slots, record);
      else if (wb)
        cut = slot->nearSlot[a].get() == nullptr || IsWall(p + a, b, slots, record);
      if (cut) slot->nearSlot[d].reset();
    }
  }
  for (auto& [p, ref] : Slot::all)
    if (Slot* slot = ref.get()) slot->CulculateFallingSlot();
  if (BorderRenderer* borders = gameObject().GetComponent<BorderRenderer>())
    borders->Rebuild(vertical, horizontal);
}
