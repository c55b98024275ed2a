#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestav::GameCore {

// Finds the first bracketed tuple "(g1,g2,...)" in a text, the way the text
// forms of the grid and range values are read: the match is not anchored, so
// text before and after it is ignored. Small hand-written scanner in place of a
// regular expression; it accepts exactly what the patterns of those types accept.
struct TupleScanner {
  enum class Group {
    SignedInteger,    // -?\d+
    UnsignedInteger,  // \d+
    UnsignedFloat,    // \d*\.?\d+
  };

  // `blanksAfterComma`: any run of white space (or none) may follow each comma.
  // Returns the groups' texts, or nothing when the text holds no such tuple.
  static std::optional<std::vector<std::string_view>> Find(std::string_view raw, int groups,
                                                           Group kind, bool blanksAfterComma);

  // Converts a group of decimal digits (with an optional leading minus) to a
  // 32-bit integer; throws OverflowError when it does not fit.
  static int ToInt(std::string_view digits);

  // The message of a failed parse: "Can't to parse \"raw\" to TYPE format. It must
  // have next format: FORM".
  static std::string FailureText(std::string_view raw, std::string_view type, std::string_view form);
};

}  // namespace Kestav::GameCore
