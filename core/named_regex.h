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
// capturing one; the names map to the groups in the order they open.
class NamedRegex {
 public:
  explicit NamedRegex(std::string pattern);
  NamedRegex(const NamedRegex&) = delete;
  NamedRegex& operator=(const NamedRegex&) = delete;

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
  // Compiled on the first search: the parsers are static, and compiling them
  // all before main cost every start far more than any reads with them.
  std::string plain_;
  mutable std::once_flag compiled_;
  mutable std::regex regex_;
};

}  // namespace Kestav::GameCore
