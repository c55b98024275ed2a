// Reading snapshot texts from the saved data: a healthy one, and damaged ones
// whose counts promise far more entries than the text holds (a user can edit
// the store). Each case checks it read what the text holds.

#include <benchmark/benchmark.h>

#include <string>

#include "framework/common/snapshot_point.h"
#include "host/core/log.h"

using Zelvo::Common::SnapshotPoint;

namespace {

// The damaged texts warn on every read; the benchmark keeps stderr quiet.
struct QuietLog {
  QuietLog() : id(host::Log::AddHook([](const host::LogEntry&) { return true; })) {}
  ~QuietLog() { host::Log::RemoveHook(id); }
  int id;
};

void Decode(benchmark::State& state, const std::string& text, std::size_t sessions) {
  QuietLog quiet;
  SnapshotPoint point(nullptr, SnapshotPoint::Types::CheckPoint);
  for (auto _ : state) {
    point.SetEncoded(text);
    if (point.SessionsByName.size() != sessions) {
      state.SkipWithError("the text was not read as expected");
      break;
    }
  }
}

std::string HealthyText() {
  SnapshotPoint point(nullptr, SnapshotPoint::Types::CheckPoint);
  for (int s = 0; s < 4; ++s) {
    auto& session = point.Session("session" + std::to_string(s));
    for (int i = 0; i < 8; ++i) {
      auto& item = session.Item("item" + std::to_string(i));
      item.Value("score").Set(1000 + i);
      item.Value("name").Set("level " + std::to_string(i));
    }
  }
  return point.GetEncoded();
}

}  // namespace

static void BM_SnapshotHealthy(benchmark::State& state) { Decode(state, HealthyText(), 4); }
BENCHMARK(BM_SnapshotHealthy);

static void BM_SnapshotPointCount1e8(benchmark::State& state) { Decode(state, "[CheckPoint|99999999]", 0); }
BENCHMARK(BM_SnapshotPointCount1e8);

static void BM_SnapshotSessionCountMax(benchmark::State& state) {
  Decode(state, "[CheckPoint|1[s|2147483647]]", 1);
}
BENCHMARK(BM_SnapshotSessionCountMax);

static void BM_SnapshotItemCountMax(benchmark::State& state) {
  Decode(state, "[CheckPoint|1[s|1[i|2147483647]]]", 1);
}
BENCHMARK(BM_SnapshotItemCountMax);

BENCHMARK_MAIN();
