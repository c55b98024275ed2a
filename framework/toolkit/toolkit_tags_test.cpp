/*
 * Checks the tag formatter against a small language held in a map. The fixture installs a lookup
 * callback before a test and removes it afterwards, so FormatWithTags and GetLanguageValue read
 * their texts from language_ and leave a trace in asked_. The tests adjust language_, format a
 * source and compare the result, the numbers written back to the table, or the recorded lookups.
 * The last test runs outside the fixture, with no language set.
 */
#include "framework/toolkit/toolkit_tags.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/testing/log_capture.h"

namespace Zelvo::Common {
namespace {

using host::testing::LogCapture;

// A language of a few texts; every lookup is recorded with its warning wish.
class ToolkitTags : public ::testing::Test {
 protected:
  // The callback captures this and searches language_ when it is called, so a test can still
  // change the map after SetUp.
  void SetUp() override {
    Toolkit::SetLanguageLookup([this](std::string_view key, bool isWarning) -> std::optional<std::string> {
      // Recorded before the search, so a key that is missing leaves a trace too; the checks for
      // absent number words rely on that.
      asked_.emplace_back(std::string(key), isWarning);
      const auto it = language_.find(std::string(key));
      if (it == language_.end()) return std::nullopt;
      return it->second;
    });
  }
  // The installed callback points into this fixture object. Left in place, it would be called by
  // later tests after the object is gone, and the test without a language would not start empty.
  void TearDown() override { Toolkit::SetLanguageLookup(nullptr); }

  // Key and warning flag must both match, so a silent lookup of a key does not count as one that
  // asked for the warning.
  bool WasAsked(std::string_view key, bool isWarning) const {
    for (const auto& [k, w] : asked_)
      if (k == key && w == isWarning) return true;
    return false;
  }

  // The number words contain number tags themselves: 3.0e6 becomes "3 million" because the
  // formatter stores 3 under "<million>" before the word's text is read.
  std::map<std::string, std::string> language_{
      {"greeting.x", "[%] friends"},
      {"Tag.Number.Million.x", "[%#<million>] million"},
      {"Tag.Number.Thousand.x", "[%#<thousand>] thousand"},
      {"key.1", "one key"},
  };
  std::vector<std::pair<std::string, bool>> asked_;
};

// In the first case the 3 after "~" selects "greeting.x" and also becomes the number its "[%]"
// shows. The thousand word drops a remainder of 40 (3040 gives "3 thousand") but not one of 400,
// which keeps the digits.
TEST_F(ToolkitTags, FormatsTheDocumentedExamples) {
  const struct {
    const char* source;
    Toolkit::NumbersById numbers;
    const char* expected;
  } cases[] = {
      {"[b]Hello[/] [!greeting~3]", {}, "<b>Hello</b> 3 friends"},
      {"[cap]hello. world? yes e.g. fine", {}, "Hello. World? Yes e.g. fine"},
      {"[1space]  a   b  ", {}, "a b"},
      {"[trim]  a  ", {}, "  a"},
      {"Text[b]bold  [/][trim]", {}, "Text<b>bold"},
      {"[%#x]", {{"x", 2.9f}}, "2"},
      {"[%#x]", {{"x", -2.9f}}, "-2"},
      {"[%%x]", {{"x", 0.5f}}, "0.5"},
      {"[%]", {{"<default>", 3.0e6f}}, "3 million"},
      {"[%]", {{"<default>", 3040.0f}}, "3 thousand"},
      {"[%]", {{"<default>", 3400.0f}}, "3400"},
      {"[%]", {{"<default>", 2500.0f}}, "2500"},  // round(2.5) is 2, round(25) is 25
      {"[+2]x[/]", {}, "<size=+2>x</size>"},
      {"[+x]a[/]", {}, "a"},
      {"[*ff0000]red[/]", {}, "<color=#ff0000>red</color>"},
      {"[^count~5][%count]", {}, "5"},
      {"[^count~2k][%#count]", {}, "2000"},
      {"a[]b", {}, "a"},
      {"a[b", {}, "a"},
      {"a]b", {}, "a]b"},
      {"[!missing]", {}, ""},
      {"[!key~1]", {}, "one key"},
      {"[/]", {}, ""},
  };
  for (const auto& c : cases) {
    // The formatter writes into the table it is given, and the cases are const, so it works on a
    // copy.
    Toolkit::NumbersById numbers = c.numbers;
    EXPECT_EQ(Toolkit::FormatWithTags(c.source, nullptr, &numbers), c.expected) << c.source;
  }
}

// 0.5 is neither at most 0 nor exactly 1, so it takes the ".x" form. "only" has no plural forms
// and falls back to the plain key for 1 and for 7.
TEST_F(ToolkitTags, PluralLookupTriesTheFormsInOrder) {
  language_ = {{"k", "plain"}, {"k.1", "one"}, {"k.x", "many"}, {"only", "plain only"}, {"empty.x", ""}};
  const struct {
    const char* key;
    float number;
    std::optional<std::string> expected;
  } cases[] = {
      {"k", 0.0f, "plain"}, {"k", -1.0f, "plain"}, {"k", 1.0f, "one"},
      {"k", 3.0f, "many"},  {"k", 0.5f, "many"},   {"only", 1.0f, "plain only"},
      {"only", 7.0f, "plain only"},
      {"empty", 2.0f, std::nullopt},  // an empty text is no text
      {"", 1.0f, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Toolkit::GetLanguageValue(c.key, c.number), c.expected) << c.key << c.number;
  EXPECT_FALSE(WasAsked("k", true));  // plural lookups never ask for a warning
}

TEST_F(ToolkitTags, NumbersComeFromTheTagTheNumbersOrTheTexts) {
  const Toolkit::TextsByTag texts{{"score", "12"}, {"word", "x"}};
  Toolkit::NumbersById numbers{{"score", 40.0f}};
  // The identifier read as a number wins, then the numbers, then the texts.
  EXPECT_EQ(Toolkit::FormatWithTags("[%#5][%#score]", &texts, &numbers), "540");
  // With no numbers table, "score" is read from its text "12". "x" is not a number and "none" is
  // in neither table, so both leave nothing between the bars.
  EXPECT_EQ(Toolkit::FormatWithTags("[%#score]|[%#word]|[%#none]", &texts, nullptr), "12||");
}

TEST_F(ToolkitTags, NumberWordsAndIndexWords) {
  language_["Tag.Number.One"] = "one";
  language_["Tag.Number.Index.3"] = "third[b]";
  language_["Tag.Number.Index.x"] = "[%#<index>]th";
  Toolkit::NumbersById numbers;
  // One table serves all calls: "<default>" is set anew for each, while entries the formatter
  // adds, such as "<index>", stay for the checks below.
  const auto format = [&](const char* source, float number) {
    numbers["<default>"] = number;
    return Toolkit::FormatWithTags(source, nullptr, &numbers);
  };
  EXPECT_EQ(format("[%]", 1.2f), "one");
  EXPECT_EQ(format("[%]", 2.0f), "2");  // no word for two
  EXPECT_TRUE(WasAsked("Tag.Number.Two", true));

  EXPECT_EQ(format("[%.]", 3.9f), "third[b]");  // a single index word is not read for tags
  // There is no word for index 5, so the general ".x" text is used, and its tag reads the
  // "<index>" entry written on the way.
  EXPECT_EQ(format("[%.]", 5.0f), "5th");
  EXPECT_EQ(numbers.at("<index>"), 5.0f);
  EXPECT_TRUE(WasAsked("Tag.Number.Index.5", true));
  EXPECT_TRUE(WasAsked("Tag.Number.Index.x", false));

  language_.erase("Tag.Number.Index.x");
  EXPECT_EQ(format("[%.]", 7.0f), "7");
  // Limits the next check to the lookups made for 0.
  asked_.clear();
  EXPECT_EQ(format("[%.]", 0.0f), "0");
  EXPECT_FALSE(WasAsked("Tag.Number.Index.0", true));  // no single word below 1
}

// "3k" is stored as 3000 under "<default>" and selects "greeting.x"; the "[%]" there picks the
// thousand word, whose own tag shows the 3 stored under "<thousand>".
TEST_F(ToolkitTags, WritesTheNumbersItUses) {
  Toolkit::NumbersById numbers;
  EXPECT_EQ(Toolkit::FormatWithTags("[!greeting~3k]", nullptr, &numbers), "3 thousand friends");
  EXPECT_EQ(numbers.at("<default>"), 3000.0f);
  EXPECT_EQ(numbers.at("<thousand>"), 3.0f);
}

TEST_F(ToolkitTags, TextsByTagAndLanguageTextsAreReadInPlace) {
  language_["Menu.title"] = "[b]Big [%#lives]";
  const Toolkit::TextsByTag texts{
      {"name", "[u]Ann"}, {"+big", "<size=150%>"}, {"*gold", "<color=#ffd700>"}};
  Toolkit::NumbersById numbers{{"lives", 3.0f}};
  // One closing stack for all nesting levels: the outer [/] closes markup a nested text opened.
  EXPECT_EQ(Toolkit::FormatWithTags("Hi [name][/]! [!title][/] end", &texts, &numbers, "Menu."),
            "Hi <u>Ann</u>! <b>Big 3</b> end");
  // "+big" and "*gold" are found as whole tags in the texts although they start with a size or
  // colour prefix, and "[/]" still closes them with the matching ending. An unknown tag adds
  // nothing.
  EXPECT_EQ(Toolkit::FormatWithTags("[+big]a[/][*gold]b[/][n][s][unknown]c", &texts, nullptr),
            "<size=150%>a</size><color=#ffd700>b</color>\n c");
}

TEST_F(ToolkitTags, ASelfReferringTextStopsWithTheLoggedError) {
  LogCapture log;
  const Toolkit::TextsByTag texts{{"loop", "x[loop]"}};
  const std::string result = Toolkit::FormatWithTags("[cap][loop]", &texts, nullptr);
  EXPECT_EQ(log.Count("FormatWithTags: Loop safe EXIT!"), 1);
  // A lower bound, because the exact length depends on how many steps one round of the loop takes.
  // ASSERT stops here if the text is short, before substr is used.
  ASSERT_GT(result.size(), 1000u);
  EXPECT_EQ(result.substr(0, 3), "Xxx");  // the final pass still runs
}

TEST_F(ToolkitTags, NamelessTildeTagsYieldNothing) {
  LogCapture log;
  Toolkit::NumbersById numbers;
  EXPECT_EQ(Toolkit::FormatWithTags("a[!~5]b[^~7]c[! ~]d", nullptr, &numbers, "Menu."), "abcd");
  EXPECT_EQ(numbers.at("<default>"), -1.0f);  // the last language tag's number
  // A single entry means that "[^~7]", which has no name, stored nothing.
  EXPECT_EQ(numbers.size(), 1u);
  EXPECT_TRUE(log.Entries().empty());
}

// Capitals look past markup to the next letter, and the trailing cut removes markup that encloses
// only blanks. The literals are split before "ber" and "b" because a hex escape in C++ takes in
// every hex digit that follows it.
TEST_F(ToolkitTags, FinalPassSkipsMarkupAndKnowsUnicode) {
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      {"[cap]<b>hello</b> there. <i>bye</i>", "<b>Hello</b> there. <i>Bye</i>"},
      {"[cap]\xC3\xA9lan. \xC3\xBC" "ber", "\xC3\x89lan. \xC3\x9C" "ber"},  // élan. über
      {"[cap]wow!  great", "Wow!  Great"},
      {"[cap]hi 5. ok", "Hi 5. ok"},  // a "." after a digit raises nothing
      {"[1space]a \n  b", "a \nb"},   // line feeds stay and count as white space
      {"[1space]a\xC2\xA0\xC2\xA0" "b", "a\xC2\xA0" "b"},  // no-break spaces are white space
      {"[trim]a <b> </b> ", "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(Toolkit::FormatWithTags(c.source), c.expected) << c.source;
}

TEST(ToolkitTagsWithoutLanguage, MissingLanguageAndEmptyInput) {
  EXPECT_EQ(Toolkit::FormatWithTags(""), "");
  EXPECT_EQ(Toolkit::FormatWithTags("[!greeting~3]x"), "x");
  EXPECT_EQ(Toolkit::FormatWithTags("[%]", nullptr, nullptr), "");
  EXPECT_EQ(Toolkit::GetLanguageValue("greeting"), std::nullopt);
  // An opener without its closing bracket is enough here, although formatting "a[b" yields only
  // "a".
  EXPECT_TRUE(Toolkit::IsFormattingWithTags("a[b"));
  EXPECT_FALSE(Toolkit::IsFormattingWithTags("a]b"));
  EXPECT_FALSE(Toolkit::IsFormattingWithTags(""));
}

}  // namespace
}  // namespace Zelvo::Common
