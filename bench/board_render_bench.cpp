// One frame of the first sample level's full 9x9 board, built from its file
// the way `grelm play` builds it, with particle bursts in flight over it,
// drawn by the software renderer into an offscreen 1080x1920 image.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/grelm_app.h"
#include "bench/opened_level.h"
#include "core/live_content.h"
#include "host/core/game_object.h"
#include "host/render/display.h"
#include "host/render/particles.h"
#include "host/render/sorting_layer.h"
#include "host/render/texture.h"
#include "match3/field/particle_effect.h"
#include "match3/field/slot.h"

namespace {

std::shared_ptr<host::Texture2D> Dot(int size) {
  auto t = std::make_shared<host::Texture2D>(size, size);
  const float r = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - r, dy = y + 0.5f - r;
      const bool inside = dx * dx + dy * dy <= r * r;
      t->SetPixel32(x, y, host::Color32(255, 230, 120, inside ? 220 : 0));
    }
  return t;
}

// A burst effect over a slot: one system that keeps emitting, so the frame
// drawn holds particles however long the benchmark runs.
void AddBurst(const host::Vector3& at, const std::shared_ptr<host::Texture2D>& texture, const std::string& layer) {
  host::GameObject& object = host::GameObject::Create("Burst");
  object.transform().SetPosition(at);
  auto& effect = object.AddComponent<ParticleEffect>();
  effect.killAfterLifetime = false;
  auto& ps = object.AddComponent<host::ParticleSystem>();
  ps.Stop(true);
  ps.loop = true;
  ps.duration = 1.0f;
  ps.startLifetime = host::MinMaxFloat(1.0f);
  ps.startSpeed = host::MinMaxFloat(0.5f, 1.5f);
  ps.startSize = host::MinMaxFloat(0.1f, 0.3f);
  ps.rateOverTime = 40.0f;
  ps.shapeRadius = 0.2f;
  ps.texture = texture;
  ps.SetSortingLayerName(layer);
  ps.SetSortingOrder(100);
  Kestav::GameCore::ILiveContent::Add(effect);
  effect.Play();
}

void BM_BoardFrame(benchmark::State& state) {
  const grelm::PlayOptions options = FirstLevelOnATallScreen();
  OpenedLevel level(options);
  if (!level.startFailure().empty()) {
    state.SkipWithError(level.startFailure().c_str());
    return;
  }
  const grelm::PlayResult& opening = level.opening();
  // A level without goals stops at its end with the board still standing,
  // which draws the same.
  if (!opening.failure.empty() && opening.failure.find("it has no goals") == std::string::npos) {
    state.SkipWithError(opening.failure.c_str());
    return;
  }
  if (Slot::all.size() != 81) {
    state.SkipWithError("the first sample level is not a full 9x9 board");
    return;
  }
  const auto texture = Dot(16);
  const std::string layer = host::SortingLayer::layers().back();
  const int effects = static_cast<int>(state.range(0));
  int made = 0;
  for (auto& [position, slot] : Slot::all) {
    if (made == effects) break;
    if (position.x % 3 != 1 || position.y % 3 != 1 || !slot) continue;
    AddBurst(slot->transform().position(), texture, layer);
    ++made;
  }
  // Half a second of flight, so the bursts are full when drawn.
  for (int i = 0; i < 30; ++i) grelm::GrelmApp::Step(options.frameStep);

  for (auto _ : state) {
    // Cleared first, so that each frame is seen to draw the whole picture.
    host::Display::frame().Fill(host::Color32(0, 0, 0, 0));
    host::Display::RenderFrame();
    benchmark::DoNotOptimize(host::Display::frame().GetPixels32().data());
  }
  // The board and its backdrop cover the frame: next to no pixel is left
  // black or clear.
  std::int64_t drawn = 0;
  for (const host::Color32& p : host::Display::frame().GetPixels32()) drawn += p.r != 0 || p.g != 0 || p.b != 0;
  const auto pixels = static_cast<std::int64_t>(host::Display::frame().GetPixels32().size());
  if (pixels == 0 || drawn < pixels * 9 / 10) state.SkipWithError("the board's frame was not drawn");
  state.counters["pixels_drawn"] = static_cast<double>(drawn);
  state.counters["effects"] = made;
  state.counters["width"] = host::Display::frame().width();
  state.counters["height"] = host::Display::frame().height();
}
BENCHMARK(BM_BoardFrame)->Arg(0)->Arg(9)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
