// One frame of the play screen as `grelm play` shows it: the first sample
// level's board with the level's bar over it (moves left, score with its
// bar and stars, the goal counters), built from the game scene, drawn by the
// software renderer into an offscreen 1080x1920 image.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/grelm_app.h"
#include "bench/opened_level.h"
#include "host/core/game_object.h"
#include "host/render/display.h"
#include "host/render/texture.h"
#include "host/ui/widgets.h"
#include "match3/field/slot.h"

namespace {

std::vector<host::Color32> Frame() {
  host::Display::RenderFrame();
  return host::Display::frame().GetPixels32();
}

// The canvas that holds the level's pages: the one with the most graphics.
host::ui::Canvas* InterfaceCanvas(std::size_t& graphics) {
  host::ui::Canvas* best = nullptr;
  graphics = 0;
  for (host::ui::Canvas* canvas : host::Object::FindObjectsOfType<host::ui::Canvas>()) {
    const std::size_t n = canvas->CollectGraphics().size();
    if (n > graphics) {
      graphics = n;
      best = canvas;
    }
  }
  return best;
}

void BM_PlayScreenFrame(benchmark::State& state) {
  const grelm::PlayOptions options = FirstLevelOnATallScreen();
  OpenedLevel level(options);
  if (!level.startFailure().empty()) {
    state.SkipWithError(level.startFailure().c_str());
    return;
  }
  if (!level.opening().reachedWait) {
    state.SkipWithError(level.opening().failure.c_str());
    return;
  }
  if (Slot::all.size() != 81) {
    state.SkipWithError("the first sample level is not a full 9x9 board");
    return;
  }
  std::size_t graphics = 0;
  host::ui::Canvas* canvas = InterfaceCanvas(graphics);
  // The bar alone draws its panels, three labels, the score bar with its
  // notches and stars, and two goal counters.
  if (canvas == nullptr || graphics < 15) {
    state.SkipWithError("the play screen's interface draws next to nothing");
    return;
  }
  // What the interface adds to the board's picture.
  canvas->SetEnabled(false);
  const std::vector<host::Color32> board = Frame();
  canvas->SetEnabled(true);
  const std::vector<host::Color32> screen = Frame();
  std::int64_t changed = 0;
  for (std::size_t i = 0; i < screen.size(); ++i)
    if (screen[i] != board[i]) ++changed;
  if (changed < static_cast<std::int64_t>(screen.size() / 50)) {
    state.SkipWithError("the interface changed almost no pixel of the frame");
    return;
  }

  for (auto _ : state) {
    host::Display::RenderFrame();
    benchmark::DoNotOptimize(host::Display::frame().GetPixels32().data());
  }
  state.counters["graphics"] = static_cast<double>(graphics);
  state.counters["pixels_changed"] = static_cast<double>(changed);
  state.counters["width"] = host::Display::frame().width();
  state.counters["height"] = host::Display::frame().height();
}
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
