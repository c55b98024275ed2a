#pragma once

#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace Kestav::GameCore {

// A regular expression written with named groups "(?<name>...)". The
// standard library's ECMAScript grammar has no named groups, so the pattern is
// kept as written and compiled with each named group turned into a plain
// capturing one; the names map to the groups in the order they open. The
// expression is compiled on the first search: the grid and range values keep
// theirs in static storage, and a run that never searches (the game reads
// those texts with the tuple scanner) does not pay for compiling them.
class NamedRegex {
 public:
  explicit NamedRegex(std::string pattern);

  // The expression as written, named groups included.
  const std::string& pattern() const { return pattern_; }
  const std::vector<std::string>& names() const { return names_; }

  // The named groups' texts of the first match anywhere in `text` (not
  // anchored), in the order of names(); nothing without a match.
  std::optional<std::vector<std::string>> Search(std::string_view text) const;

 private:
  std::string pattern_;
  std::vector<std::string> names_;
  std::vector<size_t> groups_;  // the capture number of each name
  std::string plain_;           // the pattern with its names taken out
  mutable std::once_flag compiled_;
  mutable std::regex regex_;
};

}  // namespace Kestav::GameCore
