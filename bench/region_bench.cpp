// The region meshes of a 9x9 board after one cleaning group: a match of
// three cells on the rim of a board covered in dirt of depths 1 to 3, which
// cleans one layer from its deeper cells and rebuilds the dirt's meshes of
// every depth, then the ice region rebuilt over the board's ice. Each
// iteration checks that the cleaning happened and that the meshes cover the
// cells they should, else the benchmark fails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "bench/bench_kinds.h"
#include "bench/bench_world.h"
#include "core/content.h"
#include "host/render/mesh.h"
#include "host/render/render_types.h"
#include "host/render/renderer.h"
#include "match3/content/content_types.h"
#include "match3/content/dirt.h"
#include "match3/content/ice.h"
#include "match3/field/field_assistant.h"
#include "match3/field/hit_context.h"
#include "match3/field/slot.h"
#include "match3/field/slot_renderer.h"

namespace {

using Kestav::GameCore::int2;

constexpr int kSize = 9;

// Depth 1 on the rim, 2 inside it, 3 in the middle.
int DepthAt(int x, int y) {
  const int rim = std::min(std::min(x, y), std::min(kSize - 1 - x, kSize - 1 - y));
  return std::min(rim + 1, 3);
}

void BM_RegionRebuildAfterOneCleaning(benchmark::State& state) {
  host::TypeRegistry& reg = FreshBoardRegistry();
  host::RegisterRenderTypes(reg);
  RegisterContentTypes(reg);
  host::GameObject& ruleObject = host::GameObject::Create("Rule");
  StartPlaying(ruleObject.AddComponent<LevelRule>(), kSize, kSize);
  host::GameObject& fieldObject = host::GameObject::Create("Field");
  FieldAssistant& field = fieldObject.AddComponent<FieldAssistant>();
  field.sceneFolder = host::Ref<host::Transform>(&host::GameObject::Create("SceneFolder").transform());

  host::GameObject& mesh = Template<SlotRenderer>("RegionMesh");
  mesh.AddComponent<host::MeshFilter>();
  mesh.AddComponent<host::MeshRenderer>();
  host::GameObject& holder = host::GameObject::Create("Content");
  holder.SetActive(false);
  auto& registry = holder.AddComponent<Kestav::GameCore::Content>();
  registry.cItems.emplace_back(mesh);
  holder.SetActive(true);
  host::Ref<SlotRenderer> meshTemplate(mesh.GetComponent<SlotRenderer>());

  MakeSlots(kSize, kSize);
  std::unordered_map<int2, Dirt*> dirt;
  for (int x = 0; x < kSize; ++x)
    for (int y = 0; y < kSize; ++y) {
      Slot* slot = Slot::HasSlot(int2(x, y));
      // The corner cell (0, 0) stays clean: the group below reaches it.
      if (x == 0 && y == 0) continue;
      Dirt& d = host::GameObject::Create("Dirt").AddComponent<Dirt>();
      Kestav::GameCore::ILiveContent::Add(d);
      d.Setup(slot);
      d.slotRenderer = meshTemplate;
      d._layer = DepthAt(x, y);
      dirt[int2(x, y)] = &d;
      if ((x + y) % 4 == 0) {
        Ice& ice = host::GameObject::Create("Ice").AddComponent<Ice>();
        Kestav::GameCore::ILiveContent::Add(ice);
        ice.Setup(slot);
        ice.slotRenderer = meshTemplate;
      }
    }
  Ice* anyIce = Kestav::GameCore::ILiveContent::GetAll<Ice>().front();
  const std::vector<Slot*> group = {Slot::HasSlot(int2(0, 0)), Slot::HasSlot(int2(1, 0)), Slot::HasSlot(int2(2, 0))};
  dirt[int2(1, 1)]->Rebuild();
  anyIce->Rebuild();

  // Dirt of at least two layers, once the group's two cells are back at 2.
  size_t deep = 0;
  for (int x = 0; x < kSize; ++x)
    for (int y = 0; y < kSize; ++y) deep += (x > 0 || y > 0) && (DepthAt(x, y) >= 2 || (y == 0 && x <= 2)) ? 1 : 0;

  for (auto _ : state) {
    state.PauseTiming();
    dirt[int2(1, 0)]->_layer = 2;
    dirt[int2(2, 0)]->_layer = 2;
    state.ResumeTiming();
    // The group's two dirty cells lose a layer against the clean corner;
    // each change redraws the dirt's depths.
    HitContext matching(group, HitReason::Matching);
    anyIce->Rebuild();
    state.PauseTiming();
    const auto& meshes = Dirt::renderers.Get();
    const bool cleaned = dirt[int2(1, 0)]->layer() == 1 && dirt[int2(2, 0)]->layer() == 1;
    const size_t depth2 = meshes.count(2) && meshes.at(2) ? meshes.at(2)->slots->size() : 0;
    const size_t ice = Ice::renderer.Get() ? Ice::renderer.Get()->slots->size() : 0;
    if (!cleaned || depth2 != deep - 2 || ice == 0) {
      state.SkipWithError("the cleaning or the region meshes did not come out as expected");
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RegionRebuildAfterOneCleaning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
