/*
 * Runs one list of texts through both TupleScanner::Find and the NamedRegex of each value type,
 * and requires the same verdict and the same groups. A change to either side that shifts what is
 * accepted shows up as a mismatch.
 */
#include "core/tuple_scanner.h"

#include <gtest/gtest.h>

#include "core/float_range.h"
#include "core/int2.h"
#include "core/int_range.h"
#include "core/named_regex.h"

namespace Kestav::GameCore {
namespace {

// The readers take the scanner's path; the types' own expressions must accept
// exactly the same texts and find the same groups in them.
TEST(TupleScannerTest, AcceptsExactlyWhatEachTypesExpressionAccepts) {
  struct Kind {
    const char* type;
    // Held by reference because NamedRegex cannot be copied.
    const NamedRegex& parser;
    int groups;
    TupleScanner::Group group;
    bool blanks;
    std::vector<std::string> names;
  };
  const Kind kinds[] = {
      {"int2", int2::parser, 2, TupleScanner::Group::SignedInteger, true, {"x", "y"}},
      {"int3", int3::parser, 3, TupleScanner::Group::SignedInteger, true, {"x", "y", "z"}},
      {"IntRange", IntRange::parser, 2, TupleScanner::Group::UnsignedInteger, false, {"min", "max"}},
      {"FloatRange", FloatRange::parser, 2, TupleScanner::Group::UnsignedFloat, false, {"min", "max"}},
  };
  // Some texts separate the kinds: "(1, 2, 3)" fits int3 but not int2, which needs the bracket
  // after its second number. "((1,2),(3,4))" matches from its second bracket for the two-number
  // kinds. "(12345678901,1)" matches too, since only the form is checked here and not the size.
  const char* texts[] = {
      "(3, -1)", "(3,-1)", "x=(3,   -1);", "cell(2, 3)", "( 3, -1)", "(3 , -1)", "(3, - 1)",
      "(a, 1) then (4,\t5)", "((7,8)", "(3, 1", "", "3, -1", "(1, 2, 3)", "p(1, 2,-3)", "(1,2,3)",
      "(-1,-2,-3)", "(2,5)", "(5,2)", "(-1,5)", "(2, 5)", "count=(2,5)!", "(0.5,2)", "(.5,.25)",
      "(5.,2)", "(1.2.3,4)", "(1.5,2.75) x", "(1,\n2)", "(1,\v\f2)", "(--1,2)", "(1,2)(3,4)",
      "(12345678901,1)", "((1,2),(3,4))", "(1,2.)",
  };
  for (const Kind& kind : kinds) {
    EXPECT_EQ(kind.parser.names(), kind.names) << kind.type;
    for (const char* text : texts) {
      auto scanned = TupleScanner::Find(text, kind.groups, kind.group, kind.blanks);
      auto searched = kind.parser.Search(text);
      // Must stop the test on a mismatch, as both results are dereferenced below.
      ASSERT_EQ(scanned.has_value(), searched.has_value()) << kind.type << " " << text;
      if (!scanned) continue;
      // The scanner gives views and the expression gives strings, so the views are copied before
      // comparing.
      EXPECT_EQ(std::vector<std::string>(scanned->begin(), scanned->end()), *searched)
          << kind.type << " " << text;
    }
  }
  EXPECT_EQ(int2::parser.pattern(), R"(\((?<x>-?\d+)\,\s*(?<y>-?\d+)\))");
  EXPECT_EQ(FloatRange::parser.pattern(), R"(\((?<min>\d*\.?\d+)\,(?<max>\d*\.?\d+)\))");
}

}  // namespace
}  // namespace Kestav::GameCore
