#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/grelm_app.h"
#include "bench/scratch_dir.h"
#include "host/core/host.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"

// What a whole-level benchmark played, for its counters.
struct WholeLevelsPlayed {
  std::int64_t levels = 0;
  std::int64_t frames = 0;
};

// Sample levels autoplayed the way `grelm play N --autoplay --headless` plays
// them: each iteration in a fresh app, profile and data directory with the
// next seed, so every iteration plays its levels from the start; only the
// levels' own play is timed. `pick` chooses the levels of the started app;
// `endedAsExpected` judges each level's report. The benchmark fails when the
// app does not start, nothing is picked or a level does not end as expected.
inline WholeLevelsPlayed PlayWholeLevels(benchmark::State& state,
                                         const std::function<std::vector<int>(grelm::GrelmApp&)>& pick,
                                         const std::function<bool(const grelm::LevelReport&)>& endedAsExpected,
                                         const std::string& failure) {
  host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
  WholeLevelsPlayed played;
  std::uint32_t seed = 1;
  std::string error;
  for (auto _ : state) {
    state.PauseTiming();
    ScratchDir data;  // outlives the app and the store, which save into it
    host::Paths::SetDataDir(data.path());
    {
      grelm::PlayOptions options;
      options.autoplay = true;
      options.seed = seed++;
      grelm::GrelmApp app;
      const std::vector<int> levels = app.Start(options) ? pick(app) : std::vector<int>();
      if (levels.empty()) error = app.failure().empty() ? failure : app.failure();
      for (int level : levels) {
        state.ResumeTiming();
        const grelm::LevelReport report = app.PlayLevel(level);
        state.PauseTiming();
        if (!endedAsExpected(report)) {
          error = failure + (report.failure.empty() ? "" : ": " + report.failure);
          break;
        }
        played.frames += report.frames;
        ++played.levels;
      }
    }
    host::Prefs::Close();
    host::Host::ResetForTests();
    state.ResumeTiming();
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  state.counters["levels/s"] =
      benchmark::Counter(static_cast<double>(played.levels), benchmark::Counter::kIsRate);
  return played;
}
