// The pair-evolve rule: the deal of 60 chips, the search for the chip a
// dragged one touches among 40 overlapping chips, and the three sample
// pair-evolve levels autoplayed headless. Each benchmark checks what it
// times: the deal lays out every chip of its budget, the search finds the
// twin lying under the dragged chip, every level ends won.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/grelm_app.h"
#include "bench/bench_kinds.h"
#include "bench/whole_levels.h"
#include "core/core_types.h"
#include "core/live_content.h"
#include "core/urandom.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/random.h"
#include "host/data/host_types.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/data/type_registry.h"
#include "host/physics2d/physics2d_types.h"
#include "host/render/render_types.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "match3/field/field_types.h"
#include "match3/field/slot.h"
#include "match3/rules/evolve_chip.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/rules/pair_evolve_test_chip.h"
#include "match3/rules/rules_types.h"
#include "match3/session/level_design.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::ILiveContent;

namespace {

constexpr int kSide = 10;
const ItemColor kColors[] = {ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow};
using Filters = MatchPairEvolveRule::GetPlacesFilters;

// A pair level on a 10x10 field with `chips` evolve chips, ten of each
// colour in turn, each on its undealt place; the budget is the pairs to deal.
MatchPairEvolveRule& PairLevel(int chips, int budget) {
  host::Host::ResetForTests();
  auto& reg = host::TypeRegistry::Main();
  reg.Clear();
  host::RegisterHostTypes(reg);
  host::RegisterRenderTypes(reg);
  host::RegisterPhysics2DTypes(reg);
  Kestav::GameCore::RegisterCoreTypes(reg);
  RegisterSessionTypes(reg);
  RegisterFieldTypes(reg);
  RegisterRulesTypes(reg);
  host::Random::InitState(5);
  Kestav::GameCore::URandom::main().SetLast(5);
  auto& rule = host::GameObject::Create("Rule").AddComponent<MatchPairEvolveRule>();
  rule.SlotBorder = 0;
  rule.mode = PlayingMode::Wait;
  auto session = std::make_unique<SessionInfo>();
  session->SetDesign(std::make_unique<LevelDesign>());
  session->design()->movesCount = budget;
  session->rule = host::Ref<LevelRule>(&rule);
  SessionInfo::SetCurrent(std::move(session));
  MakeSlots(kSide, kSide);
  rule.OnFieldIsPrepared();
  static const std::shared_ptr<host::Sprite> picture = pair_evolve_testing::Square(40);
  int made = 0;
  for (const auto& [position, slot] : Slot::all) {
    if (made == chips) break;
    EvolveChip& chip = pair_evolve_testing::MakeEvolveChip(kColors[(made / 10) % 4], picture);
    ILiveContent::Add(chip);
    chip.Setup(slot.get());
    rule.PlaceItOnUndealt(&chip);
    ++made;
  }
  return rule;
}

void EndLevel() {
  SessionInfo::SetCurrent(nullptr);
  ILiveContent::KillEverything();
  host::Host::ResetForTests();
}

int Dealt(const MatchPairEvolveRule& rule) { return static_cast<int>(rule.GetPlaces(static_cast<int>(Filters::Chip)).size()); }

// Thirty pairs out of sixty chips: positions kept apart per colour, depths
// and orders stacked, the leftovers none.
void BM_DealSixtyChips(benchmark::State& state) {
  std::int64_t chips = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MatchPairEvolveRule& rule = PairLevel(60, 30);
    state.ResumeTiming();
    rule.CreateChips();
    state.PauseTiming();
    const int dealt = Dealt(rule);
    EndLevel();
    state.ResumeTiming();
    if (dealt != 60) {
      state.SkipWithError("the deal did not lay out all sixty chips");
      break;
    }
    chips += dealt;
  }
  state.counters["chips/s"] = benchmark::Counter(static_cast<double>(chips), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DealSixtyChips)->Unit(benchmark::kMillisecond);

// Forty dealt chips pushed into one heap; the topmost is dragged over its
// twin, which lies right under it.
void BM_FindTouchingChipInAHeapOfForty(benchmark::State& state) {
  MatchPairEvolveRule& rule = PairLevel(40, 20);
  rule.CreateChips();
  host::Host::Step(1.0f / 60.0f);
  std::vector<EvolveChipPlace*> places = rule.GetPlaces(static_cast<int>(Filters::Chip));
  if (places.size() != 40) {
    state.SkipWithError("the deal did not lay out forty chips");
    EndLevel();
    return;
  }
  for (std::size_t i = 0; i < places.size(); ++i) {
    const float a = static_cast<float>(i) * 0.7f;
    places[i]->Pos = host::Vector3(rule.fieldCenter.x + 0.2f * std::cos(a), rule.fieldCenter.y + 0.2f * std::sin(a),
                                   places[i]->Pos.z);
    rule.RefreshPlace(places[i]);
  }
  EvolveChipPlace* dragged = places.back();
  for (EvolveChipPlace* p : places)
    if (p->Order > dragged->Order) dragged = p;
  host::Host::Step(1.0f / 60.0f);
  std::int64_t found = 0;
  for (auto _ : state) {
    EvolveChip* twin = rule.FindTouchingChip(dragged);
    if (twin == nullptr || twin->color() != dragged->Chip->color()) {
      state.SkipWithError("no twin was found under the dragged chip");
      break;
    }
    benchmark::DoNotOptimize(twin);
    ++found;
  }
  state.counters["searches/s"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kIsRate);
  EndLevel();
}
BENCHMARK(BM_FindTouchingChipInAHeapOfForty)->Unit(benchmark::kMicrosecond);

// The sample pair, evolving and halves levels (4, 5 and 6) autoplayed the
// way `grelm play N --autoplay --headless` plays them.
void BM_WholePairEvolveLevels(benchmark::State& state) {
  PlayWholeLevels(
      state, [](grelm::GrelmApp& app) { return app.LevelCount() >= 6 ? std::vector<int>{4, 5, 6} : std::vector<int>(); },
      [](const grelm::LevelReport& report) { return report.outcome == grelm::LevelReport::Outcome::Won; },
      "the sample levels did not load or a pair-evolve level did not end won");
}
BENCHMARK(BM_WholePairEvolveLevels)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
