// The scattering run: size steps and curves, colour masks and cells, the
// placing loop and how a run ends, stopped by a hook or by an error.

#include <gtest/gtest.h>

#include <functional>

#include "framework/session/scatter/scatter_test_world.h"
#include "framework/toolkit/hsb_color.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Scatter::testing {
namespace {

// A scatterer whose hooks can be armed by a test.
class HookedScatter : public ScScatter {
 public:
  // Both callbacks stay empty until a test arms them. They run inside the scatter run itself, so a
  // callback can change the plane, or throw, in the middle of a run.
  std::function<void(ScUnit*)> onAdded;
  std::function<void(ScUnit*, ScUnit*)> onPlaced;
  int finished = 0;
  // The base class does its own work before the callback runs. When a test throws from onAdded,
  // the unit has therefore already passed through the base handling, and the run has to undo that
  // too.
  void OnUnitIsAdded(ScUnit* unit) override {
    ScScatter::OnUnitIsAdded(unit);
    if (onAdded) onAdded(unit);
  }
  void OnScatterUnitIsPlaced(ScUnit* unit, ScUnit* originalUnit) override {
    ScScatter::OnScatterUnitIsPlaced(unit, originalUnit);
    if (onPlaced) onPlaced(unit, originalUnit);
  }
  // Counts ends of runs and, unlike the two hooks above, does not call the base method. The count
  // adds up over several runs of the same plane.
  void OnScatterIsFinished() override { ++finished; }
};

// Fixture for whole runs: World() builds a plane, Source() adds units to scatter, and setting the
// running flag fills the "Copies" object, which the tests then inspect.
class ScatterRunTest : public ScatterWorld {
 protected:
  void SetUp() override {
    ScatterWorld::SetUp();
    // The base SetUp has to come first, because it registers the scatter types and this
    // registration names "ScScatter" as the parent.
    host::Reflect<HookedScatter>(host::TypeRegistry::Main(), "HookedScatter", "ScScatter");
  }
  // A 12.8 x 12.8 plane with its source units below a "Sources" object.
  HookedScatter& World() {
    // Each call builds a fresh plane and points `sources` and `copies` at its children. Tests that
    // loop over cases call it once per case, so units and copies of an earlier case are not
    // counted again.
    HookedScatter& plane = NewPlane<HookedScatter>(12.8f, 12.8f);
    sources = &Child("Sources", &plane.gameObject());
    copies = &Child("Copies", &plane.gameObject());
    plane.Units = {sources};
    plane.TargetObject = copies;
    return plane;
  }
  // Needs World() first, since the unit hangs below `sources`. `size` becomes the scale on both
  // axes; the form is CubeOne unless the test changes it afterwards.
  ScUnit& Source(const std::string& name, float size) {
    ScUnit& unit = NewUnit(name, sources, 1.0f, 1.0f, size, size);
    unit.gameObject().AddComponent<host::SpriteRenderer>();
    return unit;
  }
  int Copies() const { return copies->transform().childCount(); }

  // Plain pointers to scene objects, null until World() runs and replaced by its next call.
  // Copies() dereferences `copies` without a check.
  host::GameObject* sources = nullptr;
  host::GameObject* copies = nullptr;
};

TEST_F(ScatterRunTest, SizeCurvesRunFromZeroToOne) {
  ScScatter& plane = NewPlane(10.0f, 10.0f);
  using D = ScScatter::ScatteringDistributions;
  for (D d : {D::Linear, D::Logaritmic, D::LogaritmicFast, D::Exp, D::ExpFast, D::ExpHyper}) {
    SCOPED_TRACE(static_cast<int>(d));
    plane.ScatteringDistribution = d;
    EXPECT_NEAR(plane.ToScatteringDistribution(0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(plane.ToScatteringDistribution(1.0f), 1.0f, 1e-4f);  // float rounding of 0.999
    // The midpoint only has to lie strictly between the ends, which holds for every curve whatever
    // its bend.
    const float mid = plane.ToScatteringDistribution(0.5f);
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
  }
  plane.ScatteringDistribution = D::Exp;
  // Pins one curve by value: 1 / 0.55 is about 1.818, less 1 and divided by 9 gives about 0.091.
  // Half the way in, this curve has covered only a tenth of the range, where a linear one would be
  // at 0.5.
  EXPECT_NEAR(plane.ToScatteringDistribution(0.5f), (1.0f / 0.55f - 1.0f) / 9.0f, 1e-6f);
}

TEST_F(ScatterRunTest, UnitsServeTheStepsTheirSizeRangeCovers) {
  struct Case {
    float rangeMin, rangeMax;  // the unit's SizeRange
    float sizeMin, sizeMax;    // the run's ScatteringSize
    int stepMin, stepMax;
  };
  // With sizes 0 to 10 in 10 steps each step is 1 wide, so a unit of 2 to 4 starts at step 2 and
  // ends at step 4. The last row has equal size bounds, which would make the step width zero.
  const Case cases[] = {
      {2.0f, 4.0f, 0.0f, 10.0f, 2, 4},     // a bound belongs to the later step
      {20.0f, 30.0f, 0.0f, 10.0f, 0, 9},   // all above: every step
      {2.0f, 4.0f, 1.0f, 1.0f, 0, 0},      // no step width: step 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rangeMin << ".." << c.rangeMax << " in " << c.sizeMin << ".." << c.sizeMax);
    HookedScatter& plane = World();
    ScUnit& unit = Source("U", 1.0f);
    unit.SizeRange = {c.rangeMin, c.rangeMax};
    plane.ScatteringSize = {c.sizeMin, c.sizeMax};
    plane.ScatteringSizeStepCounter = 10;
    plane.ScatteringSteps = 5;
    plane.ScatteringNonPlacedSteps = 50;
    // The setter carries out the whole run before it returns, which is why the results can be
    // checked on the next line and the flag already reads false.
    plane.SetIsScatteringRunning(true);
    EXPECT_EQ(unit.stepMin, c.stepMin);
    EXPECT_EQ(unit.stepMax, c.stepMax);
    EXPECT_FALSE(plane.IsScatteringRunning());
    // The source object is inactive after the run, while its copies are expected to be active.
    EXPECT_FALSE(unit.gameObject().activeSelf());
  }
}

TEST_F(ScatterRunTest, OneSizeForAllScalesEveryCopyTowardsIt) {
  HookedScatter& plane = World();
  Source("Big", 2.0f);
  Source("Small", 0.5f);
  // The wanted size 1 lies between the two sources, so one would have to shrink and the other grow
  // to reach it.
  plane.ScatteringSize = {1.0f, 1.0f};
  plane.ScatteringSteps = 10;
  plane.ScatteringNonPlacedSteps = 200;
  plane.SetIsScatteringRunning(true);
  // Without this check a run that places nothing would skip the loop and pass.
  ASSERT_GT(Copies(), 0);
  for (int i = 0; i < Copies(); ++i) {
    host::Transform& copy = copies->transform().GetChild(i);
    ScUnit* unit = copy.gameObject().GetComponent<ScUnit>();
    ASSERT_NE(unit, nullptr);
    // Each source's size range is its own size, so the copy stays within it.
    const float side = copy.localScale().x;
    // Exact comparison works here because 2.0 and 0.5 have exact float values.
    EXPECT_TRUE(side == 2.0f || side == 0.5f) << side;
    EXPECT_TRUE(unit->IsAutoPlacingInScatter);
    EXPECT_TRUE(unit->mIsPlacedInScatter);
    EXPECT_TRUE(copy.gameObject().activeSelf());
  }
  EXPECT_EQ(plane.finished, 1);
}

TEST_F(ScatterRunTest, ColorMasksTakeTheShorterWayAndWiden) {
  ScScatter& plane = NewPlane(10.0f, 10.0f);
  // Bit n of a mask stands for cell n. With 8 hue cells each is 0.125 wide, so hue 0.15 falls into
  // cell 1 and 0.3 into cell 2, giving 0b00000110; with 4 saturation cells 0.1 falls into cell 0.
  plane.FilterColorHueMapResolution = 8;
  plane.FilterColorSaturationMapResolution = 4;
  struct Case {
    float hueA, hueB, satA, satB;
    bool isShorter;
    int hueRange, satRange;
    std::int32_t hueMask, satMask;
  };
  // Hue is a circle and saturation is not. In the last row, cell 7 widened by 2 covers 5, 6, 7, 0
  // and 1; in the row before, saturation cell 3 widened by 1 covers 2 and 3 and stops at the edge.
  const Case cases[] = {
      {0.15f, 0.3f, 0.1f, 0.1f, true, 0, 0, 0b00000110, 0b0001},
      {0.05f, 0.9f, 0.3f, 0.6f, true, 0, 0, 0b10000001, 0b0110},  // wraps past the last cell
      {0.05f, 0.9f, 0.3f, 0.6f, false, 0, 0, 0b11111111, 0b0110},  // upward from a to b
      {0.15f, 0.3f, 0.9f, 0.9f, true, 1, 1, 0b00001111, 0b1100},  // widened, saturation cut
      {0.9f, 0.9f, 0.1f, 0.1f, true, 2, 0, 0b11100011, 0b0001},  // widened round the circle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hueA << ".." << c.hueB << " r" << c.hueRange);
    ScUnit& unit = NewUnit("U", nullptr, 1.0f, 1.0f);
    unit.FilterColorRangeMaxIs180D = c.isShorter;
    unit.FilterColor.colorKeys = {{Common::HSBColor(c.hueA, c.satA, 1.0f).ToColor(), 0.0f},
                                  {Common::HSBColor(c.hueB, c.satB, 1.0f).ToColor(), 1.0f}};
    plane.FilterColorHueRangeOnMapResolution = c.hueRange;
    plane.FilterColorSaturationRangeOnMapResolution = c.satRange;
    std::int32_t hue = 0;
    std::int32_t sat = 0;
    plane.ConvertColorRangeToFilterColorHueAndSaturationMask(&unit, hue, sat);
    EXPECT_EQ(hue, c.hueMask);
    EXPECT_EQ(sat, c.satMask);
  }
  ScUnit& free = NewUnit("Free", nullptr, 1.0f, 1.0f);
  free.FilterColorSet = ScUnit::FilterColorSettings::FreeColored;
  plane.ScatteringColorsNumber = 1;
  std::int32_t hue = 0;
  std::int32_t sat = 0;
  plane.ConvertColorRangeToFilterColorHueAndSaturationMask(&free, hue, sat);
  // A value of -1 has every bit set, so this unit matches all hue and saturation cells.
  EXPECT_EQ(hue, -1);
  EXPECT_EQ(sat, -1);
}

TEST_F(ScatterRunTest, FilterPictureLiesCentredOverThePlane) {
  HookedScatter& plane = World();  // 128 x 128 cells
  host::GameObject& filter = Child("Filter", nullptr);
  auto& renderer = filter.AddComponent<host::SpriteRenderer>();
  auto picture = std::make_shared<host::Texture2D>(8, 4);
  // Only column 0 is transparent, so the first two map entries show an empty cell and a coloured
  // one side by side.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, x == 0 ? host::Color(0, 0, 0, 0) : host::Color(1, 0, 0, 1));
  picture->Apply();
  renderer.SetSprite(host::Sprite::Create(picture, host::Rect(0, 0, 8, 4)));
  plane.FilterColorSprite = &renderer;
  plane.BuildColorFiltering();
  ASSERT_EQ(plane.filterColorHueAndSatMapWidth, 8);
  EXPECT_EQ(plane.filterColorHueAndSatMap[0], ScScatter::FilterColorMapEmpty);
  EXPECT_EQ(plane.filterColorHueAndSatMap[1], 5);  // red: hue cell 0, saturation cell 5
  // The picture shows its cells now.
  EXPECT_NE(renderer.sprite()->texture(), picture);
  struct Case {
    host::Vector2 place;
    int x, y;
  };
  // scale = min(8 / 128, 4 / 128): the picture's width reaches past the plane.
  const Case cases[] = {{{6.4f, 6.4f}, 4, 2}, {{0.0f, 0.0f}, 2, 0}, {{12.7f, 12.7f}, 5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.place.x);
    std::int32_t x = 0;
    std::int32_t y = 0;
    plane.ConvertPlanePosToFilterColorMap(x, y, c.place);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST_F(ScatterRunTest, ColorCellWithoutUnitsBorrowsFromItsNearestRingOnly) {
  // The whole picture falls into hue cell 3, saturation cell 2 (of 8 x 3);
  // the unit serves hue cell 2 (one ring away) or 5 (two rings, beyond the
  // ring limit of 1 that three saturation cells give).
  struct Case {
    float unitHue;
    bool isDealt;
  };
  for (const Case& c : {Case{0.3f, true}, Case{0.65f, false}}) {
    SCOPED_TRACE(c.unitHue);
    HookedScatter& plane = World();
    plane.FilterColorHueMapResolution = 8;
    plane.FilterColorSaturationMapResolution = 3;
    // With any hue widening the unit at 0.3 would serve cell 3 directly, and the borrowing from a
    // neighbouring cell would go untested.
    plane.FilterColorHueRangeOnMapResolution = 0;
    plane.FilterColorSaturationRangeOnMapResolution = 0;
    plane.ScatteringSize = {0.5f, 0.5f};
    host::GameObject& filter = Child("Filter", nullptr);
    auto& renderer = filter.AddComponent<host::SpriteRenderer>();
    auto picture = std::make_shared<host::Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, Common::HSBColor(0.45f, 1.0f, 1.0f).ToColor());
    picture->Apply();
    renderer.SetSprite(host::Sprite::Create(picture, host::Rect(0, 0, 4, 4)));
    plane.FilterColorSprite = &renderer;
    ScUnit& unit = Source("U", 0.5f);
    unit.FilterColor.colorKeys = {{Common::HSBColor(c.unitHue, 1.0f, 1.0f).ToColor(), 0.0f},
                                  {Common::HSBColor(c.unitHue, 1.0f, 1.0f).ToColor(), 1.0f}};
    host::testing::LogCapture log;
    plane.SetIsScatteringRunning(true);
    // A map entry is hue cell times the number of saturation cells, plus the saturation cell. Hue
    // 0.45 * 8 = 3.6 gives cell 3; full saturation would give 3 and is held at the last cell, 2.
    EXPECT_EQ(plane.filterColorHueAndSatMap[0], 3 * 3 + 2);
    EXPECT_EQ(Copies() > 0, c.isDealt);
    bool isReported = false;
    // A unit that never got a cell is named in the log, so the report must appear exactly when no
    // copy was made.
    for (const auto& e : log.Entries()) isReported |= e.text == "Not dealt:" + unit.gameObject().ToString();
    EXPECT_EQ(isReported, !c.isDealt);
  }
}

TEST_F(ScatterRunTest, PaletteColorsEveryCopyAndTheHueRangeMovesIt) {
  struct Case {
    float hueRange;
    bool isAllRed;
  };
  for (const Case& c : {Case{0.0f, true}, Case{50.0f, false}}) {
    SCOPED_TRACE(c.hueRange);
    HookedScatter& plane = World();
    ScUnit& source = Source("Leaf", 1.0f);
    source.Form = ScUnit::Forms::Sprite;
    source.gameObject().GetComponent<host::SpriteRenderer>()->SetSprite(SpriteOf(0.5f, 0.5f));
    plane.ScatteringSize = {0.5f, 0.5f};
    plane.ScatteringColors = {host::Color(0, 0, 1), host::Color(1, 0, 0)};
    // First and number select a window of the palette: one colour from index 1, so blue must never
    // be used.
    plane.ScatteringColorsFirst = 1;
    plane.ScatteringColorsNumber = 1;
    plane.ScatteringColorHueRange = c.hueRange;
    plane.CopyingUnitNumberMinimum = 20;
    plane.SetIsScatteringRunning(true);
    // With no copies, `red` would equal Copies() and the first case would pass on nothing.
    ASSERT_GT(Copies(), 3);
    int red = 0;
    for (int i = 0; i < Copies(); ++i) {
      const host::Color color =
          copies->transform().GetChild(i).gameObject().GetComponent<host::SpriteRenderer>()->color();
      const Common::HSBColor hsb(color);
      // The hue range may move only the hue, so saturation stays full in both cases.
      EXPECT_NEAR(hsb.s, 1.0f, 1e-4f);
      red += color == host::Color(1, 0, 0);
    }
    // For the moved case a single copy off pure red is enough.
    EXPECT_EQ(red == Copies(), c.isAllRed);
  }
}

TEST_F(ScatterRunTest, ProgressLinesOnlyWithTheTesterSwitchTheReportAlways) {
  const std::vector<std::string> progress = {
      "ScatterAllSources: Refreshing all units.",       "ScatterAllSources: Collecting units for scattering.",
      "ScatterAllSources: Building color filtering.",   "ScatterAllSources: Preparing steps.",
      "ScatterAllSources: Sorting units by steps, hue and sat values.", "ScatterAllSources: Preparing is ready.",
      "ScatterAllSources: Scattering..."};
  for (int debug : {0, 1}) {
    SCOPED_TRACE(debug);
    HookedScatter& plane = World();
    Source("U", 0.5f);
    ScUnit& excluded = Source("Excluded", 0.5f);
    excluded.FilterName = "rock";
    // The names are separated by commas; the unit's name is the second entry, so the list has to
    // be split rather than compared as a whole.
    plane.ExcludededFilterNames = "sand,rock";
    plane.ScatteringSize = {0.5f, 0.5f};
    plane.ScatteringSteps = 2;
    plane.xDebugLevel = debug;
    host::testing::LogCapture log;
    plane.SetIsScatteringRunning(true);
    std::vector<std::string> seen;
    for (const auto& e : log.Entries()) {
      // rfind with position 0 tests for a prefix, which keeps the report lines out of `seen`.
      if (e.text.rfind("ScatterAllSources: ", 0) == 0) seen.push_back(e.text);
    }
    // Comparing whole vectors also fixes the order of the lines and rules out extra ones.
    EXPECT_EQ(seen, debug ? progress : std::vector<std::string>{});
    bool hasReport = false;
    bool isExcludedReported = false;
    for (const auto& e : log.Entries()) {
      hasReport |= e.text == "Unit size range compared to steps:0.5,0.5, total size: (0.5,0.5) - (0.5,0.5)";
      isExcludedReported |= e.text == "Not dealt:" + excluded.gameObject().ToString();
    }
    EXPECT_TRUE(hasReport);
    EXPECT_TRUE(isExcludedReported);
  }
}

TEST_F(ScatterRunTest, ClearingTheFlagFromTheHookEndsTheRunAfterThatCopy) {
  HookedScatter& plane = World();
  Source("U", 0.5f);
  plane.ScatteringSize = {0.5f, 0.5f};
  int placed = 0;
  plane.onPlaced = [&](ScUnit* unit, ScUnit* source) {
    ++placed;
    EXPECT_NE(unit, source);
    // Clears the flag from inside the running loop. The copy just placed stays, no second one
    // follows, and the finishing hook still runs once.
    plane.SetIsScatteringRunning(false);
  };
  plane.SetIsScatteringRunning(true);
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(Copies(), 1);
  EXPECT_EQ(plane.finished, 1);
  EXPECT_FALSE(plane.IsScatteringRunning());
}

TEST_F(ScatterRunTest, AnErrorMidRunLeavesNoFlagAndNoHalfCopy) {
  HookedScatter& plane = World();
  ScUnit& source = Source("U", 0.5f);
  plane.ScatteringSize = {0.5f, 0.5f};
  // The third copy to join raises its own error while it is being made.
  int joined = 0;
  plane.onAdded = [&](ScUnit* unit) {
    // The source passes through the same hook, so it is left out of the count; otherwise the error
    // could hit a different copy.
    if (unit != &source && ++joined == 3) throw std::logic_error("unit error");
  };
  // The error has to reach the caller of the setter, but only after the flag is cleared and the
  // finishing hook has run.
  EXPECT_EQ(ErrorText([&] { plane.SetIsScatteringRunning(true); }), "unit error");
  EXPECT_FALSE(plane.IsScatteringRunning());
  EXPECT_EQ(plane.finished, 1);
  // The third copy had already joined when the error came, so it must be gone from the scene as
  // well as from both unit lists.
  EXPECT_EQ(Copies(), 2);
  EXPECT_EQ(plane.SourceUnits().size(), 3u);  // the source and the two copies
  EXPECT_EQ(plane.PlacedUnits().size(), 2u);

  // The next request runs again.
  plane.onAdded = nullptr;
  // Goes backwards because destroying a child at once moves the later ones down an index.
  for (int i = copies->transform().childCount() - 1; i >= 0; --i) {
    host::Object::DestroyImmediate(copies->transform().GetChild(i).gameObject());
  }
  plane.SetIsScatteringRunning(true);
  // More than two copies shows that the new run gets past the point where the failed one stopped.
  EXPECT_GT(Copies(), 2);
  EXPECT_EQ(plane.finished, 2);
}

TEST_F(ScatterRunTest, WithoutOddsTheFirstDealFailsAndTheFlagStillClears) {
  HookedScatter& plane = World();
  Source("U", 0.5f);
  // Both settings that could supply odds are zero, so the run has nothing to draw from and fails
  // before any copy is made.
  plane.OddsMapByPlacingPercent = 0.0f;
  plane.OddsMapByPlacingCounter = 0;
  EXPECT_EQ(ErrorText([&] { plane.SetIsScatteringRunning(true); }), "There is no odds created!");
  EXPECT_FALSE(plane.IsScatteringRunning());
  EXPECT_EQ(plane.finished, 1);
  EXPECT_EQ(Copies(), 0);
}

TEST_F(ScatterRunTest, CopiesNeverOverlapAndKeepTheirLimits) {
  HookedScatter& plane = World();
  ScUnit& capped = Source("Capped", 1.0f);
  capped.CopyingUnitNumberMaximum = 3;
  ScUnit& disc = Source("Disc", 0.6f);
  disc.Form = ScUnit::Forms::SphereOne;
  disc.AngleRange = {-90.0f, 90.0f};
  // The range spans both sources, 0.6 and 1.0, so both take part in the run.
  plane.ScatteringSize = {0.6f, 1.0f};
  plane.CopyingUnitNumberMinimum = 40;
  plane.SetIsScatteringRunning(true);
  int cappedCopies = 0;
  std::vector<ScUnit*> placed;
  for (int i = 0; i < Copies(); ++i) {
    ScUnit* unit = copies->transform().GetChild(i).gameObject().GetComponent<ScUnit>();
    ASSERT_NE(unit, nullptr);
    // Copies are told apart by name, which begins with the name of their source.
    cappedCopies += unit->name().rfind("Capped", 0) == 0;
    placed.push_back(unit);
  }
  EXPECT_EQ(cappedCopies, 3);
  EXPECT_EQ(capped.CopyingUnitCounter(), 3);
  // The disc must pass 3 copies, which shows that the limit binds only the unit that sets it and
  // not the run.
  EXPECT_GT(disc.CopyingUnitCounter(), 3);
  // No two copies share a Full cell of level 0.
  for (std::size_t i = 0; i < placed.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a copy with itself.
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      EXPECT_FALSE(placed[i]->Map()->IsOverlapping(placed[j]->Map())) << i << " " << j;
    }
  }
}

}  // namespace
}  // namespace Zelvo::Scatter::testing
