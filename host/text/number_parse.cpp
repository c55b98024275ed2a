/*
 * Reads integers and floating-point numbers from text that may come with white space around it.
 * The integer path builds an unsigned magnitude digit by digit and checks the bound before each
 * step, so nothing overflows. The floating path tries std::from_chars directly on plain decimals
 * and otherwise rewrites the text into a form from_chars accepts. Both write the out value just
 * before returning true, and the "Or" functions rely on that: they pass their fallback as the out
 * value.
 */
#include "host/text/number_parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace host::text {

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Narrows the view and copies nothing, so the result is valid only as long as the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  return s;
}

// An optional minus, digits, and at most one point with digits on both sides.
bool PlainDecimal(std::string_view s) {
  // A leading "+" is not taken here because from_chars rejects it; such text goes the long way.
  std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  const std::size_t start = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  if (i == start) return false;
  if (i == s.size()) return true;
  if (s[i] != '.') return false;
  // Marks the first fraction digit, so that "5." with nothing after the point is refused.
  const std::size_t fraction = ++i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i == s.size() && i > fraction;
}

template <class T>
bool TryParseSigned(std::string_view text, T& value) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  using U = std::make_unsigned_t<T>;
  // The negative side reaches one further: for int32_t the limit is 2147483647, or 2147483648
  // after a minus.
  const U limit = negative ? U(U(std::numeric_limits<T>::max()) + 1u) : U(std::numeric_limits<T>::max());
  U magnitude = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    const U digit = static_cast<U>(c - '0');
    // Tests magnitude * 10 + digit > limit without computing it. For "2147483648" the last step
    // has magnitude 214748364 and digit 8: (2147483647 - 8) / 10 is 214748363, so it fails. With a
    // minus the limit is one higher, the quotient is 214748364, and it passes.
    if (magnitude > (limit - digit) / 10u) return false;
    magnitude = static_cast<U>(magnitude * 10u + digit);
  }
  // Negated while still unsigned, since the magnitude of the lowest value does not fit in T.
  value = negative ? static_cast<T>(U(0) - magnitude) : static_cast<T>(magnitude);
  return true;
}

// Rewrites the accepted syntax into plain "[-]digits.digitse[-]digits" for
// from_chars, which does the correctly rounded conversion.
template <class F>
bool TryParseFloating(std::string_view text, F& value) {
  std::string_view s = Trim(text);
  if (s == "Infinity") {
    value = std::numeric_limits<F>::infinity();
    return true;
  }
  if (s == "-Infinity") {
    value = -std::numeric_limits<F>::infinity();
    return true;
  }
  if (s == "NaN") {
    value = std::numeric_limits<F>::quiet_NaN();
    return true;
  }
  // The common "[-]digits[.digits]" is already what from_chars reads: no
  // copy. Anything else, or a value out of range, takes the long way.
  if (PlainDecimal(s)) {
    F result{};
    const auto r = std::from_chars(s.data(), s.data() + s.size(), result, std::chars_format::general);
    // A failure here is not final: out of range may mean too small, which the long way turns into
    // zero.
    if (r.ptr == s.data() + s.size() && r.ec == std::errc() && !std::isinf(result)) {
      value = result;
      return true;
    }
  }
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  std::string integerPart;
  std::string fractionPart;
  bool anyDigit = false;
  // Digits of the integer part with their leading zeros dropped, to place
  // the magnitude if the conversion is out of range.
  long long integerDigits = 0;
  long long leadingFractionZeros = 0;
  bool nonZeroSeen = false;
  while (i < s.size()) {
    if (IsDigit(s[i])) {
      integerPart += s[i];
      anyDigit = true;
      if (s[i] != '0') nonZeroSeen = true;
      // Counts from the first nonzero digit on, so "007" counts 1 and "1,234" counts 4.
      if (nonZeroSeen) ++integerDigits;
      ++i;
    } else if (s[i] == ',' && anyDigit) {
      ++i;
    } else {
      break;
    }
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      fractionPart += s[i];
      anyDigit = true;
      if (s[i] != '0') {
        nonZeroSeen = true;
      } else if (!nonZeroSeen) {
        // Zeros count only while the whole number has been zero so far: "0.005" gives 2, "1.005"
        // gives 0.
        ++leadingFractionZeros;
      }
      ++i;
    }
  }
  if (!anyDigit) return false;
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      expNegative = s[j] == '-';
      ++j;
    }
    // The index moves past the "e" only if a digit follows. For "1e" or "1e+" it stays on the "e",
    // and the check for leftover text fails.
    if (j < s.size() && IsDigit(s[j])) {
      // Saturate: far beyond any float's range either way.
      constexpr long long kExponentCap = 100000000;
      while (j < s.size() && IsDigit(s[j])) {
        // Further digits are still consumed but no longer added, so the exponent stays below
        // 1000000000 however long the text is.
        if (exponent < kExponentCap) exponent = exponent * 10 + (s[j] - '0');
        ++j;
      }
      if (expNegative) exponent = -exponent;
      i = j;
    }
  }
  if (i != s.size()) return false;
  std::string normal;
  normal.reserve(s.size() + 16);
  if (negative) normal += '-';
  // from_chars needs a digit before the point, so ".5" becomes "0.5e0"; "1,234.5" becomes
  // "1234.5e0".
  normal += integerPart.empty() ? std::string("0") : integerPart;
  if (!fractionPart.empty()) {
    normal += '.';
    normal += fractionPart;
  }
  normal += 'e';
  normal += std::to_string(exponent);

  F result{};
  const auto r = std::from_chars(normal.data(), normal.data() + normal.size(), result,
                                 std::chars_format::general);
  if (r.ptr != normal.data() + normal.size()) return false;
  if (r.ec == std::errc::result_out_of_range) {
    // Decimal exponent of the first significant digit decides: too large
    // fails, too small is zero.
    const long long magnitude = nonZeroSeen && integerDigits > 0 ? exponent + integerDigits
                                                                 : exponent - leadingFractionZeros;
    if (magnitude > 0) return false;
    value = negative ? -F(0) : F(0);
    return true;
  }
  if (r.ec != std::errc()) return false;
  if (std::isinf(result)) return false;
  value = result;
  return true;
}

}  // namespace

bool TryParseInt(std::string_view text, int32_t& value) { return TryParseSigned(text, value); }
bool TryParseInt64(std::string_view text, int64_t& value) { return TryParseSigned(text, value); }
bool TryParseFloat(std::string_view text, float& value) { return TryParseFloating(text, value); }
bool TryParseDouble(std::string_view text, double& value) { return TryParseFloating(text, value); }

int32_t ParseIntOr(std::string_view text, int32_t fallback) {
  // The result can be ignored: on failure the by-value fallback still holds what the caller gave.
  TryParseInt(text, fallback);
  return fallback;
}

int64_t ParseInt64Or(std::string_view text, int64_t fallback) {
  TryParseInt64(text, fallback);
  return fallback;
}

float ParseFloatOr(std::string_view text, float fallback) {
  // The texts "NaN" and "Infinity" parse successfully, so they are returned in place of the
  // fallback.
  TryParseFloat(text, fallback);
  return fallback;
}

double ParseDoubleOr(std::string_view text, double fallback) {
  TryParseDouble(text, fallback);
  return fallback;
}

}  // namespace host::text
