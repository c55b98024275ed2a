/*
 * Pins the exact texts and roundings that number_format.h produces, mostly as tables of value,
 * format and expected text run through Format. The tables compare literal strings, so a change in
 * digits, sign or exponent width shows up as a failed row. A round-trip test then feeds generated
 * floats and doubles through ToRoundTrip and back through the parser from number_parse.h. The
 * composite tests go through FormatComposite, with a small struct standing in for a caller's own
 * type that supplies its own ToString.
 */
#include "host/text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "host/text/number_parse.h"

namespace host::text {
namespace {

struct DoubleCase {
  double value;
  const char* format;
  const char* expected;
};

// Custom rows worth tracing: "0,,.0" divides 1234567 by 1000 twice and keeps one decimal, giving
// "1.2". "00E0" keeps two integer digits of 1234, so the exponent becomes 2 and the text "12E2".
// "00-00" fills from the right and lets surplus digits spill at the front: 12345 gives "123-45". A
// negative section replaces the automatic minus, so -5 with "0;(0)" is "(5)", while with one
// section the minus goes ahead of any literal, as in "-~5".
TEST(NumberFormat, DoubleFormats) {
  const DoubleCase cases[] = {
      // Fixed: halves away from zero on the exact binary value.
      {2.675, "F2", "2.67"},  // 2.67499999...
      {0.125, "F2", "0.13"},  // exact half
      {1.005, "F2", "1.00"},
      {0.5, "F0", "1"},
      {2.5, "F0", "3"},
      {-2.5, "F0", "-3"},
      {1234.5678, "F0", "1235"},
      {3.0, "F", "3.00"},
      {-0.001, "F2", "0.00"},  // no "-0.00"
      {0.1, "F20", "0.10000000000000000555"},
      {1e20, "F1", "100000000000000000000.0"},
      // Grouped.
      {1234567.891, "N0", "1,234,568"},
      {1234567.891, "N", "1,234,567.89"},
      {-1234.5, "N1", "-1,234.5"},
      {999.5, "N0", "1,000"},
      {100.0, "N0", "100"},
      {0.0, "N0", "0"},
      // General and round trip.
      {0.1, "", "0.1"},
      {1.0 / 3.0, "", "0.333333333333333"},
      {0.1 + 0.2, "G", "0.3"},
      {0.1 + 0.2, "R", "0.30000000000000004"},
      {123456789012345.0, "", "123456789012345"},
      {1e15, "", "1E+15"},
      {1e-5, "", "1E-05"},
      {0.0001, "", "0.0001"},
      {0.00001, "", "1E-05"},
      {-0.0, "", "0"},
      {1234.5678, "G3", "1.23E+03"},
      {1234.5678, "g6", "1234.57"},
      {1e16, "R", "1E+16"},
      {123456789012345680.0, "R", "1.2345678901234568E+17"},
      // Scientific.
      {1234.5678, "E", "1.234568E+003"},
      {1234.5678, "E2", "1.23E+003"},
      {1234.5678, "e2", "1.23e+003"},
      {0.0, "E2", "0.00E+000"},
      {-0.000123, "E1", "-1.2E-004"},
      // Percent.
      {0.1256, "P", "12.56 %"},
      {0.1256, "P0", "13 %"},
      {-0.5, "P1", "-50.0 %"},
      {12.5, "P0", "1,250 %"},
      // Custom.
      {1.5, "0.##", "1.5"},
      {2.0, "0.##", "2"},
      {0.125, "0.##", "0.13"},
      {3.14159, "0.##", "3.14"},
      {-0.001, "0.##", "0"},
      {-1.25, "0.##", "-1.25"},
      {5.0, "00", "05"},
      {123.0, "00", "123"},
      {7.5, "00", "08"},
      {-3.0, "00", "-03"},
      {0.05, "0.0", "0.1"},  // 0.05000000000000000277
      {0.04, "0.0", "0.0"},
      {12.345, "0.0", "12.3"},
      {60.0, "0.", "60"},
      {0.5, "#.##", ".5"},
      {0.0, "#", ""},
      {1234567.0, "#,##0", "1,234,567"},
      {12.0, "#,##0", "12"},
      {0.0, "#,##0", "0"},
      {5.0, "0,000", "0,005"},
      {1234567.0, "0,", "1235"},
      {1234567.0, "#,##0,,", "1"},
      {1234567.0, "0,,.0", "1.2"},
      {1234567.0, "0.0,,", "1234567.0"},  // commas after the point do nothing
      {0.256, "0%", "26%"},
      {12345.0, "00-00", "123-45"},
      {5.0, "'#'0", "#5"},
      {5.0, "\\#0", "#5"},
      {5.0, "\"x\"0.0", "x5.0"},
      {5.0, "+0;-0", "+5"},
      {-5.0, "+0;-0", "-5"},
      {0.0, "+0;-0", "+0"},
      {-5.0, "0;(0)", "(5)"},
      {-0.001, "0;(0)", "0"},
      {0.0, "0;(0);zero", "zero"},
      {0.001, "0;(0);zero", "zero"},  // rounds to zero
      {-5.0, "0;;zero", "-5"},        // empty section: the first serves
      {1.5, "0.0.0", "1.50"},         // later points are ignored
      {-5.0, "~0", "-~5"},
      {1234.0, "0.0E+0", "1.2E+3"},
      {0.000123, "0.00e00", "1.23e-04"},
      {1234.0, "00E0", "12E2"},
      {0.0, "0.0E+00", "0.0E+00"},
      {5.0, "Ex0", "Ex5"},  // no zero after the letter: literal
      // Non-finite values ignore the format.
      {std::nan(""), "F2", "NaN"},
      {std::numeric_limits<double>::infinity(), "0.0", "Infinity"},
      {-std::numeric_limits<double>::infinity(), "", "-Infinity"},
  };
  // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed value and format
  // identify the row, since all rows share this one line.
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
  }
}

// Kept apart from DoubleCase so that overload resolution picks the float version of Format.
// Widened to double, 0.1f would print as "0.100000001490116" with the empty format.
struct FloatCase {
  float value;
  const char* format;
  const char* expected;
};

// The "R" rows show both sides of the switch to scientific. 12345679 has 8 digits and exponent 7,
// below max(8, 7), so it stays plain; 1e7f has one digit and exponent 7, which reaches max(1, 7),
// so it becomes "1E+07".
TEST(NumberFormat, FloatFormats) {
  const FloatCase cases[] = {
      {0.1f, "", "0.1"},
      {1.5f, "", "1.5"},
      {-1.5f, "", "-1.5"},
      {1e-05f, "", "1E-05"},
      {12345678.f, "", "1.234568E+07"},
      {1e7f, "", "1E+07"},
      {1234567.f, "", "1234567"},
      {100.f, "", "100"},
      {100000.f, "", "100000"},
      {0.0001f, "", "0.0001"},
      {0.3333333f, "", "0.3333333"},
      {1.f / 3.f, "", "0.3333333"},
      {-0.0f, "", "0"},
      {3.4028235e38f, "", "3.402823E+38"},
      {1.17549435e-38f, "", "1.175494E-38"},
      {0.1f, "G", "0.1"},
      {0.1f, "G9", "0.100000001"},
      // The exact binary value decides fixed rounding.
      {2.35f, "F1", "2.3"},  // 2.3499999...
      {1.25f, "F1", "1.3"},
      {59.94f, "F2", "59.94"},
      {0.1f, "F10", "0.1000000015"},
      // Shortest round trip.
      {0.1f, "R", "0.1"},
      {1.1f, "R", "1.1"},
      {12345679.f, "R", "12345679"},
      {16777216.f, "R", "16777216"},
      {1e7f, "R", "1E+07"},
      {3.4028235e38f, "R", "3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), "R", "1E-45"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
  }
  EXPECT_EQ(ToString(12345678.f), "1.234568E+07");
  EXPECT_EQ(ToString(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(ToRoundTrip(0.1f), "0.1");
  EXPECT_EQ(ToRoundTrip(0.1), "0.1");
}

TEST(NumberFormat, IntegerFormats) {
  EXPECT_EQ(ToString(0), "0");
  EXPECT_EQ(ToString(-42), "-42");
  // The magnitude 9223372036854775808 does not fit in int64_t, so an implementation that simply
  // negates the value would overflow here.
  EXPECT_EQ(ToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(ToString(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(ToString(true), "True");
  EXPECT_EQ(ToString(false), "False");

  // The value field is int64_t, so each row takes the signed 64-bit path; narrower widths need the
  // separate checks below the loop. The "D" precision is a minimum digit count that leaves out the
  // sign: -5 with "D3" is "-005", and 12345 with "D2" keeps all five digits.
  struct Case {
    int64_t value;
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {5, "D3", "005"},           {-5, "D3", "-005"},       {12345, "D2", "12345"},
      {255, "X", "FF"},           {255, "x4", "00ff"},      {1234567, "N0", "1,234,567"},
      {5, "F2", "5.00"},          {12345, "G3", "1.23E+04"}, {12345, "G", "12345"},
      {42, "0000", "0042"},       {7, "00", "07"},          {1500, "#,##0", "1,500"},
      {5, "P0", "500 %"},         {123, "E2", "1.23E+002"}, {-7, "+0;-0", "-7"},
      {1234567, "0,", "1235"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
  }
  // Hex of a negative number uses the type's width.
  EXPECT_EQ(Format(int32_t{-1}, "X"), "FFFFFFFF");
  EXPECT_EQ(Format(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
  // The value is widened to int64_t before formatting, so the 16 bits passed along with it are
  // what cut the text to "fffe" instead of sixteen digits.
  EXPECT_EQ(Format(int16_t{-2}, "x"), "fffe");
}

TEST(NumberFormat, UnsupportedSpecifierThrows) {
  EXPECT_THROW(Format(1.5, "D2"), FormatError);
  EXPECT_THROW(Format(1.5f, "X"), FormatError);
  EXPECT_THROW(Format(5, "Z"), FormatError);
  // EXPECT_THROW checks only the exception type, so the message needs a try block. FAIL is reached
  // only if Format returns normally.
  try {
    Format(2.0, "Q");
    FAIL();
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(), "Format specifier was invalid.");
  }
}

// 4503599627370497 is 2^52 + 1: adding 0.5 and taking the floor would give 4503599627370498,
// because the sum is itself a tie. The -0.0 row cannot check the sign of zero, since -0.0 == 0.0.
TEST(NumberFormat, HalvesToEven) {
  struct Case {
    double value;
    double expected;
  };
  const Case cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},     {3.5, 4},    {-0.5, -0.0},
                        {-1.5, -2}, {-2.5, -2}, {2.4999, 2},  {2.5001, 3}, {1e300, 1e300},
                        {4503599627370497.0, 4503599627370497.0}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundToEven(c.value), c.expected) << c.value;
    EXPECT_EQ(RoundToEven(static_cast<float>(c.value)), static_cast<float>(c.expected)) << c.value;
  }
  EXPECT_EQ(RoundToInt(0.5f), 0);
  EXPECT_EQ(RoundToInt(1.5f), 2);
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(-2.5f), -2);
  EXPECT_EQ(RoundToInt(2.6f), 3);
  // Beyond the int range a plain cast would be undefined behaviour, so saturation has to be
  // decided before converting.
  EXPECT_EQ(RoundToInt(1e20f), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(RoundToInt(-1e20f), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(RoundToInt(std::nanf("")), 0);
}

// Every float text reads back to the float it came from, and the general
// 7-digit form reads back within its rounding.
TEST(NumberFormat, RoundTripReadsBack) {
  // The fixed seed makes each run visit the same values, so a failure can be reproduced.
  uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. Using the state as raw
    // float bits reaches tiny, huge and negative values alike.
    state = state * 1664525u + 1013904223u;
    float f;
    static_assert(sizeof f == sizeof state);
    std::memcpy(&f, &state, sizeof f);
    // Bit patterns with all exponent bits set are infinities or NaN; a NaN would fail the equality
    // check even if it were read back correctly.
    if (!std::isfinite(f)) continue;
    float back = 0;
    ASSERT_TRUE(TryParseFloat(ToRoundTrip(f), back)) << ToRoundTrip(f);
    ASSERT_EQ(back, f) << ToRoundTrip(f);
    // A float widened to double leaves the low mantissa bits zero. The factor fills them, so the
    // double path meets values that need many more digits.
    const double d = static_cast<double>(f) * 1.000000123456789;
    double backD = 0;
    ASSERT_TRUE(TryParseDouble(ToRoundTrip(d), backD)) << ToRoundTrip(d);
    ASSERT_EQ(backD, d) << ToRoundTrip(d);
  }
}

struct Point {
  float x;
  float y;
};
// Found by argument-dependent lookup from FormatArg, so it must stay in Point's namespace. From
// here on it also hides the header's ToString overloads for unqualified calls in this namespace,
// so a call such as ToString(0) placed below would not compile. The format is only tested for
// being empty: "{0:x}" picks the F1 form because "x" is not empty.
std::string ToString(const Point& p, std::string_view format) {
  return FormatComposite(format.empty() ? "({0}, {1})" : "({0:F1}, {1:F1})", p.x, p.y);
}

TEST(CompositeFormat, Items) {
  EXPECT_EQ(FormatComposite("{0:00}:{1:00}:{2:00}", 1, 2, 3), "01:02:03");
  EXPECT_EQ(FormatComposite("{0:F2} FPS", 59.94f), "59.94 FPS");
  EXPECT_EQ(FormatComposite("{0:0.0} ms ({1:0.} fps)", 16.6667f, 60.0f), "16.7 ms (60 fps)");
  EXPECT_EQ(FormatComposite("({0:F1}, {1:F1})", 1.25f, -0.04f), "(1.3, 0.0)");
  EXPECT_EQ(FormatComposite("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", 1.f, 0.5f, 0.25f, 0.f),
            "RGBA(1.000, 0.500, 0.250, 0.000)");
  EXPECT_EQ(FormatComposite("{0} x{1}", std::string("Coins"), 3), "Coins x3");
  EXPECT_EQ(FormatComposite("{0}: {1}", "a", true), "a: True");
  EXPECT_EQ(FormatComposite("{1}{0}{1}", std::string_view("a"), 'b'), "bab");
  // The two arguments keep their own types; a float stored as a double would show its extra
  // digits.
  EXPECT_EQ(FormatComposite("{0} {1}", 0.1f, 0.1), "0.1 0.1");
  // The cast selects the const char* branch of FormatArg, which turns null into an empty view.
  EXPECT_EQ(FormatComposite("[{0}]", static_cast<const char*>(nullptr)), "[]");
  // Reads as "{{" for a brace, then the item "{0}", then "}}" for the closing brace.
  EXPECT_EQ(FormatComposite("{{{0}}}", 5), "{5}");
  EXPECT_EQ(FormatComposite("no items"), "no items");
  EXPECT_EQ(FormatComposite("{0,5}|", 42), "   42|");
  EXPECT_EQ(FormatComposite("{0,-5}|", 42), "42   |");
  EXPECT_EQ(FormatComposite("{0,-7:N0}|", 1234), "1,234  |");
  EXPECT_EQ(FormatComposite("{0, 6 :F1}|", 3.14159), "   3.1|");
  // The two bytes are one UTF-8 character, so width 3 needs two spaces; counting bytes would give
  // one.
  EXPECT_EQ(FormatComposite("{0,3}|", "\xC3\xA9"), "  \xC3\xA9|");  // pads by characters
  EXPECT_EQ(FormatComposite("{0,2}", 12345), "12345");
  EXPECT_EQ(FormatComposite("{0} / {0:x}", Point{1.25f, 2.f}), "(1.25, 2) / (1.3, 2.0)");
}

TEST(CompositeFormat, MalformedThrows) {
  // Each format runs with a single argument, so "{1}" is already out of range. The last entry
  // exceeds a 32-bit int and must be rejected rather than wrap to a usable index.
  const char* bad[] = {"{1}", "{0", "{", "}", "x}y", "{a}", "{0,}", "{0:F2", "{-1}", "{0,-}",
                       "{99999999999}"};
  for (const char* format : bad) {
    try {
      FormatComposite(format, 1);
      // ADD_FAILURE records the miss and lets the loop continue, where FAIL would leave the test.
      ADD_FAILURE() << format;
    } catch (const FormatError& e) {
      EXPECT_STREQ(e.what(), "Input string was not in a correct format.") << format;
    }
  }
}

}  // namespace
}  // namespace host::text
