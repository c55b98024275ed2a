// The AI player at work, headless: the first sample level (a full 9x9
// board) played from its file to its end, the way `grelm play 1 --autoplay
// --headless` plays it, each run to its result (won or lost, else the
// benchmark fails). Reports simulated frames per second, the average frame
// and whole levels per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/whole_levels.h"

namespace {

void BM_AutoplayLevel(benchmark::State& state) {
  // The scene's own start-up (the level list, the play screen's models) is
  // paid once per app, not once per level, and is not timed.
  const WholeLevelsPlayed played = PlayWholeLevels(
      state, [](grelm::GrelmApp& app) { return app.LevelCount() >= 1 ? std::vector<int>{1} : std::vector<int>(); },
      [](const grelm::LevelReport& report) { return report.completed(); }, "the first level did not end");
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(played.frames), benchmark::Counter::kIsRate);
  state.counters["frames/level"] =
      played.levels > 0 ? static_cast<double>(played.frames) / static_cast<double>(played.levels) : 0.0;
  // The average frame of a whole level, in seconds.
  state.counters["frame"] = benchmark::Counter(static_cast<double>(played.frames),
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutoplayLevel)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
