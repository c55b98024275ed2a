/*
 * Times how long the field assistant takes to build a 9x9 field from a level design and to remove
 * it again. World prepares what the build reads: registered types, a content registry with
 * templates, and a current session that holds the design. The benchmark then repeats build and
 * removal on that one world, and takes the session and the host down at the end.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_kinds.h"
#include "bench/bench_world.h"
#include "core/content.h"
#include "core/core_types.h"
#include "core/live_content.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/routine.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "match3/field/big_object.h"
#include "match3/field/field_assistant.h"
#include "match3/field/field_types.h"
#include "match3/field/i_chip.h"
#include "match3/field/slot.h"
#include "match3/session/level_design.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::Content;
using Kestav::GameCore::int2;

namespace {

// The smallest block that can be created. It lets a chip share its slot, as the design puts both
// into some slots; the XML methods stay empty because the level is made in code.
class BenchBlock : public IBlock {
 public:
  bool CanItContainChip() override { return true; }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}
};

class BenchBigBlock : public IBigBlock {
 public:
  bool CanItContainChip() override { return true; }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}
};

// A running level on a 9x9 design: chips everywhere, five blocks and one big
// block, with the templates in a registry.
FieldAssistant& World() {
  host::TypeRegistry& reg = FreshBoardRegistry();
  host::Reflect<BenchChip>(reg, "BenchChip", "IChip");
  host::Reflect<BenchBlock>(reg, "BenchBlock", "IBlock");
  host::Reflect<BenchBigBlock>(reg, "BenchBigBlock", "IBigBlock");

  host::GameObject& object = host::GameObject::Create("Content");
  // Inactive until cItems is filled, so the registry goes live with all four templates in it.
  object.SetActive(false);
  auto& registry = object.AddComponent<Content>();
  // The design below refers to its contents by these names, so the strings have to match.
  registry.cItems.emplace_back(Template<Slot>("Slot"));
  registry.cItems.emplace_back(Template<BenchChip>("SimpleChip"));
  registry.cItems.emplace_back(Template<BenchBlock>("SimpleBlock"));
  registry.cItems.emplace_back(Template<BenchBigBlock>("BigBlock"));
  object.SetActive(true);

  auto design = std::make_unique<LevelDesign>();
  *design->fieldSize = int2(9, 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      // The reference is used up before the next emplace_back, which may move the slots.
      SlotSettings& s = design->slots.emplace_back(x, y);
      s.content.emplace_back("SimpleChip", SlotContent::Type::Chip);
      // Row 0 at x = 0, 2, 4, 6 and 8 gives the five blocks.
      if (y == 0 && x % 2 == 0) s.content.emplace_back("SimpleBlock", SlotContent::Type::Block);
    }
  design->bigObjects.emplace_back(int2(3, 4)).content = SlotContent("BigBlock", SlotContent::Type::Block);
  auto session = std::make_unique<SessionInfo>();
  session->rule = host::Ref<LevelRule>(&host::GameObject::Create("Rule").AddComponent<LevelRule>());
  session->activeArea = Kestav::GameCore::area(int2(0, 0), int2(9, 9));
  session->SetDesign(std::move(design));
  // The session, which by now owns the design, passes to SessionInfo and stays until
  // SetCurrent(nullptr).
  SessionInfo::SetCurrent(std::move(session));
  return host::GameObject::Create("Field").AddComponent<FieldAssistant>();
}

// One build of the field, run to its end within the iteration (every slice
// resumed at once), then its removal and the deferred destruction.
void BM_CreateAndRemoveField9x9(benchmark::State& state) {
  FieldAssistant& field = World();
  // Every build made the board's 81 slots.
  bool built = true;
  for (auto _ : state) {
    host::Routine routine = field.CreateField();
    while (routine.MoveNext()) {
    }
    // Once false it stays false, so one bad build among many is still reported.
    built = built && Slot::all.size() == 81;
    benchmark::DoNotOptimize(Slot::all.size());
    field.RemoveField();
    // Without this step the removed objects of every iteration would pile up.
    host::Host::Step(0.0f);
  }
  if (!built) state.SkipWithError("a build did not make the 81 slots");
  // The session refers to the rule component, so it goes before the host's objects do.
  SessionInfo::SetCurrent(nullptr);
  host::Host::ResetForTests();
}
BENCHMARK(BM_CreateAndRemoveField9x9)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
