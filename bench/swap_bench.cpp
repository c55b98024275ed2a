#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_kinds.h"
#include "bench/bench_world.h"
#include "bench/ratio_reporter.h"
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

constexpr int kSize = 9;
constexpr int kColors = 6;

// The board's colours, column by column (x * kSize + y), as the naive
// reference sees them.
std::vector<int> grid;

// A plain colour grid holds a line of three or a 2x2 square somewhere.
bool AnyMatch(const std::vector<int>& g) {
  auto at = [&g](int x, int y) { return g[static_cast<size_t>(x * kSize + y)]; };
  for (int x = 0; x < kSize; ++x)
    for (int y = 0; y < kSize; ++y) {
      const int c = at(x, y);
      if (x + 2 < kSize && at(x + 1, y) == c && at(x + 2, y) == c) return true;
      if (y + 2 < kSize && at(x, y + 1) == c && at(x, y + 2) == c) return true;
      if (x + 1 < kSize && y + 1 < kSize && at(x + 1, y) == c && at(x, y + 1) == c && at(x + 1, y + 1) == c)
        return true;
    }
  return false;
}

// The naive reference: every neighbour swap tried on the plain grid, with a
// full-board scan after each. On a board without a ready match a swap that
// makes one makes it through a swapped cell, so it finds the same swaps as
// the rule's search.
int NaiveMoveCount(std::vector<int>& g) {
  int moves = 0;
  for (int x = 0; x < kSize; ++x)
    for (int y = 0; y < kSize; ++y)
      for (const int2 step : {int2(1, 0), int2(0, 1)}) {
        const int nx = x + step.x;
        const int ny = y + step.y;
        if (nx >= kSize || ny >= kSize) continue;
        int& a = g[static_cast<size_t>(x * kSize + y)];
        int& b = g[static_cast<size_t>(nx * kSize + ny)];
        std::swap(a, b);
        if (AnyMatch(g)) ++moves;
        std::swap(a, b);
      }
  return moves;
}

// A running level on a full 9x9 board of six colours, seeded, with no ready
// line or square (as a settled board stands when the search runs).
MatchThreeSwapRule& World() {
  Kestav::GameCore::ILiveContent::KillEverything();
  SessionInfo::SetCurrent(nullptr);
  Slot::all = {};
  Slot::allActive = {};
  FreshBoardRegistry();

  MatchThreeSwapRule& rule = host::GameObject::Create("SwapRule").AddComponent<MatchThreeSwapRule>();
  auto session = std::make_unique<SessionInfo>();
  session->rule = host::Ref<LevelRule>(&rule);
  session->isPlaying = true;
  session->activeArea = Kestav::GameCore::area(int2(0, 0), int2(kSize, kSize));
  SessionInfo::SetCurrent(std::move(session));

  for (int x = 0; x < kSize; ++x)
    for (int y = 0; y < kSize; ++y) {
      Slot& slot = host::GameObject::Create("Slot").AddComponent<Slot>();
      Kestav::GameCore::ILiveContent::Add(slot);
      slot.position = int2(x, y);
      Slot::all.emplace(slot.position, host::Ref<Slot>(&slot));
    }
  Slot::InitializeAll();

  host::Random::InitState(7);
  grid.assign(static_cast<size_t>(kSize * kSize), 0);
  auto at = [](int x, int y) { return grid[static_cast<size_t>(x * kSize + y)]; };
  for (int x = 0; x < kSize; ++x)
    for (int y = 0; y < kSize; ++y) {
      int c = 0;
      for (;;) {
        c = host::Random::Range(0, kColors);
        const bool row = x >= 2 && at(x - 1, y) == c && at(x - 2, y) == c;
        const bool column = y >= 2 && at(x, y - 1) == c && at(x, y - 2) == c;
        const bool square = x >= 1 && y >= 1 && at(x - 1, y) == c && at(x, y - 1) == c && at(x - 1, y - 1) == c;
        if (!row && !column && !square) break;
      }
      grid[static_cast<size_t>(x * kSize + y)] = c;
      BenchChip& chip = host::GameObject::Create("SimpleChip").AddComponent<BenchChip>();
      Kestav::GameCore::ILiveContent::Add(chip);
      chip.value = static_cast<ItemColor>(c);
      chip.Setup(Slot::HasSlot(x, y));
    }
  return rule;
}

// Times the rule's search, `before` run ahead of each one inside the timing,
// and fails unless every search found the reference's moves.
template <class Before>
void TimeFindMoves(benchmark::State& state, MatchThreeSwapRule& rule, Before before) {
  const int expected = NaiveMoveCount(grid);
  size_t moves = 0;
  for (auto _ : state) {
    before();
    std::vector<Move> found = rule.FindMoves(false);
    moves = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["moves"] = static_cast<double>(moves);
  if (expected == 0 || moves != static_cast<size_t>(expected))
    state.SkipWithError(("found " + std::to_string(moves) + " moves, the naive reference " +
                         std::to_string(expected)).c_str());
}

void BM_FindMoves(benchmark::State& state) {
  TimeFindMoves(state, World(), [] {});
}
BENCHMARK(BM_FindMoves);

// The search after the board told of one change: a chip in the middle
// starts and stops falling, so its cell and the eight around it are read
// again, and the moves are the same.
void BM_FindMovesAfterOneChange(benchmark::State& state) {
  MatchThreeSwapRule& rule = World();
  IChip& chip = *Slot::HasSlot(kSize / 2, kSize / 2)->chip();
  TimeFindMoves(state, rule, [&chip] {
    chip.falling = true;
    chip.falling = false;
  });
}
BENCHMARK(BM_FindMovesAfterOneChange);

// The search with a table of bomb mixes, as the game's rules have: every
// chip's name is looked up in it. No chip on the board is one of its bombs,
// so the moves are the same.
void BM_FindMovesWithAMixTable(benchmark::State& state) {
  MatchThreeSwapRule& rule = World();
  std::vector<host::Ref<host::GameObject>> templates;
  for (const char* name : {"ClickableGreySimpleBomb", "RowBomb", "ColumnBomb", "ColorBomb"}) {
    host::GameObject& object = host::GameObject::Create(name);
    object.SetActive(false);
    object.AddComponent<BenchChip>();
    templates.emplace_back(&object);
  }
  for (size_t i = 0; i + 1 < templates.size(); ++i) {
    BombMix mix;
    mix.firstBomb = host::Ref<IChip>(templates[i]->GetComponent<BenchChip>());
    mix.secondBomb = host::Ref<IChip>(templates[i + 1]->GetComponent<BenchChip>());
    rule.bombMixes.push_back(mix);
  }
  TimeFindMoves(state, rule, [] {});
  rule.bombMixes.clear();
  for (const auto& object : templates) host::Object::DestroyImmediate(object.get());
}
BENCHMARK(BM_FindMovesWithAMixTable);

void BM_NaiveReference(benchmark::State& state) {
  MatchThreeSwapRule& rule = World();
  const size_t expected = rule.FindMoves(false).size();
  int moves = 0;
  for (auto _ : state) {
    moves = NaiveMoveCount(grid);
    benchmark::DoNotOptimize(moves);
  }
  state.counters["moves"] = moves;
  if (moves == 0 || static_cast<size_t>(moves) != expected)
    state.SkipWithError(("the naive reference found " + std::to_string(moves) + " moves, the rule " +
                         std::to_string(expected)).c_str());
}
BENCHMARK(BM_NaiveReference);

// What returning the found moves costs alone: a copy of the 29 moves, each
// with its solution and matched contents. No search can take less.
void BM_CopyOfTheMoves(benchmark::State& state) {
  const std::vector<Move> found = World().FindMoves(false);
  const int expected = NaiveMoveCount(grid);
  size_t copied = 0;
  for (auto _ : state) {
    std::vector<Move> copy = found;
    copied = copy.size();
    benchmark::DoNotOptimize(copy.data());
  }
  state.counters["moves"] = static_cast<double>(copied);
  if (copied == 0 || copied != static_cast<size_t>(expected))
    state.SkipWithError(("copied " + std::to_string(copied) + " moves, the naive reference found " +
                         std::to_string(expected)).c_str());
}
BENCHMARK(BM_CopyOfTheMoves);

void BM_IsThereAnyMoves(benchmark::State& state) {
  MatchThreeSwapRule& rule = World();
  bool any = false;
  for (auto _ : state) {
    any = rule.IsThereAnyMoves();
    benchmark::DoNotOptimize(any);
  }
  if (!any) state.SkipWithError("a board with moves reported none");
}
BENCHMARK(BM_IsThereAnyMoves);

void BM_FindSolutions(benchmark::State& state) {
  MatchThreeSwapRule& rule = World();
  size_t found = 0;
  for (auto _ : state) {
    std::vector<Solution> solutions = rule.FindSolutions();
    found = solutions.size();
    benchmark::DoNotOptimize(solutions.data());
  }
  // The board was dealt without a ready match: every slot is analysed and none matches.
  if (found != 0) state.SkipWithError("a board dealt without matches reported a match");
}
BENCHMARK(BM_FindSolutions);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    reporter.PrintRatio("FindMoves", "BM_FindMoves", "BM_NaiveReference");
  });
}
