/*
 * Turns a pattern with named groups into one std::regex can compile and reads the named captures
 * back by number. The constructor does the rewriting, and the first Search does the compiling.
 */
#include "core/named_regex.h"

namespace Kestav::GameCore {

namespace {

// Turns "(?<name>" into "(" and records the capture number of every group
// that captures, named or not, so the names find their own groups.
std::string StripNames(const std::string& pattern, std::vector<std::string>& names,
                       std::vector<size_t>& groups) {
  std::string plain;
  size_t captures = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // An escaped character is copied together with its backslash, so "\(" is never counted as a
    // group.
    if (c == '\\' && i + 1 < pattern.size()) {
      plain += c;
      plain += pattern[++i];
      continue;
    }
    if (c == '(') {
      // "(?<=" and "(?<!" open no named group, so they stay as written.
      if (pattern.compare(i, 3, "(?<") == 0 && i + 3 < pattern.size() && pattern[i + 3] != '=' &&
          pattern[i + 3] != '!') {
        size_t close = pattern.find('>', i + 3);
        if (close != std::string::npos) {
          names.push_back(pattern.substr(i + 3, close - i - 3));
          // For "(a)(?<x>b)" the name x gets number 2, because the unnamed group took 1.
          groups.push_back(++captures);
          plain += '(';
          i = close;
          continue;
        }
      }
      if (pattern.compare(i, 2, "(?") != 0) ++captures;
    }
    plain += c;
  }
  return plain;
}

}  // namespace

// Members initialize in declaration order, so names_ and groups_ must stay declared before plain_,
// whose initializer fills them.
NamedRegex::NamedRegex(std::string pattern)
    : pattern_(std::move(pattern)), plain_(StripNames(pattern_, names_, groups_)) {}

std::optional<std::vector<std::string>> NamedRegex::Search(std::string_view text) const {
  // Concurrent first searches compile once; if assign throws, the flag stays unset and the next
  // search tries again.
  std::call_once(compiled_, [this] { regex_.assign(plain_); });
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_search(text.begin(), text.end(), match, regex_)) return std::nullopt;
  std::vector<std::string> values;
  values.reserve(groups_.size());
  for (size_t group : groups_) values.push_back(match[group].str());
  return values;
}

}  // namespace Kestav::GameCore
