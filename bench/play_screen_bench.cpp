// One frame of the play screen as `grelm play` shows it: the first sample
// level's board with the level's bar over it (moves left, score with its
// bar and stars, the goal counters), built from the game scene, drawn by the
// software renderer into an offscreen 1080x1920 image; beside it the floor
// of any frame, one plain full-screen textured copy. Times are wall and
// process CPU over all threads; the goals are printed as ratios at the end.
// The camera and the interface canvas keep the images of their last frames,
// so the frames are timed drawn whole, as a camera's first frame, unchanged,
// and with one chip moving; every timed frame is checked against the one
// drawn whole. The unchanged and the moving frames are drawn over the frame
// the last one left, as the window draws them; the others over a frame
// cleared first, so that each is seen to draw the whole picture.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/grelm_app.h"
#include "bench/opened_level.h"
#include "host/core/game_object.h"
#include "host/data/device.h"
#include "host/render/camera.h"
#include "host/render/display.h"
#include "host/render/material.h"
#include "host/render/rasterizer.h"
#include "host/render/texture.h"
#include "host/ui/widgets.h"
#include "match3/field/i_chip.h"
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

// How the timed frames come: drawn whole (no kept image), the first frame
// of a camera (drawn whole and kept), an unchanged screen, and a screen where
// one chip moves every frame.
enum Scene { kWhole, kCold, kStill, kChipMoves };
const char* const kSceneNames[] = {"whole", "cold", "still", "chip_moves"};

// A chip near the board's middle: moved between two places a few pixels apart.
host::Transform* MiddleChip() {
  host::Transform* best = nullptr;
  int bestDistance = 1 << 30;
  for (const auto& [position, slot] : Slot::all) {
    IChip* chip = slot ? slot->chip() : nullptr;
    const int distance = std::abs(position.x - 4) + std::abs(position.y - 4);
    if (chip && distance < bestDistance) {
      best = &chip->transform();
      bestDistance = distance;
    }
  }
  return best;
}

std::int64_t Differing(const std::vector<host::Color32>& a, const std::vector<host::Color32>& b) {
  std::int64_t n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

std::size_t KeptDraws() {
  std::size_t kept = 0;
  for (host::Camera* c : host::Camera::allCameras()) kept += host::Rasterizer::KeptDraws(*c);
  return kept;
}

// Args: the band threads allowed (0: one a processor), the scene.
void BM_PlayScreenFrame(benchmark::State& state) {
  host::Device::SetProcessorCountForTests(static_cast<int>(state.range(0)));
  const Scene scene = static_cast<Scene>(state.range(1));
  state.SetLabel(kSceneNames[scene]);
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
  host::Transform* chip = MiddleChip();
  if (chip == nullptr) {
    state.SkipWithError("the board's middle holds no chip");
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
  // The reference pictures are drawn whole.
  host::Rasterizer::SetFrameCache(false);
  // What the interface adds to the board's picture.
  canvas->SetEnabled(false);
  const std::vector<host::Color32> board = Frame();
  canvas->SetEnabled(true);
  const host::Vector3 here = chip->position(), there = here + host::Vector3(0.07f, 0.05f, 0.0f);
  chip->SetPosition(there);
  const std::vector<host::Color32> moved = Frame();
  chip->SetPosition(here);
  const std::vector<host::Color32> screen = Frame();
  const std::int64_t changed = Differing(screen, board);
  if (changed < static_cast<std::int64_t>(screen.size() / 50)) {
    state.SkipWithError("the interface changed almost no pixel of the frame");
    return;
  }
  const std::int64_t chipPixels = Differing(screen, moved);
  if (chipPixels < 100) {
    state.SkipWithError("moving the chip changed almost no pixel");
    return;
  }
  host::Rasterizer::SetFrameCache(scene != kWhole);
  host::Rasterizer::ForgetKeptFrames();
  if (scene == kStill || scene == kChipMoves) host::Display::RenderFrame();  // the camera's first frame

  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (scene == kWhole || scene == kCold) host::Display::frame().Fill(host::Color32(1, 2, 3, 4));
    if (scene == kCold) host::Rasterizer::ForgetKeptFrames();
    if (scene == kChipMoves) chip->SetPosition(frames % 2 == 0 ? there : here);
    state.ResumeTiming();
    host::Display::RenderFrame();
    benchmark::DoNotOptimize(host::Display::frame().GetPixels32().data());
    ++frames;
  }
  const bool atThere = scene == kChipMoves && frames % 2 == 1;
  if (host::Display::frame().GetPixels32() != (atThere ? moved : screen))
    state.SkipWithError("the timed frame is not the frame checked");
  // What the cache holds after the last frame: everything for an unchanged
  // screen, the draws below the chip for a moving one.
  const std::size_t kept = KeptDraws();
  if ((scene == kStill || scene == kChipMoves || scene == kCold) && kept == 0)
    state.SkipWithError("the camera kept no image");
  chip->SetPosition(here);
  host::Rasterizer::SetFrameCache(true);
  state.counters["graphics"] = static_cast<double>(graphics);
  state.counters["interface_px"] = static_cast<double>(changed);
  state.counters["chip_px"] = static_cast<double>(chipPixels);
  state.counters["kept_draws"] = static_cast<double>(kept);
  host::Device::SetProcessorCountForTests(0);
}
BENCHMARK(BM_PlayScreenFrame)
    ->ArgNames({"threads", "scene"})
    ->ArgsProduct({{1, 0}, {kWhole, kCold, kStill, kChipMoves}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The memory floor: one opaque 1080x1920 picture drawn 1:1 over the whole
// frame, on one thread, as the rasterizer draws a full-screen quad.
void BM_FullScreenCopy(benchmark::State& state) {
  host::Device::SetProcessorCountForTests(1);
  constexpr int kW = 1080, kH = 1920;
  auto picture = std::make_shared<host::Texture2D>(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      picture->SetPixel32(x, y, host::Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255));
  host::RenderGeometry quad;
  for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}}) {
    host::RenderGeometry::Vertex v;
    v.position = host::Vector3(x * kW, y * kH, 0.0f);
    v.uv0 = host::Vector2(x, y);
    quad.vertices.push_back(v);
  }
  quad.indices = {0, 1, 2, 2, 1, 3};
  quad.shader = host::Shader::Find("Host/Sprite");
  quad.mainTexture = picture;
  host::Texture2D frame(kW, kH);
  for (auto _ : state) {
    host::Rasterizer::DrawPixels(quad, frame, host::Rect(0, 0, kW, kH));
    benchmark::DoNotOptimize(frame.GetPixels32().data());
  }
  if (frame.GetPixels32() != picture->GetPixels32()) state.SkipWithError("the copy is not the picture");
  host::Device::SetProcessorCountForTests(0);
}
BENCHMARK(BM_FullScreenCopy)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Keeps every run's per-iteration times (ms) to print the goals after the table.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred) times[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
  }
  std::map<std::string, std::pair<double, double>> times;  // wall, CPU
};

void PrintGoals(const GoalReporter& r) {
  auto find = [&](const std::string& name) -> const std::pair<double, double>* {
    auto it = r.times.find(name);
    return it == r.times.end() ? nullptr : &it->second;
  };
  const auto* copy = find("BM_FullScreenCopy/process_time/real_time");
  std::printf("Goals (measured / goal; at most 1 meets it):\n");
  for (int scene = kWhole; scene <= kChipMoves; ++scene) {
    auto run = [&](int threads) {
      return find("BM_PlayScreenFrame/threads:" + std::to_string(threads) + "/scene:" + std::to_string(scene) +
                  "/process_time/real_time");
    };
    const auto* one = run(1);
    const auto* all = run(0);
    std::printf(" %s frame:\n", kSceneNames[scene]);
    if (one) std::printf("  CPU on one thread     %7.2f ms / 8 ms = %.2f\n", one->second, one->second / 8.0);
    if (all) std::printf("  wall on band threads  %7.2f ms / 4 ms = %.2f\n", all->first, all->first / 4.0);
    // Full-screen copies a frame may cost: a frame drawn whole (or a
    // camera's first) a few, an unchanged screen next to none, a moving chip
    // the rows it crosses.
    const double copies = scene == kStill ? 0.3 : scene == kChipMoves ? 2.0 : 8.0;
    if (one && copy)
      std::printf("  CPU / full-screen copy CPU  %.2f / %.1f = %.2f (copy %.2f ms)\n", one->second / copy->second,
                  copies, one->second / copy->second / copies, copy->second);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintGoals(reporter);
  benchmark::Shutdown();
  return 0;
}
