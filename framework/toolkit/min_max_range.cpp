/*
 * Picks single values from a range, by random draw or by ratio, and converts a setting to and from
 * its powered form. The ratio and list draws interpolate from RangeMin, so reversed ends work too.
 * GetSource undoes GetPower, and both pass values through when Power is 0 or below.
 */
#include "framework/toolkit/min_max_range.h"

#include <algorithm>

#include "framework/toolkit/random_list.h"
#include "host/core/random.h"
#include "host/math/mathf.h"

namespace Zelvo::Common {

float MinMaxRange::Value() const { return host::Random::Range(RangeMin, RangeMax); }

float MinMaxRange::GetValue(RandomList* randomList) const {
  if (randomList == nullptr) return Center();
  return RangeMin + (RangeMax - RangeMin) * randomList->Range();
}

float MinMaxRange::GetValue(float ratio, bool isClamped) const {
  const float value = RangeMin + (RangeMax - RangeMin) * ratio;
  if (!isClamped) return value;
  // The ends may come in either order.
  return std::clamp(value, std::min(RangeMin, RangeMax), std::max(RangeMin, RangeMax));
}

float MinMaxRangeAttribute::GetPower(float value) const {
  if (Power <= 0.0f) return value;
  return (Power * value + 1.0f) * value;
}

float MinMaxRangeAttribute::GetSource(float poweredValue) const {
  if (Power <= 0.0f) return poweredValue;
  // Solves Power * v * v + v = poweredValue. With Power 2 and 3, r is 5 and the first root is 1;
  // the other, -1.5, is used when the first lies outside the limits.
  const float r = host::Mathf::Sqrt(4.0f * Power * poweredValue + 1.0f);
  const float c = (r - 1.0f) / (2.0f * Power);
  if (MinLimit <= c && c <= MaxLimit) return c;
  return (-1.0f - r) / (2.0f * Power);
}

}  // namespace Zelvo::Common
