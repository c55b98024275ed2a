// Scatter units: footprints per form, borders, joining a scatterer, the
// placement hooks, the copy grid, the colour source tool and the stats tool.

#include <gtest/gtest.h>

#include <limits>

#include "framework/session/scatter/scatter_test_world.h"
#include "framework/toolkit/hsb_color.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Scatter::testing {
namespace {

// Drives ScUnit through planes and units built by the ScatterWorld helpers, then reads the unit's
// fields and getters directly. A unit first joins a scatterer with AddToScatter or StartScatter,
// which measures its footprint and gives it a map; RefreshMap then draws that map, and Place marks
// the unit as placed. The tests follow this order and also step out of it on purpose, comparing
// the raised text through ErrorText. The picture tools, the copy grid and the stats need no
// scatterer and are tested on units that never join one.
class ScUnitTest : public ScatterWorld {};

TEST_F(ScUnitTest, SphereTakesHalfItsLargerSideAsRadiusAndNeverTurns) {
  ScScatter& plane = NewPlane(10.0f, 10.0f);
  ScUnit& unit = NewUnit("Disc", nullptr, 5.0f, 5.0f, 2.0f, 3.0f, ScUnit::Forms::SphereOne);
  unit.transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
  unit.AddToScatter(&plane);
  // The sides are 2 and 3, so half the larger gives 1.5. The turn of 30 degrees set before joining
  // must not show, because a disc looks the same at any angle.
  EXPECT_FLOAT_EQ(unit.mRadiusOnPlane, 1.5f);
  EXPECT_FLOAT_EQ(unit.RotationOnScatter(), 0.0f);
  EXPECT_FLOAT_EQ(unit.ContainerSizeOnScatter().x, 1.5f);

  // A box keeps its turn and is contained by its turned corners.
  ScUnit& box = NewUnit("Box", nullptr, 5.0f, 5.0f, 2.0f, 1.0f);
  box.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  box.AddToScatter(&plane);
  EXPECT_NEAR(box.RotationOnScatter(), 90.0f, 1e-3f);
  // A quarter turn swaps the sides: the 2 x 1 box needs a container 1 wide and 2 high. The
  // tolerance takes up the rounding of the turned corners.
  EXPECT_NEAR(box.ContainerSizeOnScatter().x, 1.0f, 1e-4f);
  EXPECT_NEAR(box.ContainerSizeOnScatter().y, 2.0f, 1e-4f);
}

TEST_F(ScUnitTest, BorderIsAtLeastTheScatterersAndANegativeOneTakesIt) {
  struct Case {
    float unitBorder;
    float scatterBorder;
    float cells;
  };
  // The larger border wins: 2 against 3 gives 3, and 5 against 3 gives 5. The -1 means the unit
  // sets none of its own and takes the 3.
  const Case cases[] = {{-1.0f, 3.0f, 3.0f}, {2.0f, 3.0f, 3.0f}, {5.0f, 3.0f, 5.0f}, {0.0f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitBorder);
    ScScatter& plane = NewPlane(12.8f, 12.8f);
    plane.BorderOnFine = c.scatterBorder;
    ScUnit& unit = NewUnit("U", nullptr, 5.0f, 5.0f);
    unit.BorderOnFine = c.unitBorder;
    unit.AddToScatter(&plane);
    EXPECT_FLOAT_EQ(unit.mBorderOnScatter, c.cells * plane.FineUnit());
    // The border is added on both sides of a box 1 wide. With 3 cells of 0.1 the container is 1 +
    // 2 * 0.3 = 1.6.
    EXPECT_NEAR(unit.ContainerSizeOnScatter().x, 1.0f + 2.0f * c.cells * plane.FineUnit(), 1e-5f);
  }
}

TEST_F(ScUnitTest, UsedRectBeyondTheSpriteIsCutAndTheCentreMovesToItsMiddle) {
  ScScatter& plane = NewPlane(10.0f, 10.0f);
  host::GameObject& go = Child("Leaf", nullptr);
  go.transform().SetPosition({5.0f, 5.0f, 0.0f});
  go.AddComponent<host::SpriteRenderer>().SetSprite(SpriteOf(2.0f, 2.0f));  // 20 x 20 pixels
  ScUnit& unit = go.AddComponent<ScUnit>();
  unit.Form = ScUnit::Forms::Sprite;
  unit.UsedRectOnSource = host::Rect(10, 0, 30, 20);  // reaches 20 pixels past the sprite
  unit.AddToScatter(&plane);
  // The asked rect runs from pixel 10 to 40 and is cut at the sprite's edge, 20, which leaves 10
  // pixels. At 10 pixels a unit that is 1 wide and 2 high. Its middle lies at pixel 15, 5 right of
  // the sprite's own middle, so the centre moves from 5 to 5.5.
  EXPECT_EQ(unit.mTextureRect, host::Rect(10, 0, 10, 20));
  EXPECT_NEAR(unit.SizeOnScatter().x, 1.0f, 1e-5f);
  EXPECT_NEAR(unit.SizeOnScatter().y, 2.0f, 1e-5f);
  EXPECT_NEAR(unit.CenterOnScatter().x, 5.5f, 1e-5f);
  EXPECT_NEAR(unit.CenterOnScatter().y, 5.0f, 1e-5f);
  EXPECT_EQ(unit.FormSprite.get(), go.GetComponent<host::SpriteRenderer>());
}

TEST_F(ScUnitTest, SpriteFormWithoutASpriteRaisesItsError) {
  ScScatter& plane = NewPlane(10.0f, 10.0f);
  // Both ways of having no picture must raise the same error: no renderer at all, and a renderer
  // whose sprite was never set.
  for (bool hasRenderer : {false, true}) {
    SCOPED_TRACE(hasRenderer);
    ScUnit& unit = NewUnit("Leaf", nullptr, 5.0f, 5.0f, 1.0f, 1.0f, ScUnit::Forms::Sprite);
    if (hasRenderer) unit.gameObject().AddComponent<host::SpriteRenderer>();
    EXPECT_EQ(ErrorText([&] { unit.AddToScatter(&plane); }), std::string(ScUnit::kNoSpriteMessage) + unit.ToString());
  }
}

TEST_F(ScUnitTest, MapDrawsTheFormAndSwitchesTheRendererOff) {
  ScScatter& plane = NewPlane(12.8f, 12.8f);  // 0.1 a cell
  struct Case {
    ScUnit::Forms form;
    bool isCornerClear;
    int full;
  };
  // A 2 x 2 box is 20 x 20 cells; the texture with a clear quarter leaves 300.
  const Case cases[] = {{ScUnit::Forms::CubeOne, true, 400}, {ScUnit::Forms::Texture, true, 300},
                        {ScUnit::Forms::Texture, false, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.form));
    ScUnit& unit = NewUnit("U", nullptr, 5.0f, 5.0f, 2.0f, 2.0f, c.form);
    auto& renderer = unit.gameObject().AddComponent<host::SpriteRenderer>();
    // The picture is set for the box as well, and the box must still fill 400 cells: only the
    // Texture form reads the clear quarter.
    unit.FormTexture = Picture(20, 20, c.isCornerClear);
    unit.AddToScatter(&plane);
    unit.RefreshMap();
    ASSERT_NE(unit.Map(), nullptr);
    const int full = CountFull(*unit.Map());
    // The slack lets one edge row or column of 20 cells fall either way. It stays far below the
    // 100 cells that tell a clear quarter from a full picture.
    EXPECT_NEAR(full, c.full, 22);
    EXPECT_FALSE(renderer.enabled());
    unit.ActivateRenderer();
    EXPECT_TRUE(renderer.enabled());
    EXPECT_FALSE(unit.IsFormInactive);
  }
  // A form outside the four keeps its map dirty and draws nothing.
  ScUnit& odd = NewUnit("Odd", nullptr, 5.0f, 5.0f, 2.0f, 2.0f, static_cast<ScUnit::Forms>(7));
  odd.AddToScatter(&plane);
  odd.RefreshMap();
  EXPECT_TRUE(odd.isMapDirty);
}

TEST_F(ScUnitTest, JoiningAndLeavingErrors) {
  ScScatter& plane = NewPlane(10.0f, 10.0f);
  host::GameObject& nothing = Child("Nothing", nullptr);
  ScUnit& pointed = NewUnit("Pointed", nullptr, 1.0f, 1.0f);
  // A named object without a scatterer is an error and not a reason to search up the tree. The
  // message ends with the named object, not with the unit.
  pointed.ScatterObject = &nothing;
  EXPECT_EQ(ErrorText([&] { pointed.StartScatter(); }),
            std::string(ScUnit::kNotAScatterMessage) + nothing.ToString());

  // Without a named object the nearest scatterer up the tree is joined.
  ScUnit& below = NewUnit("Below", &plane.gameObject(), 1.0f, 1.0f);
  below.StartScatter();
  EXPECT_EQ(below.Scatter(), &plane);
  ScUnit& alone = NewUnit("Alone", nullptr, 1.0f, 1.0f);
  alone.StartScatter();
  // Finding no scatterer up the tree raises nothing; the unit just stays unjoined.
  EXPECT_EQ(alone.Scatter(), nullptr);

  below.RefreshMap();
  plane.Place(&below);
  // A placed unit has to be released with OnUnitIsNotPlaced before it may leave. The scattering
  // run keeps to that order when it clears away a copy after an error.
  EXPECT_EQ(ErrorText([&] { below.RemoveFromScatter(); }),
            std::string(ScUnit::kPlacedCantBeRemovedMessage) + below.ToString());
  EXPECT_EQ(ErrorText([&] { below.OnUnitWillBePlaced(); }), ScUnit::kAlreadyPlacedMessage);
  // This unit never joined, so it has no map. Joining alone is enough to get one: the locked unit
  // below uses Map() straight after AddToScatter.
  ScUnit& mapless = NewUnit("Mapless", nullptr, 1.0f, 1.0f);
  EXPECT_EQ(ErrorText([&] { mapless.OnUnitWillBePlaced(); }), ScUnit::kNoMapMessage);
  EXPECT_EQ(ErrorText([&] { mapless.OnUnitIsNotPlaced(); }), ScUnit::kNotPlacedMessage);
  ScUnit& locked = NewUnit("Locked", nullptr, 1.0f, 1.0f);
  locked.AddToScatter(&plane);
  locked.Map()->SetIsLocked(true);
  EXPECT_EQ(ErrorText([&] { locked.OnUnitWillBePlaced(); }), ScUnit::kMapLockedMessage);

  // Moving to another scatterer leaves the first.
  ScScatter& other = NewPlane(10.0f, 10.0f);
  ScUnit& mover = NewUnit("Mover", nullptr, 1.0f, 1.0f);
  mover.AddToScatter(&plane);
  mover.AddToScatter(&other);
  const std::vector<ScUnit*> left = plane.SourceUnits();
  // Joining the second scatterer must take the unit off the first one's list by itself; otherwise
  // both would deal copies of it.
  EXPECT_EQ(std::count(left.begin(), left.end(), &mover), 0);
  EXPECT_EQ(other.SourceUnits().back(), &mover);
}

TEST_F(ScUnitTest, CopyGridBlocksTheSquareAroundEveryCopyButNothingBeforeTheFirst) {
  ScUnit& unit = NewUnit("U", nullptr, 0.0f, 0.0f);
  unit.SetCopiedMap({1.0f, 1.0f}, 10, 10, 0);
  // A divider of 0 is raised to 1, so a copy always blocks at least the cells next to its own.
  EXPECT_EQ(unit.copiedUnitMapDivider, 1);
  // Cell 55 is column 5, row 5 of a grid 10 wide, the cell of the place 5.5, 5.5 asked about next.
  // With the counter at 0 the mark must be ignored.
  unit.copiedUnitMap[55] = true;  // a mark alone is no copy yet
  EXPECT_FALSE(unit.IsCopiedTooNearTo({5.5f, 5.5f}));
  unit.copiedUnitMap[55] = false;
  unit.OnUnitIsPlacedByCopy({5.5f, 5.5f});
  EXPECT_EQ(unit.CopyingUnitCounter(), 1);
  struct Case {
    host::Vector2 place;
    bool isNear;
  };
  // The copy sits in cell 5, 5 and with divider 1 blocks cells 4 to 6 both ways. So 4.1 and 6.9
  // are near, while 3.9 falls in cell 3 and 7.0 in cell 7, and both are free. The last case is
  // free by its row alone.
  const Case cases[] = {{{4.1f, 4.1f}, true}, {{6.9f, 6.9f}, true}, {{6.9f, 4.0f}, true},
                        {{3.9f, 5.5f}, false}, {{7.0f, 5.5f}, false}, {{5.5f, 3.5f}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.place.x << "," << c.place.y);
    EXPECT_EQ(unit.IsCopiedTooNearTo(c.place), c.isNear);
  }
  // The grid is made once; a copy outside it only counts.
  unit.SetCopiedMap({2.0f, 2.0f}, 3, 3, 1);
  EXPECT_EQ(unit.copiedUnitMapWidth, 10);
  // Both coordinates lie off the 10 x 10 grid. The copy must still count towards the copy limit,
  // without a write outside the grid.
  unit.OnUnitIsPlacedByCopy({-3.0f, 50.0f});
  EXPECT_EQ(unit.CopyingUnitCounter(), 2);
  // Without a distance ratio there is no grid at all.
  ScUnit& free = NewUnit("Free", nullptr, 0.0f, 0.0f);
  free.RepeatingUnitDistanceRatio = 0.0f;
  free.SetCopiedMap({1.0f, 1.0f}, 10, 10, 1);
  EXPECT_TRUE(free.copiedUnitMap.empty());
}

TEST_F(ScUnitTest, FilterColorFromThePictureWidensByTheHueBorderAndWraps) {
  // Half the pixels at hue 0.02, half at 0.5, fully saturated.
  auto picture = std::make_shared<host::Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      picture->SetPixel(x, y, Common::HSBColor(x < 4 ? 0.02f : 0.5f, 1.0f, 1.0f).ToColor());
    }
  }
  picture->Apply();
  struct Case {
    ScUnit::FilterColorSettings set;
    float first, second;  // hues of the keys after the tool; -1: unchanged
  };
  // The border of 18 degrees is 0.05 of the circle. The lower hue 0.02 - 0.05 goes below 0 and
  // wraps to 0.97, and the upper one becomes 0.5 + 0.05 = 0.55. With the hue fixed the keys keep
  // 0.25 and 0.75 whatever the picture holds.
  const Case cases[] = {{ScUnit::FilterColorSettings::None, 0.97f, 0.55f},
                        {ScUnit::FilterColorSettings::AllFixed, -1.0f, -1.0f},
                        {ScUnit::FilterColorSettings::HueFixed, 0.25f, 0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.set));
    ScUnit& unit = NewUnit("U", nullptr, 0.0f, 0.0f, 1.0f, 1.0f, ScUnit::Forms::Texture);
    unit.FormTexture = picture;
    unit.FilterColorBySource = 50.0f;
    unit.FilterColorHueBorder = 18.0f;
    unit.FilterColorSet = c.set;
    unit.FilterColor.colorKeys = {{Common::HSBColor(0.25f, 0.5f, 1.0f).ToColor(), 0.0f},
                                  {Common::HSBColor(0.75f, 0.5f, 1.0f).ToColor(), 1.0f}};
    const host::Gradient before = unit.FilterColor;
    unit.RefreshFilterColorBySource();
    if (c.first < 0.0f) {
      // For the unchanged case whole colours are compared, not only hues, so a shift in saturation
      // would fail too.
      EXPECT_EQ(unit.FilterColor.colorKeys[0].color, before.colorKeys[0].color);
      EXPECT_EQ(unit.FilterColor.colorKeys[1].color, before.colorKeys[1].color);
      continue;
    }
    ASSERT_EQ(unit.FilterColor.colorKeys.size(), 2u);
    EXPECT_NEAR(Common::HSBColor(unit.FilterColor.colorKeys[0].color).h, c.first, 0.01f);
    EXPECT_NEAR(Common::HSBColor(unit.FilterColor.colorKeys[1].color).h, c.second, 0.01f);
  }
}

TEST_F(ScUnitTest, SourceToolsMeasureUsedRectAndAlphaMap) {
  ScUnit& unit = NewUnit("U", nullptr, 0.0f, 0.0f, 1.0f, 1.0f, ScUnit::Forms::Texture);
  auto picture = std::make_shared<host::Texture2D>(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) picture->SetPixel(x, y, host::Color(1, 1, 1, (x >= 4 && y < 8) ? 1.0f : 0.0f));
  picture->Apply();
  unit.FormTexture = picture;
  unit.RefreshUsedRectOnSource();
  // Opaque pixels run from x 4 to 15 and y 0 to 7, which makes a rect 12 wide and 8 high.
  EXPECT_EQ(unit.UsedRectOnSource, host::Rect(4, 0, 12, 8));
  unit.AlphaMapDivider = 4;
  unit.RefreshAlphaMapOnSource();
  // The alpha map spans the whole 16 x 16 picture, so a divider of 4 gives 4 x 4. Measured on the
  // used rect it would be 3 x 2.
  EXPECT_EQ(unit.AlphaMapWidth, 4);
  EXPECT_EQ(unit.AlphaMapHeight, 4);
  // Without a picture both go back to nothing.
  unit.FormTexture.reset();
  unit.RefreshUsedRectOnSource();
  unit.RefreshAlphaMapOnSource();
  EXPECT_EQ(unit.UsedRectOnSource, host::Rect(0, 0, 0, 0));
  EXPECT_TRUE(unit.AlphaMap.empty());
  EXPECT_EQ(unit.AlphaMapWidth, 0);
}

TEST_F(ScUnitTest, StatsCountAlphaMapSizesPerRange) {
  host::GameObject& root = Child("Root", nullptr);
  ScUnitStats& stats = root.AddComponent<ScUnitStats>();
  EXPECT_EQ(stats.GetRangeBounds().size(), 15u);  // the defaults give 14 ranges
  stats.PixelDensityMaxForSize = std::numeric_limits<float>::infinity();
  // Steps towards an infinite maximum would never reach it, so the list of bounds has to stop by a
  // cap.
  EXPECT_EQ(stats.GetRangeBounds().size(), 1001u);  // an endless maximum ends
  stats.PixelDensityStepForSize = 1.0f;
  EXPECT_EQ(stats.GetRangeBounds().size(), 2u);  // a step that does not grow: one range
  stats.PixelDensityMaxForSize = 1024.0f;
  stats.PixelDensityForSize = {10.0f, 20.0f};
  // The map sizes are written straight into the fields, so no picture is needed.
  auto addUnit = [&](int w, int h, int divider) {
    ScUnit& u = NewUnit("U", &root, 0.0f, 0.0f);
    u.AlphaMapWidth = w;
    u.AlphaMapHeight = h;
    u.AlphaMapDivider = divider;
  };
  addUnit(5, 3, 1);
  addUnit(3, 15, 1);
  addUnit(6, 2, 2);   // 12 texels
  addUnit(25, 1, 1);
  addUnit(0, 0, 1);   // no alpha map: not counted
  NewUnit("Inactive", &root, 0.0f, 0.0f).gameObject().SetActive(false);
  host::testing::LogCapture log;
  stats.PrintStats();
  ASSERT_EQ(log.Entries().size(), 4u);
  EXPECT_EQ(log.Entries()[0].text, "Size ranges of units:4");
  // A unit's size is the longer side of its alpha map times its divider: 5, 15, 6 * 2 = 12 and 25.
  // That puts one unit below 10, two from 10 to 20 and one above, and the percentages are shares
  // of these 4 counted units.
  EXPECT_EQ(log.Entries()[1].text, "S:0 - 10: 1 > 25%");
  EXPECT_EQ(log.Entries()[2].text, "S:10 - 20: 2 > 50%");
  EXPECT_EQ(log.Entries()[3].text, "S:20 - 102400: 1 > 25%");
}

TEST_F(ScUnitTest, AwakeEditorScatteringResetsAndJoinsAgain) {
  ScScatter& plane = NewPlane(10.0f, 10.0f);
  ScUnit& unit = NewUnit("U", &plane.gameObject(), 2.0f, 2.0f);
  unit.StartScatter();
  unit.SetCopiedMap({1.0f, 1.0f}, 4, 4, 1);
  unit.OnUnitIsPlacedByCopy({0.5f, 0.5f});
  unit.RefreshMap();
  plane.Place(&unit);
  // The unit is still placed here, and leaving while placed is an error, so the reset has to clear
  // that state before it joins again. It finds the same plane because it is a child of the plane's
  // object.
  unit.xAwakeEditorScattering();
  EXPECT_EQ(unit.CopyingUnitCounter(), 0);
  EXPECT_FALSE(unit.mIsPlacedInScatter);
  EXPECT_TRUE(unit.copiedUnitMap.empty());
  EXPECT_EQ(unit.Scatter(), &plane);
  // The map drawn before the reset no longer counts; the next RefreshMap has to draw it again.
  EXPECT_TRUE(unit.isMapDirty);
}

}  // namespace
}  // namespace Zelvo::Scatter::testing
