#include "host/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/data/device.h"
#include "host/data/host_types.h"
#include "host/render/render_types.h"
#include "host/testing/canvas_fixture.h"
#include "host/testing/log_capture.h"
#include "host/testing/object_file_reader.h"
#include "host/ui/widgets.h"

namespace host::ui {
namespace {

using testing::MakeCanvas;
using testing::MakeRect;

class RectTransformTest : public testing::CanvasFixture {
 protected:
  // Bottom-left and top-right world corners: on an overlay canvas, screen pixels.
  static Rect ScreenRect(const RectTransform& rt) {
    const auto c = rt.GetWorldCorners();
    return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
  }
};

// The play screen's reference is 540 x 960; a screen twice as large scales
// every rectangle by two, wherever it is anchored.
TEST_F(RectTransformTest, TheLayoutTableAtTwoScreenSizes) {
  SetScreen(540, 960);
  Canvas& canvas = MakeCanvas("Canvas", {540, 960});
  // Stretched over the canvas, its corners moved in by offsets.
  RectTransform& stretch = MakeRect("Stretch", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  stretch.SetOffsetMin({10, 20});
  stretch.SetOffsetMax({-30, -40});
  // A fixed size at the centre.
  RectTransform& centred = MakeRect("Centred", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
  // In the bottom-right corner, its pivot there too, moved in a little.
  RectTransform& corner = MakeRect("Corner", canvas, {1, 0}, {1, 0}, {1, 0}, {120, 60}, {-8, 12});
  // The bottom half, and inside it the upper middle part less 10 on each
  // side, hanging from its top-left corner.
  RectTransform& panel = MakeRect("Panel", canvas, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0});
  RectTransform& inner = MakeRect("Inner", panel, {0.25f, 0.5f}, {0.75f, 1}, {0, 1}, {-20, -20});

  EXPECT_EQ(stretch.sizeDelta(), Vector2(-40, -60));
  EXPECT_EQ(stretch.anchoredPosition(), Vector2(-10, -10));
  EXPECT_EQ(inner.rect(), Rect(0, -220, 250, 220));

  struct Case {
    int width, height;
    const RectTransform* rect;
    Rect expected;  // on the screen
  } cases[] = {
      {540, 960, &stretch, Rect::MinMaxRect(10, 20, 510, 920)},
      {540, 960, &centred, Rect::MinMaxRect(170, 430, 370, 530)},
      {540, 960, &corner, Rect::MinMaxRect(412, 12, 532, 72)},
      {540, 960, &panel, Rect::MinMaxRect(0, 0, 540, 480)},
      {540, 960, &inner, Rect::MinMaxRect(135, 260, 385, 480)},
      {1080, 1920, &stretch, Rect::MinMaxRect(20, 40, 1020, 1840)},
      {1080, 1920, &centred, Rect::MinMaxRect(340, 860, 740, 1060)},
      {1080, 1920, &corner, Rect::MinMaxRect(824, 24, 1064, 144)},
      {1080, 1920, &panel, Rect::MinMaxRect(0, 0, 1080, 960)},
      {1080, 1920, &inner, Rect::MinMaxRect(270, 520, 770, 960)},
  };
  for (const Case& c : cases) {
    SetScreen(c.width, c.height);
    Canvas::ForceUpdateCanvases();
    const Rect at = ScreenRect(*c.rect);
    EXPECT_EQ(at, c.expected) << c.rect->name() << " at " << c.width << "x" << c.height << ": " << at.x << ","
                              << at.y << " " << at.width << "x" << at.height;
    // The rectangles themselves are in canvas units: the same at both sizes.
    EXPECT_EQ(canvas.GetComponent<RectTransform>()->rect(), Rect(-270, -480, 540, 960));
  }
  EXPECT_EQ(canvas.scaleFactor(), 2.0f);
}

// Corners asked again follow every change up the tree: an element's own
// values, an ancestor's rectangle, an ancestor moved by hand, a new parent.
TEST_F(RectTransformTest, CornersAskedAgainFollowChangesUpTheTree) {
  SetScreen(540, 960);
  Canvas& canvas = MakeCanvas("Canvas", {540, 960});
  RectTransform& panel = MakeRect("Panel", canvas, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0});
  RectTransform& inner = MakeRect("Inner", panel, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
  RectTransform& other = MakeRect("Other", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
  ASSERT_EQ(ScreenRect(inner), Rect::MinMaxRect(0, 0, 270, 480));
  struct Case {
    const char* change;
    std::function<void()> apply;
    Rect expected;
  } cases[] = {
      {"its own anchored position", [&] { inner.SetAnchoredPosition({10, 0}); }, Rect::MinMaxRect(10, 0, 280, 480)},
      {"the parent's size", [&] { panel.SetAnchorMax({0.5f, 0.5f}); }, Rect::MinMaxRect(10, 0, 145, 480)},
      {"the parent moved by hand",
       [&] { panel.transform().SetLocalPosition(panel.transform().localPosition() + Vector3(0, 100, 0)); },
       Rect::MinMaxRect(10, 100, 145, 580)},
      {"another parent",
       [&] {
         inner.transform().SetParent(&other.transform(), false);
         Canvas::ForceUpdateCanvases();
       },
       Rect::MinMaxRect(230, 430, 280, 530)},
  };
  for (const Case& c : cases) {
    c.apply();
    EXPECT_EQ(ScreenRect(inner), c.expected) << c.change;
    EXPECT_EQ(ScreenRect(inner), c.expected) << c.change << ", asked again";
  }
}

TEST_F(RectTransformTest, TheScalerBlendsWidthAndHeightOnALogScale) {
  struct Case {
    CanvasScaler::ScaleMode mode;
    Vector2 screen, reference;
    float match, factor, expected;
  } cases[] = {
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1920}, {540, 960}, 0.0f, 1, 2.0f},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 960}, {540, 960}, 0.0f, 1, 2.0f},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 960}, {540, 960}, 1.0f, 1, 1.0f},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 480}, {540, 960}, 0.5f, 1, 1.0f},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 960}, {540, 960}, 0.5f, 1, std::sqrt(2.0f)},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1920}, {540, 960}, 7.0f, 1, 2.0f},  // clamped to 1
      {CanvasScaler::ScaleMode::ConstantPixelSize, {1080, 1920}, {540, 960}, 0.0f, 1.5f, 1.5f},
  };
  for (const Case& c : cases) {
    CanvasScaler& scaler = GameObject::Create("Scaler").AddComponent<CanvasScaler>();
    scaler.uiScaleMode = c.mode;
    scaler.referenceResolution = c.reference;
    scaler.matchWidthOrHeight = c.match;
    scaler.scaleFactor = c.factor;
    EXPECT_FLOAT_EQ(scaler.ScaleFor(c.screen), c.expected) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  // Settings that cannot scale anything say so once and scale by 1.
  testing::LogCapture log;
  CanvasScaler& bad = GameObject::Create("Bad").AddComponent<CanvasScaler>();
  bad.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  bad.referenceResolution = {0, 960};
  EXPECT_EQ(bad.ScaleFor({1080, 1920}), 1.0f);
  EXPECT_EQ(bad.ScaleFor({1080, 1920}), 1.0f);
  bad.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  bad.scaleFactor = -1.0f;
  EXPECT_EQ(bad.ScaleFor({1080, 1920}), 1.0f);
  EXPECT_EQ(log.Count("CanvasScaler: ScaleFor:"), 1);
}

// A minimised window has no size: the canvas keeps what it laid out last
// instead of dividing by zero.
TEST_F(RectTransformTest, AScreenOfNoSizeKeepsTheLastLayout) {
  SetScreen(1080, 1920);
  Canvas& canvas = MakeCanvas("Canvas", {540, 960});
  RectTransform& box = MakeRect("Box", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40});
  const Rect before = ScreenRect(box);
  ASSERT_EQ(before, Rect::MinMaxRect(40, 40, 1040, 1880));

  DeviceProfile minimised;
  minimised.width = 0;
  minimised.height = 0;
  Device::UseProfile(minimised);
  ASSERT_EQ(Screen::Width(), 0);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(canvas.scaleFactor(), 2.0f);
  EXPECT_EQ(ScreenRect(box), before);

  // A camera canvas whose camera sees nothing keeps its layout too.
  SetScreen(1080, 1920);
  Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
  canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  canvas.worldCamera = &camera;
  camera.SetRect(Rect(0, 0, 0, 1));
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(ScreenRect(box), before);
  EXPECT_TRUE(std::isfinite(box.transform().position().x));
}

TEST_F(RectTransformTest, SettersMoveTheTransformAtOnceAndLayOutTheChildren) {
  SetScreen(400, 400);
  Canvas& canvas = MakeCanvas();
  RectTransform& parent = MakeRect("Parent", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
  RectTransform& child = MakeRect("Child", parent, {1, 1}, {1, 1}, {0.5f, 0.5f}, {10, 10});
  EXPECT_EQ(child.transform().localPosition(), Vector3(50, 50, 0));
  child.transform().SetLocalPosition({50, 50, 7});  // z is the element's own
  parent.SetSizeDelta({200, 40});
  EXPECT_EQ(child.transform().localPosition(), Vector3(100, 20, 7));
  EXPECT_EQ(child.transform().position(), Vector3(300, 220, 7));
  parent.SetPivot({0, 0});
  EXPECT_EQ(parent.transform().localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(child.transform().localPosition(), Vector3(200, 40, 7));
  EXPECT_EQ(parent.offsetMin(), Vector2(0, 0));
  EXPECT_EQ(parent.offsetMax(), Vector2(200, 40));

  // Under a plain object the element lays out on its own: its pivot at the
  // anchored position, its size the size delta, whatever the anchors say.
  GameObject& plain = GameObject::Create("Plain");
  plain.transform().SetParent(&canvas.transform(), false);
  RectTransform& loose = MakeRect("Loose", plain.transform(), {0, 0}, {1, 1}, {0.25f, 0.5f}, {80, 20}, {3, 4});
  EXPECT_EQ(loose.rect(), Rect(-20, -10, 80, 20));
  EXPECT_EQ(loose.transform().localPosition(), Vector3(3, 4, 0));

  // A child moved to another parent lays out there at the next canvas pass.
  child.transform().SetParent(&canvas.transform(), false);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(child.transform().localPosition(), Vector3(200, 200, 7));
}

TEST_F(RectTransformTest, AScenesRectanglesAndCanvasAreReadByName) {
  TypeRegistry registry;
  RegisterHostTypes(registry);
  RegisterRenderTypes(registry);
  RegisterUiTypes(registry);
  testing::ObjectFileReader reader;
  testing::LogCapture log;
  auto roots = reader.Read(R"(<template>
    <object name="Screen">
      <component type="RectTransform"/>
      <component type="CanvasScaler">
        <uiScaleMode>ScaleWithScreenSize</uiScaleMode>
        <referenceResolution>540,960</referenceResolution>
        <matchWidthOrHeight>1</matchWidthOrHeight>
      </component>
      <component type="Canvas"><renderMode>ScreenSpaceOverlay</renderMode><sortingOrder>3</sortingOrder></component>
      <object name="Bar">
        <component type="RectTransform">
          <anchorMin>0,1</anchorMin><anchorMax>1,1</anchorMax><pivot>0.5,1</pivot>
          <sizeDelta>0,80</sizeDelta><anchoredPosition>0,-10</anchoredPosition>
        </component>
        <component type="Image"><color>1,0,0,1</color><type>Filled</type><fillMethod>Horizontal</fillMethod>
          <fillAmount>0.5</fillAmount><raycastTarget>false</raycastTarget></component>
        <component type="Text"><text>Moves</text><alignment>MiddleRight</alignment><fontSize>30</fontSize>
          <horizontalOverflow>Overflow</horizontalOverflow><resizeTextForBestFit>true</resizeTextForBestFit></component>
      </object>
    </object>
  </template>)",
                           "template", registry);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
  SetScreen(1080, 1920);
  roots[0]->MoveToScene(GameObject::CreationScene());
  Canvas* canvas = roots[0]->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, 3);
  EXPECT_EQ(canvas->scaleFactor(), 2.0f);
  GameObject& bar = roots[0]->transform().GetChild(0).gameObject();
  const RectTransform& rt = *bar.GetComponent<RectTransform>();
  EXPECT_EQ(rt.rect(), Rect(-270, -80, 540, 80));
  EXPECT_EQ(ScreenRect(rt), Rect::MinMaxRect(0, 1740, 1080, 1900));
  const Image& image = *bar.GetComponent<Image>();
  EXPECT_EQ(image.type, Image::Type::Filled);
  EXPECT_EQ(image.fillMethod, Image::FillMethod::Horizontal);
  EXPECT_EQ(image.fillAmount, 0.5f);
  EXPECT_FALSE(image.raycastTarget);
  const Text& text = *bar.GetComponent<Text>();
  EXPECT_EQ(text.text, "Moves");
  EXPECT_EQ(text.alignment, TextAnchor::MiddleRight);
  EXPECT_EQ(text.horizontalOverflow, Text::HorizontalWrapMode::Overflow);
  EXPECT_TRUE(text.resizeTextForBestFit);
}

// A canvas lays out again only what lies below a change: an untouched
// branch costs nothing, and every place is still the one a whole layout
// gives, after a setter, a moved transform, a new child or a new screen.
TEST_F(RectTransformTest, OnlyTheBranchesBelowAChangeAreLaidOutAgain) {
  SetScreen(400, 800);
  Canvas& canvas = MakeCanvas("Canvas", {200, 400});
  RectTransform& bar = MakeRect("Bar", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 40});
  RectTransform& moves = MakeRect("Moves", bar, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {4, 0});
  RectTransform& score = MakeRect("Score", bar, {0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
  RectTransform& board = MakeRect("Board", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -80});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 6; ++i)
    cells.push_back(&MakeRect("Cell" + std::to_string(i), board, {0, 0}, {0, 0}, {0, 0}, {20, 20},
                              {25.0f * static_cast<float>(i), 0}));
  const std::vector<RectTransform*> all = {&bar, &moves, &score, &board, cells[0], cells[3], cells[5]};
  // Where a forced layout of the whole canvas puts them.
  auto places = [&] {
    std::vector<Rect> out;
    for (const RectTransform* rt : all) out.push_back(ScreenRect(*rt));
    return out;
  };
  auto wholeLayout = [&] {
    canvas.UpdateLayout();
    return places();
  };
  canvas.Update();

  struct Step {
    const char* what;
    std::function<void()> change;
    std::uint64_t mostLaidOut;  // elements laid out again at most
  };
  const Step steps[] = {
      {"nothing changed", [] {}, 0},
      {"a label's rectangle moved", [&] { moves.SetAnchoredPosition({8, -2}); }, 3},
      {"nothing changed", [] {}, 0},
      {"a cell's transform moved by code", [&] { cells[3]->transform().SetLocalPosition({1, 2, 0}); }, 3},
      {"a cell was added", [&] { MakeRect("Cell6", board, {0, 0}, {0, 0}, {0, 0}, {20, 20}, {150, 0}); }, 4},
      {"the board's size changed", [&] { board.SetSizeDelta({-40, -80}); }, 9},
      {"the screen grew", [&] { SetScreen(600, 1000); }, 13},
      {"nothing changed", [] {}, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const std::uint64_t before = RectTransform::layOutCount();
    canvas.Update();
    EXPECT_LE(RectTransform::layOutCount() - before, step.mostLaidOut);
    const std::vector<Rect> laidOut = places();
    EXPECT_EQ(laidOut, wholeLayout());
  }
}

}  // namespace
}  // namespace host::ui
