/*
 * Builds a scatterer on a new game object with just enough state to exercise its occupancy map,
 * and gives tests direct access to single cells. NewScatter sets the geometry and attaches the map
 * but does not call CreateMaps; a test does that before it uses the cell helpers. These index the
 * row-by-row cell array directly and check no bounds.
 */
#pragma once

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "framework/session/scatter/sc_map.h"
#include "framework/session/scatter/sc_scatter.h"
#include "framework/session/session_test_fixture.h"
#include "host/core/game_object.h"
#include "host/testing/host_fixture.h"
#include "title/test_resets.h"

namespace Zelvo::Scatter::testing {

using Session::testing::ErrorOf;

// A scatterer that holds only the plane geometry the maps read: the plane's
// lower corner at `offset`, its size, square level-0 cells, 2^fine across.
class ScMapFixture : public host::testing::HostFixture {
 protected:
  ScMapFixture() : HostFixture(&RegisterGameTestResets) {}

  ScScatter& NewScatter(float width, float height, ScScatter::Dividings fine = ScScatter::Dividings::D128,
                        ScScatter::Dividings rough = ScScatter::Dividings::D16,
                        host::Vector2 offset = host::Vector2::Zero()) {
    ScScatter& s = host::GameObject::Create("Scatter").AddComponent<ScScatter>();
    s.FineDividing = fine;
    s.RoughDividing = rough;
    s.offsetOnPlane = offset;
    s.sizeOnPlane = {width, height};
    const float across = static_cast<float>(1 << static_cast<int>(fine));
    // Rounded up so that a partial last row is covered: a 10 x 3 plane at 128 across needs 38.4
    // rows and gets 39.
    s.sizeOnFineMap = {across, std::ceil(height * across / width)};
    s.map = std::make_unique<ScMap>(&s);
    s.mapOverlappingPlaces.assign(
        static_cast<std::size_t>(4 * s.sizeOnFineMap.x * s.sizeOnFineMap.y), 0);
    return s;
  }

  // One level-0 cell in the level's own cells.
  static void SetFine(ScMap& map, int x, int y, ScMap::Fields value) {
    // Coarser levels keep their old content until RefreshMapsAboveFine runs.
    ScOneMap& fine = *map.GetFineMap();
    fine.fields[static_cast<std::size_t>(x + fine.width * y)] = static_cast<std::uint8_t>(value);
  }
  static ScMap::Fields Cell(const ScOneMap& level, int x, int y) {
    return static_cast<ScMap::Fields>(level.fields[static_cast<std::size_t>(x + level.width * y)]);
  }
  static int CountFull(const ScOneMap& level) {
    int n = 0;
    // Partly cells do not count.
    for (auto f : level.fields) n += f == static_cast<std::uint8_t>(ScMap::Fields::Full) ? 1 : 0;
    return n;
  }
};

}  // namespace Zelvo::Scatter::testing
