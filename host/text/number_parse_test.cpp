/*
 * Checks the number readers with tables of accepted and refused texts, then with single cases for
 * limits, special values and rounding. Each table row starts from a marker value, so a reader that
 * writes its out value on failure is caught as well as one that returns the wrong result. The last
 * test feeds the output of the format module back into the float reader.
 */
#include "host/text/number_parse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "host/text/number_format.h"

namespace host::text {
namespace {

TEST(NumberParse, Integers) {
  // In rows with ok false the value is a filler that is never compared.
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  const Case cases[] = {
      {"42", true, 42},
      {" 42 ", true, 42},
      {"\t-7\n", true, -7},
      {"+5", true, 5},
      {"-0", true, 0},
      {"00042", true, 42},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, std::numeric_limits<int32_t>::min()},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"+", false, 0},
      {"1.5", false, 0},
      {"1,000", false, 0},
      {"12a", false, 0},
      {"- 5", false, 0},
      {"+-5", false, 0},
      {"1 2", false, 0},
      {"0x10", false, 0},
  };
  for (const auto& c : cases) {
    // No row expects -99, so finding it afterwards shows that nothing was written.
    int32_t value = -99;
    EXPECT_EQ(TryParseInt(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.ok ? c.value : -99) << '"' << c.text << '"';  // untouched on failure
  }
  int64_t big = 0;
  // Both ends of the 64-bit range are accepted, and the text one above the maximum is refused.
  EXPECT_TRUE(TryParseInt64("9223372036854775807", big));
  EXPECT_EQ(big, std::numeric_limits<int64_t>::max());
  EXPECT_TRUE(TryParseInt64(" -9223372036854775808", big));
  EXPECT_EQ(big, std::numeric_limits<int64_t>::min());
  EXPECT_FALSE(TryParseInt64("9223372036854775808", big));
  EXPECT_EQ(ParseIntOr("x", 7), 7);
  EXPECT_EQ(ParseIntOr("-12", 7), -12);
}

TEST(NumberParse, Floats) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  const Case cases[] = {
      {"1.5", true, 1.5f},
      {" -2.25 ", true, -2.25f},
      {"+3", true, 3.f},
      {"0.1", true, 0.1f},
      {"1,5", true, 15.f},  // "," separates groups, not decimals
      {"1,234.5", true, 1234.5f},
      {"1,,2", true, 12.f},
      {"1e5", true, 1e5f},
      {"1.5E-3", true, 1.5e-3f},
      {"1E+07", true, 1e7f},
      {"1e-05", true, 1e-05f},
      {".5", true, 0.5f},
      {"5.", true, 5.f},
      {"3.4028235e38", true, FLT_MAX},
      {"1e-50", true, 0.f},
      {"0.000000000000000000000000000000000000000000001", true, 1e-45f},
      // Exactly below the half-way point between two floats: a conversion
      // through double would round this up.
      {"1.00000017881393432617187499", true, 1.00000011920928955078125f},
      {"1e39", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {".", false, 0},
      {"-", false, 0},
      {"1.2.3", false, 0},
      {"abc", false, 0},
      {",5", false, 0},
      {",", false, 0},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"--1", false, 0},
      {"1 .5", false, 0},
      {"1.5f", false, 0},
      {"0x1p3", false, 0},
      {"infinity", false, 0},
  };
  for (const auto& c : cases) {
    float value = -99.f;
    EXPECT_EQ(TryParseFloat(c.text, value), c.ok) << '"' << c.text << '"';
    // An exact comparison on purpose: a result one float step away from the correctly rounded one
    // must fail.
    EXPECT_EQ(value, c.ok ? c.value : -99.f) << '"' << c.text << '"';
  }
  float f = 0;
  EXPECT_TRUE(TryParseFloat(" Infinity", f));
  EXPECT_EQ(f, std::numeric_limits<float>::infinity());
  EXPECT_TRUE(TryParseFloat("-Infinity", f));
  EXPECT_EQ(f, -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(TryParseFloat("NaN", f));
  EXPECT_TRUE(std::isnan(f));
  // Negative zero equals 0.f, so the sign bit has to be tested separately to see that the minus
  // survived.
  EXPECT_TRUE(TryParseFloat("-1e-50", f));
  EXPECT_TRUE(f == 0.f && std::signbit(f));
  EXPECT_EQ(ParseFloatOr("2.5", 1.f), 2.5f);
  EXPECT_EQ(ParseFloatOr("k", 1.f), 1.f);
}

TEST(NumberParse, Doubles) {
  double d = 0;
  EXPECT_TRUE(TryParseDouble("0.1", d));
  EXPECT_EQ(d, 0.1);
  // The text is 2^53 + 1, halfway between the neighbouring doubles 2^53 and 2^53 + 2.
  EXPECT_TRUE(TryParseDouble("9007199254740993", d));  // a tie: to even
  EXPECT_EQ(d, 9007199254740992.0);
  // The same text is refused for float, so the range check must follow the target type.
  EXPECT_TRUE(TryParseDouble("1e39", d));
  EXPECT_EQ(d, 1e39);
  EXPECT_FALSE(TryParseDouble("1e309", d));
  // The exponent has more digits than the parser accumulates; it must still read as zero rather
  // than wrap or fail.
  EXPECT_TRUE(TryParseDouble("1e-99999999999", d));
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(ParseDoubleOr("1,234,567.5", 0), 1234567.5);
}

// The number texts written by the format module read back as written.
TEST(NumberParse, ReadsWhatFormatWrites) {
  const float values[] = {0.1f, 1.5f, 1e-05f, 12345678.f, 100.f, -0.3333333f, 3.4028235e38f};
  for (float v : values) {
    float back = 0;
    ASSERT_TRUE(TryParseFloat(ToString(v), back)) << ToString(v);
    // Compares the written forms, so the test asks that the text survives the round trip.
    EXPECT_EQ(ToString(back), ToString(v));
    // Two decimals can lose digits of the value, so only acceptance is checked here.
    ASSERT_TRUE(TryParseFloat(Format(v, "N2"), back)) << Format(v, "N2");
  }
}

}  // namespace
}  // namespace host::text
