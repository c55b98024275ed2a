/*
 * Times keyed and keyless draws from a seeded random generator, and a checksum over about 100 KB
 * of text. The input is prepared before each timed loop, and what the loop produces is checked, so
 * a wrong result ends in an error instead of a plausible time.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/urandom.h"
#include "core/utils.h"

using Kestav::GameCore::URandom;
using Kestav::GameCore::Utils;

static void BM_URandomKeyedRange(benchmark::State& state) {
  URandom random(12345);
  std::vector<std::string> keys;
  // The 64 keys run from "slot(0, 0)" to "slot(0, 7)"; a power of two lets `& 63` below wrap the
  // index back to the first key.
  for (int i = 0; i < 64; ++i) keys.push_back("slot(" + std::to_string(i % 9) + ", " + std::to_string(i / 9) + ")");
  size_t i = 0;
  // Each draw lies in 0..5, both bounds included.
  bool inRange = true;
  for (auto _ : state) {
    const int r = random.Range(0, 5, keys[i++ & 63]);
    inRange = inRange && r >= 0 && r <= 5;
    benchmark::DoNotOptimize(r);
  }
  if (!inRange) state.SkipWithError("a keyed draw fell outside 0..5");
}
BENCHMARK(BM_URandomKeyedRange);

static void BM_URandomKeylessValue(benchmark::State& state) {
  URandom random(12345);
  // Each starts at the opposite end, so the first draw already sets both.
  float low = 1.0f, high = 0.0f;
  for (auto _ : state) {
    const float v = random.Value();
    low = std::min(low, v);
    high = std::max(high, v);
    benchmark::DoNotOptimize(v);
  }
  // Any run of more than a handful of draws spreads over the unit range.
  if (state.iterations() > 100 && (low < 0.0f || high > 1.0f || high - low < 0.5f))
    state.SkipWithError("the draws are not spread over 0..1");
}
BENCHMARK(BM_URandomKeylessValue);

static void BM_CheckSum100KB(benchmark::State& state) {
  std::string text;
  // 54 bytes, two of them one non-ASCII letter; 1,897 whole lines make 102,438 bytes.
  const std::string line = "<slot position=\"(3, 4)\" generator=\"true\">caf\xC3\xA9</slot>\n";
  while (text.size() < 100 * 1024) text += line;
  const double expected = Utils::CheckSum(text);
  double sum = 0.0;
  for (auto _ : state) {
    sum = Utils::CheckSum(text);
    benchmark::DoNotOptimize(sum);
  }
  // The same text sums the same, and to something (the empty text gives 0).
  if (sum != expected || expected == 0.0) state.SkipWithError("the checksum changed or summed nothing");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CheckSum100KB);

BENCHMARK_MAIN();
