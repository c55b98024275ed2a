// 100 rich-text labels (markup colours and sizes, some outlined) laid out
// afresh and drawn by the software renderer into an offscreen 1080x1920
// image each iteration, as a screen of rich texts that all change at once.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/render/rasterizer.h"
#include "host/render/rich_text.h"

namespace {

// Holds the fixed input of one text: its markup, its place and its options. Labels() makes 100 of
// them once, and each iteration sends them all through layout, geometry and rasterizer into the
// same image. After the timing, fresh layouts of the same labels give the character count to
// compare with, and the image is searched for changed pixels.
struct Label {
  std::string text;
  host::Rect rect;
  host::RichTextOptions options;
};

std::vector<Label> Labels() {
  const char* texts[] = {"<color=#FFD75A>Moves</color> 23", "<size=80%>Score</size> <color=#9FD8FF>12 450</color>",
                         "Level <size=150%>7</size>", "<color=red>You</color> <color=green>win!</color>", "Next",
                         "Retry", "Out of moves! <color=#FFD75A>Five more</color> moves for 900 coins?",
                         "\xe2\x98\x85 <size=120%>\xe2\x98\x85</size> \xe2\x98\x85", "Target: 40 <color=red>red</color> chips",
                         "Quit"};
  std::vector<Label> labels;
  for (int i = 0; i < 100; ++i) {
    Label l;
    l.text = texts[i % 10];
    // Four columns 260 apart and 25 rows 75 apart leave gaps of 10 and 5 between the rectangles.
    // The last label, i = 99, starts at (800, 1820) and ends at (1050, 1890), still inside the
    // image.
    l.rect = host::Rect(static_cast<float>(20 + (i % 4) * 260), static_cast<float>(20 + (i / 4) * 75), 250, 70);
    l.options.font = (i % 3 == 0) ? "DejaVuSans-Bold" : "DejaVuSans";
    l.options.fontSize = static_cast<float>(24 + (i % 5) * 4);
    // The remainder keeps the cast within 0 to 8. With ten texts, a pairing of text and anchor
    // comes back only after 90 labels.
    l.options.alignment = static_cast<host::TextAnchor>(i % 9);
    l.options.wrap = i % 10 == 6;
    l.options.autoSize = i % 7 == 0;
    l.options.fontSizeMin = 14;
    l.options.fontSizeMax = 44;
    l.options.outlineWidth = i % 4 == 0 ? 2.0f : 0.0f;
    labels.push_back(l);
  }
  return labels;
}

void BM_LayOutAndDrawRichLabels(benchmark::State& state) {
  const std::vector<Label> labels = Labels();
  std::vector<host::RichTextLayout> layouts(labels.size());
  host::Texture2D image(1080, 1920);
  const host::Rect screen(0, 0, 1080, 1920);
  std::size_t characters = 0;
  for (auto _ : state) {
    // Clearing is part of the measured time. It also limits the pixel count below to the last
    // iteration, and that count must compare with this same colour.
    image.Fill(host::Color32(20, 30, 60, 255));
    characters = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const Label& l = labels[i];
      layouts[i].Update(l.text, l.rect, l.options, true);
      host::RenderGeometry g;
      layouts[i].AppendGeometry(g, host::Matrix4x4::Identity(), host::Color::White());
      host::Rasterizer::DrawPixels(g, image, screen);
      characters += static_cast<std::size_t>(layouts[i].textInfo().characterCount());
    }
    benchmark::DoNotOptimize(image.GetPixels32().data());
  }
  // Every label laid out its characters without their tags, and they reached the image.
  std::size_t expected = 0;
  // New layouts are used here, so text carried over in the reused ones would show up as a
  // different total.
  for (const Label& l : labels) {
    host::RichTextLayout check;
    check.Update(l.text, l.rect, l.options);
    expected += static_cast<std::size_t>(check.textInfo().characterCount());
  }
  int inked = 0;
  for (const host::Color32& p : image.GetPixels32()) inked += p != host::Color32(20, 30, 60, 255);
  // The floors guard against two equal but tiny totals: 1000 characters is ten per label, and
  // 50000 pixels is about 2.4% of the image.
  if (characters != expected || characters < 1000 || inked < 50000) state.SkipWithError("the labels were not all drawn");
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(labels.size()));
  state.counters["characters"] = static_cast<double>(characters);
}
BENCHMARK(BM_LayOutAndDrawRichLabels)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
