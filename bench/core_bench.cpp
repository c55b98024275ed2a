#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/urandom.h"
#include "core/utils.h"

using Kestav::GameCore::URandom;
using Kestav::GameCore::Utils;

static void BM_URandomKeyedRange(benchmark::State& state) {
  URandom random(12345);
  std::vector<std::string> keys;
  for (int i = 0; i < 64; ++i) keys.push_back("slot(" + std::to_string(i % 9) + ", " + std::to_string(i / 9) + ")");
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(random.Range(0, 5, keys[i++ & 63]));
  }
}
BENCHMARK(BM_URandomKeyedRange);

static void BM_URandomKeylessValue(benchmark::State& state) {
  URandom random(12345);
  for (auto _ : state) benchmark::DoNotOptimize(random.Value());
}
BENCHMARK(BM_URandomKeylessValue);

static void BM_CheckSum100KB(benchmark::State& state) {
  std::string text;
  const std::string line = "<slot position=\"(3, 4)\" generator=\"true\">caf\xC3\xA9</slot>\n";
  while (text.size() < 100 * 1024) text += line;
  for (auto _ : state) benchmark::DoNotOptimize(Utils::CheckSum(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CheckSum100KB);

BENCHMARK_MAIN();
