/*
 * Turns an integer range to and from its "(min,max)" text and works out its width and points along
 * it, with the two ends kept in the order given.
 */
#include "core/int_range.h"

#include "core/errors.h"
#include "core/named_regex.h"
#include "core/tuple_scanner.h"
#include "host/math/mathf.h"
#include "host/text/number_format.h"

namespace Kestav::GameCore {

int IntRange::interval() const {
  long long d = static_cast<long long>(max) - static_cast<long long>(min);
  // Dropping the sign makes (2,5) and (5,2) both give 3.
  return static_cast<int>(d < 0 ? -d : d);
}

int IntRange::Lerp(float t) const {
  float fmin = static_cast<float>(min);
  float fmax = static_cast<float>(max);
  // For (5,0) and t = 0.5 this is 5 + (-5) * 0.5 = 2.5, which rounds to 2.
  return host::Mathf::RoundToInt(fmin + (fmax - fmin) * host::Mathf::Clamp01(t));
}

std::string IntRange::ToString() const {
  return "(" + host::text::ToString(min) + "," + host::text::ToString(max) + ")";
}

const NamedRegex IntRange::parser{R"(\((?<min>\d+)\,(?<max>\d+)\))"};

IntRange IntRange::Parse(std::string_view raw) {
  auto groups = TupleScanner::Find(raw, 2, TupleScanner::Group::UnsignedInteger, false);
  if (!groups) throw FormatError(TupleScanner::FailureText(raw, "IntRange", "(int,int)"));
  // The groups come in text order.
  return IntRange(TupleScanner::ToInt((*groups)[0]), TupleScanner::ToInt((*groups)[1]));
}

}  // namespace Kestav::GameCore
