#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

#include "bench/bench_kinds.h"
#include "core/area.h"
#include "core/content.h"
#include "core/core_types.h"
#include "core/live_content.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/random.h"
#include "host/core/transform.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "match3/content/i_default_slot_content.h"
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

// Generators drop the default content kind.
class GeneratedChip : public BenchChip, public IDefaultSlotContent {};

constexpr int kWidth = 5;
constexpr int kHeight = 4;  // 20 slots

// A running level in the Gravity mode under "Straight", with its templates.
LevelRule& World() {
  host::Host::ResetForTests();
  auto& reg = host::TypeRegistry::Main();
  reg.Clear();
  host::RegisterHostTypes(reg);
  Kestav::GameCore::RegisterCoreTypes(reg);
  RegisterSessionTypes(reg);
  RegisterFieldTypes(reg);
  host::Reflect<GeneratedChip>(reg, "BenchChip", "IChip");
  host::Random::InitState(5);

  host::GameObject& object = host::GameObject::Create("Content");
  object.SetActive(false);
  auto& registry = object.AddComponent<Content>();
  registry.cItems.emplace_back(Template<GeneratedChip>("SimpleChip"));
  registry.cItems.emplace_back(Template<SlotGenerator>("Generator"));
  object.SetActive(true);
  host::GameObject::Create("Session").AddComponent<SessionAssistant>();

  auto session = std::make_unique<SessionInfo>();
  LevelRule& rule = host::GameObject::Create("Rule").AddComponent<LevelRule>();
  session->rule = host::Ref<LevelRule>(&rule);
  session->isPlaying = true;
  session->activeArea = Kestav::GameCore::area(int2(0, 0), int2(kWidth, kHeight));
  session->chipPhysic = IChipPhysic::Get("Straight");
  session->colorMask.emplace(ItemColor::Red, ItemColor::Red);
  SessionInfo::SetCurrent(std::move(session));
  return rule;
}

// An empty board of 20 slots with a generator on each top slot.
void EmptyBoard(std::deque<SlotContent>& records) {
  Slot::all = {};
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < kHeight; ++y) {
      Slot& slot = host::GameObject::Create("Slot").AddComponent<Slot>();
      ILiveContent::Add(slot);
      slot.transform().SetPosition(host::Vector3((x + 0.5f) * 0.7f, (y + 0.5f) * 0.7f, 0.0f));
      slot.position = int2(x, y);
      Slot::all.emplace(slot.position, host::Ref<Slot>(&slot));
    }
  Slot::InitializeAll();
  for (int x = 0; x < kWidth; ++x) {
    Slot* top = Slot::HasSlot(x, kHeight - 1);
    auto* generator = Content::Emit<SlotGenerator>("Generator");
    generator->Setup(top);
    records.emplace_back("Generator", SlotContent::Type::Modifier);
    generator->OnSetupByContentInfo(top, records.back());
  }
}

// Every slot holds a chip and none moves.
bool Full() {
  for (const auto& [position, slot] : Slot::all)
    if (slot->chip() == nullptr) return false;
  return !SlotGenerator::AnyEmpty() && !IChip::AnyFalling();
}

// One Gravity pass at 60 frames per second, from an empty board to a full
// one at rest.
void BM_GravityPassRefilling20Slots(benchmark::State& state) {
  LevelRule& rule = World();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::deque<SlotContent> records;
    EmptyBoard(records);
    rule.mode = PlayingMode::Gravity;
    state.ResumeTiming();
    frames = 0;
    do {
      host::Host::Step(1.0f / 60);
      ++frames;
    } while (!Full() && frames < 10000);
    state.PauseTiming();
    ILiveContent::KillEverything();
    host::Host::Step(0.0f);
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  SessionInfo::SetCurrent(nullptr);
  host::Host::ResetForTests();
}
BENCHMARK(BM_GravityPassRefilling20Slots)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
