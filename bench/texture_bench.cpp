// The texture tools at work sizes: loading a 2048 x 2048 JPEG-plus-alpha
// picture, blurring 1024 x 1024 at size 8, and bilinear scaling of 2048 to
// 1024 on one thread and on every core (compare the two for the speed-up).
// Each checks, before timing, that it did its work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstdio>
#include <memory>

#include "framework/visuals/alpha_jpg_manager.h"
#include "framework/visuals/gaussian_blur.h"
#include "framework/visuals/texture_scale.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/device.h"
#include "host/render/jpeg_codec.h"

namespace {

using host::Color32;

// Builds an opaque test picture, stored row by row. The casts keep the low eight bits, so the
// pattern repeats every 256 pixels: at (300, 5) red is 44, green 5 and blue 41.
std::vector<Color32> Picture(int w, int h) {
  std::vector<Color32> p(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p[static_cast<std::size_t>(y) * w + x] = Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                                       static_cast<std::uint8_t>(x ^ y), 255);
  return p;
}

// Ends the whole process with status 1, so later benchmarks do not run either, unlike
// SkipWithError, which gives up one.
void Fail(const char* what) {
  std::fprintf(stderr, "texture_bench: %s\n", what);
  std::exit(1);
}

void BM_LoadJpegPlusAlpha2048(benchmark::State& state) {
  host::Host::ResetForTests();
  std::string problem;
  const int side = 2048;
  auto rgb = std::make_shared<host::TextAsset>();
  rgb->name = "Big.jpg";
  rgb->bytes = host::JpegCodec::Encode(Picture(side, side), side, side, 80, problem);
  auto alpha = std::make_shared<host::TextAsset>();
  alpha->name = "Big.alpha";
  // One group of four bytes for every 256 pixels: 2048 * 2048 / 256 = 16384 groups, 65536 bytes in
  // all. Changing the side changes the count with it.
  for (int i = 0; i < side * side / 256; ++i) alpha->bytes.insert(alpha->bytes.end(), {255, 127, 0, 127});
  auto& sprite = host::GameObject::Create("Big").AddComponent<Zelvo::Visuals::AlphaJPGSprite>();
  sprite.Source.IsDefined = true;
  sprite.Source.TextureWidth = side;
  sprite.Source.TextureHeight = side;
  sprite.Source.SpriteRect = host::Rect(0, 0, 1, 1);
  sprite.TextureRGBAsset = rgb;
  sprite.TextureAlphaAsset = alpha;
  // The load is tested first, so Texture is only dereferenced after it succeeded. Picture is
  // opaque everywhere, so a zero alpha at (128, 0) has to come from the separate alpha asset.
  if (!sprite.LoadTexture(true, true) || sprite.LoadedWidth != side || sprite.Texture->GetPixel32(128, 0).a != 0)
    Fail("the picture did not load with its alpha");
  for (auto _ : state) {
    sprite.LoadTexture(true, true);
    benchmark::DoNotOptimize(sprite.Texture.get());
    // Both flushes are inside the timed loop, so the figure covers a load and its release. The
    // texture pointer is used before them.
    sprite.FlushTexture();
    Zelvo::Visuals::AlphaJPGManager::Current()->FlushTexturesFromAllSprites();
  }
}
BENCHMARK(BM_LoadJpegPlusAlpha2048)->Unit(benchmark::kMillisecond);

void BM_Blur1024Size8(benchmark::State& state) {
  Zelvo::Visuals::GaussianBlur blur;
  blur.BlurSize = 8;
  blur.BlurSteps = 4;
  const std::vector<Color32> source = Picture(1024, 1024);
  std::vector<Color32> out;
  int w = 0, h = 0;
  blur.CreateBlurBitmap(out, w, h, 0, source, 1024, 1024, host::Rect(0, 0, 1024, 1024));
  // The width is compared first, so the centre pixel is not indexed when the output has another
  // size.
  if (w != 1024 || out[static_cast<std::size_t>(512) * 1024 + 512].a != 255) Fail("the blur drew nothing");
  for (auto _ : state) {
    blur.CreateBlurBitmap(out, w, h, 0, source, 1024, 1024, host::Rect(0, 0, 1024, 1024));
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Blur1024Size8)->Unit(benchmark::kMillisecond);

// Argument: worker threads (0: every core).
void BM_Bilinear2048To1024(benchmark::State& state) {
  host::Device::SetProcessorCountForTests(static_cast<int>(state.range(0)));
  host::Texture2D source(2048, 2048);
  source.SetPixels32(Picture(2048, 2048));
  // Bilinear resizes the texture it is given, so the check works on a copy and source stays at
  // 2048 for the loop.
  host::Texture2D check = source;
  Zelvo::Visuals::TextureScale::Bilinear(check, 1024, 1024);
  // Column 100 of the half-size picture comes from around column 200 of the source, where red is
  // about 200, so zero means nothing was written.
  if (check.width() != 1024 || check.GetPixel32(100, 0).r == 0) Fail("the scaler did not scale");
  for (auto _ : state) {
    // Each iteration needs a fresh full-size texture, and copying its 4194304 pixels is kept out
    // of the time.
    state.PauseTiming();
    host::Texture2D work = source;
    state.ResumeTiming();
    Zelvo::Visuals::TextureScale::Bilinear(work, 1024, 1024);
    benchmark::DoNotOptimize(work.pixels().data());
  }
  // Read before the override is reset below, so the counter shows the thread count this run used.
  state.counters["threads"] = host::Device::ProcessorCount();
  host::Device::SetProcessorCountForTests(0);
}
// Wall-clock time is needed to compare the two runs, as the default CPU time covers the main
// thread alone.
BENCHMARK(BM_Bilinear2048To1024)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
