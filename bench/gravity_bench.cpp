// The board refilling and the board at rest. Each benchmark checks the
// state it times: the refill ends with every slot full and nothing falling,
// the idle frames leave every piece at rest in the Wait mode.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/grelm_app.h"
#include "bench/bench_kinds.h"
#include "bench/bench_world.h"
#include "bench/opened_level.h"
#include "core/area.h"
#include "core/content.h"
#include "core/core_types.h"
#include "core/live_content.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "match3/content/content_types.h"
#include "match3/content/simple_chip.h"
#include "match3/field/chip_physic.h"
#include "match3/field/field_types.h"
#include "match3/field/i_chip.h"
#include "match3/field/slot.h"
#include "match3/field/slot_generator.h"
#include "match3/field/slot_settings.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::Content;
using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::int2;

namespace {

// A running level under "Straight" whose templates hold the plain chip the
// generators drop, and the generator.
LevelRule& World(int width, int height) {
  RegisterContentTypes(FreshBoardRegistry());
  host::Random::InitState(5);

  host::GameObject& object = host::GameObject::Create("Content");
  object.SetActive(false);
  auto& registry = object.AddComponent<Content>();
  registry.cItems.emplace_back(Template<SimpleChip>("SimpleChip"));
  registry.cItems.emplace_back(Template<SlotGenerator>("Generator"));
  object.SetActive(true);
  host::GameObject::Create("Session").AddComponent<SessionAssistant>();

  LevelRule& rule = host::GameObject::Create("Rule").AddComponent<LevelRule>();
  SessionInfo& session = StartPlaying(rule, width, height);
  session.colorMask.emplace(ItemColor::Red, ItemColor::Red);
  session.colorMask.emplace(ItemColor::Green, ItemColor::Green);
  return rule;
}

void EndWorld() {
  SessionInfo::SetCurrent(nullptr);
  ILiveContent::KillEverything();
  host::Host::ResetForTests();
}

// An empty board with a generator on each top slot.
void EmptyBoard(int width, int height, std::deque<SlotContent>& records) {
  MakeSlots(width, height);
  for (int x = 0; x < width; ++x) {
    Slot* top = Slot::HasSlot(x, height - 1);
    auto* generator = Content::Emit<SlotGenerator>("Generator");
    generator->Setup(top);
    records.emplace_back("Generator", SlotContent::Type::Modifier);
    generator->OnSetupByContentInfo(top, records.back());
  }
}

int FilledSlots() {
  int filled = 0;
  for (const auto& [position, slot] : Slot::all) filled += slot && slot->chip() != nullptr;
  return filled;
}

// Which chip stands in each slot, and where every chip stands (world
// position): two equal pictures mean nothing moved in between.
using BoardPictureEntry = std::tuple<const Slot*, const IChip*, float, float, float>;
std::vector<BoardPictureEntry> BoardPicture() {
  std::vector<BoardPictureEntry> picture;
  for (const auto& [position, ref] : Slot::all) {
    const Slot* slot = ref.get();
    const IChip* chip = slot ? slot->chip() : nullptr;
    const host::Vector3 p = chip ? chip->transform().position() : host::Vector3::Zero();
    picture.emplace_back(slot, chip, p.x, p.y, p.z);
  }
  return picture;
}

// Every slot holds a chip and none moves.
bool Full() {
  return FilledSlots() == static_cast<int>(Slot::all.size()) && !SlotGenerator::AnyEmpty() &&
         !IChip::AnyFalling();
}

// Frames of the Gravity mode at 60 frames per second until the board is full
// and at rest (at most `limit`); the frames run.
int Refill(LevelRule& rule, int limit) {
  rule.mode = PlayingMode::Gravity;
  int frames = 0;
  do {
    host::Host::Step(1.0f / 60);
    ++frames;
  } while (!Full() && frames < limit);
  return frames;
}

// The timed frames of the idle benchmarks, in a function of their own so a
// profiler can count what one frame costs.
[[gnu::noinline]] void IdleFrames(benchmark::State& state, void (*step)(float)) {
  for (auto _ : state) step(1.0f / 60);
}

std::string NotFull(int frames) {
  return std::to_string(FilledSlots()) + " of " + std::to_string(Slot::all.size()) +
         " slots filled, falling: " + (IChip::AnyFalling() ? "yes" : "no") + ", after " + std::to_string(frames) +
         " frames";
}

// One Gravity pass at 60 frames per second, from an empty board of 20 slots
// to a full one at rest.
void BM_GravityPassRefilling20Slots(benchmark::State& state) {
  constexpr int kWidth = 5;
  constexpr int kHeight = 4;
  LevelRule& rule = World(kWidth, kHeight);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::deque<SlotContent> records;
    EmptyBoard(kWidth, kHeight, records);
    state.ResumeTiming();
    frames = Refill(rule, 10000);
    state.PauseTiming();
    const bool full = Full();
    if (!full) state.SkipWithError(NotFull(frames).c_str());
    ILiveContent::KillEverything();
    host::Host::Step(0.0f);
    state.ResumeTiming();
    if (!full) break;
  }
  state.counters["frames"] = frames;
  EndWorld();
}
BENCHMARK(BM_GravityPassRefilling20Slots)->Unit(benchmark::kMillisecond);

// One frame of a full 9x9 board (81 chips, 9 generators) at rest in the
// Wait mode: what the field costs while the player thinks.
void BM_IdleFrameFullBoard(benchmark::State& state) {
  constexpr int kSide = 9;
  LevelRule& rule = World(kSide, kSide);
  std::deque<SlotContent> records;
  EmptyBoard(kSide, kSide, records);
  const int frames = Refill(rule, 10000);
  if (!Full()) {
    state.SkipWithError(NotFull(frames).c_str());
    EndWorld();
    return;
  }
  rule.mode = PlayingMode::Wait;
  host::Host::Step(1.0f / 60);
  const int before = host::Time::FrameCount();
  IdleFrames(state, &host::Host::Step);
  if (host::Time::FrameCount() - before != static_cast<int>(state.iterations()) || !Full() ||
      rule.GetMode() != PlayingMode::Wait)
    state.SkipWithError(("the board did not stay at rest: " + NotFull(frames)).c_str());
  state.counters["chips"] = FilledSlots();
  EndWorld();
}
BENCHMARK(BM_IdleFrameFullBoard)->Unit(benchmark::kMicrosecond);

// One frame of the first sample level, opened from its file as `grelm play`
// opens it, waiting for the first move with every piece at rest: the whole
// game's idle frame, the field's share included.
void BM_IdleFrameLevel1(benchmark::State& state) {
  grelm::PlayOptions options;
  options.level = 1;
  options.seed = 7;
  OpenedLevel level(options);
  if (!level.startFailure().empty() || !level.opening().reachedWait) {
    state.SkipWithError(("the level did not reach Wait: " + level.startFailure() + level.opening().failure).c_str());
    return;
  }
  // A few frames for the last landings and the generators' first looks.
  for (int i = 0; i < 30; ++i) grelm::GrelmApp::Step(options.frameStep);
  const int chips = FilledSlots();
  const std::vector<BoardPictureEntry> picture = BoardPicture();
  const int before = host::Time::FrameCount();
  IdleFrames(state, &grelm::GrelmApp::Step);
  const LevelRule* rule = SessionInfo::current() ? SessionInfo::current()->rule.get() : nullptr;
  if (host::Time::FrameCount() - before != static_cast<int>(state.iterations()) || rule == nullptr ||
      rule->GetMode() != PlayingMode::Wait || IChip::AnyFalling() || SlotGenerator::AnyEmpty() ||
      FilledSlots() != chips || chips == 0 || BoardPicture() != picture)
    state.SkipWithError("the level did not stay waiting with every piece at rest where it stood");
  state.counters["chips"] = chips;
}
BENCHMARK(BM_IdleFrameLevel1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
