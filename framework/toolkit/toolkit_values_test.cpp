#include "framework/toolkit/toolkit_values.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zelvo::Common {
namespace {

enum class PointKind { Check = 0, Exit = 1, Custom = 2 };
constexpr std::array<Toolkit::EnumMember<PointKind>, 3> kPointKinds{{
    {"Check", PointKind::Check},
    {"Exit", PointKind::Exit},
    {"Custom", PointKind::Custom},
}};
constexpr const auto& EnumMembers(PointKind) { return kPointKinds; }

enum class Access { None = 0, Read = 1, Write = 2 };
constexpr std::array<Toolkit::EnumMember<Access>, 3> kAccess{{
    {"None", Access::None},
    {"Read", Access::Read},
    {"Write", Access::Write},
}};
constexpr const auto& EnumMembers(Access) { return kAccess; }

using IntArray = std::optional<std::vector<int>>;

std::optional<std::map<std::string, int>> ParseIntDict(std::optional<std::string_view> line) {
  return Toolkit::ParseToDictionary<std::string, int>(line);
}
std::optional<std::map<std::string, float>> ParseFloatDict(std::optional<std::string_view> line) {
  return Toolkit::ParseToDictionary<std::string, float>(line);
}

// ---- Value form -------------------------------------------------------------

TEST(ToolkitValueForm, WritesEachKindOfValue) {
  EXPECT_EQ(Toolkit::ToString(42, true), "42");
  EXPECT_EQ(Toolkit::ToString(-7, false), "-7");
  EXPECT_EQ(Toolkit::ToString(true, true), "True");
  EXPECT_EQ(Toolkit::ToString(false, true), "False");
  EXPECT_EQ(Toolkit::ToString(PointKind::Exit, true), "Exit");
  EXPECT_EQ(Toolkit::ToString(static_cast<PointKind>(9), true), "9");
  EXPECT_EQ(Toolkit::ToString(std::string("a b|c"), false), "a b|c");
  EXPECT_EQ(Toolkit::ToString(std::optional<int>(), true), "");
  EXPECT_EQ(Toolkit::ToString(static_cast<const char*>(nullptr), true), "");
}

TEST(ToolkitValueForm, FloatsUseSevenSignificantDigits) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.5f, "0.5"},           {100000.0f, "100000"},         {0.0001f, "0.0001"},
      {1.0f / 3.0f, "0.3333333"}, {0.00001f, "1E-05"},         {12345678.0f, "1.234568E+07"},
      {1e7f, "1E+07"},         {-2.25f, "-2.25"},             {0.1f, "0.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Toolkit::ToString(c.value, true), c.text) << c.text;
}

TEST(ToolkitValueForm, VectorsAndRectanglesUseTheChosenSeparator) {
  EXPECT_EQ(Toolkit::ToString(host::Vector2(1.5f, -2.0f), true), "1.5,-2");
  EXPECT_EQ(Toolkit::ToString(host::Vector2(1.5f, -2.0f), false), "1.5|-2");
  EXPECT_EQ(Toolkit::ToString(host::Vector3(1.0f, 2.0f, 0.25f), true), "1,2,0.25");
  EXPECT_EQ(Toolkit::ToString(host::Vector3(1.0f, 2.0f, 0.25f), false), "1|2|0.25");
  EXPECT_EQ(Toolkit::ToString(host::Rect(-1.0f, 2.0f, 3.5f, 4.0f), true), "-1,2,3.5,4");
  EXPECT_EQ(Toolkit::ToString(host::Rect(-1.0f, 2.0f, 3.5f, 4.0f), false), "-1|2|3.5|4");
}

// ---- Arrays -----------------------------------------------------------------

TEST(ToolkitArrayForm, WritesTheFourForms) {
  const std::vector<int> values{3, 5};
  EXPECT_EQ(Toolkit::ToString(values, true, false), "[2][3][5]");
  EXPECT_EQ(Toolkit::ToString(values, false, false), "[3][5]");
  EXPECT_EQ(Toolkit::ToString(values, true, true), "2,3,5,");
  EXPECT_EQ(Toolkit::ToString(values, false, true), "3,5,");
}

TEST(ToolkitArrayForm, WritesNullAndEmptyArrays) {
  EXPECT_EQ(Toolkit::ToString(IntArray(), true, false), std::optional<std::string>("[-1]"));
  EXPECT_EQ(Toolkit::ToString(IntArray(), true, true), std::optional<std::string>("-1,"));
  EXPECT_EQ(Toolkit::ToString(IntArray(), false, false), std::nullopt);
  EXPECT_EQ(Toolkit::ToString(IntArray(), false, true), std::nullopt);
  EXPECT_EQ(Toolkit::ToString(IntArray(std::vector<int>{}), true, false), std::optional<std::string>("[0]"));
  EXPECT_EQ(Toolkit::ToString(IntArray(std::vector<int>{}), true, true), std::optional<std::string>("0,"));
  EXPECT_EQ(Toolkit::ToString(IntArray(std::vector<int>{}), false, false), std::optional<std::string>(""));
}

TEST(ToolkitArrayForm, ElementsAreAlwaysInTheCommaVariant) {
  const std::vector<host::Vector2> points{{1.5f, 2.0f}, {0.0f, -1.0f}};
  EXPECT_EQ(Toolkit::ToString(points, true, false), "[2][1.5,2][0,-1]");
  EXPECT_EQ(Toolkit::ToString(points, false, true), "1.5,2,0,-1,");
}

TEST(ToolkitArrayForm, ReadsTheTable) {
  const struct {
    const char* line;
    bool isLengthValue;
    bool isComma;
    std::optional<std::vector<int>> expected;
  } cases[] = {
      {"[2][3][5]", true, false, std::vector<int>{3, 5}},
      {"[3][5]", false, false, std::vector<int>{3, 5}},
      {"2,3,5,", true, true, std::vector<int>{3, 5}},
      {"3,5,", false, true, std::vector<int>{3, 5}},
      {"3;5", false, true, std::vector<int>{3, 5}},
      {"[-1]", true, false, std::nullopt},
      {"-1,", true, true, std::nullopt},
      {"[0]", true, false, std::vector<int>{}},
      {"0,", true, true, std::vector<int>{}},
      {"", false, false, std::nullopt},
      {"", true, true, std::nullopt},
      {"[5][1][2]", true, false, std::vector<int>{1, 2}},  // the count is not checked
      {"[2][1][x]", true, false, std::nullopt},           // one bad element spoils all
      {"[x][1]", true, false, std::nullopt},
      {"[1|2]", false, false, std::vector<int>{1, 2}},
      {"[]", false, false, std::nullopt},
      {",;,", false, true, std::nullopt},
      {"[1.5]", false, false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Toolkit::ParseToArray<int>(c.line, c.isLengthValue, c.isComma), c.expected)
        << "\"" << c.line << "\" count=" << c.isLengthValue << " comma=" << c.isComma;
  }
}

TEST(ToolkitArrayForm, RoundTripsInEveryForm) {
  const std::vector<std::vector<int>> arrays{{}, {0}, {-4, 12, 2147483647, -2147483647 - 1}};
  for (const auto& array : arrays) {
    for (bool isLength : {true, false}) {
      for (bool isComma : {true, false}) {
        const std::string text = Toolkit::ToString(array, isLength, isComma);
        const auto back = Toolkit::ParseToArray<int>(text, isLength, isComma);
        if (array.empty() && !isLength) {
          EXPECT_EQ(back, std::nullopt) << text;  // the empty text reads as null
        } else {
          EXPECT_EQ(back, array) << text;
        }
      }
    }
  }
}

TEST(ToolkitArrayForm, VectorsRoundTripOnlyInTheBracketForm) {
  const std::vector<host::Vector2> points{{1.5f, 2.0f}, {-0.25f, 8.0f}};
  const auto back = Toolkit::ParseToArray<host::Vector2>(Toolkit::ToString(points, true, false), true, false);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), 2u);
  EXPECT_TRUE((*back)[0].Equals(points[0]));
  EXPECT_TRUE((*back)[1].Equals(points[1]));

  // In the comma form each component becomes an element of its own.
  const auto split = Toolkit::ParseToArray<host::Vector2>(Toolkit::ToString(points, false, true), false, true);
  ASSERT_TRUE(split.has_value());
  EXPECT_EQ(split->size(), 4u);
  EXPECT_TRUE((*split)[0].Equals(host::Vector2(1.5f, 0.0f)));
}

TEST(ToolkitArrayForm, FloatsAndTextsRoundTrip) {
  const std::vector<float> floats{0.1f, 1.2345678e7f, -3.0f, 0.00001f};
  const auto back = Toolkit::ParseToArray<float>(Toolkit::ToString(floats, true, false), true, false);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), floats.size());
  EXPECT_EQ((*back)[0], 0.1f);
  EXPECT_FLOAT_EQ((*back)[1], 1.2345678e7f);  // 7 digits lose the last one
  EXPECT_EQ((*back)[2], -3.0f);
  EXPECT_EQ((*back)[3], 0.00001f);

  const std::vector<std::string> texts{"one", " two "};
  EXPECT_EQ(Toolkit::ParseToArray<std::string>(Toolkit::ToString(texts, false, false), false, false), texts);
}

// ---- Dictionaries -----------------------------------------------------------

TEST(ToolkitDictionaryForm, WritesEntriesInBrackets) {
  const std::map<std::string, float> dict{{"a", 1.0f}, {"b", 2.5f}};
  EXPECT_EQ(Toolkit::ToString(dict), "[a|1][b|2.5]");
  EXPECT_EQ(Toolkit::ToString(std::map<std::string, int>{}), "");
  EXPECT_EQ(Toolkit::ToString(std::map<std::string, float>{{"big", 1.2345678e7f}}), "[big|1.234568E+07]");
}

TEST(ToolkitDictionaryForm, ReadsBackAndRefusesMalformedTexts) {
  const auto read = ParseFloatDict("[a|1][b|2.5]");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, (std::map<std::string, float>{{"a", 1.0f}, {"b", 2.5f}}));

  EXPECT_EQ(ParseIntDict(std::nullopt), std::nullopt);
  const auto empty = ParseIntDict("");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  EXPECT_EQ(ParseIntDict("[a|1][b]"), std::nullopt);
  EXPECT_EQ(ParseIntDict("[a|1][a|2]"), std::nullopt);
  EXPECT_EQ(ParseIntDict("[a|1][b|x]"), std::nullopt);
}

TEST(ToolkitDictionaryForm, FloatValuesRoundTrip) {
  const std::map<std::string, float> dict{{"tenth", 0.1f}, {"third", 1.0f / 3.0f}, {"neg", -12.5f}};
  const std::string text = Toolkit::ToString(dict);
  EXPECT_NE(text.find("[tenth|0.1]"), std::string::npos);
  const auto back = ParseFloatDict(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->at("tenth"), 0.1f);
  EXPECT_FLOAT_EQ(back->at("third"), 1.0f / 3.0f);
  EXPECT_EQ(back->at("neg"), -12.5f);
}

// ---- List form --------------------------------------------------------------

TEST(ToolkitListForm, WritesCountElementsAndType) {
  EXPECT_EQ(Toolkit::ToString(std::vector<int>{1, 2, 3}), "[3]1|2|3[type|int]");
  EXPECT_EQ(Toolkit::ToString(std::optional<std::vector<int>>()), "[null][type|int]");
  EXPECT_EQ(Toolkit::ToString(std::vector<std::optional<int>>{4, std::nullopt}).substr(0, 10), "[2]4|[null");
}

// ---- Typed reading ----------------------------------------------------------

TEST(ToolkitTryParseString, ReadsPrimitives) {
  bool flag = false;
  EXPECT_TRUE(Toolkit::TryParseString("  TRUE ", flag));
  EXPECT_TRUE(flag);
  EXPECT_TRUE(Toolkit::TryParseString("false", flag));
  EXPECT_FALSE(flag);
  EXPECT_FALSE(Toolkit::TryParseString("yes", flag));

  int number = 7;
  EXPECT_FALSE(Toolkit::TryParseString("1.5", number));
  EXPECT_EQ(number, 7);
  EXPECT_FALSE(Toolkit::TryParseString("2147483648", number));
  EXPECT_FALSE(Toolkit::TryParseString("", number));
  EXPECT_TRUE(Toolkit::TryParseString(" -12 ", number));
  EXPECT_EQ(number, -12);

  float f = 0.0f;
  EXPECT_TRUE(Toolkit::TryParseString("1,5", f));  // "," is a group separator
  EXPECT_EQ(f, 15.0f);
  EXPECT_TRUE(Toolkit::TryParseString("1E-05", f));
  EXPECT_EQ(f, 0.00001f);
  EXPECT_FALSE(Toolkit::TryParseString("1.5f", f));
  EXPECT_EQ(f, 0.00001f);

  std::string text = "old";
  EXPECT_TRUE(Toolkit::TryParseString("  spaced ", text));
  EXPECT_EQ(text, "  spaced ");
  EXPECT_FALSE(Toolkit::TryParseString("", text));
  EXPECT_EQ(text, "  spaced ");
}

TEST(ToolkitTryParseString, ReadsVectorsRectanglesAndColours) {
  host::Vector2 v2(9.0f, 9.0f);
  EXPECT_FALSE(Toolkit::TryParseString("1|2", v2));
  EXPECT_TRUE(v2.Equals(host::Vector2(9.0f, 9.0f)));
  EXPECT_TRUE(Toolkit::TryParseString("1;2", v2));
  EXPECT_TRUE(v2.Equals(host::Vector2(1.0f, 2.0f)));
  EXPECT_TRUE(Toolkit::TryParseString("5", v2));
  EXPECT_TRUE(v2.Equals(host::Vector2(5.0f, 0.0f)));

  host::Vector3 v3;
  EXPECT_TRUE(Toolkit::TryParseString("1,2,3,4", v3));  // extra numbers are ignored
  EXPECT_TRUE(v3.Equals(host::Vector3(1.0f, 2.0f, 3.0f)));
  EXPECT_FALSE(Toolkit::TryParseString("1,x,3", v3));

  host::Color color;
  EXPECT_TRUE(Toolkit::TryParseString("1,0,0", color));
  EXPECT_EQ(color.r, 1.0f);
  EXPECT_EQ(color.g, 0.0f);
  EXPECT_EQ(color.a, 1.0f);
  EXPECT_TRUE(Toolkit::TryParseString("0.5,0.5,0.5,0.25", color));
  EXPECT_EQ(color.a, 0.25f);

  host::Rect rect;
  EXPECT_TRUE(Toolkit::TryParseString("1,2,3", rect));
  EXPECT_EQ(rect.x, 1.0f);
  EXPECT_EQ(rect.width, 3.0f);
  EXPECT_EQ(rect.height, 0.0f);

  host::Vector4 v4(1.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_FALSE(Toolkit::TryParseString("1,2,3,4", v4));  // no reader for four components
}

TEST(ToolkitTryParseString, ReadsEnumerations) {
  PointKind kind = PointKind::Check;
  EXPECT_TRUE(Toolkit::TryParseString("Custom", kind));
  EXPECT_EQ(kind, PointKind::Custom);
  EXPECT_TRUE(Toolkit::TryParseString("1", kind));
  EXPECT_EQ(kind, PointKind::Exit);
  EXPECT_FALSE(Toolkit::TryParseString("custom", kind));  // letter case counts
  EXPECT_FALSE(Toolkit::TryParseString("Nope", kind));
  EXPECT_EQ(kind, PointKind::Exit);

  Access access = Access::None;
  EXPECT_TRUE(Toolkit::TryParseString("Read, Write", access));
  EXPECT_EQ(static_cast<int>(access), 3);
  EXPECT_FALSE(Toolkit::TryParseString("Read,", access));

  EXPECT_EQ(Toolkit::ParseEnum("Exit", PointKind::Custom), PointKind::Exit);
  EXPECT_EQ(Toolkit::ParseEnum("2", PointKind::Check), PointKind::Custom);
  EXPECT_EQ(Toolkit::ParseEnum("", PointKind::Custom), PointKind::Custom);
  EXPECT_EQ(Toolkit::ParseEnum("exit", PointKind::Custom), PointKind::Custom);
  EXPECT_EQ(Toolkit::ParseEnum("99999999999", PointKind::Custom), PointKind::Custom);
}

TEST(ToolkitTryParse, RectangleFromShortNumberLists) {
  const struct {
    const char* text;
    host::Rect expected;
  } cases[] = {
      {"4", {-2.0f, -2.0f, 4.0f, 4.0f}},
      {"4,2", {-2.0f, -1.0f, 4.0f, 2.0f}},
      {"4,2,9", {-2.0f, -1.0f, 4.0f, 2.0f}},
      {"1,2,3,4,5", {1.0f, 2.0f, 3.0f, 4.0f}},
  };
  for (const auto& c : cases) {
    host::Rect rect;
    ASSERT_TRUE(Toolkit::TryParse(c.text, rect)) << c.text;
    EXPECT_EQ(rect.x, c.expected.x) << c.text;
    EXPECT_EQ(rect.y, c.expected.y) << c.text;
    EXPECT_EQ(rect.width, c.expected.width) << c.text;
    EXPECT_EQ(rect.height, c.expected.height) << c.text;
  }
  host::Rect rect;
  EXPECT_FALSE(Toolkit::TryParse("a,b", rect));
  EXPECT_FALSE(Toolkit::TryParse("", rect));
}

TEST(ToolkitNullChecks, TellAbsentFromPlainValues) {
  EXPECT_TRUE(Toolkit::IsNull(std::optional<int>()));
  EXPECT_FALSE(Toolkit::IsNull(0));
  EXPECT_FALSE(Toolkit::IsNull(PointKind::Check));
  EXPECT_FALSE(Toolkit::IsNull(std::string()));
  const int* none = nullptr;
  EXPECT_TRUE(Toolkit::IsNull(none));

  EXPECT_TRUE(Toolkit::IsNullOrEmpty(std::string()));
  EXPECT_TRUE(Toolkit::IsNullOrEmpty(std::optional<std::string>("")));
  EXPECT_TRUE(Toolkit::IsNullOrEmpty(none));
  EXPECT_FALSE(Toolkit::IsNullOrEmpty(std::string("x")));
  EXPECT_FALSE(Toolkit::IsNullOrEmpty(0));
}

// ---- Number texts and tilde texts -------------------------------------------

TEST(ToolkitMultiplicator, AppliesTheSuffix) {
  const struct {
    const char* text;
    float expected;
  } cases[] = {
      {"2.5k", 2500.0f}, {"3M", 3e6f},    {"5x", 5.0f * 1e-3f}, {"12", 12.0f},   {"2b", 2e9f},
      {"4u", 4e-6f},     {"1e3x", 1.0f},  {"k", -1.0f},         {"", -1.0f},     {"abc", -1.0f},
      {"1.5q", -1.0f},   {" 7K", 7000.0f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Toolkit::ParseFloatWithMultiplicator(c.text, -1.0f), c.expected) << c.text;
}

TEST(ToolkitTildeTexts, SplitTextAndNumber) {
  std::optional<std::string> text;
  float number = 0.0f;
  EXPECT_TRUE(Toolkit::SplitTextAndTildedNumber("Coins ~ 1.5k", text, number, 7.0f));
  EXPECT_EQ(text, "Coins");
  EXPECT_EQ(number, 1500.0f);

  EXPECT_TRUE(Toolkit::SplitTextAndTildedNumber("~5", text, number, 7.0f));
  EXPECT_EQ(text, std::nullopt);
  EXPECT_EQ(number, 5.0f);

  EXPECT_TRUE(Toolkit::SplitTextAndTildedNumber("abc~", text, number, 7.0f));
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(number, 7.0f);

  EXPECT_FALSE(Toolkit::SplitTextAndTildedNumber(" abc ", text, number, 7.0f));
  EXPECT_EQ(text, " abc ");
  EXPECT_EQ(number, 7.0f);

  EXPECT_FALSE(Toolkit::SplitTextAndTildedNumber(std::nullopt, text, number, 7.0f));
  EXPECT_EQ(text, std::nullopt);

  EXPECT_TRUE(Toolkit::SplitTextAndTildedNumber("a~b~c", text, number, 7.0f));
  EXPECT_EQ(text, "a");
  EXPECT_EQ(number, 7.0f);  // "b~c" is no number
}

TEST(ToolkitTildeTexts, SplitTwoTexts) {
  const struct {
    const char* source;
    bool found;
    std::optional<std::string> first;
    std::optional<std::string> second;
  } cases[] = {
      {"~abc", true, "abc", std::nullopt},
      {"~ abc ", true, " abc ", std::nullopt},
      {" one ~ two ", true, "one", "two"},
      {"one~", true, "one", std::nullopt},
      {"plain ", false, "plain ", std::nullopt},
      {"", false, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<std::string> first = "x";
    std::optional<std::string> second = "y";
    EXPECT_EQ(Toolkit::SplitTildedTexts(c.source, first, second), c.found) << c.source;
    EXPECT_EQ(first, c.first) << c.source;
    EXPECT_EQ(second, c.second) << c.source;
  }
  EXPECT_EQ(Toolkit::SplitTextFromTilded(" Coins ~ 5"), "Coins");
  EXPECT_EQ(Toolkit::SplitTextFromTilded(" Coins "), "Coins");
  EXPECT_EQ(Toolkit::SplitTextFromTilded(""), "");
}

// ---- Small text helpers -----------------------------------------------------

TEST(ToolkitSplitBySeperator, TrimsLowersAndKeepsEmptyOnRequest) {
  EXPECT_EQ(Toolkit::SplitBySeperator(" A, b ,,C ", ",", false, false),
            (std::vector<std::string>{"A", "b", "C"}));
  EXPECT_EQ(Toolkit::SplitBySeperator(" A, b ,,C ", ",", true, true),
            (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(Toolkit::SplitBySeperator("ÄB;É", ";", true, false), (std::vector<std::string>{"äb", "é"}));
  EXPECT_TRUE(Toolkit::SplitBySeperator("", ",", false, true).empty());
  EXPECT_TRUE(Toolkit::SplitBySeperator("a,b", "", false, true).empty());

  std::vector<std::string> tokens{"kept"};
  EXPECT_EQ(&Toolkit::SplitBySeperator("x|y", "|", false, false, tokens), &tokens);
  EXPECT_EQ(tokens, (std::vector<std::string>{"kept", "x", "y"}));
}

TEST(ToolkitSplitAndKeep, SeparatorsArePiecesOfTheirOwn) {
  const auto sequence = Toolkit::SplitAndKeep("a[bc]][d", "[]");
  std::vector<std::string> pieces(sequence.begin(), sequence.end());
  EXPECT_EQ(pieces, (std::vector<std::string>{"a", "[", "bc", "]", "]", "[", "d"}));
  // A second enumeration starts from the beginning again.
  auto it = sequence.begin();
  ++it;
  EXPECT_EQ(*sequence.begin(), "a");
  EXPECT_EQ(*it, "[");
  const auto none = Toolkit::SplitAndKeep("", "[]");
  EXPECT_TRUE(none.begin() == none.end());
}

TEST(ToolkitPackNumber, WritesBase61LeastSignificantFirst) {
  const struct {
    int n;
    const char* text;
  } cases[] = {
      {0, "0"}, {9, "9"}, {10, "a"}, {35, "z"}, {36, "A"}, {60, "Y"}, {61, "01"}, {100, "D1"}, {-61, "Z01"},
  };
  for (const auto& c : cases) EXPECT_EQ(Toolkit::PackNumber(c.n), c.text) << c.n;
  EXPECT_EQ(Toolkit::PackNumber(std::numeric_limits<int>::min()).front(), 'Z');
}

TEST(ToolkitDiacritics, GivesTheBaseLetter) {
  EXPECT_EQ(Toolkit::GetLetterWithoutDiacritics(U'é'), U'e');
  EXPECT_EQ(Toolkit::GetLetterWithoutDiacritics(U'Å'), U'A');
  EXPECT_EQ(Toolkit::GetLetterWithoutDiacritics(U'ň'), U'n');
  EXPECT_EQ(Toolkit::GetLetterWithoutDiacritics(U'ß'), U'ß');  // no decomposition
  EXPECT_EQ(Toolkit::GetLetterWithoutDiacritics(U'x'), U'x');
  EXPECT_EQ(Toolkit::GetLetterWithoutDiacritics(U'\u2126'), U'\u2126');  // one-character decomposition
}

TEST(ToolkitLettersAndNumbers, DecodingInvertsEncoding) {
  const std::string texts[] = {"", "Plain", "Zebra ZZ z!", "a b|c~[d]", "Grüße, 123"};
  for (const auto& text : texts) {
    for (bool skip : {false, true}) {
      for (bool encrypt : {false, true}) {
        const std::string coded = Toolkit::GetStringByLettersAndNumbers(text, skip, encrypt);
        EXPECT_EQ(Toolkit::DecodeStringByLettersAndNumbers(coded, skip, encrypt), text)
            << text << " skip=" << skip << " encrypt=" << encrypt;
        if (!skip) {
          for (char c : coded) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << coded;
        }
      }
    }
  }
}

}  // namespace
}  // namespace Zelvo::Common
