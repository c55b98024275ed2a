/*
 * Pins down the bracket text of a snapshot tree: what GetEncoded writes byte for byte, what
 * SetEncoded accepts, and what is left in the point after a text that breaks the form. The
 * round-trip tests build a point through Session, Item and Value, encode it, read the text into a
 * second point and compare the two. Those accessors create a missing node, so a HasSession,
 * HasItem or HasValue check comes first wherever a lost node has to show up as a failure. Warnings
 * are counted with a LogCapture that is set up before the call it watches.
 */
#include "framework/common/snapshot_coder.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/common/snapshot_point.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Common {
namespace {

using Types = SnapshotPoint::Types;

// The number after a container's name counts its children, while in a value it is the type: 2 for
// Int, 30 for String. Score stands before Name because values keep the order in which they were
// added, not the alphabetical one.
const char* const kExampleText =
    "\n"
    "[ExitPoint|1\n"
    "\t[$GlobalSession$|1\n"
    "\t\t[Level|2\n"
    "\t\t\t[Score|2|5]\n"
    "\t\t\t[Name|30|abc]\n"
    "\t\t]\n"
    "\t]\n"
    "]\n";

void FillExample(SnapshotPoint& point) {
  SnapshotItem& level = point.Session(SnapshotPoint::GlobalSessionName).Item("Level");
  level.Value("Score").Set(5);
  level.Value("Name").Set("abc");
}

TEST(SnapshotTextTest, ExampleIsWrittenByteForByteAndReadsBack) {
  SnapshotPoint point(nullptr, Types::ExitPoint);
  FillExample(point);
  // Compares the whole text, so a change in line feeds, tabs or child order fails here even if the
  // result would still read back.
  EXPECT_EQ(point.GetEncoded(), kExampleText);

  SnapshotPoint read(nullptr, Types::ExitPoint);
  read.SetEncoded(kExampleText);
  // Has to come before Session(), which would add the missing session and hide the loss.
  ASSERT_TRUE(read.HasSession("$GlobalSession$"));
  SnapshotItem& level = read.Session("$GlobalSession$").Item("Level");
  EXPECT_EQ(level.ValuesByName.size(), 2u);
  EXPECT_EQ(level.Value("Score").Type, SnapshotValue::Types::Int);
  EXPECT_EQ(level.Value("Score").Get(0), 5);
  EXPECT_EQ(level.Value("Name").Type, SnapshotValue::Types::String);
  EXPECT_EQ(level.Value("Name").Get(""), "abc");
  EXPECT_EQ(read.GetEncoded(), kExampleText);
  EXPECT_FALSE(read.IsChangedSinceSnapshot());
  // The leaf is checked as well as the point, because clearing has to travel down through session
  // and item to reach it.
  EXPECT_FALSE(level.Value("Score").IsChangedSinceSnapshot());
}

TEST(SnapshotTextTest, SeparatorsInNamesAndTextsRoundTrip) {
  // Covers separators at the start, in the middle, at the end and alone. By the coder's rule
  // "a[b|c]d" is written "a[[b||c[]d", and "]a" becomes " []a" with the blank in front. "x|" used
  // as a name is written "x||" and then meets a real separator, giving "x|||".
  const std::string texts[] = {"[", "]", "|", "a[b|c]d", "[|]", "||", "[[x]]", "x|", "|x", "]]]", "[ExitPoint|1", "][", "[]", "a]", "]a"};
  for (const std::string& text : texts) {
    SnapshotPoint point(nullptr, Types::CustomPoint);
    point.Session(text).Item(text).Value(text).Set(text);
    // A plain value after the escaped one shows that reading is still in step once the escaped
    // field is over.
    point.Session(text).Item(text).Value("after").Set(7);
    point.Session("next").Item("i").Value("v").Set(text);
    const std::string encoded = point.GetEncoded();

    SnapshotPoint read(nullptr, Types::CustomPoint);
    read.SetEncoded(encoded);
    ASSERT_TRUE(read.HasSession(text)) << encoded;
    ASSERT_TRUE(read.Session(text).HasItem(text)) << encoded;
    SnapshotItem& item = read.Session(text).Item(text);
    ASSERT_TRUE(item.HasValue(text)) << encoded;
    EXPECT_EQ(item.Value(text).Get(""), text) << encoded;
    EXPECT_EQ(item.Value("after").Get(0), 7) << encoded;
    EXPECT_EQ(read.Session("next").Item("i").Value("v").Get(""), text) << encoded;
    // Also shows that the lookups above found their nodes: an accessor that had to create one
    // would have made this text longer.
    EXPECT_EQ(read.GetEncoded(), encoded);
  }
}

TEST(SnapshotTextTest, EveryValueTypeReadsBackEqual) {
  SnapshotPoint point(nullptr, Types::CheckPoint);
  SnapshotItem& item = point.Session("s").Item("i");
  item.Value("b").Set(true);
  item.Value("i").Set(-42);
  // The floats need many digits or an exponent, so a writer that rounds would fail the exact
  // comparisons below.
  item.Value("f").Set(1.2345678f);
  item.Value("v2").Set(host::Vector2(0.1f, -3.75f));
  item.Value("v3").Set(host::Vector3(1e-7f, 2.5f, 123456.7f));
  item.Value("v4").Set(host::Vector4(1, 2, 3, 4.125f));
  item.Value("c").Set(host::Color(0.1f, 0.2f, 0.3f, 0.4f));
  item.Value("r").Set(host::Rect(-1.5f, 2, 3.333333f, 4));
  // None and the empty string both have an empty value field, so only the type number keeps them
  // apart.
  item.Value("n").SetNone();
  item.Value("e").Set("");

  SnapshotPoint read(nullptr, Types::CheckPoint);
  read.SetEncoded(point.GetEncoded());
  SnapshotItem& back = read.Session("s").Item("i");
  // Compares the stored fields, not Get(), since Get() hands back the caller's default for None
  // and would hide a difference.
  for (const auto& original : item.ValuesByName) {
    ASSERT_TRUE(back.HasValue(original->Name)) << original->Name;
    const SnapshotValue& value = back.Value(original->Name);
    EXPECT_EQ(value.Type, original->Type) << original->Name;
    EXPECT_EQ(value.ValueIB, original->ValueIB) << original->Name;
    for (int c = 0; c < 4; ++c) EXPECT_EQ(value.ValueFVC[c], original->ValueFVC[c]) << original->Name << c;
    EXPECT_EQ(value.ValueS, original->ValueS) << original->Name;
  }
}

TEST(SnapshotTextTest, OlderVectorFormsRead) {
  // One line without any layout, with fixed decimals, the RGBA prefix and labelled rect parts.
  // Type numbers 12, 20 and 21 stand for Vector2, Color and Rect.
  const char* text =
      "[CheckPoint|1[s|1[i|3"
      "[a|12|(1.5, -2.0)]"
      "[c|20|RGBA(0.100, 0.200, 0.300, 1.000)]"
      "[r|21|(x:1.00, y:2.00, width:3.00, height:4.50)]]]]";
  SnapshotPoint point(nullptr, Types::CheckPoint);
  point.SetEncoded(text);
  SnapshotItem& item = point.Session("s").Item("i");
  EXPECT_EQ(item.Value("a").Get(host::Vector2()), host::Vector2(1.5f, -2.0f));
  const host::Color c = item.Value("c").Get(host::Color());
  EXPECT_FLOAT_EQ(c.g, 0.2f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_EQ(item.Value("r").Type, SnapshotValue::Types::Rect);
  const host::Rect r = item.Value("r").Get(host::Rect());
  EXPECT_FLOAT_EQ(r.x, 1.0f);
  EXPECT_FLOAT_EQ(r.height, 4.5f);
}

TEST(SnapshotTextTest, DamagedTextsStopReadingKeepWhatWasReadAndWarnOnce) {
  struct Case {
    const char* text;
    std::size_t sessions;
    int warnings;
  };
  // The columns are the text, the sessions kept and the warnings expected. The value of type 99 is
  // well formed, so it is read without a warning although no type has that number.
  const Case cases[] = {
      {"", 0, 0},
      {"garbage", 0, 1},
      {"[ExitPoint|2[a|0][b|0]]", 2, 0},
      {"[ExitPoint|2[a|0]]", 1, 1},            // count says 2, one follows
      {"[ExitPoint|x[a|0]]", 0, 1},            // unreadable count
      {"[ExitPoint|2[|0][b|0]]", 0, 1},        // unnamed entry: its stray "|" stops reading
      {"[ExitPoint|2[a|0]b|0]]", 1, 1},        // missing "["
      {"[ExitPoint|1[a|0]", 1, 1},             // cut before the last "]"
      {"[ExitPoint|1[a|0]][b|0]", 1, 1},       // something after the point
      {"[CheckPoint|1[a|1[i|1[v|99|zz]]]]", 1, 0},
      // Damage deep inside stops every level above it, with one line.
      {"[ExitPoint|3[a|5[i|7[v|2|1]]]", 1, 1},
  };
  for (const Case& c : cases) {
    host::testing::LogCapture log;
    SnapshotPoint point(nullptr, Types::ExitPoint);
    // The session "old" must be gone after every case, even for the empty text, so the expected
    // numbers count only what the text supplied.
    point.Session("old");
    point.SetEncoded(c.text);
    EXPECT_EQ(point.SessionsByName.size(), c.sessions) << c.text;
    // One case names CheckPoint in its text, yet the point stays an ExitPoint.
    EXPECT_EQ(point.Type, Types::ExitPoint) << c.text;
    EXPECT_EQ(log.Count("SnapshotCoder: SetEncoded: the snapshot text is damaged"), c.warnings) << c.text;
    // The total is checked next to the message count, so an extra log line with other wording
    // fails too.
    EXPECT_EQ(static_cast<int>(log.Entries().size()), c.warnings) << c.text;
  }
}

// Counts come from the saved data, which a user can edit: a count far beyond
// what the text holds must cost no more than the text itself. Each of these
// once made an entry per count after the text had ended (2^31 - 1 took
// minutes); now each reads like the short text it is.
TEST(SnapshotTextTest, CountsBeyondTheTextReadAsTheEntriesThatFollow) {
  struct Case {
    const char* text;
    std::size_t sessions;
    std::size_t items;   // of the first session
    std::size_t values;  // of its first item
  };
  // 2147483647 is the largest 32-bit int, so it still parses as a count and does not fall under
  // the unreadable ones.
  const Case cases[] = {
      {"[CheckPoint|99999999]", 0, 0, 0},
      {"[CheckPoint|2147483647", 0, 0, 0},
      {"[CheckPoint|2147483647[s|0]", 1, 0, 0},
      {"[CheckPoint|1[s|2147483647]]", 1, 0, 0},
      {"[CheckPoint|1[s|1[i|2147483647]]]", 1, 1, 0},
      {"[CheckPoint|1[s|1[i|2147483647[v|2|5]]]]", 1, 1, 1},
  };
  for (const Case& c : cases) {
    host::testing::LogCapture log;
    SnapshotPoint point(nullptr, Types::CheckPoint);
    point.SetEncoded(c.text);
    ASSERT_EQ(point.SessionsByName.size(), c.sessions) << c.text;
    // Guards the dereference of begin() below, which is not allowed on an empty container.
    if (c.sessions > 0) {
      const SnapshotSession& session = **point.SessionsByName.begin();
      ASSERT_EQ(session.ItemsByName.size(), c.items) << c.text;
      if (c.items > 0) {
        EXPECT_EQ((*session.ItemsByName.begin())->ValuesByName.size(), c.values) << c.text;
      }
    }
    EXPECT_EQ(log.Count("snapshot text is damaged"), 1) << c.text;
    EXPECT_FALSE(point.IsChangedSinceSnapshot()) << c.text;
  }
}

TEST(SnapshotTextTest, EmptyStringAndLeadingBlank) {
  SnapshotPoint point(nullptr, Types::ExitPoint);
  SnapshotItem& item = point.Session("s").Item("i");
  item.Value("e").Set("");
  item.Value("lead").Set("  x");
  const std::string text = point.GetEncoded();
  // The last separator is written even with nothing behind it, which keeps the field in place.
  EXPECT_NE(text.find("[e|30|]"), std::string::npos);

  SnapshotPoint read(nullptr, Types::ExitPoint);
  read.SetEncoded(text);
  SnapshotItem& back = read.Session("s").Item("i");
  EXPECT_EQ(back.Value("e").Type, SnapshotValue::Types::String);
  EXPECT_EQ(back.Value("e").ValueS, "");
  // Leading blanks do not survive reading, since the coder itself puts one in front of an escaped
  // field.
  EXPECT_EQ(back.Value("lead").ValueS, "x");
}

TEST(SnapshotTextTest, TooManyClosedScopesWarns) {
  host::testing::LogCapture log;
  SnapshotPoint point(nullptr, Types::ExitPoint);
  // Every node is a coder, so the writing step can be called directly, here with no scope opened
  // before it.
  point.EncodeClose();
  EXPECT_TRUE(log.Contains("Encoding error, too many scope are closed:"));
}

}  // namespace
}  // namespace Zelvo::Common
