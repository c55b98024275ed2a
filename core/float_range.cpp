/*
 * Implements a float range whose ends may come in either order, with interpolation and a text
 * form. Parse hands the search to the tuple scanner and then converts the two groups it returns;
 * ToString writes the same bracketed shape without a blank.
 */
#include "core/float_range.h"

#include <cmath>

#include "core/errors.h"
#include "core/named_regex.h"
#include "core/tuple_scanner.h"
#include "host/math/mathf.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"

namespace Kestav::GameCore {

float FloatRange::interval() const { return std::fabs(max - min); }

// Sorts the ends first, so (5,1) contains 3 just as (1,5) does. A NaN value fails the comparisons
// and counts as outside.
bool FloatRange::IsInRange(float value) const {
  float lo = min < max ? min : max;
  float hi = min < max ? max : min;
  return lo <= value && value <= hi;
}

float FloatRange::Lerp(float t) const { return host::Mathf::Lerp(min, max, t); }

std::string FloatRange::ToString() const {
  return "(" + host::text::ToString(min) + "," + host::text::ToString(max) + ")";
}

const NamedRegex FloatRange::parser{R"(\((?<min>\d*\.?\d+)\,(?<max>\d*\.?\d+)\))"};

FloatRange FloatRange::Parse(std::string_view raw) {
  auto groups = TupleScanner::Find(raw, 2, TupleScanner::Group::UnsignedFloat, false);
  if (!groups) throw FormatError(TupleScanner::FailureText(raw, "FloatRange", "(float,float)"));
  float values[2] = {0.0f, 0.0f};
  for (int i = 0; i < 2; ++i) {
    // The scanner only lets decimal digits and one point through, so the
    // invariant parser cannot refuse the group.
    host::text::TryParseFloat((*groups)[i], values[i]);
  }
  return FloatRange(values[0], values[1]);
}

}  // namespace Kestav::GameCore
