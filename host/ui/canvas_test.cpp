#include "host/ui/canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/render/camera.h"
#include "host/render/display.h"
#include "host/render/rasterizer.h"
#include "host/render/sprite.h"
#include "host/render/text_layout.h"
#include "host/testing/canvas_fixture.h"
#include "host/ui/widgets.h"

namespace host::ui {
namespace {

using testing::MakeCanvas;
using testing::MakeRect;
using testing::MakeBox;

const Color32 kBlack(0, 0, 0, 255);
const Color32 kRed(255, 0, 0, 255);
const Color32 kGreen(0, 255, 0, 255);
const Color32 kBlue(0, 0, 255, 255);
const Color32 kWhite(255, 255, 255, 255);

class CanvasTest : public testing::CanvasFixture {
 protected:
  // A sprite of these pixels (rows from the bottom), sampled texel by texel.
  static std::shared_ptr<Sprite> SpriteOf(int width, int height, const std::vector<Color32>& pixels,
                                          float pixelsPerUnit = 100.0f) {
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->SetPixels32(pixels);
    texture->SetFilterMode(FilterMode::Point);
    return Sprite::Create(texture, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), {0.5f, 0.5f},
                          pixelsPerUnit);
  }

  // The frame as rows of letters, top row first: R G B W for those colours,
  // . for black, ? for anything else.
  static std::vector<std::string> Picture(const Texture2D& image) {
    std::vector<std::string> rows;
    for (int y = image.height() - 1; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < image.width(); ++x) {
        const Color32 c = image.GetPixel32(x, y);
        row += c == kRed ? 'R' : c == kGreen ? 'G' : c == kBlue ? 'B' : c == kWhite ? 'W' : c == kBlack ? '.' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(CanvasTest, GraphicsAreDrawnInHierarchyOrderAndCanvasesBySortOrder) {
  SetScreen(12, 4);
  Canvas& top = MakeCanvas("Top");
  top.sortingOrder = 1;
  MakeBox("Blue", top, Rect(10, 0, 2, 4), Color::Blue());
  Canvas& canvas = MakeCanvas("Main");
  Image& red = MakeBox("Red", canvas, Rect(0, 0, 6, 4), Color::Red());
  MakeBox("Green", canvas, Rect(4, 0, 8, 4), Color::Green());
  // A child is drawn over its parent, a later sibling over an earlier one,
  // a canvas of a higher sort order over one of a lower.
  MakeBox("Spot", red, Rect(0, 1, 1, 2), Color::White());
  EXPECT_EQ(Picture(Frame()), (std::vector<std::string>{"RRRRGGGGGGBB", "WRRRGGGGGGBB", "WRRRGGGGGGBB",
                                                         "RRRRGGGGGGBB"}));

  red.transform().SetAsLastSibling();
  top.sortingOrder = -1;
  EXPECT_EQ(Picture(Frame()), (std::vector<std::string>{"RRRRRRGGGGGG", "WRRRRRGGGGGG", "WRRRRRGGGGGG",
                                                         "RRRRRRGGGGGG"}));

  // What is hidden (an inactive object, a disabled graphic) is not drawn.
  red.gameObject().SetActive(false);
  canvas.GetComponentInChildren<Image>()->SetEnabled(false);  // the green one
  EXPECT_EQ(Picture(Frame()), (std::vector<std::string>{"..........BB", "..........BB", "..........BB",
                                                         "..........BB"}));
}

TEST_F(CanvasTest, GroupsMultiplyTheirAlphaIntoEverythingBelow) {
  SetScreen(4, 1);
  Canvas& canvas = MakeCanvas();
  RectTransform& outer = MakeRect("Outer", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  RectTransform& inner = MakeRect("Inner", outer, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  MakeBox("Quarter", inner, Rect(0, 0, 2, 1), Color::White());
  MakeBox("Half", outer, Rect(2, 0, 2, 1), Color::White());
  const Texture2D frame = Frame();
  EXPECT_EQ(frame.GetPixel32(0, 0), Color32(64, 64, 64, 255));
  EXPECT_EQ(frame.GetPixel32(3, 0), Color32(128, 128, 128, 255));
}

TEST_F(CanvasTest, ImagesDrawTheirSpriteSimpleSlicedAndFilled) {
  SetScreen(10, 6);
  Canvas& canvas = MakeCanvas();
  Image& image = MakeBox("Image", canvas, Rect(0, 0, 10, 6), Color::White());
  const Color32 R = kRed, G = kGreen, B = kBlue;
  // Corners red, edges green, the centre blue, one texel each.
  image.sprite = SpriteOf(3, 3, {R, G, R, G, B, G, R, G, R});

  image.sprite->SetBorder({1, 1, 1, 1});
  image.type = Image::Type::Sliced;
  EXPECT_EQ(Picture(Frame()), (std::vector<std::string>{"RGGGGGGGGR", "GBBBBBBBBG", "GBBBBBBBBG", "GBBBBBBBBG",
                                                         "GBBBBBBBBG", "RGGGGGGGGR"}));
  image.fillCenter = false;
  EXPECT_EQ(Picture(Frame())[2], "G........G");

  // At 10 pixels per unit a border of one pixel is 10 units: the two
  // borders are wider than the rectangle and shrink together to meet in the
  // middle, leaving no centre.
  image.fillCenter = true;
  image.sprite = SpriteOf(3, 3, {R, G, R, G, B, G, R, G, R}, 10.0f);
  image.sprite->SetBorder({1, 0, 1, 0});
  EXPECT_EQ(Picture(Frame())[0], "RRRRRRRRRR");
  EXPECT_EQ(Picture(Frame())[2], "GGGGGGGGGG");
  // A simple image stretches the whole sprite.
  image.type = Image::Type::Simple;
  EXPECT_EQ(Picture(Frame()), (std::vector<std::string>{"RRRGGGGRRR", "RRRGGGGRRR", "GGGBBBBGGG", "GGGBBBBGGG",
                                                         "RRRGGGGRRR", "RRRGGGGRRR"}));

  // A filled image shows a band from its origin.
  image.sprite = nullptr;
  image.type = Image::Type::Filled;
  image.fillMethod = Image::FillMethod::Horizontal;
  image.fillAmount = 0.3f;
  EXPECT_EQ(Picture(Frame())[0], "WWW.......");
  image.fillOrigin = 1;
  EXPECT_EQ(Picture(Frame())[5], ".......WWW");
  image.fillMethod = Image::FillMethod::Vertical;
  image.fillAmount = 0.5f;
  EXPECT_EQ(Picture(Frame()), (std::vector<std::string>{"WWWWWWWWWW", "WWWWWWWWWW", "WWWWWWWWWW", "..........",
                                                         "..........", ".........."}));
  image.fillAmount = 0.0f;
  EXPECT_EQ(Picture(Frame())[0], "..........");
}

TEST_F(CanvasTest, RadialFillsTurnFromTheirOriginOverTheRectangle) {
  SetScreen(8, 8);
  Canvas& canvas = MakeCanvas();
  Image& image = MakeBox("Dial", canvas, Rect(0, 0, 8, 8), Color::White());
  image.type = Image::Type::Filled;
  image.fillMethod = Image::FillMethod::Radial360;
  struct Case {
    int origin;
    bool clockwise;
    float amount;
    std::vector<std::string> picture;
  } cases[] = {
      // A quarter from the bottom, clockwise: the bottom-left quarter.
      {0, true, 0.25f, {"........", "........", "........", "........", "WWWW....", "WWWW....", "WWWW....", "WWWW...."}},
      // Three quarters from the top, counter-clockwise: all but the top right.
      {2, false, 0.75f, {"WWWW....", "WWWW....", "WWWW....", "WWWW....", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW"}},
      // A sixteenth from the right, clockwise: a thin wedge below the centre line.
      {1, true, 0.0625f, {"........", "........", "........", "........", ".....WWW", "........", "........", "........"}},
      {3, true, 1.0f, std::vector<std::string>(8, "WWWWWWWW")},
  };
  for (const Case& c : cases) {
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    EXPECT_EQ(Picture(Frame()), c.picture) << "origin " << c.origin << " amount " << c.amount;
  }
}

TEST_F(CanvasTest, PreserveAspectFitsTheSpriteByThePivot) {
  SetScreen(8, 8);
  Canvas& canvas = MakeCanvas();
  Image& image = MakeBox("Wide", canvas, Rect(0, 0, 8, 8), Color::White());
  image.sprite = SpriteOf(2, 1, {kRed, kGreen});
  image.preserveAspect = true;
  const std::vector<std::string> picture = Picture(Frame());
  // Pivot at the bottom left: the 8 x 4 picture sits at the bottom.
  EXPECT_EQ(picture[3], "........");
  EXPECT_EQ(picture[4], "RRRRGGGG");
  EXPECT_EQ(picture[7], "RRRRGGGG");
}

// A label on a canvas twice the reference size is set at twice its size in
// pixels, on whole pixels: the same picture as the font layer's own drawing.
TEST_F(CanvasTest, TextsAreSetAtTheirSizeInPixels) {
  SetScreen(400, 120);
  Canvas& canvas = MakeCanvas("Canvas", {200, 60});
  RectTransform& rt = MakeRect("Label", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0.25f, 0});
  Text& label = rt.gameObject().AddComponent<Text>();
  label.text = "Moves 23";
  label.fontSize = 20;
  label.alignment = TextAnchor::MiddleCenter;
  label.color = Color(1.0f, 0.8f, 0.2f, 1.0f);
  const Texture2D frame = Frame();
  EXPECT_EQ(label.layout().fontSize(), 40);

  TextSettings settings;
  settings.fontSize = 40;
  settings.alignment = TextAnchor::MiddleCenter;
  settings.wrap = true;
  // The rectangle: 180 x 50 units at scale 2, its corner at (20.5, 10) pixels,
  // put on the whole pixel.
  const TextLayout expected = TextLayout::Build("Moves 23", Rect(0, 0, 360, 100), settings);
  RenderGeometry g;
  expected.AppendGeometry(g, Matrix4x4::Translate({21, 10, 0}), label.color);
  Texture2D reference(400, 120);
  reference.Fill(kBlack);
  Rasterizer::DrawPixels(g, reference, Rect(0, 0, 400, 120));
  int inked = 0;
  for (const Color32& p : frame.GetPixels32()) inked += p != kBlack;
  EXPECT_GT(inked, 300);
  EXPECT_EQ(frame.GetPixels32(), reference.GetPixels32());

  // A screenshot at twice the screen's size sets it at twice the size again.
  Frame(2);
  EXPECT_EQ(label.layout().fontSize(), 80);
}

TEST_F(CanvasTest, TruncatedTextsLeaveOutTheLinesBelowTheRectangle) {
  SetScreen(300, 100);
  Canvas& canvas = MakeCanvas();
  RectTransform& rt = MakeRect("Label", canvas, {0, 0}, {0, 0}, {0, 0}, {300, 30});
  Text& label = rt.gameObject().AddComponent<Text>();
  label.text = "one\ntwo\nthree";
  label.fontSize = 20;
  Frame();
  EXPECT_EQ(label.layout().glyphs.size(), 3u);
  label.verticalOverflow = Text::VerticalWrapMode::Overflow;
  Frame();
  EXPECT_EQ(label.layout().glyphs.size(), 11u);
}

// Effects that move single letters get the layout's corners before the
// first draw, at the size the screen shows the text; the moved corners are
// drawn until the text is laid out anew, also in a screenshot at another size.
TEST_F(CanvasTest, MovedLettersAreDrawnUntilTheTextIsLaidOutAnew) {
  SetScreen(400, 120);
  Canvas& canvas = MakeCanvas("Canvas", {200, 60});
  RectTransform& rt = MakeRect("Label", canvas, {0, 0}, {0, 0}, {0, 0}, {180, 50}, {10, 5});
  Text& label = rt.gameObject().AddComponent<Text>();
  label.text = "a b";
  label.fontSize = 20;
  label.ForceMeshUpdate();
  EXPECT_EQ(label.layout().fontSize(), 40);
  ASSERT_EQ(label.characterInfo().size(), 3u);
  EXPECT_TRUE(label.characterInfo()[0].isVisible);
  EXPECT_FALSE(label.characterInfo()[1].isVisible);
  EXPECT_EQ(label.characterInfo()[2].vertexIndex, 4);
  const std::vector<Vector3> corners = label.meshVertices(0);
  ASSERT_EQ(corners.size(), 8u);
  EXPECT_TRUE(label.meshVertices(1).empty());
  const auto inked = [](const Texture2D& frame) {
    int n = 0;
    for (const Color32& p : frame.GetPixels32()) n += p != kBlack;
    return n;
  };
  const int whole = inked(Frame());

  EXPECT_FALSE(label.UpdateVertexData(0, std::vector<Vector3>(4)));
  EXPECT_FALSE(label.UpdateVertexData(1, corners));
  // The first letter shrunk to its centre leaves the second alone on screen.
  std::vector<Vector3> moved = corners;
  const Vector3 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
  for (int k = 0; k < 4; ++k) moved[static_cast<std::size_t>(k)] = centre;
  ASSERT_TRUE(label.UpdateVertexData(0, moved));
  const int second = inked(Frame());
  EXPECT_GT(second, 20);
  EXPECT_LT(second, whole);
  EXPECT_LT(inked(Frame(2)), 4 * whole);
  EXPECT_EQ(label.layout().fontSize(), 40) << "a screenshot keeps the moved layout";

  label.text = "a bc";
  EXPECT_GT(inked(Frame()), whole);
  EXPECT_EQ(label.characterInfo().size(), 4u);
}

// A camera canvas covers its camera's view and comes right after that
// camera's picture, so a later camera draws over it; an overlay canvas
// comes after every camera.
TEST_F(CanvasTest, ACameraCanvasIsDrawnWithItsCamera) {
  SetScreen(8, 4);
  Camera& first = GameObject::Create("First").AddComponent<Camera>();
  first.transform().SetPosition({0, 0, -10});
  first.SetOrthographicSize(2);
  first.SetBackgroundColor(Color::Black());
  Camera& second = GameObject::Create("Second").AddComponent<Camera>();
  second.SetDepth(1);
  second.SetRect(Rect(0.75f, 0, 0.25f, 1));
  second.SetBackgroundColor(Color::Blue());

  Canvas& world = MakeCanvas("World", {4, 2});
  world.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  world.worldCamera = &first;
  world.planeDistance = 5;
  MakeRect("Fill", world, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}).gameObject().AddComponent<Image>().color =
      Color::Green();
  Canvas& overlay = MakeCanvas("Overlay");
  MakeBox("Dot", overlay, Rect(7, 3, 1, 1), Color::Red());

  EXPECT_EQ(Picture(Frame()), (std::vector<std::string>{"GGGGGGBR", "GGGGGGBB", "GGGGGGBB", "GGGGGGBB"}));
  EXPECT_EQ(world.scaleFactor(), 2.0f);
  EXPECT_EQ(world.transform().position(), Vector3(0, 0, -5));
  // Two world units per canvas unit: the view is 4 units high, the canvas 2.
  EXPECT_EQ(world.transform().lossyScale(), Vector3(2, 2, 2));

  // Without its camera it is an overlay.
  first.SetEnabled(false);
  const std::vector<std::string> picture = Picture(Frame());
  EXPECT_EQ(picture[0], "GGGGGGGR");
}

// A screenshot at a multiple of the screen's size draws the interface at
// that size too.
TEST_F(CanvasTest, AScreenshotScalesTheInterface) {
  SetScreen(4, 2);
  Canvas& canvas = MakeCanvas();
  MakeBox("Red", canvas, Rect(1, 0, 2, 1), Color::Red());
  EXPECT_EQ(Picture(Frame()), (std::vector<std::string>{"....", ".RR."}));
  EXPECT_EQ(Picture(Frame(2)), (std::vector<std::string>{"........", "........", "..RRRR..", "..RRRR.."}));
}

TEST_F(CanvasTest, GraphicsOutsideACanvasOrARectangleDrawNothing) {
  SetScreen(4, 4);
  GameObject::Create("Loose").AddComponent<Image>().color = Color::Red();
  Canvas& canvas = MakeCanvas();
  GameObject& plain = GameObject::Create("Plain");
  plain.transform().SetParent(&canvas.transform(), false);
  plain.AddComponent<Image>();
  EXPECT_EQ(Picture(Frame()), std::vector<std::string>(4, "...."));
  // A canvas below a canvas is part of its drawing, not one of its own.
  Canvas& nested = MakeRect("Nested", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}).gameObject().AddComponent<Canvas>();
  MakeBox("Box", nested, Rect(0, 0, 1, 1), Color::Red());
  EXPECT_FALSE(nested.isRootCanvas());
  EXPECT_EQ(nested.rootCanvas(), &canvas);
  EXPECT_EQ(Picture(Frame())[3], "R...");
}

// A canvas over a camera starts from the image it kept after its leading
// draws that did not change, over the picture the camera left; every frame
// must still be the one drawing all of it gives, whatever changed above or
// below, on one thread or in bands, drawn into a new image or over the
// screen's frame as the last frame left it.
TEST_F(CanvasTest, FramesOfACanvasStartedFromAKeptImageAreTheFramesDrawnWhole) {
  for (const int processors : {1, 4}) {
    SCOPED_TRACE(processors);
    Device::SetProcessorCountForTests(processors);
    // Big enough for band threads.
    SetScreen(600, 900);
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.transform().SetPosition({0, 0, -10});
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
    auto white = std::make_shared<Texture2D>(4, 4);
    white->Fill(kWhite);
    GameObject& chipObject = GameObject::Create("Chip");
    SpriteRenderer& chip = chipObject.AddComponent<SpriteRenderer>();
    chip.SetSprite(Sprite::Create(white, 4.0f / 2.0f));
    chip.SetColor(Color(0.9f, 0.4f, 0.1f, 1.0f));

    Canvas& canvas = MakeCanvas("Bar", {300, 450});
    Image& panel = MakeBox("Panel", canvas, Rect(10, 380, 280, 60), Color(0.2f, 0.2f, 0.6f, 0.8f));
    RectTransform& labelRect = MakeRect("Moves", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10});
    Text& moves = labelRect.gameObject().AddComponent<Text>();
    moves.text = "Moves 23";
    moves.fontSize = 20;
    moves.alignment = TextAnchor::MiddleCenter;
    Image& button = MakeBox("Button", canvas, Rect(100, 20, 100, 40), Color(1.0f, 1.0f, 1.0f, 0.9f));
    RectTransform& counterRect = MakeRect("Counter", canvas, {0, 0}, {0, 0}, {0, 0}, {60, 30}, {220, 20});
    Text& counter = counterRect.gameObject().AddComponent<Text>();
    counter.text = "12";
    counter.fontSize = 18;
    Image& popup = MakeBox("Popup", canvas, Rect(-250, 150, 200, 150), Color(0.8f, 0.7f, 0.2f, 0.95f));

    struct Step {
      const char* what;
      std::function<void()> change;
      std::size_t kept;  // draws the kept images hold after it (5 in all)
    };
    auto slide = [&](float x) { popup.rectTransform()->SetAnchoredPosition({x, 150}); };
    const Step steps[] = {
        {"the first frame", [] {}, 5},
        {"nothing changed", [] {}, 5},
        {"a label's text changed", [&] { moves.text = "Moves 22"; }, 5},
        {"nothing changed", [] {}, 5},
        {"the button pressed, tinted", [&] { button.color = Color(0.78f, 0.78f, 0.78f, 0.9f); }, 5},
        {"the button let go", [&] { button.color = Color(1.0f, 1.0f, 1.0f, 0.9f); }, 5},
        {"a counter counted", [&] { counter.text = "13"; }, 5},
        {"a popup slid in", [&] { slide(-120); }, 5},
        {"the popup slid on", [&] { slide(-20); }, 5},
        {"the popup came to rest", [&] { slide(50); }, 5},
        {"nothing changed", [] {}, 5},
        {"the chip under the canvas moved", [&] { chip.transform().SetPosition({0.5f, 3.5f, 0.0f}); }, 5},
        {"nothing changed", [] {}, 5},
        {"the chip fell down its column under the bar", [&] { chip.transform().SetPosition({0.5f, 2.6f, 0.0f}); },
         5},
        {"the chip fell on", [&] { chip.transform().SetPosition({0.5f, 1.1f, 0.0f}); }, 5},
        {"the chip fell under the button", [&] { chip.transform().SetPosition({0.5f, -3.2f, 0.0f}); }, 5},
        {"the bar hid", [&] { canvas.SetEnabled(false); }, 5},
        {"nothing changed", [] {}, 5},
        {"the bar came back", [&] { canvas.SetEnabled(true); }, 5},
        {"the background under it changed", [&] { camera.SetBackgroundColor(Color(0.3f, 0.2f, 0.1f, 1.0f)); },
         5},
        {"the chip's texture was written", [&] { white->SetPixel32(1, 1, kRed); }, 5},
        {"a screenshot at twice the size came between", [&] { Frame(2); }, 5},
        {"the screen resized", [&] { SetScreen(640, 900); }, 5},
        {"nothing changed", [] {}, 5},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      step.change();
      Display::RenderFrame();
      const std::vector<Color32> onScreen = Display::frame().GetPixels32();
      const Texture2D kept = Frame();
      EXPECT_EQ(canvas.KeptDraws(), step.kept);
      Rasterizer::SetFrameCache(false);
      const Texture2D whole = Frame();
      Rasterizer::SetFrameCache(true);
      ASSERT_EQ(kept.GetPixels32(), whole.GetPixels32());
      ASSERT_EQ(onScreen, whole.GetPixels32());
    }
    testing::ResetProcessState(nullptr);
  }
  Device::SetProcessorCountForTests(0);
}

}  // namespace
}  // namespace host::ui
