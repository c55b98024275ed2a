// One frame of 500 framework sprites of mixed shader families, each with
// its property block and a faded parent, shaded by its family's pixel
// function and drawn into an offscreen 1080x1920 image; before timing it
// checks that the sprites drew something.
#include <benchmark/benchmark.h>

#include "bench/offscreen_scene.h"
#include <memory>

#include "framework/visuals/any_sprite.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/render/camera.h"
#include "host/render/material.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"

namespace {

// Builds the whole scene first, draws one frame to prove that something is visible, and then times
// nothing but the camera's rendering. Sprites, materials and colours stay as they are between
// iterations, so every timed frame has the same input.
void BM_FrameOfFrameworkSprites(benchmark::State& state) {
  host::Host::ResetForTests();
  host::Application::SetIsPlaying(true);
  auto image = std::make_shared<host::Texture2D>(1080, 1920);
  host::Camera& cam = bench::OffscreenCamera(image);
  const char* families[] = {"Zelvo/BasicSprite", "Zelvo/MaskSprite", "Zelvo/HSBSprite", "Zelvo/SkewSprite",
                            "Zelvo/ClipOverlaySprite"};
  // The shaders have to be registered before Shader::Find looks them up by name.
  Zelvo::Visuals::RegisterSpriteShaders();
  std::shared_ptr<host::Material> materials[5];
  for (int f = 0; f < 5; ++f) materials[f] = std::make_shared<host::Material>(host::Shader::Find(families[f]));
  auto picture = host::Sprite::Create(bench::Checker(64, 200), 64.0f / 0.8f);
  host::GameObject& parentGo = host::GameObject::Create("Faded");
  Zelvo::Visuals::AnySprite& parent = parentGo.AddComponent<Zelvo::Visuals::PureSprite>();
  const int sprites = static_cast<int>(state.range(0));
  for (int i = 0; i < sprites; ++i) {
    host::GameObject& go = host::GameObject::Create("Sprite");
    go.transform().SetParent(&parentGo.transform());
    // The grid has 15 columns and 25 rows, 375 places in all, so sprites 375 to 499 land on the
    // first 125 again. Neighbours overlap too, being 0.8 wide at a spacing of 0.6. As 15 is a
    // multiple of 5, each column shows a single shader family.
    go.transform().SetPosition({(i % 15 - 7) * 0.6f, (i / 15 % 25 - 12) * 0.6f, 0.0f});
    auto& r = go.AddComponent<host::SpriteRenderer>();
    r.SetSprite(picture);
    r.SetSharedMaterial(materials[i % 5]);
    auto& sprite = go.AddComponent<Zelvo::Visuals::PureSprite>();
    sprite.LoadComponent();
    sprite.SetColor(host::Color(1.0f, 0.9f, 0.8f, 1.0f));
  }
  parent.SetLocalTransparency(0.8f);
  cam.Render();
  // This is the middle of the image. The sprite at the origin is number 187, in column 7 of row
  // 12, so a count below 188 would leave that place empty.
  const host::Color32 centre = image->GetPixel32(540, 960);
  if (centre.r == 0 && centre.g == 0 && centre.b == 0) {
    state.SkipWithError("the sprites drew nothing");
    return;
  }
  for (auto _ : state) {
    cam.Render();
    benchmark::DoNotOptimize(image->GetPixels32().data());
  }
  state.SetItemsProcessed(state.iterations() * sprites);
  host::Host::ResetForTests();
}
BENCHMARK(BM_FrameOfFrameworkSprites)->Arg(500)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
