// A full scattering run on a fine plane: 1024 x 768 level-0 cells, 20 source
// units of boxes, discs and turned boxes, 1,000 placing steps. Each run
// checks that copies were placed and that no two share a level-0 cell.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/session/scatter/sc_map.h"
#include "framework/session/scatter/sc_one_map.h"
#include "framework/session/scatter/sc_scatter.h"
#include "framework/session/scatter/sc_unit.h"
#include "framework/session/scatter/scatter_types.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "host/render/render_types.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"

namespace {

using Zelvo::Scatter::ScMap;
using Zelvo::Scatter::ScOneMap;
using Zelvo::Scatter::ScScatter;
using Zelvo::Scatter::ScUnit;

// Points into a scene that the host holds: the component that scatters and the object whose
// children are the placed copies. BuildWorld makes this scene anew for each iteration, with the
// timer paused, so no run starts among the copies of the one before. Only the call that switches
// scattering on is timed. CopiesAreApart then lays the cells of every copy over the plane's grid
// and looks for one claimed twice.
struct World {
  ScScatter* scatter = nullptr;
  host::GameObject* copies = nullptr;
};

World BuildWorld() {
  host::Host::ResetForTests();
  auto& reg = host::TypeRegistry::Main();
  // This function runs once per iteration, so the registry is emptied before the types are
  // registered again.
  reg.Clear();
  host::RegisterHostTypes(reg);
  host::RegisterRenderTypes(reg);
  Zelvo::Scatter::RegisterScatterTypes(reg);
  host::Application::SetIsPlaying(false);

  // A plane of 10.24 x 7.68: at D1024 one level-0 cell is 0.01 across.
  host::GameObject& plane = host::GameObject::Create("Plane");
  // The position is half the plane's size and the sprite's pivot is its middle, so the plane's
  // lower left corner lies at the world origin. The size is that of the picture at 100 pixels per
  // unit: 1024 gives 10.24.
  plane.transform().SetPosition({5.12f, 3.84f, 0.0f});
  auto picture = std::make_shared<host::Texture2D>(1024, 768);
  plane.AddComponent<host::SpriteRenderer>().SetSprite(
      host::Sprite::Create(picture, host::Rect(0, 0, 1024, 768), {0.5f, 0.5f}, 100.0f));
  ScScatter& scatter = plane.AddComponent<ScScatter>();
  scatter.FineDividing = ScScatter::Dividings::D1024;
  scatter.RoughDividing = ScScatter::Dividings::D16;
  scatter.ScatteringSteps = 1000;
  scatter.ScatteringNonPlacedSteps = 20000;
  scatter.ScatteringSize = {0.1f, 0.8f};
  scatter.CopyingUnitNumberMinimum = 200;
  host::GameObject& sources = host::GameObject::Create("Sources");
  sources.transform().SetParent(&plane.transform(), false);
  World world;
  world.copies = &host::GameObject::Create("Copies");
  world.copies->transform().SetParent(&plane.transform(), false);
  // The list names the one parent object, not the units, which are created under it further down.
  scatter.Units = {&sources};
  scatter.TargetObject = world.copies;
  for (int i = 0; i < 20; ++i) {
    host::GameObject& go = host::GameObject::Create("Unit" + std::to_string(i));
    go.transform().SetParent(&sources.transform(), false);
    go.transform().SetPosition({1.0f, 1.0f, 0.0f});
    // Scales run from 0.1 for the first unit to 0.765 for the last. The remainder of i by 3 picks
    // the kind: 0 is a square box, 1 a disc, and 2 a box flattened to 0.6 of its width that may
    // turn up to 45 degrees either way.
    const float side = 0.1f + 0.035f * static_cast<float>(i);
    go.transform().SetLocalScale({side, side * (i % 3 == 2 ? 0.6f : 1.0f), 1.0f});
    go.AddComponent<host::SpriteRenderer>();
    ScUnit& unit = go.AddComponent<ScUnit>();
    unit.Form = i % 3 == 1 ? ScUnit::Forms::SphereOne : ScUnit::Forms::CubeOne;
    if (i % 3 == 2) unit.AngleRange = {-45.0f, 45.0f};
  }
  world.scatter = &scatter;
  return world;
}

// No level-0 cell is Full in two copies.
bool CopiesAreApart(const World& world) {
  const ScOneMap* plane = world.scatter->map->GetFineMap();
  // One byte per cell is enough, because the search stops as soon as a count reaches 2.
  std::vector<std::uint8_t> owners(static_cast<std::size_t>(plane->width) * plane->height, 0);
  host::Transform& holder = world.copies->transform();
  for (int i = 0; i < holder.childCount(); ++i) {
    const ScUnit* unit = holder.GetChild(i).gameObject().GetComponent<ScUnit>();
    // A child without a unit or a fine map fails the check, since its cells cannot be compared.
    if (!unit || !unit->Map() || !unit->Map()->GetFineMap()) return false;
    const ScOneMap& fine = *unit->Map()->GetFineMap();
    for (int y = 0; y < fine.height; ++y) {
      for (int x = 0; x < fine.width; ++x) {
        if (fine.fields[static_cast<std::size_t>(x + y * fine.width)] != static_cast<std::uint8_t>(ScMap::Fields::Full))
          continue;
        // A copy's map has its own origin, and posX and posY move it into the plane's cells: with
        // posX = 100, its column 5 is the plane's column 105.
        const int px = fine.posX + x;
        const int py = fine.posY + y;
        // Cells beyond the plane must be dropped before indexing. Otherwise column -1 of row 1
        // would be counted as column 1023 of row 0.
        if (px < 0 || py < 0 || px >= plane->width || py >= plane->height) continue;
        if (++owners[static_cast<std::size_t>(px + py * plane->width)] > 1) return false;
      }
    }
  }
  return true;
}

void BM_ScatterRunOnD1024(benchmark::State& state) {
  const int hook = host::Log::AddHook([](const host::LogEntry&) { return true; });
  int copies = 0;
  for (auto _ : state) {
    state.PauseTiming();
    World world = BuildWorld();
    state.ResumeTiming();
    // The copies are counted straight after this call, so the whole run has to finish inside it.
    world.scatter->SetIsScatteringRunning(true);
    state.PauseTiming();
    copies = world.copies->transform().childCount();
    if (world.scatter->map->GetFineMap()->width != 1024 || world.scatter->map->GetFineMap()->height != 768) {
      state.SkipWithError("the plane is not 1024 x 768 cells");
    } else if (copies == 0) {
      // This case must come before the overlap check, which finds nothing wrong when there are no
      // copies.
      state.SkipWithError("no copy was placed");
    } else if (!CopiesAreApart(world)) {
      state.SkipWithError("two copies overlap");
    }
    state.ResumeTiming();
  }
  host::Log::RemoveHook(hook);
  state.counters["copies"] = copies;
}
// The count is fixed because paused time does not count towards the library's minimum time, and it
// could otherwise ask for many more costly scene builds.
BENCHMARK(BM_ScatterRunOnD1024)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
