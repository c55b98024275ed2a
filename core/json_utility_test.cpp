/*
 * Pins down what the JSON reader accepts, what it turns into nothing and what it logs, along with
 * the exact text the writer produces. Many cases read a text and compare the rewritten form, so
 * reader and writer are checked together. A fresh LogCapture for each text keeps log lines of one
 * case out of the next.
 */
#include "core/json_utility.h"

#include <gtest/gtest.h>

#include <string>

#include "host/testing/log_capture.h"

namespace Kestav::GameCore {
namespace {

using Value = JSONUtility::Value;

TEST(JSONUtilityTest, ReadsCompactDocumentAndWritesItBackByteExact) {
  const std::string text = R"({"a":1,"b":[true,null,2.5],"c":"x"})";
  Value v = JSONUtility::Deserialize(text);
  ASSERT_TRUE(v.IsObject());
  const auto& obj = v.AsObject();
  ASSERT_EQ(obj.size(), 3u);
  EXPECT_TRUE(obj.at("a").IsInteger());
  EXPECT_EQ(obj.at("a").AsInteger(), 1);
  const auto& b = obj.at("b").AsArray();
  ASSERT_EQ(b.size(), 3u);
  EXPECT_TRUE(b[0].AsBool());
  EXPECT_TRUE(b[1].IsNull());
  EXPECT_EQ(b[2].AsDouble(), 2.5);
  EXPECT_EQ(obj.at("c").AsString(), "x");
  EXPECT_EQ(JSONUtility::Serialize(v), text);

  // Covers empty containers, a negative number and an unescaped slash; 0.125 is exact in binary,
  // so its text survives the round trip.
  const std::string nested = R"({"z":{"k":[[],{}],"n":-7},"s":"a/b","f":false,"d":0.125})";
  EXPECT_EQ(JSONUtility::Serialize(JSONUtility::Deserialize(nested)), nested);
}

// Each text departs from strict JSON or uses an escape or spacing that the writer renders
// differently, and must be read without a log line.
TEST(JSONUtilityTest, LenientReading) {
  struct Case { const char* text; const char* written; };
  const Case cases[] = {
      {R"({"a":1 "b":2})", R"({"a":1,"b":2})"},      // no comma between members
      {"[1,,2,]", "[1,2]"},                           // extra commas
      {R"({"a":1} trailing [text)", R"({"a":1})"},   // text after the first value
      {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},  // last value, first place
      {" \t[ 1 , \"x\" ]\n", R"([1,"x"])"},
      {"[1e5,1.5e3,-,1.2.3]", "[0,1500,0,0]"},
      {R"(["\"\\\/\b\f\n\r\t\u00e9\q"])", R"(["\"\\/\b\f\n\r\t\u00e9"])"},
      {R"(["\ud83d\ude00"])", R"(["\ud83d\ude00"])"},
  };
  for (const auto& c : cases) {
    host::testing::LogCapture log;
    EXPECT_EQ(JSONUtility::Serialize(JSONUtility::Deserialize(c.text)), c.written) << c.text;
    EXPECT_TRUE(log.Entries().empty()) << c.text;
  }
  // Checked apart from the table because the top-level string itself is of interest: it keeps what
  // was read before the text ended.
  EXPECT_EQ(JSONUtility::Deserialize(R"("no closing quote)").AsString(), "no closing quote");
  EXPECT_EQ(JSONUtility::Deserialize(R"("trailing backslash\)").AsString(), "trailing backslash");
}

TEST(JSONUtilityTest, MalformedStructureIsNothing) {
  // In "{a:1}" the bare word gives no token, and in "[1,wrong]" the bad word discards the whole
  // array, including the 1 already read.
  for (const char* text : {"   ", "{a:1}", R"({"a" 1})", "[1,wrong]", "nope", "null", "}"}) {
    host::testing::LogCapture log;
    EXPECT_TRUE(JSONUtility::Deserialize(text).IsNull()) << text;
  }
}

TEST(JSONUtilityTest, DamagedInputEndsWithLoggedErrorAndNoValue) {
  // Both deep texts go far beyond kMaxDepth, so they must stop at the limit instead of recursing
  // on to the end of the text.
  std::string deep(100000, '[');
  std::string deepObjects;
  for (int i = 0; i < 50000; ++i) deepObjects += R"({"a":)";
  const std::string cases[] = {
      "", "{", "[", "[1,", R"({"a")", R"({"a":)", R"({"a":1,)", R"({"a":"x)",
      "[1,:2]", R"({"b":[:]})", R"(["\u12)", R"(["\u12zz"])", R"(["open)", deep, deepObjects,
  };
  for (const auto& text : cases) {
    host::testing::LogCapture log;
    EXPECT_TRUE(JSONUtility::Deserialize(text).IsNull()) << text.substr(0, 20);
    // Exactly one line is expected, since the failure passes through all open containers and is
    // logged once, in Deserialize.
    ASSERT_EQ(log.Entries().size(), 1u) << text.substr(0, 20);
    EXPECT_EQ(log.Entries()[0].type, host::LogType::Error);
    // A result of 0 from rfind with start 0 means the text begins with this prefix.
    EXPECT_EQ(log.Entries()[0].text.rfind("JSONUtility: Deserialize: ", 0), 0u);
  }
  // Nesting up to the limit still reads.
  std::string ok(JSONUtility::kMaxDepth, '[');
  // With 256 opening brackets the depth reaches the limit without passing it.
  ok += std::string(JSONUtility::kMaxDepth, ']');
  EXPECT_TRUE(JSONUtility::Deserialize(ok).IsArray());
}

TEST(JSONUtilityTest, WritesEscapesNumbersAndNothing) {
  EXPECT_EQ(JSONUtility::Serialize(Value("q\"b\\n\n\xC3\xA9\v/")), R"("q\"b\\n\n\u00e9\u000b/")");
  JSONUtility::Object obj;
  obj["float"] = Value(2.5f);
  obj["double"] = Value(1.0);
  obj["third"] = Value(1.0f / 3.0f);
  obj["long"] = Value(static_cast<long long>(-9000000000LL));
  // The largest uint64 does not fit int64, so this fails if unsigned values are ever stored as
  // signed.
  obj["u"] = Value(18446744073709551615ULL);
  obj["none"] = Value();
  obj["list"] = Value(JSONUtility::Array{Value(true), Value(false)});
  // The members are expected in the order they were added, not sorted by name.
  EXPECT_EQ(JSONUtility::Serialize(Value(std::move(obj))),
            R"({"float":2.5,"double":1,"third":0.3333333,"long":-9000000000,)"
            R"("u":18446744073709551615,"none":null,"list":[true,false]})");
}

TEST(JSONUtilityTest, CopiesDoNotShareContents) {
  Value a(JSONUtility::Array{Value(1)});
  Value b = a;
  // Growing the copy must leave the array in a at one item; a shared Box would show two in both.
  b.AsArray().emplace_back(2);
  EXPECT_EQ(a.AsArray().size(), 1u);
  EXPECT_FALSE(a == b);
}

}  // namespace
}  // namespace Kestav::GameCore
