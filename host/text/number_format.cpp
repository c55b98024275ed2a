/*
 * Turns numbers into text under standard formats such as "F2", custom ones such as "#,##0.0" and
 * composite strings with "{0}" items. Numbers mostly become a Decimal first, and rounding and
 * layout then work on its digits, so no binary arithmetic disturbs them. FormatFloating and
 * FormatInteger choose between the standard routines and FormatCustom. FormatCompositeList parses
 * the items and hands each spec to its argument's AppendTo, which leads numbers back to the same
 * routines. RoundToEven and RoundToInt stand apart and work on binary values.
 */
#include "host/text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "host/text/utf.h"

namespace host::text {

// The default message serves malformed composite strings; the other constructor is used here for a
// format letter that the number kind does not know.
FormatError::FormatError() : std::runtime_error(kBadFormatMessage) {}
FormatError::FormatError(const std::string& message) : std::runtime_error(message) {}

namespace {

// A finite number as decimal digits: value = 0.d1d2d3... x 10^scale.
// `digits` carries no leading or trailing zeros; empty means zero.
struct Decimal {
  // May stay true when the digits are empty, as for -0.0 or a negative value rounded away. Whoever
  // writes the minus must therefore check IsZero() too.
  bool negative = false;
  std::string digits;
  // The number of digits before the point when positive: 12.5 is "125" with scale 2, and 0.05 is
  // "5" with scale -1.
  int scale = 0;

  bool IsZero() const { return digits.empty(); }
  int Size() const { return static_cast<int>(digits.size()); }
  // The digit `i` places after the first one (may be before or beyond it).
  char DigitAt(int i) const { return i >= 0 && i < Size() ? digits[i] : '0'; }
};

// Restores the rule on zeros after digits were set or rounded. "00120" with scale 5 loses two
// leading zeros and becomes "12" with scale 3, still 120. Trailing zeros go without touching the
// scale, because it counts from the front.
void Normalize(Decimal& d) {
  const size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  d.digits.erase(0, lead);
  d.scale -= static_cast<int>(lead);
  d.digits.resize(d.digits.find_last_not_of('0') + 1);
}

Decimal FromUnsigned(uint64_t magnitude, bool negative) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  Decimal d;
  d.negative = negative;
  d.digits.assign(buf, r.ptr);
  // Taken before Normalize strips zeros: 1200 has scale 4 and keeps it when its digits shrink to
  // "12".
  d.scale = d.Size();
  Normalize(d);
  return d;
}

Decimal FromSigned(int64_t value) {
  // Negating as unsigned also works for the smallest int64, whose magnitude does not fit a signed
  // value.
  const uint64_t magnitude =
      value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return FromUnsigned(magnitude, value < 0);
}

// The exact decimal expansion of a finite double. A double m x 2^e with odd m
// needs exactly -e fraction digits, so a fixed conversion with that precision
// involves no rounding at all.
Decimal ExactDecimal(double v) {
  Decimal d;
  d.negative = std::signbit(v);
  v = std::fabs(v);
  if (v == 0.0) return d;
  int e2 = 0;
  const double frac = std::frexp(v, &e2);
  // frexp gives a fraction in [0.5, 1), so multiplying by 2^53 yields a whole number that holds
  // the full mantissa. The loop below strips its factors of two and would not end on zero, which
  // has already returned. For 0.75 it leaves 3 x 2^-2, hence two fraction digits.
  auto mantissa = static_cast<uint64_t>(std::ldexp(frac, 53));
  e2 -= 53;
  while ((mantissa & 1u) == 0) {
    mantissa >>= 1;
    ++e2;
  }
  const int fractionDigits = e2 < 0 ? -e2 : 0;
  char buf[1600];  // at most 309 integer and 1074 fraction digits
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, fractionDigits);
  const std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
  const size_t dot = s.find('.');
  const std::string_view integerPart = s.substr(0, dot);
  d.digits.assign(integerPart);
  if (dot != std::string_view::npos) d.digits.append(s.substr(dot + 1));
  // The text "0.75" gives digits "075" with scale 1, and Normalize turns that into "75" with scale
  // 0.
  d.scale = static_cast<int>(integerPart.size());
  Normalize(d);
  return d;
}

// The shortest digits that read back to the same value.
template <class F>
Decimal ShortestDecimal(F v) {
  Decimal d;
  d.negative = std::signbit(v);
  v = std::fabs(v);
  if (v == 0) return d;
  char buf[64];
  // to_chars without a precision gives the shortest text for the type F, so a float must arrive as
  // float: 0.1f gives one digit, but widened to double it would give many more.
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  const std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
  const size_t e = s.find('e');
  for (char c : s.substr(0, e)) {
    if (c != '.') d.digits.push_back(c);
  }
  int exponent = 0;
  std::string_view ex = s.substr(e + 1);
  // from_chars does not accept a leading plus sign.
  if (!ex.empty() && ex[0] == '+') ex.remove_prefix(1);
  std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
  // One digit stands before the point in scientific text, while Decimal has none there. 1234.5
  // prints as 1.2345e+03 and becomes "12345" with scale 4.
  d.scale = exponent + 1;
  Normalize(d);
  return d;
}

// Keeps the first `keep` digits (keep may be zero or negative), rounding half
// away from zero. The digits are exact, so a 5 in the first dropped place
// means "at least half".
void RoundDigits(Decimal& d, int keep) {
  if (d.Size() <= keep) return;
  // The first dropped place then lies before the first digit, so the value is below half a unit of
  // the last kept place and becomes zero.
  if (keep < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  // With keep 0 this still works: 0.5 is "5" with scale 0, nothing is kept, and the carry below
  // makes it "1" with scale 1.
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') {
      d.digits[i] = '0';
      --i;
    }
    // The carry ran through all kept digits: 0.996 kept to two digits goes from "99" to "00", gets
    // a leading 1 and scale 1, and ends as 1.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    } else {
      ++d.digits[i];
    }
  }
  Normalize(d);
}

void RoundToFraction(Decimal& d, int fractionDigits) {
  // Kept digits are those before the point plus the wanted fraction: 12.345 has scale 2, so one
  // fraction digit keeps three, "123". A double is rounded by its exact value, so 2.675, stored
  // slightly below that, gives 2.67.
  if (!d.IsZero()) RoundDigits(d, d.scale + fractionDigits);
}

void AppendGrouped(std::string& out, std::string_view digits, bool group) {
  for (size_t i = 0; i < digits.size(); ++i) {
    out += digits[i];
    // Digits still to come. A comma follows wherever that number is a multiple of three: 1234567
    // gets one after the 1 and one after the 4.
    const size_t rest = digits.size() - 1 - i;
    if (group && rest > 0 && rest % 3 == 0) out += ',';
  }
}

std::string IntegerDigits(const Decimal& d) {
  std::string s;
  // Places past the stored digits read as 0, which brings back stripped zeros: "12" with scale 4
  // gives "1200".
  for (int i = 0; i < d.scale; ++i) s += d.DigitAt(i);
  return s.empty() ? std::string("0") : s;
}

void AppendFraction(std::string& out, const Decimal& d, int count) {
  // For values below 0.1 the scale is negative and DigitAt answers 0 for places before the first
  // digit: 0.05 gives "0", then "5".
  for (int j = 0; j < count; ++j) out += d.DigitAt(d.scale + j);
}

void AppendExponent(std::string& out, int exponent, char e, int minDigits) {
  out += e;
  out += exponent < 0 ? '-' : '+';
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
  out += digits;
}

std::string FormatFixed(Decimal d, int precision, bool group) {
  RoundToFraction(d, precision);
  std::string out;
  // Checked after rounding, so -0.001 with two places prints as "0.00" without a minus.
  if (d.negative && !d.IsZero()) out += '-';
  AppendGrouped(out, IntegerDigits(d), group);
  if (precision > 0) {
    out += '.';
    AppendFraction(out, d, precision);
  }
  return out;
}

std::string FormatScientific(Decimal d, int precision, char e) {
  // One digit before the point plus the precision. 1234.5 with precision 2 keeps "123" and prints
  // as "1.23E+003".
  RoundDigits(d, precision + 1);
  std::string out;
  if (d.negative && !d.IsZero()) out += '-';
  out += d.DigitAt(0);
  if (precision > 0) {
    out += '.';
    for (int i = 1; i <= precision; ++i) out += d.DigitAt(i);
  }
  AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, e, 3);
  return out;
}

// The general form of already rounded digits: fixed unless the exponent is
// -5 or below or at least `threshold`; no trailing zeros.
std::string FormatGeneralDigits(const Decimal& d, int threshold, char e) {
  if (d.IsZero()) return "0";
  std::string out;
  if (d.negative) out += '-';
  // The exponent of scientific form, one less than the scale. 0.0001 has scale -3 and exponent -4
  // and stays fixed; 0.00001 becomes "1E-05".
  const int exponent = d.scale - 1;
  if (exponent >= threshold || exponent < -4) {
    out += d.digits[0];
    if (d.Size() > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    AppendExponent(out, exponent, e, 2);
    return out;
  }
  if (d.scale <= 0) {
    out += "0.";
    out.append(-d.scale, '0');
    out += d.digits;
    return out;
  }
  out += IntegerDigits(d);
  if (d.Size() > d.scale) {
    out += '.';
    out.append(d.digits, d.scale);
  }
  return out;
}

std::string FormatGeneral(Decimal d, int precision, char e) {
  // Rounding comes first, as a carry may raise the exponent. The precision is also the threshold:
  // 123456 with precision 3 has exponent 5 and prints as "1.23E+05".
  RoundDigits(d, precision);
  return FormatGeneralDigits(d, precision, e);
}

std::string FormatRoundTrip(const Decimal& d, int typePrecision, char e) {
  // The threshold grows with the digits, so a 16-digit whole double is still written out, while
  // 1E+15 with its single digit takes the exponent form.
  return FormatGeneralDigits(d, std::max(d.Size(), typePrecision), e);
}

// ---- Custom formats ----

// Splits at ";" outside quotes and escapes; at most three sections count.
std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    // Quotes and backslashes are read by the same rules as in WalkSection, so a ";" shown as text
    // does not cut a section.
    const char c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '\\') {
      ++i;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
      if (sections.size() == 2) break;  // the third section runs to the end
    }
  }
  sections.push_back(format.substr(std::min(start, format.size())));
  if (sections.size() > 3) sections.resize(3);
  return sections;
}

// What a section asks for, from a first pass over it.
struct SectionLayout {
  // For "#0.0#%" the first pass finds two integer places with the first zero at index 1, two
  // fraction places with the last zero at index 0, and a scaleAdjust of 2.
  int integerPlaces = 0;     // digit placeholders before the point
  int firstIntegerZero = -1; // index of the first "0" among them
  int fractionPlaces = 0;    // digit placeholders after the point
  int lastFractionZero = -1; // index of the last "0" among them
  bool grouping = false;
  int scaleAdjust = 0;       // powers of ten from "%" and dividing commas
  bool scientific = false;   // an "E0", "E+0", "e-00" ... element is present
};

// Calls `visit(kind, text)` for each element: 'd' digit placeholder (text is
// "0" or "#"), '.' the decimal point (first one only), ',' a comma, '%'
// percent, 'e' exponent ("E+00": letter, optional sign, zeros), 'l' literal
// text.
template <class Visit>
void WalkSection(std::string_view section, Visit visit) {
  // LayoutOf and RenderSection both read a section through this walker, so a placeholder has the
  // same index in both passes. A change to the syntax belongs here, or the two would disagree.
  bool pointSeen = false;
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    switch (c) {
      case '0':
      case '#':
        visit('d', section.substr(i, 1));
        break;
      case '.':
        if (!pointSeen) {
          pointSeen = true;
          visit('.', section.substr(i, 1));
        }
        break;
      case ',':
        visit(',', section.substr(i, 1));
        break;
      case '%':
        visit('%', section.substr(i, 1));
        break;
      case 'E':
      case 'e': {
        size_t j = i + 1;
        if (j < section.size() && (section[j] == '+' || section[j] == '-')) ++j;
        // Without a zero after it, the letter is plain text, and a sign that follows is read again
        // as an element of its own.
        if (j < section.size() && section[j] == '0') {
          while (j < section.size() && section[j] == '0') ++j;
          visit('e', section.substr(i, j - i));
          i = j - 1;
        } else {
          visit('l', section.substr(i, 1));
        }
        break;
      }
      case '\'':
      case '"': {
        const size_t end = section.find(c, i + 1);
        // An unclosed quote runs to the end of the section.
        const size_t stop = end == std::string_view::npos ? section.size() : end;
        visit('l', section.substr(i + 1, stop - i - 1));
        i = stop;
        break;
      }
      case '\\':
        if (i + 1 < section.size()) {
          ++i;
          visit('l', section.substr(i, 1));
        }
        break;
      default:
        visit('l', section.substr(i, 1));
        break;
    }
  }
}

SectionLayout LayoutOf(std::string_view section) {
  SectionLayout layout;
  bool afterPoint = false;
  int thousandPos = -1;
  int thousandCount = 0;
  WalkSection(section, [&](char kind, std::string_view text) {
    switch (kind) {
      case 'd':
        if (afterPoint) {
          if (text[0] == '0') layout.lastFractionZero = layout.fractionPlaces;
          ++layout.fractionPlaces;
        } else {
          if (text[0] == '0' && layout.firstIntegerZero < 0) {
            layout.firstIntegerZero = layout.integerPlaces;
          }
          ++layout.integerPlaces;
        }
        break;
      case '.':
        afterPoint = true;
        break;
      case ',':
        // A run of commas right before the point (or the end) divides by
        // 1000 each; any comma between placeholders switches grouping on.
        if (layout.integerPlaces > 0 && !afterPoint) {
          if (thousandPos >= 0) {
            // No placeholder came since the last comma, so the run goes on. In "0,," the count
            // reaches 2 at the end, and -6 is added to scaleAdjust, showing 12345678 as "12".
            if (thousandPos == layout.integerPlaces) {
              ++thousandCount;
              break;
            }
            layout.grouping = true;
          }
          thousandPos = layout.integerPlaces;
          thousandCount = 1;
        }
        break;
      case '%':
        layout.scaleAdjust += 2;
        break;
      case 'e':
        layout.scientific = true;
        break;
      default:
        break;
    }
  });
  // The last run of commas is judged only now: if more placeholders followed it, as in "#,##0", it
  // meant grouping.
  if (thousandPos >= 0) {
    if (thousandPos == layout.integerPlaces) {
      layout.scaleAdjust -= 3 * thousandCount;
    } else {
      layout.grouping = true;
    }
  }
  return layout;
}

std::string RenderSection(std::string_view section, const SectionLayout& layout,
                          const Decimal& d, bool minus, int exponent) {
  std::string out;
  if (minus) out += '-';
  // IntegerDigits would answer "0" for a value below one; left empty instead, a "#" prints
  // nothing, so "#.0" shows 0.5 as ".5".
  const std::string integerDigits = d.scale > 0 ? IntegerDigits(d) : std::string();
  const int n = static_cast<int>(integerDigits.size());
  const int places = layout.integerPlaces;
  const int fractionAvailable = std::max(0, d.Size() - d.scale);
  bool flushed = false;
  int integerIndex = 0;
  int fractionIndex = 0;
  bool afterPoint = false;

  // Positions count from the units digit, which is 0. A comma follows positions 3, 6 and so on,
  // but only after a digit or forced zero was written, so an unused "#" leaves no stray comma.
  auto emitPosition = [&](int pos, bool forceZero) {
    if (pos < n) {
      out += integerDigits[n - 1 - pos];
    } else if (forceZero) {
      out += '0';
    } else {
      return;
    }
    if (layout.grouping && pos > 0 && pos % 3 == 0) out += ',';
  };
  // Digits beyond the placeholders all go where the first one stands.
  auto flush = [&]() {
    if (flushed) return;
    flushed = true;
    // With 1234567 and "#,##0" there are four places, so positions 6 to 4 are written here as
    // "1,23" and the placeholders add "4,567". Without an integer placeholder or a point, no
    // integer digits are written at all.
    for (int pos = n - 1; pos >= places; --pos) emitPosition(pos, false);
  };

  WalkSection(section, [&](char kind, std::string_view text) {
    switch (kind) {
      case 'd':
        if (afterPoint) {
          if (fractionIndex < fractionAvailable) {
            out += d.DigitAt(d.scale + fractionIndex);
          } else if (fractionIndex <= layout.lastFractionZero) {
            out += '0';
          }
          ++fractionIndex;
        } else {
          flush();
          const int pos = places - 1 - integerIndex;
          // Places from the first "0" onward are filled even when the number is too short: 5 under
          // "000" gives "005".
          emitPosition(pos, layout.firstIntegerZero >= 0 && integerIndex >= layout.firstIntegerZero);
          ++integerIndex;
        }
        break;
      case '.':
        flush();
        afterPoint = true;
        // The point is dropped when nothing must follow it, so 3 under "0.##" is "3".
        if (layout.lastFractionZero >= 0 || fractionAvailable > 0) out += '.';
        break;
      case '%':
        out += '%';
        break;
      case 'e': {
        std::string_view rest = text.substr(1);
        const bool alwaysSign = !rest.empty() && rest[0] == '+';
        if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) rest.remove_prefix(1);
        out += text[0];
        if (exponent < 0) {
          out += '-';
        } else if (alwaysSign) {
          out += '+';
        }
        const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
        // The zeros in the format set the least number of exponent digits: "E+00" shows 3 as
        // "E+03".
        if (rest.size() > digits.size()) out.append(rest.size() - digits.size(), '0');
        out += digits;
        break;
      }
      case 'l':
        out.append(text);
        break;
      default:
        break;
    }
  });
  return out;
}

std::string FormatCustom(const Decimal& value, std::string_view format) {
  const std::vector<std::string_view> sections = SplitSections(format);
  // A missing or empty section falls back to the first one.
  auto find = [&](int index) {
    return index < static_cast<int>(sections.size()) && !sections[index].empty() ? index : 0;
  };
  // Sections stand for positive, negative and zero in that order.
  int index = find(value.IsZero() ? 2 : value.negative ? 1 : 0);
  Decimal d = value;
  SectionLayout layout;
  while (true) {
    layout = LayoutOf(sections[index]);
    // A zero must keep scale 0, since a shifted scale would make IntegerDigits write extra zeros.
    if (d.IsZero()) break;
    // Shifted before rounding, so the places of the format apply to the number as shown, percent
    // or thousands included.
    d.scale += layout.scaleAdjust;
    if (layout.scientific) {
      RoundDigits(d, layout.integerPlaces + layout.fractionPlaces);
    } else {
      RoundToFraction(d, layout.fractionPlaces);
    }
    // Rounding may turn a small value into zero, which then moves to the third section: 0.001
    // under "0.0;-0.0;none" prints "none". The next pass finds d zero and stops, so there are at
    // most two.
    if (d.IsZero()) {
      const int zeroIndex = find(2);
      if (zeroIndex != index) {
        index = zeroIndex;
        continue;
      }
    }
    break;
  }
  // A negative number shown by the first section carries a minus; one that
  // rounded to zero does not.
  const bool minus = index == 0 && d.negative && !d.IsZero();
  // In scientific form the integer placeholders take that many digits and
  // the exponent makes up the rest.
  int exponent = 0;
  if (layout.scientific && !d.IsZero()) {
    // 1234 under "0.00E+0" is rounded to "123" with scale 4; one integer place leaves exponent 3
    // and scale 1, which prints as "1.23E+3".
    exponent = d.scale - layout.integerPlaces;
    d.scale = layout.integerPlaces;
  }
  return RenderSection(sections[index], layout, d, minus, exponent);
}

// ---- Standard formats ----

struct Standard {
  char letter = 'G';
  int precision = -1;  // -1 when not given
};

// A standard format is one letter and at most two digits; anything else is
// a custom format.
bool ParseStandard(std::string_view format, Standard& out) {
  if (format.empty()) {
    out = Standard{};
    return true;
  }
  const char c = format[0];
  // With at most three characters, the precision cannot pass 99. "D100" is therefore a custom
  // format, whereas a lone unknown letter is still a standard one and is refused by the caller.
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) || format.size() > 3) return false;
  int precision = -1;
  for (size_t i = 1; i < format.size(); ++i) {
    if (format[i] < '0' || format[i] > '9') return false;
    precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
  }
  out.letter = c;
  out.precision = precision;
  return true;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The formats shared by every number kind, on exact digits.
bool FormatCommonStandard(const Decimal& d, const Standard& f, std::string& out) {
  switch (Upper(f.letter)) {
    case 'F':
      out = FormatFixed(d, f.precision < 0 ? 2 : f.precision, false);
      return true;
    case 'N':
      out = FormatFixed(d, f.precision < 0 ? 2 : f.precision, true);
      return true;
    case 'E':
      out = FormatScientific(d, f.precision < 0 ? 6 : f.precision, f.letter == 'e' ? 'e' : 'E');
      return true;
    case 'P': {
      Decimal percent = d;
      // Two places more multiply by 100: 0.1234 prints as "12.34 %". Zero is left alone, as scale
      // 2 would print it as "00.00 %".
      if (!percent.IsZero()) percent.scale += 2;
      out = FormatFixed(percent, f.precision < 0 ? 2 : f.precision, true) + " %";
      return true;
    }
    default:
      return false;
  }
}

std::string FormatFloating(double v, std::string_view format, bool isFloat) {
  // Must come before any conversion, because the Decimal routines need a finite value. The format
  // has no effect on these three texts.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  Standard f;
  if (!ParseStandard(format, f)) return FormatCustom(ExactDecimal(v), format);
  const char e = (f.letter >= 'a' && f.letter <= 'z') ? 'e' : 'E';
  const int typePrecision = isFloat ? 7 : 15;
  switch (Upper(f.letter)) {
    case 'G':
      // Precision 0 counts as not given. Seven digits for a float hide its binary tail, so 0.1f
      // prints as "0.1".
      return FormatGeneral(ExactDecimal(v), f.precision <= 0 ? typePrecision : f.precision, e);
    case 'R':
      // The value is a widened float, so narrowing it back loses nothing and lets the shortest
      // search run on float precision.
      return isFloat ? FormatRoundTrip(ShortestDecimal(static_cast<float>(v)), 7, e)
                     : FormatRoundTrip(ShortestDecimal(v), 15, e);
    default: {
      std::string out;
      if (FormatCommonStandard(ExactDecimal(v), f, out)) return out;
      throw FormatError(kBadSpecifierMessage);
    }
  }
}

std::string FormatInteger(const Decimal& d, uint64_t bitsValue, std::string_view format, int bits) {
  Standard f;
  if (!ParseStandard(format, f)) return FormatCustom(d, format);
  switch (Upper(f.letter)) {
    case 'G':
    case 'R':
      // Only a precision below the number of stored digits rounds: 12345 with "G2" gives
      // "1.2E+04". Otherwise the number is written out in full as under "D", but without padding.
      if (f.precision > 0 && f.precision < d.Size()) {
        return FormatGeneral(d, f.precision, f.letter >= 'a' ? 'e' : 'E');
      }
      [[fallthrough]];
    case 'D': {
      std::string out;
      if (d.negative && !d.IsZero()) out += '-';
      const std::string digits = IntegerDigits(d);
      // The padding counts digits and not the sign: -42 with "D5" is "-00042".
      if (Upper(f.letter) == 'D' && f.precision > static_cast<int>(digits.size())) {
        out.append(f.precision - digits.size(), '0');
      }
      out += digits;
      return out;
    }
    case 'X': {
      // Cuts the sign extension off at the width of the source type, so -1 with 8 bits is "FF" and
      // not sixteen digits. A shift by 64 would be undefined, hence the separate case.
      const uint64_t mask = bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
      char buf[24];
      const auto r = std::to_chars(buf, buf + sizeof buf, bitsValue & mask, 16);
      std::string hex(buf, r.ptr);
      if (f.letter == 'X') {
        for (char& c : hex) c = Upper(c);
      }
      if (f.precision > static_cast<int>(hex.size())) hex.insert(0, f.precision - hex.size(), '0');
      return hex;
    }
    default: {
      std::string out;
      if (FormatCommonStandard(d, f, out)) return out;
      throw FormatError(kBadSpecifierMessage);
    }
  }
}

}  // namespace

namespace detail {

std::string FormatSigned(int64_t value, std::string_view format, int bits) {
  // Shortcut for the plain form, with the same text as "G" would give. The buffer holds 24
  // characters; the longest value needs 20, sign included.
  if (format.empty()) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
  }
  return FormatInteger(FromSigned(value), static_cast<uint64_t>(value), format, bits);
}

std::string FormatUnsigned(uint64_t value, std::string_view format, int bits) {
  if (format.empty()) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
  }
  return FormatInteger(FromUnsigned(value, false), value, format, bits);
}

}  // namespace detail

// An empty format means "G", so this hides binary noise: the double 0.1 + 0.2 prints as "0.3",
// while ToRoundTrip gives "0.30000000000000004".
std::string ToString(float value) { return FormatFloating(value, {}, true); }
std::string ToString(double value) { return FormatFloating(value, {}, false); }
std::string ToString(bool value) { return value ? "True" : "False"; }

std::string ToRoundTrip(float value) { return FormatFloating(value, "R", true); }
std::string ToRoundTrip(double value) { return FormatFloating(value, "R", false); }

std::string Format(float value, std::string_view format) {
  return FormatFloating(value, format, true);
}
std::string Format(double value, std::string_view format) {
  return FormatFloating(value, format, false);
}

// ---- Rounding ----

double RoundToEven(double value) {
  const double r = std::round(value);  // halves away from zero
  // A tie went to an odd neighbour, so step one back towards zero: 2.5 became 3 and returns 2,
  // -2.5 became -3 and returns -2, and 3.5 keeps its 4.
  if (std::fabs(r - value) == 0.5 && std::fmod(r, 2.0) != 0.0) return r - std::copysign(1.0, value);
  return r;
}

float RoundToEven(float value) {
  const float r = std::round(value);
  if (std::fabs(r - value) == 0.5f && std::fmod(r, 2.0f) != 0.0f) return r - std::copysign(1.0f, value);
  return r;
}

int32_t RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  const double r = RoundToEven(value);
  // Clamped before the cast, since casting a double outside the int32 range is undefined. Both
  // limits are exact as doubles, and infinities end here as well.
  if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(r);
}

// Widened because the largest int32 has no exact float, so the limits are compared in double.
int32_t RoundToInt(float value) { return RoundToInt(static_cast<double>(value)); }

// ---- Composite ----

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
  // Bool, Char and Text ignore the format. A bad format letter on a number throws FormatError from
  // here.
  switch (kind_) {
    case Kind::Signed:
      out += detail::FormatSigned(s_, format, bits_);
      break;
    case Kind::Unsigned:
      out += detail::FormatUnsigned(u_, format, bits_);
      break;
    case Kind::Float:
      out += Format(f_, format);
      break;
    case Kind::Double:
      out += Format(d_, format);
      break;
    case Kind::Bool:
      out += b_ ? "True" : "False";
      break;
    case Kind::Char:
      out += c_;
      break;
    case Kind::Text:
      out.append(text_);
      break;
    case Kind::Custom:
      out += thunk_(object_, format);
      break;
  }
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Index and alignment beyond this are treated as malformed, which also keeps
// a hostile format from asking for a gigantic padding.
constexpr int kCompositeLimit = 1000000;

}  // namespace

// Copies text and replaces each item of the form {index,alignment:spec}, the last two parts being
// optional. "{0,5:F1}" with 2.25 formats to "2.3" and is padded to "  2.3". Malformed input
// throws, so no partial text is returned.
std::string FormatCompositeList(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  const size_t size = format.size();
  size_t i = 0;
  auto skipSpaces = [&]() {
    while (i < size && format[i] == ' ') ++i;
  };
  while (i < size) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < size && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      // A single closing brace outside an item is malformed; as text it must be doubled.
      throw FormatError();
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < size && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    ++i;
    if (i >= size || !IsDigit(format[i])) throw FormatError();
    int index = 0;
    while (i < size && IsDigit(format[i])) {
      index = index * 10 + (format[i] - '0');
      // Checked after each digit, so the int cannot overflow however many digits follow.
      if (index >= kCompositeLimit) throw FormatError();
      ++i;
    }
    skipSpaces();
    int alignment = 0;
    if (i < size && format[i] == ',') {
      ++i;
      skipSpaces();
      bool left = false;
      if (i < size && format[i] == '-') {
        left = true;
        ++i;
      }
      if (i >= size || !IsDigit(format[i])) throw FormatError();
      while (i < size && IsDigit(format[i])) {
        alignment = alignment * 10 + (format[i] - '0');
        if (alignment >= kCompositeLimit) throw FormatError();
        ++i;
      }
      if (left) alignment = -alignment;
      skipSpaces();
    }
    std::string_view spec;
    if (i < size && format[i] == ':') {
      const size_t start = ++i;
      while (i < size && format[i] != '}' && format[i] != '{') ++i;
      spec = format.substr(start, i - start);
    }
    // The spec scan also stops at "{", so an opening brace inside a spec ends up here as an error,
    // as does an item that is never closed.
    if (i >= size || format[i] != '}') throw FormatError();
    ++i;
    if (index >= static_cast<int>(args.size())) throw FormatError();
    // Without a width the argument writes straight into the result and needs no temporary string.
    if (alignment == 0) {
      args[index].AppendTo(out, spec);
      continue;
    }
    std::string item;
    args[index].AppendTo(item, spec);
    const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    // Width is measured by Utf16Length and not by the byte count of item. An item longer than the
    // width is kept whole, and the check below keeps the unsigned subtraction from wrapping.
    const size_t length = Utf16Length(item);
    const size_t pad = length < width ? width - length : 0;
    // A positive alignment pads on the left and so sets the item to the right; a negative one does
    // the opposite.
    if (alignment > 0) out.append(pad, ' ');
    out += item;
    if (alignment < 0) out.append(pad, ' ');
  }
  return out;
}

}  // namespace host::text
