/*
 * Tests the integer coordinates and the areas built from them: text form, field reading, hashing,
 * arithmetic and area edges. The field-reading test goes through the host's XML reader with a
 * small context that records warnings; the others call the types directly. Area edges are
 * inclusive, so the right edge is left plus width minus one.
 */
#include "core/int2.h"

#include <gtest/gtest.h>

#include <optional>
#include <unordered_map>

#include "core/area.h"
#include "core/errors.h"
#include "host/data/type_registry.h"

namespace Kestav::GameCore {
namespace {

TEST(Int2Test, WritesTextFormWithBlankAfterComma) {
  EXPECT_EQ(int2(3, -1).ToString(), "(3, -1)");
  EXPECT_EQ(int3(1, -2, 3).ToString(), "(1, -2, 3)");
}

TEST(Int2Test, ParsesFirstBracketedPairAnywhereInText) {
  struct Case { const char* raw; int2 expected; };
  // In "((7,8)" the first bracket cannot start a pair, so the search goes on to the second; "(a,
  // 1)" is passed over in the same way. The tab shows that blanks after the comma are not limited
  // to spaces.
  const Case cases[] = {
      {"(3, -1)", {3, -1}},
      {"(3,-1)", {3, -1}},
      {"x=(3,   -1);", {3, -1}},
      {"cell(2, 3)", {2, 3}},
      {"(a, 1) then (4,\t5)", {4, 5}},
      {"((7,8)", {7, 8}},
  };
  for (const auto& c : cases) EXPECT_EQ(int2::Parse(c.raw), c.expected) << c.raw;
  EXPECT_EQ(int3::Parse("p(1, 2,-3)"), int3(1, 2, -3));
}

TEST(Int2Test, RejectsBlanksBeforeNumbersAndCommaWithExactMessage) {
  // The texts break the form in turn: a blank before a number, before the comma or after the sign,
  // missing brackets, empty text, and no closing bracket.
  for (const char* raw : {"( 3, -1)", "(3 , -1)", "(3, - 1)", "3, -1", "", "(3, 1"}) {
    try {
      int2::Parse(raw);
      ADD_FAILURE() << "parsed " << raw;
    } catch (const FormatError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Can't to parse \"") + raw +
                                           "\" to int2 format. It must have next format: (int,int)");
    }
  }
  try {
    int3::Parse("(1, 2)");
    ADD_FAILURE();
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(),
                 "Can't to parse \"(1, 2)\" to int3 format. It must have next format: (int,int,int)");
  }
}

TEST(Int2Test, NumberBeyond32BitsIsAnOverflow) {
  // One above the largest int matches the text form but fails in conversion, while both limits are
  // accepted below.
  EXPECT_THROW(int2::Parse("(2147483648, 0)"), OverflowError);
  EXPECT_EQ(int2::Parse("(-2147483648, 2147483647)"), int2(-2147483648, 2147483647));
}

// A field of a template: the pair is read where Parse finds one; anything
// else keeps the field's value and names the form it expected.
TEST(Int2Test, FieldTextReadsAPairOrKeepsTheValueWithAWarning) {
  // A minimal reading context: the lookups find nothing, and each warning is kept so that the test
  // can count it.
  struct Context : host::ReadContext {
    const host::TypeRegistry& registry() const override { return host::TypeRegistry::Main(); }
    host::Object* FindLocal(std::string_view, const pugi::xml_node&) override { return nullptr; }
    host::GameObject* FindTemplate(std::string_view, const pugi::xml_node&) override { return nullptr; }
    void Warn(const pugi::xml_node&, std::string_view message) override { warnings.emplace_back(message); }
    std::vector<std::string> warnings;
  };
  struct Case {
    const char* text;
    int2 expected;
    bool warned;
  };
  // The starting value (7, 7) differs from the parsed pairs, so an unchanged field can be told
  // apart. A number that overflows warns like malformed text instead of throwing.
  for (const Case& c : {Case{"(3, 4)", int2(3, 4), false}, Case{" (-1,2) ", int2(-1, 2), false},
                        Case{"3,4", int2(7, 7), true}, Case{"(1, x)", int2(7, 7), true},
                        Case{"(2147483648, 0)", int2(7, 7), true}, Case{"", int2(7, 7), true}}) {
    pugi::xml_document doc;
    pugi::xml_node el = doc.append_child("size");
    el.text().set(c.text);
    Context ctx;
    int2 value(7, 7);
    host::reflect::Read(el, value, ctx);
    EXPECT_EQ(value, c.expected) << c.text;
    ASSERT_EQ(ctx.warnings.size(), c.warned ? 1u : 0u) << c.text;
    if (c.warned) {
      EXPECT_NE(ctx.warnings[0].find("(x, y)"), std::string::npos) << ctx.warnings[0];
    }
  }
}

TEST(Int2Test, EqualValuesAreOneDictionaryKey) {
  std::unordered_map<int2, int> slots;
  slots[int2(4, 5)] = 1;
  int2 fresh(2, 5);
  // The key is reached by another route, 2 + 2 = 4, to show that lookup goes by value.
  fresh.x += 2;
  EXPECT_EQ(slots.count(fresh), 1u);
  EXPECT_EQ(std::hash<int2>{}(int2(4, 5)), std::hash<int2>{}(fresh));

  std::optional<int2> none;
  EXPECT_TRUE(none == std::optional<int2>());
  EXPECT_FALSE(none == std::optional<int2>(int2::zero));
}

TEST(Int2Test, ArithmeticSidesAndDistances) {
  EXPECT_EQ(int2(1, 2) + int2(3, 4), int2(4, 6));
  EXPECT_EQ(int2(1, 2) - int2(3, 4), int2(-2, -2));
  EXPECT_EQ(3 * int2(1, -2), int2(3, -6));
  EXPECT_EQ(int2(1, -2) * 3, int2(3, -6));
  EXPECT_EQ(int2(0, 0) + Side::Top, int2(0, 1));
  EXPECT_EQ(int2(0, 0) + Side::BottomLeft, int2(-1, -1));
  // TopRight is the offset (1, 1), so subtracting it gives (4, 4).
  EXPECT_EQ(int2(5, 5) - Side::TopRight, int2(4, 4));
  EXPECT_EQ(int2(5, 5) + Side::Null, int2(5, 5));
  EXPECT_EQ(int2(0, 0).EightSideDistanceTo(int2(3, -5)), 5);
  EXPECT_EQ(int2(0, 0).FourSideDistanceTo(int2(3, -5)), 8);
  EXPECT_TRUE(int2(2, 2).IsItHit(2, 0, 4, 2));
  EXPECT_FALSE(int2(5, 2).IsItHit(2, 0, 4, 2));
  EXPECT_EQ(int2(1, 2).XtoY(), int2(2, 1));
}

TEST(Int2Test, ToVectorPlanes) {
  struct Case { Asix2 plane; bool inverse; host::Vector3 expected; };
  // In YZ the plain form puts y first: (1, 2) becomes (0, 2, 1). The cast from 7 names no plane
  // and must give the zero vector.
  const Case cases[] = {
      {Asix2::XY, false, {1, 2, 0}}, {Asix2::XY, true, {2, 1, 0}},
      {Asix2::XZ, false, {1, 0, 2}}, {Asix2::XZ, true, {2, 0, 1}},
      {Asix2::YZ, false, {0, 2, 1}}, {Asix2::YZ, true, {0, 1, 2}},
      {static_cast<Asix2>(7), false, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    host::Vector3 v = int2(1, 2).ToVector(c.plane, c.inverse);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.z, c.expected.z);
  }
}

TEST(AreaTest, EdgesPointsAndText) {
  // Covers columns 2 to 5 and rows 3 to 4, since 2 + 4 - 1 = 5 and 3 + 2 - 1 = 4; that makes 8
  // cells.
  area a(int2(2, 3), int2(4, 2));
  EXPECT_EQ(a.left(), 2);
  EXPECT_EQ(a.right(), 5);
  EXPECT_EQ(a.down(), 3);
  EXPECT_EQ(a.up(), 4);
  auto points = a.GetPoints();
  ASSERT_EQ(points.size(), 8u);
  // Points come column by column, with y moving fastest.
  EXPECT_EQ(points[0], int2(2, 3));
  EXPECT_EQ(points[1], int2(2, 4));
  EXPECT_EQ(points[2], int2(3, 3));
  EXPECT_EQ(area(int2(0, 0), int2(9, 9)).ToString(), "position:(0, 0) size:(9, 9)");
  EXPECT_EQ(area().ToString(), "position:(0, 0) size:(1, 1)");
  area single(int2(7, 7));
  EXPECT_EQ(single.left(), single.right());
  EXPECT_TRUE(a.IsItInclude(int2(5, 4)));
  EXPECT_FALSE(a.IsItInclude(int2(6, 4)));
  // The inner area ends at column 3 + 3 - 1 = 5 and fits; one column wider, it ends at 6 and does
  // not.
  EXPECT_TRUE(a.IsItInclude(area(int2(3, 3), int2(3, 2))));
  EXPECT_FALSE(a.IsItInclude(area(int2(3, 3), int2(4, 2))));
}

TEST(AreaTest, SharedColumnIntersectsNeighboursDoNot) {
  area a(int2(0, 0), int2(3, 3));
  EXPECT_TRUE(a.IsItIntersect(area(int2(2, 0), int2(3, 3))));  // share column x = 2
  EXPECT_TRUE(a.IsItIntersect(area(int2(0, 2), int2(3, 3))));  // share row y = 2
  // The first area ends at column 2 and this one starts at 3, so they touch without sharing a
  // cell.
  EXPECT_FALSE(a.IsItIntersect(area(int2(3, 0), int2(3, 3))));
  EXPECT_EQ(area(int2(1, 1), int2(2, 2)), area(int2(1, 1), int2(2, 2)));
  EXPECT_FALSE(area(int2(1, 1), int2(2, 2)) == area(int2(1, 1), int2(2, 3)));
}

}  // namespace
}  // namespace Kestav::GameCore
