// Bombs setting each other off, and the move search over bombs. Each
// benchmark checks what it times: the chain ends with every bomb gone and
// no gravity locker left; the search finds a mix move for every pair of
// neighbouring bombs.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_kinds.h"
#include "bench/bench_world.h"
#include "core/area.h"
#include "core/core_types.h"
#include "core/live_content.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/random.h"
#include "host/core/transform.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "match3/content/content_types.h"
#include "match3/content/cross_bomb.h"
#include "match3/content/node_bomb.h"
#include "match3/content/rocket_chip.h"
#include "match3/content/simple_bomb.h"
#include "match3/field/chip_physic.h"
#include "match3/field/field_types.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot.h"
#include "match3/rules/bomb_mix.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/rules/rules_types.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::int2;

namespace {

constexpr int kSide = 9;
const ItemColor kColors[] = {ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow};

// A running level on a 9x9 area, played by `Rule`.
template <class Rule>
Rule& World() {
  host::TypeRegistry& reg = FreshBoardRegistry();
  RegisterContentTypes(reg);
  RegisterRulesTypes(reg);
  host::Random::InitState(5);
  Rule& rule = host::GameObject::Create("Rule").AddComponent<Rule>();
  rule.mode = PlayingMode::Wait;
  SessionInfo& session = StartPlaying(rule, kSide, kSide);
  for (ItemColor color : kColors) session.colorMask.emplace(color, color);
  return rule;
}

void EndWorld() {
  SessionInfo::SetCurrent(nullptr);
  ILiveContent::KillEverything();
  host::Host::ResetForTests();
}

template <class T>
T& Put(const std::string& name, Slot* slot) {
  T& content = host::GameObject::Create(name).AddComponent<T>();
  ILiveContent::Add(content);
  content.Setup(slot);
  return content;
}

// A full 9x9 board of bombs: area, row, column, star, grey area and colour
// bombs and rockets in turn, the coloured ones in four colours.
void BombBoard() {
  MakeSlots(kSide, kSide);
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) {
      Slot* slot = Slot::HasSlot(x, y);
      const ItemColor color = kColors[(x + 2 * y) % 4];
      switch ((x * 3 + y) % 7) {
        case 0: Put<SimpleBomb>("SimpleBomb", slot).SetColor(color); break;
        case 1: {
          auto& bomb = Put<CrossBomb>("RowBomb", slot);
          bomb.left = bomb.right = true;
          bomb.SetColor(color);
          break;
        }
        case 2: {
          auto& bomb = Put<CrossBomb>("ColumnBomb", slot);
          bomb.top = bomb.bottom = true;
          bomb.SetColor(color);
          break;
        }
        case 3: {
          auto& bomb = Put<CrossBomb>("StarBomb", slot);
          bomb.top = bomb.topRight = bomb.right = bomb.bottomRight = true;
          bomb.bottom = bomb.bottomLeft = bomb.left = bomb.topLeft = true;
          bomb.SetColor(color);
          break;
        }
        case 4: Put<GrayBomb>("GrayBomb", slot); break;
        case 5: Put<NodeBomb>("ColorBomb", slot); break;
        default: Put<RocketChip>("Rocket", slot).SetColor(color); break;
      }
    }
}

// A bomb hit joins the gravity lockers a frame later: the chain has ended
// once none is destroying and no locker is left.
bool Busy() {
  if (!ISlotContent::gravityLockers.empty()) return true;
  for (const auto& [position, slot] : Slot::all)
    if (IChip* chip = slot ? slot->chip() : nullptr; chip != nullptr && chip->destroying()) return true;
  return false;
}

int Chips() {
  int chips = 0;
  for (const auto& [position, slot] : Slot::all) chips += slot && slot->chip() != nullptr;
  return chips;
}

// One bomb in a corner set off with Explode, frames of 1/60 s until no
// gravity locker is left: the whole board goes off as one chain (nothing
// refills it), the colour bombs striking a colour each and the rockets
// flying to their targets.
void BM_ChainOfAFullBoardOfBombs(benchmark::State& state) {
  World<LevelRule>();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BombBoard();
    auto* first = dynamic_cast<IBomb*>(Slot::HasSlot(0, 0)->chip());
    state.ResumeTiming();
    first->Explode();
    frames = 0;
    do {
      host::Host::Step(1.0f / 60);
      ++frames;
    } while (Busy() && frames < 10000);
    state.PauseTiming();
    const int left = Chips();
    const bool done = left == 0 && ISlotContent::gravityLockers.empty();
    if (!done) {
      state.SkipWithError((std::to_string(left) + " bombs left, " +
                           std::to_string(ISlotContent::gravityLockers.size()) + " lockers after " +
                           std::to_string(frames) + " frames")
                              .c_str());
      break;
    }
    ILiveContent::KillEverything();
    host::Host::Step(0.0f);
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  EndWorld();
}
BENCHMARK(BM_ChainOfAFullBoardOfBombs)->Unit(benchmark::kMillisecond);

// The swap rule's move search over the same board, with a mix row for
// every pair of its bomb names: every pair of neighbours is a mix move.
void BM_FindMovesOverBombsAndMixPairs(benchmark::State& state) {
  MatchThreeSwapRule& rule = World<MatchThreeSwapRule>();
  BombBoard();
  const char* const names[] = {"SimpleBomb", "RowBomb", "ColumnBomb", "StarBomb", "GrayBomb", "ColorBomb", "Rocket"};
  std::vector<host::GameObject*> templates;
  for (const char* a : names)
    for (const char* b : names) {
      if (std::string(a) > std::string(b)) continue;
      BombMix row;
      for (auto [field, name] : {std::pair{&row.firstBomb, a}, std::pair{&row.secondBomb, b}}) {
        host::GameObject& t = host::GameObject::Create(name);
        t.SetActive(false);
        *field = host::Ref<IChip>(&t.AddComponent<SimpleBomb>());
      }
      rule.bombMixes.push_back(row);
    }
  size_t moves = 0;
  for (auto _ : state) {
    std::vector<Move> found = rule.FindMoves(false);
    moves = found.size();
    benchmark::DoNotOptimize(found);
  }
  std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> pairs;
  for (const Move& m : rule.FindMoves(false)) {
    auto a = std::pair(m.from.x, m.from.y), b = std::pair(m.to.x, m.to.y);
    if (a != b) pairs.insert(a < b ? std::pair(a, b) : std::pair(b, a));
  }
  const size_t neighbours = 2 * kSide * (kSide - 1);
  if (pairs.size() != neighbours)
    state.SkipWithError(("found " + std::to_string(pairs.size()) + " of " + std::to_string(neighbours) +
                         " neighbour pairs as moves")
                            .c_str());
  state.counters["moves"] = static_cast<double>(moves);
  EndWorld();
}
BENCHMARK(BM_FindMovesOverBombsAndMixPairs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
