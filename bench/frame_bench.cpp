// One frame of the host loop with 10,000 live components that have per-frame
// hooks and 10,000 running routines that each wait a frame in a loop; each
// run checks that every hook and routine ran in every frame it timed. Beside
// it, a frame of 10,000 routines resting on wait objects that keep waiting:
// asked every frame, or asleep (as resting chips are) and skipped; the
// ratio of the two is printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/ratio_reporter.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/routine.h"

namespace {

struct Spinner : host::Component {
  int updates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++updates; }
};

struct Idle : host::Component {};

host::Routine EveryFrame(int& ticks) {
  for (;;) {
    ++ticks;
    co_await host::NextFrame{};
  }
}

// state.range(0): components with hooks, state.range(1): routines.
void BM_Frame(benchmark::State& state) {
  host::Host::ResetForTests();
  const auto components = state.range(0);
  const auto routines = state.range(1);
  int ticks = 0;
  for (int64_t i = 0; i < std::max(components, routines); ++i) {
    host::GameObject& go = host::GameObject::Create("Spinner");
    // Routines need a component to run on; without hooks of its own when
    // only routines are measured.
    host::Component& c = i < components ? static_cast<host::Component&>(go.AddComponent<Spinner>())
                                        : go.AddComponent<Idle>();
    if (i < routines) c.StartRoutine(EveryFrame(ticks));
  }
  host::Host::Step(1.0f / 60.0f);  // Start runs once, outside the timing
  const int ticksBefore = ticks;
  for (auto _ : state) host::Host::Step(1.0f / 60.0f);
  // Every hook and every routine ran once a timed frame, or nothing was measured.
  const std::int64_t frames = static_cast<std::int64_t>(state.iterations());
  std::int64_t updates = 0;
  for (const Spinner* spinner : host::Object::FindObjectsOfType<Spinner>()) updates += spinner->updates;
  if (ticks - ticksBefore != frames * routines || updates != (frames + 1) * 2 * components)
    state.SkipWithError("a frame missed a hook or a routine");
  state.SetItemsProcessed(state.iterations() * (components + routines));
  host::Host::ResetForTests();
}

// Keeps waiting; asleep after its first answer when it may sleep.
struct Resting : host::CustomYield {
  bool sleeps = false;
  std::int64_t asked = 0;
  bool keepWaiting() override {
    ++asked;
    if (sleeps) FallAsleep();
    return true;
  }
};

host::Routine RestOn(Resting& wait) { co_await wait; }

// state.range(0): 1 when the waits sleep.
void BM_RestingWaits(benchmark::State& state) {
  host::Host::ResetForTests();
  constexpr int kWaits = 10000;
  const bool sleeps = state.range(0) != 0;
  std::vector<Resting> waits(kWaits);
  host::Component& owner = host::GameObject::Create("Owner").AddComponent<Idle>();
  for (Resting& wait : waits) {
    wait.sleeps = sleeps;
    owner.StartRoutine(RestOn(wait));
  }
  host::Host::Step(1.0f / 60.0f);  // each wait is asked once, and falls asleep
  for (auto _ : state) host::Host::Step(1.0f / 60.0f);
  // A polled wait is asked in every frame, a sleeping one never again.
  const std::int64_t frames = static_cast<std::int64_t>(state.iterations());
  for (const Resting& wait : waits)
    if (wait.asked != (sleeps ? 1 : frames + 1)) state.SkipWithError("a wait was asked more or less than due");
  state.SetItemsProcessed(state.iterations() * kWaits);
  host::Host::ResetForTests();
}

}  // namespace

BENCHMARK(BM_Frame)->Args({10000, 10000})->Args({10000, 0})->Args({0, 10000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestingWaits)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    reporter.PrintRatio("Sleeping waits", "BM_RestingWaits/1", "BM_RestingWaits/0");
  });
}
