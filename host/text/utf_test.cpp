/*
 * Checks counting, cutting and conversion on one text that mixes sequences of one, two and four
 * bytes, then the replacement of invalid input in both directions. The invalid cases fix how many
 * replacements each broken sequence yields, not just that there is one.
 */
#include "host/text/utf.h"

#include <gtest/gtest.h>

namespace host::text {
namespace {

constexpr const char* kFffd = "\xEF\xBF\xBD";

TEST(Utf, CountsAndSubstrings) {
  // Eight bytes, four code points, five UTF-16 units; U+1F600 holds units 2 and 3. The literal is
  // split because "b" would otherwise be read as part of the hex escape.
  const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80" "b";  // a, e acute, U+1F600, b
  EXPECT_EQ(CodePointCount(text), 4u);
  EXPECT_EQ(Utf16Length(text), 5u);
  EXPECT_EQ(SubstringByCodePoints(text, 1, 2), "\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(SubstringByCodePoints(text, 3), "b");
  EXPECT_EQ(SubstringByCodePoints(text, 9), "");
  EXPECT_EQ(SubstringUtf16(text, 2, 2), "\xF0\x9F\x98\x80");
  EXPECT_EQ(SubstringUtf16(text, 3, 1), kFffd);  // half a surrogate pair
  EXPECT_EQ(SubstringUtf16(text, 4), "b");
  EXPECT_EQ(SubstringUtf16(text, 5), "");
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  EXPECT_EQ(CodePointsToUtf8(Utf8ToCodePoints(text)), text);
  EXPECT_EQ(Utf8ToCodePoints(text), (std::u32string{U'a', U'\u00E9', U'\U0001F600', U'b'}));
}

TEST(Utf, InvalidInputBecomesReplacement) {
  struct Case {
    std::string input;
    std::u32string expected;
  };
  const Case cases[] = {
      {"\xC3", U"\uFFFD"},                                // truncated
      {"\xE2\x82" "A", U"\uFFFDA"},                       // truncated, one replacement
      {"\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},            // overlong
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\x80" "a\xFF", U"\uFFFDa\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCodePoints(c.input), c.expected);
    EXPECT_FALSE(IsValidUtf8(c.input));
    // Decoding and encoding again must repair the text.
    EXPECT_TRUE(IsValidUtf8(CodePointsToUtf8(Utf8ToCodePoints(c.input))));
  }
  EXPECT_TRUE(IsValidUtf8(kFffd));
  // A high surrogate followed by "a" and a low one at the end are both unpaired, so each is
  // replaced.
  EXPECT_EQ(Utf16ToUtf8(u"\xD800" "a\xDC00"), std::string(kFffd) + "a" + kFffd);
  std::string out;
  AppendUtf8(out, 0xD800);
  AppendUtf8(out, 0x110000);
  EXPECT_EQ(out, std::string(kFffd) + kFffd);
}

}  // namespace
}  // namespace host::text
