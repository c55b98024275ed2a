#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_kinds.h"
#include "core/core_types.h"
#include "core/live_content.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/random.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "match3/field/field_types.h"
#include "match3/field/i_chip.h"
#include "match3/field/slot.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::int2;

namespace {

// A running level on a full 9x9 board of six colours, seeded.
MatchThreeSwapRule& World() {
  Kestav::GameCore::ILiveContent::KillEverything();
  SessionInfo::SetCurrent(nullptr);
  Slot::all = {};
  Slot::allActive = {};
  host::Host::ResetForTests();
  auto& reg = host::TypeRegistry::Main();
  reg.Clear();
  host::RegisterHostTypes(reg);
  Kestav::GameCore::RegisterCoreTypes(reg);
  RegisterFieldTypes(reg);

  MatchThreeSwapRule& rule = host::GameObject::Create("SwapRule").AddComponent<MatchThreeSwapRule>();
  auto session = std::make_unique<SessionInfo>();
  session->rule = host::Ref<LevelRule>(&rule);
  session->isPlaying = true;
  session->activeArea = Kestav::GameCore::area(int2(0, 0), int2(9, 9));
  SessionInfo::SetCurrent(std::move(session));

  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      Slot& slot = host::GameObject::Create("Slot").AddComponent<Slot>();
      Kestav::GameCore::ILiveContent::Add(slot);
      slot.position = int2(x, y);
      Slot::all.emplace(slot.position, host::Ref<Slot>(&slot));
    }
  Slot::InitializeAll();
  host::Random::InitState(7);
  for (const auto& [position, ref] : Slot::all) {
    BenchChip& chip = host::GameObject::Create("SimpleChip").AddComponent<BenchChip>();
    Kestav::GameCore::ILiveContent::Add(chip);
    chip.value = static_cast<ItemColor>(host::Random::Range(0, 6));
    chip.Setup(ref.get());
  }
  return rule;
}

void BM_FindMoves(benchmark::State& state) {
  MatchThreeSwapRule& rule = World();
  size_t moves = 0;
  for (auto _ : state) {
    std::vector<Move> found = rule.FindMoves(false);
    moves = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["moves"] = static_cast<double>(moves);
}
BENCHMARK(BM_FindMoves);

void BM_FindSolutions(benchmark::State& state) {
  MatchThreeSwapRule& rule = World();
  for (auto _ : state) {
    std::vector<Solution> found = rule.FindSolutions();
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_FindSolutions);

}  // namespace

BENCHMARK_MAIN();
