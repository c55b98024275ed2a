/*
 * Reads bracketed number tuples out of free text without a regular expression. Find tries the
 * opening brackets from left to right, and MatchAt checks a whole tuple from one of them, taking
 * each number through MatchGroup. The pieces returned are views into the caller's text, so that
 * text must outlive them.
 */
#include "core/tuple_scanner.h"

#include <cstdint>

#include "core/errors.h"
#include "host/text/number_parse.h"

namespace Kestav::GameCore {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Matches one group at `pos`; on success returns the position after it.
std::optional<size_t> MatchGroup(std::string_view s, size_t pos, TupleScanner::Group kind) {
  size_t i = pos;
  // Moves i past a run of digits and returns its length; 0 means there was none.
  auto digits = [&] {
    size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i - start;
  };
  switch (kind) {
    case TupleScanner::Group::SignedInteger:
      if (i < s.size() && s[i] == '-') ++i;
      if (digits() == 0) return std::nullopt;
      return i;
    case TupleScanner::Group::UnsignedInteger:
      if (digits() == 0) return std::nullopt;
      return i;
    case TupleScanner::Group::UnsignedFloat: {
      // ".5" passes with no digits before the dot, "5" passes without a dot, and "5." fails
      // because a digit must follow the dot.
      size_t before = digits();
      if (i < s.size() && s[i] == '.') {
        ++i;
        if (digits() == 0) return std::nullopt;
        return i;
      }
      if (before == 0) return std::nullopt;
      return i;
    }
  }
  return std::nullopt;
}

// Groups are taken greedily and never retried shorter: a comma or the closing bracket must come
// next, so a shorter number could not match either.
std::optional<std::vector<std::string_view>> MatchAt(std::string_view s, size_t open, int groups,
                                                     TupleScanner::Group kind, bool blanks) {
  std::vector<std::string_view> result;
  size_t i = open + 1;
  for (int g = 0; g < groups; ++g) {
    if (g > 0) {
      if (i >= s.size() || s[i] != ',') return std::nullopt;
      ++i;
      // Blanks are skipped only here, so "( 3,-1)" and "(3 , -1)" do not match.
      if (blanks) {
        while (i < s.size() && IsBlank(s[i])) ++i;
      }
    }
    auto end = MatchGroup(s, i, kind);
    if (!end) return std::nullopt;
    result.push_back(s.substr(i, *end - i));
    i = *end;
  }
  if (i >= s.size() || s[i] != ')') return std::nullopt;
  return result;
}

}  // namespace

std::optional<std::vector<std::string_view>> TupleScanner::Find(std::string_view raw, int groups,
                                                                Group kind, bool blanksAfterComma) {
  // After a failure the search resumes one character past the bracket, so "((7,8)" fails at 0 and
  // matches at 1.
  for (size_t open = raw.find('('); open != std::string_view::npos; open = raw.find('(', open + 1)) {
    if (auto match = MatchAt(raw, open, groups, kind, blanksAfterComma)) return match;
  }
  return std::nullopt;
}

int TupleScanner::ToInt(std::string_view digits) {
  int32_t value = 0;
  // The scanner lets only an optional minus and digits through, so the only
  // way the invariant parser refuses a group is a value beyond 32 bits.
  if (!host::text::TryParseInt(digits, value))
    throw OverflowError("Value was either too large or too small for an Int32.");
  return value;
}

std::string TupleScanner::FailureText(std::string_view raw, std::string_view type,
                                      std::string_view form) {
  std::string message = "Can't to parse \"";
  message += raw;
  message += "\" to ";
  message += type;
  message += " format. It must have next format: ";
  message += form;
  return message;
}

}  // namespace Kestav::GameCore
