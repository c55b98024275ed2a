// The interface pass of one 1080x1920 frame: a canvas laid out for 540x960
// and scaled with the screen, holding what a play screen shows (a top bar
// with moves, score and a filled score bar with stars, goal counters with
// icons, a popup with a sliced panel, a paragraph and two buttons, a faded
// result page), laid out, collected and drawn by the software renderer.
// A second case lays out and draws 100 text labels on a canvas, their texts
// changing every frame as counters do.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/transform.h"
#include "host/data/device.h"
#include "host/render/display.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/ui/widgets.h"

namespace {

namespace ui = host::ui;

// The opaque colour that Inked counts against. A graphic drawn in exactly this black would not
// count as ink.
const host::Color32 kBackground(0, 0, 0, 255);

// Makes a square sprite of `inner` with a one-pixel frame of `edge`. `border` is the width, in
// texture pixels, that a sliced image keeps for its corners: the panel of 48 with a border of 12
// leaves a 24 x 24 middle to stretch.
std::shared_ptr<host::Sprite> Picture(int size, host::Color32 inner, host::Color32 edge, float border = 0.0f) {
  auto texture = std::make_shared<host::Texture2D>(size, size);
  texture->Fill(inner);
  // One pass writes all four sides; each corner pixel is written twice, with the same colour.
  for (int i = 0; i < size; ++i) {
    texture->SetPixel32(i, 0, edge);
    texture->SetPixel32(i, size - 1, edge);
    texture->SetPixel32(0, i, edge);
    texture->SetPixel32(size - 1, i, edge);
  }
  std::shared_ptr<host::Sprite> sprite = host::Sprite::Create(texture);
  if (border > 0.0f) sprite->SetBorder({border, border, border, border});
  return sprite;
}

// Layout is written in units of 540 x 960. On the 1080 x 1920 screen both ratios, 1080/540 and
// 1920/960, are 2, so the scale is 2 whatever the match between width and height;
// BM_PlayScreenFrame checks for exactly that value.
ui::Canvas& MakeCanvas() {
  host::GameObject& object = host::GameObject::Create("Canvas");
  object.AddComponent<ui::RectTransform>();
  ui::CanvasScaler& scaler = object.AddComponent<ui::CanvasScaler>();
  scaler.uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {540.0f, 960.0f};
  scaler.matchWidthOrHeight = 0.5f;
  return object.AddComponent<ui::Canvas>();
}

// An element under `parent`: anchored at `anchor`, its pivot there, moved
// by `at`, of `size` (anchors (0,0)-(1,1) with size 0 fill the parent).
ui::RectTransform& Element(const std::string& name, host::Component& parent, host::Vector2 anchorMin,
                           host::Vector2 anchorMax, host::Vector2 size, host::Vector2 at = {}) {
  host::GameObject& object = host::GameObject::Create(name);
  object.transform().SetParent(&parent.transform(), false);
  ui::RectTransform& rt = object.AddComponent<ui::RectTransform>();
  rt.SetAnchorMin(anchorMin);
  rt.SetAnchorMax(anchorMax);
  // The pivot is the middle of the two anchors, so it decides which way a size grows. The top bar,
  // anchored (0,1) to (1,1), gets the pivot (0.5, 1): its height of 150 hangs down from the top
  // edge, and its width delta of 0 keeps the full 540.
  rt.SetPivot((anchorMin + anchorMax) * 0.5f);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(at);
  return rt;
}

// Puts an image on the element's own object and returns it, so the caller can set what only some
// images need, such as a fill method or preserveAspect. A null sprite stands for a plain rectangle
// of `color`; the same sprite may be shared by many images.
ui::Image& AddImage(ui::RectTransform& rt, std::shared_ptr<host::Sprite> sprite, host::Color color,
                    ui::Image::Type type = ui::Image::Type::Simple) {
  ui::Image& image = rt.gameObject().AddComponent<ui::Image>();
  image.sprite = std::move(sprite);
  image.color = color;
  image.type = type;
  return image;
}

// Puts a label on the element's own object. `size` is in layout units, so a 30 is drawn at 60
// pixels on the doubled canvas.
ui::Text& AddText(ui::RectTransform& rt, const std::string& text, int size, host::TextAnchor alignment,
                  bool bold = false) {
  ui::Text& label = rt.gameObject().AddComponent<ui::Text>();
  label.text = text;
  label.fontSize = size;
  label.alignment = alignment;
  label.font = bold ? "DejaVuSans-Bold" : "DejaVuSans";
  label.color = host::Color(1.0f, 0.95f, 0.8f, 1.0f);
  return label;
}

// The parts of the screen that the benchmark touches after the build. The pointers own nothing:
// the host owns the components, so they must not be used after Host::ResetForTests.
struct PlayScreen {
  ui::Canvas* canvas = nullptr;
  ui::Text* score = nullptr;
  ui::Image* bar = nullptr;
};

// Builds 35 graphics: 10 in the top bar, 12 in the goal counters, 8 in the popup and 5 on the
// result page. Removing more than five of them breaks the benchmark's lower limit of 30.
PlayScreen BuildPlayScreen() {
  PlayScreen screen;
  ui::Canvas& canvas = MakeCanvas();
  screen.canvas = &canvas;
  const auto panel = Picture(48, host::Color32(60, 70, 140, 255), host::Color32(240, 220, 120, 255), 12.0f);
  const auto icon = Picture(32, host::Color32(220, 60, 60, 255), host::Color32(255, 255, 255, 255));
  const auto star = Picture(32, host::Color32(250, 210, 40, 255), host::Color32(120, 80, 0, 255));
  const host::Color white = host::Color::White();
  const auto center = host::TextAnchor::MiddleCenter;

  // The top bar: moves on the left, the score and its bar with three stars.
  ui::RectTransform& top = Element("TopBar", canvas, {0, 1}, {1, 1}, {0, 150}, {0, 0});
  AddImage(top, panel, white, ui::Image::Type::Sliced);
  ui::RectTransform& moves = Element("Moves", top, {0, 0}, {0, 1}, {140, -20}, {80, 0});
  AddImage(moves, panel, host::Color(0.8f, 0.8f, 1.0f, 1.0f), ui::Image::Type::Sliced);
  AddText(Element("Count", moves, {0, 0}, {1, 1}, {0, 0}), "23", 44, center, true);
  AddText(Element("Label", moves, {0, 1}, {1, 1}, {0, 30}, {0, -20}), "Moves", 18, center);
  // Stretched over the bar with a width delta of -180, the box is 540 - 180 = 360 units wide and
  // 150 - 30 = 120 high.
  ui::RectTransform& scoreBox = Element("Score", top, {0, 0}, {1, 1}, {-180, -30}, {80, 0});
  screen.score = &AddText(Element("Value", scoreBox, {0, 1}, {1, 1}, {0, 50}, {0, -25}), "Score 0", 30, center, true);
  ui::RectTransform& barBack = Element("Bar", scoreBox, {0, 0}, {1, 0}, {-20, 30}, {0, 25});
  AddImage(barBack, nullptr, host::Color(0.1f, 0.1f, 0.2f, 1.0f));
  // The fill covers the whole back of the bar; how much of it shows is left to fillAmount, which
  // the benchmark sets every frame.
  screen.bar = &AddImage(Element("Fill", barBack, {0, 0}, {1, 1}, {0, 0}), nullptr, host::Color(0.3f, 0.9f, 0.4f, 1.0f),
                         ui::Image::Type::Filled);
  screen.bar->fillMethod = ui::Image::FillMethod::Horizontal;
  for (int i = 0; i < 3; ++i) {
    // Stars at 0.4, 0.65 and 0.9 of the bar's width.
    const float x = 0.4f + 0.25f * static_cast<float>(i);
    AddImage(Element("Star", barBack, {x, 0.5f}, {x, 0.5f}, {36, 36}), star, white);
  }

  // The goal counters under the bar.
  ui::RectTransform& goals = Element("Goals", canvas, {0, 1}, {1, 1}, {-40, 90}, {0, -210});
  for (int i = 0; i < 4; ++i) {
    // Four equal columns, anchored at their middles: 0.125, 0.375, 0.625 and 0.875.
    const float x = 0.125f + 0.25f * static_cast<float>(i);
    ui::RectTransform& counter = Element("Counter", goals, {x, 0}, {x, 1}, {110, 0});
    AddImage(counter, panel, white, ui::Image::Type::Sliced);
    AddImage(Element("Icon", counter, {0.5f, 0.6f}, {0.5f, 0.6f}, {48, 48}), icon, white).preserveAspect = true;
    // The number takes the lower 35% of the counter, under the icon anchored at 0.6. The counts
    // are 40, 33, 26 and 19.
    AddText(Element("Count", counter, {0, 0}, {1, 0.35f}, {0, 0}), std::to_string(40 - i * 7), 24, center, true);
  }

  // The out-of-moves popup: a dimmed screen, a sliced panel, a paragraph
  // and two buttons.
  ui::RectTransform& popup = Element("Popup", canvas, {0, 0}, {1, 1}, {0, 0});
  // Half-transparent black over the full canvas, so the renderer has to blend a whole screen of
  // pixels for this one image.
  AddImage(popup, nullptr, host::Color(0.0f, 0.0f, 0.0f, 0.5f));
  ui::RectTransform& window = Element("Window", popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {460, 380});
  AddImage(window, panel, white, ui::Image::Type::Sliced);
  AddText(Element("Title", window, {0, 1}, {1, 1}, {-40, 60}, {0, -40}), "Out of moves!", 36, center, true);
  // The box is 460 - 60 = 400 units wide and 45% of the window's 380 high, which is 171.
  ui::Text& question = AddText(Element("Question", window, {0, 0.35f}, {1, 0.8f}, {-60, 0}),
                               "Five more moves to reach the goal? They cost 900 coins, and the level goes on "
                               "where it stopped.",
                               22, center);
  question.lineSpacing = 1.1f;
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? 0.28f : 0.72f;
    ui::RectTransform& button = Element(i == 0 ? "Yes" : "No", window, {x, 0}, {x, 0}, {180, 70}, {0, 60});
    AddImage(button, panel, i == 0 ? host::Color(0.5f, 1.0f, 0.5f, 1.0f) : host::Color(1.0f, 0.5f, 0.5f, 1.0f),
             ui::Image::Type::Sliced);
    button.gameObject().AddComponent<ui::Button>();
    ui::Text& caption = AddText(Element("Caption", button, {0, 0}, {1, 1}, {-20, -10}), i == 0 ? "Play on" : "Give up",
                                40, center, true);
    // With best fit on, the size is looked for between 14 and 40 instead of being taken from
    // fontSize, in a box of 160 x 60 units inside the 180 x 70 button.
    caption.resizeTextForBestFit = true;
    caption.resizeTextMinSize = 14;
    caption.resizeTextMaxSize = 40;
  }

  // The result page behind a half-faded group.
  ui::RectTransform& page = Element("WinPage", canvas, {0, 0}, {1, 1}, {-60, -400}, {0, -60});
  // The group's alpha applies to the page and everything under it, so its five graphics are
  // blended even where their own colours are opaque.
  page.gameObject().AddComponent<ui::CanvasGroup>().alpha = 0.6f;
  AddImage(page, panel, white, ui::Image::Type::Sliced);
  AddText(Element("Title", page, {0, 1}, {1, 1}, {0, 60}, {0, -50}), "Level complete", 34, center, true);
  for (int i = 0; i < 3; ++i) {
    const float x = 0.3f + 0.2f * static_cast<float>(i);
    AddImage(Element("Star", page, {x, 0.6f}, {x, 0.6f}, {70, 70}), star, white);
  }
  return screen;
}

// Counts the pixels that differ from kBackground; each comparison adds 0 or 1. It walks the whole
// image, so it is called outside the timed loops.
std::int64_t Inked(const host::Texture2D& image) {
  std::int64_t inked = 0;
  for (const host::Color32& p : image.GetPixels32()) inked += p != kBackground;
  return inked;
}

void BM_PlayScreenFrame(benchmark::State& state) {
  // The library may call this function several times with growing iteration counts, and the check
  // below compares with every Graphic alive, so each call has to start from an empty host.
  host::Host::ResetForTests();
  host::Screen::SetSize(1080, 1920);
  PlayScreen screen = BuildPlayScreen();
  host::Texture2D image(1080, 1920);
  int score = 0;
  for (auto _ : state) {
    // What changes from frame to frame: the score and its bar.
    score += 130;
    screen.score->text = "Score " + std::to_string(score);
    // The bar fills by 0.013 a frame and starts over past 10000 points: frame 77 has the score
    // 10010 and a fill of 0.001.
    screen.bar->fillAmount = static_cast<float>(score % 10000) / 10000.0f;
    host::Display::RenderInto(image);
    benchmark::DoNotOptimize(image.GetPixels32().data());
  }
  // It drew every graphic, over most of the screen, at the screen's scale.
  const std::size_t graphics = screen.canvas->CollectGraphics().size();
  const std::int64_t inked = Inked(image);
  // Looks at the last frame only. All living graphics must be collected, at least 1,036,800 pixels
  // inked, and the centre pixel, which lies inside the popup window, must not be background.
  if (graphics != host::Object::FindObjectsOfType<ui::Graphic>().size() || graphics < 30 ||
      screen.canvas->scaleFactor() != 2.0f || inked < 1080 * 1920 / 2 || image.GetPixel32(540, 960) == kBackground)
    state.SkipWithError("the play screen was not drawn");
  state.counters["graphics"] = static_cast<double>(graphics);
  state.counters["inked"] = static_cast<double>(inked);
  host::Host::ResetForTests();
}
// CPU time is summed over all threads of the process, while the wall clock decides how many
// iterations run.
BENCHMARK(BM_PlayScreenFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// 100 labels in a grid of 4 x 25 cells, their texts new each frame.
void BM_HundredLabelsOnACanvas(benchmark::State& state) {
  host::Host::ResetForTests();
  host::Screen::SetSize(1080, 1920);
  ui::Canvas& canvas = MakeCanvas();
  const char* texts[] = {"Moves",  "Score", "Level", "You win!", "Next", "Retry", "Out of moves! Five more moves?",
                         "Target", "Quit",  "Coins"};
  std::vector<ui::Text*> labels;
  for (int i = 0; i < 100; ++i) {
    // Column i % 4 and row i / 4: label 99 gets the cell from (0.75, 0.96) to (1, 1). A cell is
    // 135 x 38.4 units, and the label is 6 narrower and 4 lower.
    const host::Vector2 cellMin(static_cast<float>(i % 4) * 0.25f, static_cast<float>(i / 4) * 0.04f);
    ui::RectTransform& rt = Element("Label", canvas, cellMin, cellMin + host::Vector2(0.25f, 0.04f), {-6, -4});
    // The remainders mix the cases: sizes 14 to 22, the alignments with values 0 to 8, and every
    // third label bold. As 5 divides 10, a given text keeps one size; the long one is always 16.
    ui::Text& label = AddText(rt, texts[i % 10], 14 + (i % 5) * 2, static_cast<host::TextAnchor>(i % 9), i % 3 == 0);
    // Only the long text, number 6, wraps in its cell; the others stay on one line even where they
    // are wider.
    label.horizontalOverflow =
        i % 10 == 6 ? ui::Text::HorizontalWrapMode::Wrap : ui::Text::HorizontalWrapMode::Overflow;
    label.resizeTextForBestFit = i % 7 == 0;
    labels.push_back(&label);
  }
  host::Texture2D image(1080, 1920);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // The number grows with the frame, so no label keeps its text from the frame before and a
    // layout cannot simply be reused. Label 0 reads "Moves 1" in the first frame and "Moves 2" in
    // the next.
    for (std::size_t i = 0; i < labels.size(); ++i)
      labels[i]->text = std::string(texts[i % 10]) + " " + std::to_string(frame + static_cast<int>(i));
    // Cleared inside the timing, so the fill is part of the measured frame and the ink counted at
    // the end comes from the last frame alone.
    image.Fill(kBackground);
    canvas.RenderOverlay(image, 1);
    benchmark::DoNotOptimize(image.GetPixels32().data());
  }
  // Every label was laid out and the labels reached the image.
  std::size_t glyphs = 0;
  bool everyLabel = true;
  for (const ui::Text* label : labels) {
    glyphs += label->layout().glyphs.size();
    everyLabel = everyLabel && !label->layout().glyphs.empty();
  }
  // Even in frame 1 the texts hold 902 characters without their spaces, so 800 glyphs leave some
  // room. The separate flag catches a single empty label, which the sum would hide.
  if (!everyLabel || glyphs < 800 || Inked(image) < 20000) state.SkipWithError("the labels were not all drawn");
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(labels.size()));
  state.counters["glyphs"] = static_cast<double>(glyphs);
  host::Host::ResetForTests();
}
BENCHMARK(BM_HundredLabelsOnACanvas)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
