// One frame of ~200 textured, alpha-blended quads (a 9x9 board of cells and
// chips plus a few effects) drawn by the software renderer into an offscreen
// 1080x1920 image.
#include <benchmark/benchmark.h>

#include "bench/offscreen_scene.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/render/camera.h"
#include "host/render/renderer.h"

namespace {

void BM_DrawQuads(benchmark::State& state) {
  host::Host::ResetForTests();
  auto image = std::make_shared<host::Texture2D>(1080, 1920);
  host::Camera& cam = bench::OffscreenCamera(image);
  auto cell = host::Sprite::Create(bench::Checker(64), 64.0f / 0.9f);
  auto chip = host::Sprite::Create(bench::Checker(64), 64.0f / 0.8f);
  const int quads = static_cast<int>(state.range(0));
  for (int i = 0; i < quads; ++i) {
    host::GameObject& go = host::GameObject::Create("Quad");
    const int slot = i % 81;
    go.transform().SetPosition({(slot % 9 - 4) * 0.9f, (slot / 9 - 4) * 0.9f, 0.0f});
    auto& r = go.AddComponent<host::SpriteRenderer>();
    r.SetSprite(i < 81 ? cell : chip);
    r.SetSortingOrder(i / 81);
  }
  for (auto _ : state) {
    image->Fill(host::Color32(0, 0, 0, 0));
    cam.Render();
    benchmark::DoNotOptimize(image->GetPixels32().data());
  }
  // The board's 81 cells of 0.9 units cover 8.1 x 8.1 of the camera's 16
  // units high: about a third of the frame is drawn on.
  std::int64_t drawn = 0;
  for (const host::Color32& p : image->GetPixels32()) drawn += p.a != 0;
  if (drawn < 1080 * 1920 / 4) state.SkipWithError("the quads drew next to nothing");
  state.counters["pixels_drawn"] = static_cast<double>(drawn);
  state.SetItemsProcessed(state.iterations() * quads);
  host::Host::ResetForTests();
}
BENCHMARK(BM_DrawQuads)->Arg(200)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
