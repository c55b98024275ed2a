/*
 * Checks the static helpers of Utils against literal results, or against a second calculation
 * where the input is long or damaged. Sides, text, check sums, shuffles, picks, collections,
 * vectors, enumerators and type lookups have plain tests that build their own input. The tests
 * that create game objects run on HostFixture, where a deferred destruction is seen only after a
 * Host step. Small local types such as Countdown, Marker and Cat serve as the enumerators,
 * attributes and reflected classes under test.
 */
#include "core/utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <regex>
#include <stdexcept>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/random.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/ui/rect_transform.h"
#include "host/testing/host_fixture.h"
#include "host/text/utf.h"

namespace Kestav::GameCore {
namespace {

// Sides count counter-clockwise from Right at 0 in steps of 45 degrees, and rotation works modulo
// 8: Top is 2, so 2 + 10 = 12 becomes 4, Left, while Right - 1 becomes 7, BottomRight.
TEST(UtilsSidesTest, RotationsMirrorsAndComponents) {
  EXPECT_EQ(Utils::RotateSide(Side::Right, -1), Side::BottomRight);
  EXPECT_EQ(Utils::RotateSide(Side::BottomRight, 1), Side::Right);
  EXPECT_EQ(Utils::RotateSide(Side::Top, 10), Side::Left);
  EXPECT_EQ(Utils::RotateSide(Side::Top, -2), Side::Right);
  EXPECT_EQ(Utils::RotateSide(Side::Null, 1), Side::Right);  // Null counts as -1
  EXPECT_EQ(Utils::MirrorSide(Side::TopRight), Side::BottomLeft);
  EXPECT_EQ(Utils::MirrorSide(Side::Left), Side::Right);
  // Null has no opposite and stays Null, although RotateSide above lets it take part in the sum.
  EXPECT_EQ(Utils::MirrorSide(Side::Null), Side::Null);

  struct Case { Side side; Side horizontal, vertical; bool straight; float cos, sin, angle; };
  // The last two rows are not sides: Null and a number outside the enumeration both give Null
  // components and zeros instead of an error.
  const Case cases[] = {
      {Side::Right, Side::Right, Side::Null, true, 1, 0, 0},
      {Side::TopRight, Side::Right, Side::Top, false, 0.7071f, 0.7071f, 45},
      {Side::Top, Side::Null, Side::Top, true, 0, 1, 90},
      {Side::BottomLeft, Side::Left, Side::Bottom, false, -0.7071f, -0.7071f, 225},
      {Side::BottomRight, Side::Right, Side::Bottom, false, 0.7071f, -0.7071f, 315},
      {Side::Null, Side::Null, Side::Null, false, 0, 0, 0},
      {static_cast<Side>(12), Side::Null, Side::Null, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.side));
    EXPECT_EQ(Utils::Horizontal(c.side), c.horizontal);
    EXPECT_EQ(Utils::Vertical(c.side), c.vertical);
    EXPECT_EQ(Utils::IsStraight(c.side), c.straight);
    // The comparison is exact. Diagonals give the rounded constant 0.7071f, so a computed cosine,
    // about 0.70711, would fail here.
    EXPECT_EQ(Utils::Cos(c.side), c.cos);
    EXPECT_EQ(Utils::Sin(c.side), c.sin);
    EXPECT_EQ(Utils::ToAngle(c.side), c.angle);
    EXPECT_EQ(Utils::ToInt2(c.side), int2(Utils::X(c.side), Utils::Y(c.side)));
  }
  // The loop compares ToInt2 only with X and Y, which could be wrong together. This fixes the
  // signs: left is -1 and top is +1.
  EXPECT_EQ(Utils::ToInt2(Side::TopLeft), int2(-1, 1));
  // These positions fit a counter-clockwise order that begins on the right, in steps of 45 degrees
  // for all sides and 90 degrees for the straight and the slanted ones.
  EXPECT_EQ(Utils::allSides[2], Side::Top);
  EXPECT_EQ(Utils::straightSides[3], Side::Bottom);
  EXPECT_EQ(Utils::slantedSides[1], Side::TopLeft);
}

// A term is (previous unit + 1) * (position from 1) * (unit + 1), with 0 as the previous unit at
// the start. Value, place and neighbour therefore all affect the sum.
TEST(UtilsCheckSumTest, SumOverUtf16Units) {
  EXPECT_EQ(Utils::CheckSum(""), 0.0);
  // "ab": (0+1)*1*(97+1) + (97+1)*2*(98+1) = 98 + 19404.
  EXPECT_EQ(Utils::CheckSum("ab"), 19502.0);
  EXPECT_EQ(Utils::CheckSum("ab"), Utils::CheckSum(u"ab"));
  EXPECT_NE(Utils::CheckSum("abc"), Utils::CheckSum("abd"));
  EXPECT_NE(Utils::CheckSum("abc"), Utils::CheckSum("acb"));
  // é is one unit (0xE9), the emoji two surrogates.
  EXPECT_EQ(Utils::CheckSum("\xC3\xA9"), 234.0);
  EXPECT_EQ(Utils::CheckSum("\xF0\x9F\x98\x80"), Utils::CheckSum(u"\U0001F600"));
}

TEST(UtilsCheckSumTest, TermsWrapIn32BitsAndLoneSurrogatesCount) {
  // (0xFFFF+1) * 2 * (0xFFFF+1) = 2^33 wraps to 0; the first term is 65536.
  EXPECT_EQ(Utils::CheckSum(u"\uffff\uffff"), 65536.0);
  // A lone high surrogate counts by its unit value: 1 * 1 * (0xD800 + 1).
  const char16_t lone[] = {0xD800};
  // The array has no terminating zero, so the view must be given its length.
  EXPECT_EQ(Utils::CheckSum(std::u16string_view(lone, 1)), 55297.0);
  // Broken UTF-8 never fails either.
  EXPECT_NO_THROW(Utils::CheckSum("\xED\xA0\x80x\xFF"));
}

// The UTF-8 form decodes in place: it must sum exactly the units the UTF-16
// conversion gives, damaged sequences included.
TEST(UtilsCheckSumTest, Utf8SumsTheUnitsOfItsUtf16Form) {
  // A hex escape swallows every hex digit that follows it, so a digit or a letter from a to f
  // placed directly behind one would become part of it.
  const std::string texts[] = {
      "<session level_number=\"1\" score=\"120\"/>",
      "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 end",
      "\xED\xA0\x80x\xFF",          // an encoded surrogate, a stray byte
      "ab\xE2\x82",                   // cut inside a sequence
      "\xC0\xAF\xE0\x80\xAF\xF5z",  // overlong forms and a lead byte past U+10FFFF
      "\xF4\x90\x80\x80\xEF\xBF\xBD",  // above U+10FFFF, then a real U+FFFD
  };
  for (const std::string& text : texts)
    EXPECT_EQ(Utils::CheckSum(text), Utils::CheckSum(host::text::Utf8ToUtf16(text))) << text;
}

// A text of millions of units sums as a running double sum of the terms does.
TEST(UtilsCheckSumTest, LongTextsSumAsARunningDoubleSum) {
  // The second length is 3 above a power of two, so a sum taken in blocks of 4, 8 or 16 units
  // would have a tail to add.
  for (const size_t length : {size_t{1} << 20, (size_t{1} << 22) + 3}) {
    std::u16string text(length, u'a');
    // Bits 7 to 22 of the product become the unit, which varies the text yet keeps it the same on
    // every run.
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>((i * 2654435761u) >> 7);
    double expected = 0.0;
    uint32_t previous = 0;
    for (size_t i = 0; i < length; ++i) {
      const uint32_t unit = text[i];
      // The product wraps modulo 2^32 in unsigned arithmetic, where overflow is defined, and only
      // then is read as signed: 2^31 + 5 adds -2147483643.
      expected += static_cast<double>(static_cast<int32_t>((previous + 1u) * static_cast<uint32_t>(i + 1) * (unit + 1u)));
      previous = unit;
    }
    EXPECT_EQ(Utils::CheckSum(text), expected) << length;
  }
}

TEST(UtilsTextTest, NameFormatJoinFormatAndKeys) {
  // The second and third arguments are a prefix and a suffix to strip, and an empty one strips
  // nothing. The flag asks for spaces between words, which is also what the call with the name
  // alone gives.
  EXPECT_EQ(Utils::NameFormat("SimpleChip", "", "Chip", false), "Simple");
  EXPECT_EQ(Utils::NameFormat("SimpleChip", "", "", true), "Simple Chip");
  EXPECT_EQ(Utils::NameFormat("ColorCollectionGoal"), "Color Collection Goal");
  EXPECT_EQ(Utils::NameFormat("BoosterGlove", "Booster", "", true), "Glove");
  EXPECT_EQ(Utils::Join({"a", "b", "c"}, ", "), "a, b, c");
  EXPECT_EQ(Utils::Join({}, ","), "");
  // 2.25 is exact in binary, so this is a real tie. It rounds away from zero to 2.3, where ties to
  // even would give 2.2.
  EXPECT_EQ(Utils::FormatText("{0} of {1:F1}", 3, 2.25f), "3 of 2.3");
  EXPECT_EQ(Utils::GenerateKey(0), "");
  std::string key = Utils::GenerateKey(32);
  ASSERT_EQ(key.size(), 32u);
  // std::isalnum is defined only for unsigned char values and EOF, hence the cast of a char that
  // may be negative.
  for (char c : key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
  EXPECT_TRUE(Utils::IsNullOrEmpty(""));
  EXPECT_TRUE(Utils::IsNullOrEmpty(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(Utils::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
}

TEST(UtilsShuffleTest, ShuffleIsASingleCycleAndRepeatsFromTheSameState) {
  std::vector<int> two = {1, 2};
  // Two elements have only one single-cycle order, the exchange, so the result is fixed however
  // the generator draws.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Utils::Unsort(two), (std::vector<int>{2, 1}));
  std::vector<int> many = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  URandom a(77), b(77);
  auto first = Utils::Unsort(many, &a);
  EXPECT_EQ(first, Utils::Unsort(many, &b));
  EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 10u);
  // Each value equals its index, so a difference at every index shows that nothing stayed. The set
  // of 10 above shows that no value was lost or doubled.
  for (int i = 0; i < 10; ++i) EXPECT_NE(first[static_cast<size_t>(i)], i);  // nothing keeps its place
  EXPECT_EQ(many[0], 0);  // the input is untouched
  EXPECT_EQ(Utils::Unsort(std::vector<int>{5}), std::vector<int>{5});

  std::map<std::string, int> table = {{"a", 1}, {"b", 2}, {"c", 3}};
  auto shuffled = Utils::Unsort(table, &a);
  ASSERT_EQ(shuffled.size(), 3u);
  EXPECT_EQ(shuffled.at("b"), 2);
  // The result has to keep the shuffled order of its entries; a std::map would sort "a" back to
  // the front.
  EXPECT_NE(shuffled.begin()->first, "a");
}

TEST(UtilsPickTest, PicksAndSeveralDistinctElements) {
  host::Random::InitState(5);
  std::vector<int> items = {10, 20, 30, 40, 50};
  // An empty collection gives a default element, here 0, and does not throw.
  EXPECT_EQ(Utils::GetRandom(std::vector<int>{}), 0);
  for (int i = 0; i < 50; ++i) {
    int v = Utils::GetRandom(items);
    EXPECT_TRUE(v % 10 == 0 && v >= 10 && v <= 50);
  }
  URandom r(7);
  // A keyed pick can be repeated, because the first call does not shift the second. The index is
  // the fraction times the size, truncated: 5 * 0.637 = 3.185 gives index 3.
  EXPECT_EQ(Utils::GetRandom(items, r, "key"), Utils::GetRandom(items, r, "key"));
  EXPECT_EQ(Utils::GetRandom(items, r, "level"), 10);  // 5 * 0.167 truncates to index 0
  EXPECT_EQ(Utils::GetRandom(items, r, "b"), 40);    // u = 0.637: index 3

  auto three = Utils::GetRandom(items, 3);
  ASSERT_EQ(three.size(), 3u);
  // The items ascend, so a sorted result means that the picks kept their order.
  EXPECT_TRUE(std::is_sorted(three.begin(), three.end()));  // collection order
  EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
  EXPECT_EQ(Utils::GetRandom(items, 5), items);
  EXPECT_EQ(Utils::GetRandom(items, 9), items);  // above the size: every element once
  EXPECT_TRUE(Utils::GetRandom(items, 0).empty());
  EXPECT_EQ(Utils::GetRandom(items, 1).size(), 1u);
}

TEST(UtilsCollectionTest, GettersSettersAndErrors) {
  std::vector<int> v = {1, 2, 3};
  EXPECT_EQ(Utils::Get(v, 1), 2);
  // Reading outside either end gives the default value, whereas Swap below throws for the same
  // index.
  EXPECT_EQ(Utils::Get(v, 3), 0);
  EXPECT_EQ(Utils::Get(v, -1), 0);
  // Swap returns a changed copy, and v itself still begins with 1.
  EXPECT_EQ(Utils::Swap(v, 0, 2), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(v[0], 1);
  EXPECT_THROW(Utils::Swap(v, 0, 3), IndexError);
  const std::vector<int>* none = nullptr;
  // Catching by hand allows the message to be checked; ADD_FAILURE is reached only if nothing was
  // thrown.
  try {
    Utils::Get(none, 0);
    ADD_FAILURE();
  } catch (const NullReferenceError& e) {
    EXPECT_STREQ(e.what(), "Collection is null");
  }
  EXPECT_THROW(Utils::Swap(none, 0, 0), NullReferenceError);
  EXPECT_EQ(Utils::IndexOf(v, 3), 2);
  EXPECT_EQ(Utils::IndexOf(v, 9), -1);
  try {
    // A value that is not found gives -1, but searching an empty vector is an error.
    Utils::IndexOf(std::vector<int>{}, 1);
    ADD_FAILURE();
  } catch (const NullReferenceError& e) {
    EXPECT_STREQ(e.what(), "Array is null or empty");
  }

  std::unordered_map<std::string, int> map = {{"a", 1}};
  EXPECT_EQ(Utils::Get(map, std::string("a")), 1);
  EXPECT_EQ(Utils::Get(map, std::string("z")), 0);
  Utils::GetAndAdd(map, "n") += 5;
  EXPECT_EQ(map.at("n"), 5);
  Utils::Set(map, "a", 7);
  EXPECT_EQ(map.at("a"), 7);
  Utils::AddPairs(map, std::map<std::string, int>{{"a", 8}, {"b", 2}});
  EXPECT_EQ(map.at("a"), 8);
  EXPECT_EQ(map.at("b"), 2);
  // Entries that satisfy the predicate are left out: of a = 8, n = 5 and b = 2, only b remains in
  // the result.
  auto kept = Utils::RemoveAll(map, [](const std::string&, int value) { return value > 4; });
  EXPECT_EQ(kept.size(), 1u);
  // The three entries are a, n and b, so looking up "z" with Get inserted nothing either.
  EXPECT_EQ(map.size(), 3u);  // the input keeps every entry
  std::vector<std::pair<int, int>> pairs = {{1, 2}, {1, 3}};
  // A repeated key is refused here, whereas AddPairs above overwrites. The extra parentheses keep
  // the comma between the template arguments from splitting the macro's arguments.
  EXPECT_THROW((Utils::ToDictionary<std::map<int, int>>(pairs)), ArgumentError);
}

TEST(UtilsCollectionTest, QueriesAndExtremes) {
  struct Item { int id; int score; float weight; };
  std::vector<Item> items = {{1, 3, 0.5f}, {2, 7, 0.1f}, {3, 7, 0.1f}, {4, 1, 2.0f}};
  // Items 2 and 3 tie on both score and weight, and the first of them wins in GetMax and GetMin
  // alike.
  EXPECT_EQ(Utils::GetMax(items, [](const Item& i) { return i.score; }).id, 2);
  EXPECT_EQ(Utils::GetMin(items, [](const Item& i) { return i.weight; }).id, 2);
  EXPECT_EQ(Utils::GetMin(items, [](const Item& i) { return i.score; }).id, 4);
  // With no items the result is a default Item, whose id is 0; for pointers it is null.
  EXPECT_EQ(Utils::GetMax(std::vector<Item>{}, [](const Item& i) { return i.score; }).id, 0);
  std::vector<int*> pointers;
  EXPECT_EQ(Utils::GetMax(pointers, [](int* p) { return *p; }), nullptr);
  EXPECT_EQ(Utils::Count(items, [](const Item& i) { return i.score == 7; }), 2);
  // A null collection counts as empty here, while Get throws for one.
  EXPECT_EQ(Utils::Count(static_cast<const std::vector<Item>*>(nullptr), [](const Item&) { return true; }), 0);
  EXPECT_TRUE(Utils::Contains(items, [](const Item& i) { return i.id == 4; }));
  int sum = 0;
  Utils::ForEach(items, [&](const Item& i) { sum += i.id; });
  EXPECT_EQ(sum, 10);
}

TEST(UtilsVectorTest, PlanesAnglesAndDistances) {
  // Angles are reported from 0 upwards, so straight down is 270 and not the -90 that atan2 gives.
  EXPECT_EQ(Utils::Angle(host::Vector2(0, -1)), 270.0f);
  EXPECT_EQ(Utils::Angle(host::Vector2(-1, 0)), 180.0f);
  EXPECT_EQ(Utils::Angle(host::Vector2(0, 1)), 90.0f);
  host::Vector2 r = Utils::Rotate(host::Vector2(1, 0), 90.0f);
  EXPECT_NEAR(r.x, 0.0f, 1e-6f);
  EXPECT_NEAR(r.y, 1.0f, 1e-6f);
  host::Vector3 v(1, 2, 3);
  EXPECT_EQ(Utils::To2D(v, Asix2::XZ).y, 3.0f);
  // The flag swaps the two coordinates: the YZ part of (1, 2, 3) is (2, 3) and becomes (3, 2).
  EXPECT_EQ(Utils::To2D(v, Asix2::YZ, true).x, 3.0f);
  // The separate number fills the axis outside the plane: for YZ, 1 goes to y, 2 to z and 5 to x.
  host::Vector3 w = Utils::To3D(host::Vector2(1, 2), 5.0f, Asix2::YZ);
  EXPECT_EQ(w.x, 5.0f);
  EXPECT_EQ(w.y, 1.0f);
  EXPECT_EQ(w.z, 2.0f);
  host::Vector3 s = Utils::Scale(v, 1, 1, 0);
  EXPECT_EQ(s.z, 0.0f);
  // (3, 4) is exactly 5 long, so the limit itself still counts as less.
  EXPECT_TRUE(Utils::DistanceIsLessThen(host::Vector2(3, 4), 5.0f));
  EXPECT_FALSE(Utils::DistanceIsLessThen(host::Vector2(4, 4), 5.0f));
  EXPECT_TRUE(Utils::DistanceIsMoreThen(host::Vector2(6, 0), 5.0f));
}

class UtilsHierarchyTest : public host::testing::HostFixture {};

TEST_F(UtilsHierarchyTest, ChildrenPathsResetAndDestroy) {
  host::GameObject& root = host::GameObject::Create("root");
  host::GameObject& a = host::GameObject::Create("a");
  host::GameObject& b = host::GameObject::Create("b");
  host::GameObject& c = host::GameObject::Create("c");
  // The tree is root with children a and c, and b below a.
  a.transform().SetParent(&root.transform());
  b.transform().SetParent(&a.transform());
  c.transform().SetParent(&root.transform());

  auto direct = Utils::AllChild(root.transform());
  ASSERT_EQ(direct.size(), 2u);
  auto all = Utils::AllChild(root.transform(), true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], &a.transform());
  EXPECT_EQ(all[1], &b.transform());  // pre-order
  EXPECT_EQ(all[2], &c.transform());
  EXPECT_EQ(Utils::AndAllChild(root.transform(), true).front(), &root.transform());

  EXPECT_EQ(Utils::GetChildByPath(&root.transform(), "a/b"), &b.transform());
  // Backslashes separate names too, and empty parts are skipped. A path without any name, such as
  // "/", gives null and not the starting transform.
  EXPECT_EQ(Utils::GetChildByPath(&root.transform(), "a\\\\b/"), &b.transform());
  EXPECT_EQ(Utils::GetChildByPath(&root.transform(), "/"), nullptr);
  EXPECT_EQ(Utils::GetChildByPath(&root.transform(), "a/x/b"), nullptr);
  EXPECT_EQ(Utils::GetChildByPath(nullptr, "a"), nullptr);

  a.transform().SetLocalPosition(host::Vector3(1, 2, 3));
  a.transform().SetLocalScale(host::Vector3(2, 2, 2));
  Utils::Reset(a.transform());
  EXPECT_EQ(a.transform().localPosition().x, 0.0f);
  EXPECT_EQ(a.transform().localScale().y, 1.0f);

  // A Ref turns false once its object is destroyed, so the test can ask without touching the dead
  // object.
  host::Ref<host::GameObject> refA(&a), refC(&c);
  // With false the children live until the next Host step; with true, as for d below, they are
  // gone when the call returns.
  Utils::DestroyChilds(root.transform(), false);
  EXPECT_TRUE(refA);  // deferred
  host::Host::Step(0.02f);
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refC);

  host::GameObject& d = host::GameObject::Create("d");
  d.transform().SetParent(&root.transform());
  host::Ref<host::GameObject> refD(&d);
  Utils::DestroyChilds(root.transform(), true);
  EXPECT_FALSE(refD);
  EXPECT_EQ(root.transform().childCount(), 0);
}

// The space before every capital but the first, by the expression and by
// the plain loop alike.
TEST(UtilsTextTest, AddSpacesRegexSpacesNamesAsNameFormatDoes) {
  for (const char* name : {"", "A", "ab", "SimpleChip", "ColorCollectionGoal", "ABC", "aBomb", "Level2Goal"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(std::regex_replace(std::string(name), Utils::addSpacesRegex, "$1 "), Utils::NameFormat(name));
  }
  // The loop would also pass if both ways were wrong alike, so one result is fixed as text.
  EXPECT_EQ(Utils::NameFormat("ColorCollectionGoal"), "Color Collection Goal");
}

// MoveNext advances before it compares, so a fresh Countdown yields 1 to end, and Current is
// meaningful only after MoveNext returned true. Once past end it yields again only after a Reset.
struct Countdown {
  int next = 0;
  int end = 3;
  bool refuse = false;
  int resets = 0;
  bool MoveNext() { return ++next <= end; }
  int Current() const { return next; }
  void Reset() {
    if (refuse) throw std::logic_error("no reset");
    ++resets;
    next = 0;
  }
};

TEST(UtilsEnumeratorTest, ToListTakesWhatIsLeftThenResetsAndIgnoresARefusal) {
  Countdown counting;
  counting.MoveNext();  // the first element is already taken
  EXPECT_EQ(Utils::ToList<int>(counting), (std::vector<int>{2, 3}));
  EXPECT_EQ(counting.resets, 1);
  EXPECT_EQ(Utils::ToList<int>(counting), (std::vector<int>{1, 2, 3}));
  Countdown refusing;
  refusing.refuse = true;
  EXPECT_EQ(Utils::ToList<int>(refusing), (std::vector<int>{1, 2, 3}));
  // The refused reset left next at 4, past end = 3, so a second reading finds nothing.
  EXPECT_TRUE(Utils::ToList<int>(refusing).empty());
  // A callable that makes the enumerator is accepted too, and its ints are converted to double.
  EXPECT_EQ(Utils::ToList<double>([] { return Countdown{0, 2}; }), (std::vector<double>{1.0, 2.0}));
}

TEST(UtilsEnumeratorTest, CollectFlattensNestedEnumeratorsDepthFirstAndPassesAbsentOnes) {
  // An empty std::any is an absent element and becomes nullopt. A shared AnyEnumerator is expanded
  // where it stands, so middle gives 2, then inner's 3, nullopt and 4, then 5.
  auto inner = std::make_shared<AnyEnumerator>(std::vector<std::any>{3, std::any(), 4});
  auto middle = std::make_shared<AnyEnumerator>(std::vector<std::any>{2, inner, 5});
  AnyEnumerator outer({1, middle, std::any(), 6});
  EXPECT_EQ(Utils::Collect<int>(outer),
            (std::vector<std::optional<int>>{1, 2, 3, std::nullopt, 4, 5, std::nullopt, 6}));
  AnyEnumerator mixed({1, std::string("two")});
  EXPECT_THROW(Utils::Collect<int>(mixed), InvalidCastError);
}

enum class Shade { Dark = 4, Light = 1, Mid = 9 };
enum class Unlisted { A };

struct Marker : host::TypeAttribute {
  explicit Marker(int v) : value(v) {}
  int value;
};
struct Note : host::TypeAttribute {};
struct Animal {};
struct Cat : Animal {};
struct Lion : Cat {};
struct Stone {};

TEST(UtilsReflectionTest, InheritorsMarkersAndEnumerationsComeFromTheRegistry) {
  host::TypeRegistry registry;
  registry.Reflect<Animal>("Animal").Attribute(std::make_shared<Marker>(1));
  registry.Reflect<Cat>("Cat", "Animal").Attribute(std::make_shared<Note>()).Attribute(std::make_shared<Marker>(2));
  registry.Reflect<Stone>("Stone");
  // Lion has no attributes of its own, so whatever is found for it below comes from Cat or Animal.
  registry.Reflect<Lion>("Lion", "Cat");
  registry.Enum<Shade>("Shade", {{"Dark", Shade::Dark}, {"Light", Shade::Light}, {"Mid", Shade::Mid}});

  std::vector<std::string> names;
  // Indirect inheritors count, so Lion is listed, but Animal itself is not.
  for (const host::TypeInfo* type : Utils::FindInheritorTypes<Animal>(registry)) names.push_back(type->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Cat", "Lion"}));
  EXPECT_TRUE(Utils::FindInheritorTypes<Lion>(registry).empty());
  EXPECT_TRUE(Utils::FindInheritorTypes<int>(registry).empty());

  const host::TypeInfo& lion = *registry.Find("Lion");
  std::vector<int> values;
  for (const Marker* marker : Utils::GetAttributes<Marker>(lion, registry)) values.push_back(marker->value);
  EXPECT_EQ(values, (std::vector<int>{2, 1}));  // the nearest first
  ASSERT_NE(Utils::GetAttribute<Marker>(lion, registry), nullptr);
  EXPECT_EQ(Utils::GetAttribute<Marker>(lion, registry)->value, 2);
  EXPECT_NE(Utils::GetAttribute<Note>(lion, registry), nullptr);
  // The search goes up to the bases and never down: Note sits on Cat, so Animal has none.
  EXPECT_EQ(Utils::GetAttribute<Note>(*registry.Find("Animal"), registry), nullptr);
  EXPECT_EQ(Utils::GetAttribute<host::TypeAttribute>(*registry.Find("Stone"), registry), nullptr);

  // Values come in the order of registration, 4, 1, 9, and are not sorted.
  EXPECT_EQ(Utils::EnumValues<Shade>(registry), (std::vector<Shade>{Shade::Dark, Shade::Light, Shade::Mid}));
  // An enumeration that was not registered gives no list at all, which differs from an empty one.
  EXPECT_FALSE(Utils::EnumValues<Unlisted>(registry).has_value());
  EXPECT_FALSE(Utils::EnumValues<int>(registry).has_value());
}

TEST_F(UtilsHierarchyTest, RectIsTheRectTransformOfTheObject) {
  host::GameObject& plain = host::GameObject::Create("plain");
  EXPECT_EQ(Utils::rect(plain.transform()), nullptr);
  host::GameObject& widget = host::GameObject::Create("widget");
  auto& rectTransform = widget.AddComponent<host::ui::RectTransform>();
  EXPECT_EQ(Utils::rect(widget.transform()), &rectTransform);
}

}  // namespace
}  // namespace Kestav::GameCore
