// The tap rule: the group search (Matcher) and the move search (FindMoves)
// on a full 9x9 board of four colours and on a 9x50 deep board, beside the
// naive reference (the search over the slots) and same-game's cluster count
// over a plain grid of the colours, whose ratios are printed at the end, and
// the sample tap levels autoplayed headless. Each benchmark
// checks what it times: every group found covers its tapped cell, the move
// search finds the reference's groups and covers every cell of them once,
// every level ends.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/grelm_app.h"
#include "bench/bench_kinds.h"
#include "bench/bench_world.h"
#include "bench/ratio_reporter.h"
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
#include "match3/rules/tap_moves_over_slots.h"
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

// Fails unless the moves are the groups of the board, each cell in one of
// them, as the search over the slots finds them.
bool CheckMoves(benchmark::State& state, const std::vector<std::vector<Slot*>>& moves) {
  std::set<Slot*> seen;
  std::size_t cells = 0;
  for (const auto& move : moves) {
    cells += move.size();
    seen.insert(move.begin(), move.end());
  }
  if (moves.empty() || seen.size() != cells || moves != TapMovesOverSlots(true)) {
    state.SkipWithError("the move search found no groups, a cell twice or other groups than the reference");
    return false;
  }
  return true;
}

// Times one search of the board, run with the rule's way or the reference's.
template <class Search>
void TimeSearch(benchmark::State& state, Search search) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  MatchClickRule& rule = TapBoard(width, height);
  std::vector<std::vector<Slot*>> moves;
  for (auto _ : state) {
    moves = search(rule);
    benchmark::DoNotOptimize(moves.data());
  }
  if (CheckMoves(state, moves)) state.counters["moves"] = static_cast<double>(moves.size());
  EndBoard();
}

void BM_FindMoves(benchmark::State& state) {
  TimeSearch(state, [](MatchClickRule& rule) { return rule.FindMoves(true); });
}
BENCHMARK(BM_FindMoves)->Args({9, 9})->Args({9, 50})->Unit(benchmark::kMicrosecond);

// The naive reference: a flood fill from each cell through the slots' own
// neighbour tables, with a set of the slots already taken.
void BM_NaiveReference(benchmark::State& state) {
  TimeSearch(state, [](MatchClickRule&) { return TapMovesOverSlots(true); });
}
BENCHMARK(BM_NaiveReference)->Args({9, 9})->Args({9, 50})->Unit(benchmark::kMicrosecond);

// The board's colours in a plain grid, row by row (-1: no matchable
// colour), with the slot of each cell.
struct ColourGrid {
  int width = 0, height = 0;
  std::vector<int> cells;
  std::vector<Slot*> slots;
};

ColourGrid GridOf(int width, int height) {
  const std::size_t n = static_cast<std::size_t>(width) * height;
  ColourGrid grid{width, height, std::vector<int>(n, -1), std::vector<Slot*>(n, nullptr)};
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    if (slot == nullptr || position.x < 0 || position.y < 0 || position.x >= width || position.y >= height) continue;
    const std::size_t at = static_cast<std::size_t>(position.y) * width + position.x;
    grid.slots[at] = slot;
    if (ItemColorUtils::IsMatchableColor(slot->color())) grid.cells[at] = static_cast<int>(slot->color());
  }
  return grid;
}

// Same-game's cluster search: a flood fill over the grid with an explicit
// stack, giving the slots of each cluster of two cells or more, as the move
// search gives its moves. Out of line, so that an instruction count can
// single it out.
[[gnu::noinline]] void FindClusters(const ColourGrid& grid, std::vector<int>& seen, std::vector<int>& stack,
                                    int mark, std::vector<std::vector<Slot*>>& clusters) {
  clusters.clear();
  std::vector<Slot*> cluster;
  const int w = grid.width, n = grid.width * grid.height;
  for (int start = 0; start < n; ++start) {
    const int colour = grid.cells[static_cast<std::size_t>(start)];
    if (colour < 0 || seen[static_cast<std::size_t>(start)] == mark) continue;
    seen[static_cast<std::size_t>(start)] = mark;
    stack.clear();
    stack.push_back(start);
    cluster.clear();
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      cluster.push_back(grid.slots[static_cast<std::size_t>(at)]);
      const int x = at % w;
      const int nears[4] = {x > 0 ? at - 1 : -1, x + 1 < w ? at + 1 : -1, at - w, at + w < n ? at + w : -1};
      for (const int near : nears)
        if (near >= 0 && seen[static_cast<std::size_t>(near)] != mark &&
            grid.cells[static_cast<std::size_t>(near)] == colour) {
          seen[static_cast<std::size_t>(near)] = mark;
          stack.push_back(near);
        }
    }
    if (cluster.size() > 1) clusters.push_back(cluster);
  }
}

// The floor a group search is held to: same-game's cluster search over a
// plain grid of the board's colours. It must find as many groups as the
// rule's move search does, of the same slots.
void BM_PlainFloodFill(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  MatchClickRule& rule = TapBoard(width, height);
  const ColourGrid grid = GridOf(width, height);
  std::vector<int> seen(grid.cells.size(), 0), stack;
  stack.reserve(grid.cells.size());
  int mark = 0;
  std::vector<std::vector<Slot*>> clusters;
  for (auto _ : state) {
    FindClusters(grid, seen, stack, ++mark, clusters);
    benchmark::DoNotOptimize(clusters.data());
  }
  std::set<std::set<Slot*>> found, moves;
  for (const auto& cluster : clusters) found.emplace(cluster.begin(), cluster.end());
  for (const auto& move : rule.FindMoves(true)) moves.emplace(move.begin(), move.end());
  if (clusters.empty() || clusters.size() != moves.size() || found != moves)
    state.SkipWithError("the flood fill finds other groups than the move search");
  else
    state.counters["moves"] = static_cast<double>(clusters.size());
  EndBoard();
}
BENCHMARK(BM_PlainFloodFill)->Args({9, 9})->Args({9, 50})->Unit(benchmark::kMicrosecond);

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

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    for (const std::string board : {"9/9", "9/50"}) {
      reporter.PrintRatio("FindMoves " + board, "BM_FindMoves/" + board, "BM_NaiveReference/" + board);
      reporter.PrintAgainstFloor("FindMoves " + board + " against a plain flood fill", "BM_FindMoves/" + board,
                                 "BM_PlainFloodFill/" + board);
    }
  });
}
