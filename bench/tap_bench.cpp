// The tap rule: the group search (Matcher) and the move search (FindMoves)
// on a full 9x9 board of four colours and on a 9x50 deep board, and the
// sample tap levels autoplayed headless. Each benchmark checks what it
// times: every group found covers its tapped cell, the move search finds
// the groups of the board and covers every cell of them once, every level
// ends.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/grelm_app.h"
#include "bench/bench_kinds.h"
#include "bench/bench_world.h"
#include "bench/whole_levels.h"
#include "core/live_content.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/random.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "match3/field/slot.h"
#include "match3/rules/match_click_rule.h"
#include "match3/rules/rules_types.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_design.h"

namespace {

// A tap level of width x height in play, every cell a chip of one of four
// colours drawn with a fixed seed.
MatchClickRule& TapBoard(int width, int height) {
  FreshBoardRegistry();
  RegisterRulesTypes(host::TypeRegistry::Main());
  auto& rule = host::GameObject::Create("Rule").AddComponent<MatchClickRule>();
  rule.mode = PlayingMode::Wait;
  StartPlaying(rule, width, height);
  MakeSlots(width, height);
  host::Random::InitState(11);
  for (const auto& [position, ref] : Slot::all) {
    BenchChip& chip = host::GameObject::Create("SimpleChip").AddComponent<BenchChip>();
    Kestav::GameCore::ILiveContent::Add(chip);
    chip.value = static_cast<ItemColor>(host::Random::Range(0, 4));
    chip.Setup(ref.get());
  }
  return rule;
}

// The name of the rule template a sample level names.
std::string RuleOf(int level) {
  LevelAssistant* levels = LevelAssistant::main();
  LevelDesign* design = levels != nullptr ? levels->GetLoadedDesign(level) : nullptr;
  LevelRule* rule = design != nullptr ? design->type.get() : nullptr;
  return rule != nullptr ? rule->gameObject().name() : std::string();
}

void EndBoard() {
  SessionInfo::SetCurrent(nullptr);
  Kestav::GameCore::ILiveContent::KillEverything();
  host::Host::ResetForTests();
}

// The group of every cell in turn.
void BM_Matcher(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  TapBoard(width, height);
  std::vector<Slot*> slots;
  for (const auto& [position, ref] : Slot::allActive) slots.push_back(ref.get());
  std::int64_t groups = 0;
  std::size_t next = 0;
  std::vector<Slot*> group;
  for (auto _ : state) {
    Slot* first = slots[next];
    next = (next + 1) % slots.size();
    group.clear();
    MatchClickRule::Matcher(group, first);
    if (group.empty() || group.front() != first) {
      state.SkipWithError("a group did not start at its tapped cell");
      break;
    }
    benchmark::DoNotOptimize(group.data());
    ++groups;
  }
  state.counters["groups/s"] = benchmark::Counter(static_cast<double>(groups), benchmark::Counter::kIsRate);
  EndBoard();
}
BENCHMARK(BM_Matcher)->Args({9, 9})->Args({9, 50})->Unit(benchmark::kNanosecond);

void BM_FindMoves(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  MatchClickRule& rule = TapBoard(width, height);
  std::int64_t searches = 0;
  for (auto _ : state) {
    const std::vector<std::vector<Slot*>> moves = rule.FindMoves(true);
    std::set<Slot*> seen;
    std::size_t cells = 0;
    for (const auto& move : moves) {
      cells += move.size();
      seen.insert(move.begin(), move.end());
    }
    if (moves.empty() || seen.size() != cells) {
      state.SkipWithError("the move search found no groups, or a cell twice");
      break;
    }
    ++searches;
  }
  state.counters["searches/s"] = benchmark::Counter(static_cast<double>(searches), benchmark::Counter::kIsRate);
  EndBoard();
}
BENCHMARK(BM_FindMoves)->Args({9, 9})->Args({9, 50})->Unit(benchmark::kMicrosecond);

// Every sample tap level, autoplayed the way `grelm play N --autoplay
// --headless` plays it.
void BM_WholeTapLevels(benchmark::State& state) {
  PlayWholeLevels(
      state,
      [](grelm::GrelmApp& app) {
        std::vector<int> levels;
        for (int level = 1; level <= app.LevelCount(); ++level) {
          const std::string rule = RuleOf(level);
          if (rule == "TapRule" || rule == "ExtendedTapRule") levels.push_back(level);
        }
        return levels;
      },
      [](const grelm::LevelReport& report) { return report.completed(); },
      "the tap levels did not load or a tap level did not end");
}
BENCHMARK(BM_WholeTapLevels)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
