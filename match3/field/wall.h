#pragma once

#include <unordered_map>

#include "core/int2.h"
#include "core/side.h"
#include "match3/session/level_extension.h"

class SlotSettings;

// Walls on cell edges: a walled edge cuts the neighbour links across it (and
// the diagonals that would slip round it), and the walls are drawn by the
// border mesh on the extension's own object.
class Wall : public ILevelExtension {
 public:
  using int2 = Kestav::GameCore::int2;
  using Side = Kestav::GameCore::Side;
  // The design's slot records by position.
  using SlotRecords = std::unordered_map<int2, const SlotSettings*>;

  // A cell's "v" value is a wall on its left edge, its "h" value one on its
  // bottom edge (y grows upwards).
  static constexpr const char* vertKey = "v";
  static constexpr const char* horizKey = "h";

  // Where one cell edge is stored: on which cell, and whether it is vertical.
  struct Coord {
    bool exist = false;
    int2 coord;
    bool vert = false;
  };

  // The stored form of the edge on that side of the cell; no edge for a
  // slanted side or when no slot record lies across it.
  static Coord GetCoord(int2 coord, Side side, const SlotRecords& slots);
  static bool IsWall(int2 coord, Side side, const SlotRecords& slots, LevelExtensionInfo& record);

  void Setup(const LevelExtensionInfo& record) override;
};
