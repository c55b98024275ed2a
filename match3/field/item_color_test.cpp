/*
 * Pins down the number ranges behind the colour classes, the matching rules built on them, the
 * order of the colour lists and the tint table. Everything tested is static and works on plain
 * values, so no field is set up.
 */
#include "match3/field/item_color.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemColorUtilsTest, ClassifiesEveryKindOfValue) {
  struct Case { ItemColor color; bool physical, colored, matchable, unknown, universal; };
  const Case cases[] = {
      {ItemColor::Red, true, true, true, false, false},
      {ItemColor::Black, true, true, true, false, false},
      {static_cast<ItemColor>(42), true, true, true, false, false},  // unnamed, still real
      {ItemColor::Unknown, false, true, false, true, false},
      {ItemColor::Uncolored, false, false, false, false, false},
      {ItemColor::Universal, false, false, true, false, true},
  };
  for (const auto& c : cases) {
    // Names the colour number in a failure, since the rows share the same checks.
    SCOPED_TRACE(static_cast<int>(c.color));
    EXPECT_EQ(ItemColorUtils::IsPhysicalColor(c.color), c.physical);
    EXPECT_EQ(ItemColorUtils::IsColored(c.color), c.colored);
    EXPECT_EQ(ItemColorUtils::IsMatchableColor(c.color), c.matchable);
    EXPECT_EQ(ItemColorUtils::IsUnknown(c.color), c.unknown);
    EXPECT_EQ(ItemColorUtils::IsUniversalColor(c.color), c.universal);
  }
}

// Both colours must be matchable before they are compared. Universal therefore fails against
// Unknown, and Uncolored does not even match itself.
TEST(ItemColorUtilsTest, MatchingTreatsUniversalAsWildcard) {
  EXPECT_TRUE(ItemColorUtils::IsMatchWith(ItemColor::Universal, ItemColor::Universal));
  EXPECT_TRUE(ItemColorUtils::IsMatchWith(ItemColor::Red, ItemColor::Universal));
  EXPECT_TRUE(ItemColorUtils::IsMatchWith(ItemColor::Universal, ItemColor::Blue));
  EXPECT_TRUE(ItemColorUtils::IsMatchWith(ItemColor::Green, ItemColor::Green));
  EXPECT_FALSE(ItemColorUtils::IsMatchWith(ItemColor::Green, ItemColor::Blue));
  EXPECT_FALSE(ItemColorUtils::IsMatchWith(ItemColor::Red, ItemColor::Unknown));
  EXPECT_FALSE(ItemColorUtils::IsMatchWith(ItemColor::Universal, ItemColor::Unknown));
  EXPECT_FALSE(ItemColorUtils::IsMatchWith(ItemColor::Uncolored, ItemColor::Uncolored));
}

TEST(ItemColorUtilsTest, ColourListsInValueOrder) {
  ASSERT_EQ(ItemColorUtils::physiscalColors.size(), 7u);
  // For the seven real colours index and number agree. In allColors they part at index 7, which
  // holds Unknown with the number 100.
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(static_cast<int>(ItemColorUtils::physiscalColors[i]), static_cast<int>(i));
  ASSERT_EQ(ItemColorUtils::allColors.size(), 10u);
  EXPECT_EQ(ItemColorUtils::allColors[7], ItemColor::Unknown);
  EXPECT_EQ(ItemColorUtils::allColors[9], ItemColor::Universal);
}

TEST(RealColorsTest, RealColoursHaveTheirTintOthersAreWhite) {
  EXPECT_EQ(RealColors::colors().size(), 7u);
  host::Color black = RealColors::Get(ItemColor::Black);
  // Exact comparison works because the table holds the same float literals and nothing is computed
  // on the way.
  EXPECT_EQ(black.r, 0.05f);
  EXPECT_EQ(black.g, 0.89f);
  EXPECT_EQ(black.b, 0.78f);
  EXPECT_EQ(black.a, 1.0f);
  host::Color red = RealColors::Get(ItemColor::Red);
  EXPECT_EQ(red.r, 0.85f);
  EXPECT_EQ(red.g, 0.11f);
  EXPECT_EQ(red.b, 0.0f);
  // The named three are turned away before the lookup. 7 and 99 count as real, get as far as the
  // table and find no entry there.
  for (ItemColor c : {ItemColor::Uncolored, ItemColor::Unknown, ItemColor::Universal,
                      static_cast<ItemColor>(7), static_cast<ItemColor>(99)}) {
    host::Color w = RealColors::Get(c);
    EXPECT_EQ(w.r, 1.0f);
    EXPECT_EQ(w.g, 1.0f);
    EXPECT_EQ(w.b, 1.0f);
    EXPECT_EQ(w.a, 1.0f);
  }
}

}  // namespace
