// An ingredient board of 9x9 cells: two holders in the bottom corners, a
// path up both outer columns joined along the top row, ingredients on the
// path and plain chips everywhere else, with the row above the holders
// empty. One gravity pass asks the ingredient strategy for the next cell of
// every chip; the second benchmark measures the path from both holders
// again. Each iteration checks what it computed, else the benchmark fails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/bench_kinds.h"
#include "bench/bench_world.h"
#include "core/live_content.h"
#include "host/core/game_object.h"
#include "host/core/random.h"
#include "match3/content/content_types.h"
#include "match3/content/ingredients.h"
#include "match3/field/slot.h"
#include "match3/session/level_rule.h"

namespace {

using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::int2;

constexpr int kSize = 9;

template <class T>
T& Put(int x, int y) {
  T& content = host::GameObject::Create("Content").AddComponent<T>();
  ILiveContent::Add(content);
  content.Setup(Slot::HasSlot(int2(x, y)));
  return content;
}

bool OnPath(int x, int y) { return (y >= 1 && (x == 0 || x == kSize - 1)) || y == kSize - 1; }

// The board; the holders have measured the path.
std::vector<MultiIconIngredientHolder*> Board() {
  RegisterContentTypes(FreshBoardRegistry());
  host::Random::InitState(5);
  LevelRule& rule = host::GameObject::Create("Rule").AddComponent<LevelRule>();
  StartPlaying(rule, kSize, kSize);
  MakeSlots(kSize, kSize);
  std::vector<MultiIconIngredientHolder*> holders;
  for (int x = 0; x < kSize; ++x)
    for (int y = 0; y < kSize; ++y) {
      if (OnPath(x, y)) Put<IngredientPath>(x, y);
      if (y == 0 && (x == 0 || x == kSize - 1)) {
        holders.push_back(&Put<MultiIconIngredientHolder>(x, y));
        continue;
      }
      if (y == 1) continue;
      if (OnPath(x, y) && (y == 2 || y == 5))
        Put<IngredientChip>(x, y);
      else
        Put<BenchChip>(x, y);
    }
  for (MultiIconIngredientHolder* holder : holders) MultiIconIngredientHolder::SetupPathDistanceToHolder(holder->slot(), 0);
  return holders;
}

// The distance of the path cell to the nearer holder along the path.
int ExpectedDistance(int x, int y) {
  const int left = x == 0 ? y : (y == kSize - 1 ? kSize - 1 + x : 1000);
  const int right = x == kSize - 1 ? y : (y == kSize - 1 ? kSize - 1 + (kSize - 1 - x) : 1000);
  return std::min(left, right);
}

void BM_IngredientGravityPass(benchmark::State& state) {
  Board();
  IngredientStraightChipPhysic physic;
  std::vector<Slot*> slots;
  for (const auto& [cell, slot] : Slot::all) slots.push_back(slot.get());
  for (auto _ : state) {
    int moving = 0;
    int ingredientsMoving = 0;
    for (Slot* slot : slots) {
      if (Slot* next = physic.GetFallingSlot(slot)) {
        ++moving;
        if (dynamic_cast<IngredientChip*>(slot->chip()) != nullptr) ++ingredientsMoving;
        benchmark::DoNotOptimize(next);
      }
    }
    // Over the empty row the plain chips fall and the two ingredients walk
    // down their columns; nothing else has a free cell to enter.
    if (moving != kSize || ingredientsMoving != 2) {
      state.SkipWithError("the strategy did not move the chips it should");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(slots.size()));
}
BENCHMARK(BM_IngredientGravityPass)->Unit(benchmark::kMicrosecond);

void BM_IngredientPathDistances(benchmark::State& state) {
  std::vector<MultiIconIngredientHolder*> holders = Board();
  std::vector<IngredientPath*> paths = ILiveContent::GetAll<IngredientPath>();
  for (auto _ : state) {
    state.PauseTiming();
    for (IngredientPath* path : paths) path->DistanceToHolder = IngredientPath::DistanceToHolderNotInitialized;
    state.ResumeTiming();
    for (MultiIconIngredientHolder* holder : holders)
      MultiIconIngredientHolder::SetupPathDistanceToHolder(holder->slot(), 0);
    state.PauseTiming();
    for (IngredientPath* path : paths) {
      const int2 cell = path->slot()->position;
      if (path->DistanceToHolder != ExpectedDistance(cell.x, cell.y)) {
        state.SkipWithError("a path cell has the wrong distance");
        break;
      }
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}
BENCHMARK(BM_IngredientPathDistances)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
