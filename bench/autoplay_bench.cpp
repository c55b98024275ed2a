// The AI player at work, headless: the first sample level (a full 9x9
// board) played from its file to its end, the way `grelm play 1 --autoplay
// --headless` plays it, each run to its result (won or lost, else the
// benchmark fails). Reports simulated frames per second, the average frame
// and whole levels per second.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/grelm_app.h"
#include "bench/scratch_dir.h"
#include "host/core/host.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"

namespace {

void BM_AutoplayLevel(benchmark::State& state) {
  host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
  std::int64_t frames = 0;
  std::int64_t levels = 0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    // Each level in a fresh app and profile, so every iteration plays the
    // same kind of level from the start; the set-up is not timed.
    state.PauseTiming();
    ScratchDir data;
    host::Paths::SetDataDir(data.path());
    {
      grelm::PlayOptions options;
      options.autoplay = true;
      options.seed = seed++;
      grelm::GrelmApp app;
      if (!app.Start(options)) {
        state.SkipWithError(app.failure().c_str());
        break;
      }
      // The scene's own start-up (the level list, the play screen's
      // models) is paid once per app, not once per level.
      if (app.LevelCount() < 1) {
        state.SkipWithError("the level list was not loaded");
        break;
      }
      state.ResumeTiming();
      const grelm::LevelReport report = app.PlayLevel(1);
      state.PauseTiming();
      if (!report.completed()) {
        state.SkipWithError(report.failure.c_str());
        break;
      }
      frames += report.frames;
      ++levels;
    }
    host::Prefs::Close();
    host::Host::ResetForTests();
    state.ResumeTiming();
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["levels/s"] = benchmark::Counter(static_cast<double>(levels), benchmark::Counter::kIsRate);
  state.counters["frames/level"] = levels > 0 ? static_cast<double>(frames) / static_cast<double>(levels) : 0.0;
  // The average frame of a whole level, in seconds.
  state.counters["frame"] = benchmark::Counter(static_cast<double>(frames),
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutoplayLevel)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
