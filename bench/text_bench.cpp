// 100 text labels of an interface (counters, titles, a wrapped paragraph,
// best-fit buttons) laid out and drawn by the software renderer into an
// offscreen 1080x1920 image, the way a canvas pass draws them each frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/render/rasterizer.h"
#include "host/render/text_layout.h"

namespace {

// One label's input to the layout. The strings and settings are built before the timing starts, so
// the loops only read them.
struct Label {
  std::string text;
  host::Rect rect;
  host::TextSettings settings;
};

// Deals the 100 labels by index with differing periods, so texts meet many alignments, positions
// and best-fit choices. No randomness is involved, so each call returns the same list.
std::vector<Label> Labels() {
  const char* texts[] = {"Moves 23", "Score 12 450", "Level 7", "You win!", "Next", "Retry",
                         "Out of moves! Five more moves for 900 coins?", "\xe2\x98\x85 \xe2\x98\x85 \xe2\x98\x85",
                         "Target: 40 red chips", "Quit"};
  std::vector<Label> labels;
  for (int i = 0; i < 100; ++i) {
    Label l;
    l.text = texts[i % 10];
    // Four columns by 25 rows. The last label (i = 99) starts at 20 + 3 * 260 = 800 and 20 + 24 *
    // 75 = 1820 and ends at 1050 by 1890, inside the 1080x1920 image.
    l.rect = host::Rect(static_cast<float>(20 + (i % 4) * 260), static_cast<float>(20 + (i / 4) * 75), 250, 70);
    l.settings.font = (i % 3 == 0) ? "DejaVuSans-Bold" : "DejaVuSans";
    l.settings.fontSize = 24 + (i % 5) * 4;
    l.settings.alignment = static_cast<host::TextAnchor>(i % 9);
    // Index 6 is the long sentence, so it alone wraps. Reordering the texts means changing this
    // number too.
    l.settings.wrap = i % 10 == 6;
    l.settings.bestFit = i % 7 == 0;
    l.settings.minSize = 14;
    l.settings.maxSize = 44;
    labels.push_back(l);
  }
  return labels;
}

void BM_LayOutAndDrawLabels(benchmark::State& state) {
  const std::vector<Label> labels = Labels();
  host::Texture2D image(1080, 1920);
  const host::Rect screen(0, 0, 1080, 1920);
  std::size_t glyphs = 0;
  for (auto _ : state) {
    // Clearing is part of the timed frame. It also leaves just the last pass in the image, so the
    // ink count below cannot build up over iterations.
    image.Fill(host::Color32(20, 30, 60, 255));
    glyphs = 0;
    for (const Label& l : labels) {
      const host::TextLayout layout = host::TextLayout::Build(l.text, l.rect, l.settings);
      host::RenderGeometry g;
      layout.AppendGeometry(g, host::Matrix4x4::Identity(), host::Color(1.0f, 0.9f, 0.3f, 1.0f));
      host::Rasterizer::DrawPixels(g, image, screen);
      glyphs += layout.glyphs.size();
    }
    benchmark::DoNotOptimize(image.GetPixels32().data());
  }
  // Every label laid out its characters, and they reached the image.
  std::size_t expected = 0;
  for (const Label& l : labels) expected += host::TextLayout::Build(l.text, l.rect, l.settings).glyphs.size();
  int inked = 0;
  // Counts pixels that differ from the background, so this colour must stay equal to the one
  // passed to Fill.
  for (const host::Color32& p : image.GetPixels32()) inked += p != host::Color32(20, 30, 60, 255);
  // Both glyph counts come from the same Build and would agree even at zero, hence the separate
  // minimum of 1000.
  if (glyphs != expected || glyphs < 1000 || inked < 50000) state.SkipWithError("the labels were not all drawn");
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(labels.size()));
  state.counters["glyphs"] = static_cast<double>(glyphs);
}
// Process CPU time includes any worker threads, while wall-clock time drives the iteration count
// and the rates.
BENCHMARK(BM_LayOutAndDrawLabels)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The layout half alone: line breaking, best fit and glyph placement.
void BM_LayOutLabels(benchmark::State& state) {
  const std::vector<Label> labels = Labels();
  std::size_t glyphs = 0;
  for (auto _ : state) {
    glyphs = 0;
    for (const Label& l : labels) {
      const host::TextLayout layout = host::TextLayout::Build(l.text, l.rect, l.settings);
      glyphs += layout.glyphs.size();
      benchmark::DoNotOptimize(layout.glyphs.data());
    }
  }
  if (glyphs < 1000) state.SkipWithError("the labels were not laid out");
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(labels.size()));
}
BENCHMARK(BM_LayOutLabels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
