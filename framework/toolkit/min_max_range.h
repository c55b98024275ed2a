#pragma once

namespace Zelvo::Common {

class RandomList;

// A float range set on components. No ordering of the ends is enforced.
class MinMaxRange {
 public:
  MinMaxRange() = default;
  explicit MinMaxRange(float value) : RangeMin(value), RangeMax(value) {}
  MinMaxRange(float min, float max) : RangeMin(min), RangeMax(max) {}

  float RangeMin = 0.0f;
  float RangeMax = 0.0f;

  float Min() const { return RangeMin; }
  float Max() const { return RangeMax; }
  float Center() const { return (RangeMin + RangeMax) * 0.5f; }
  float Size() const { return RangeMax - RangeMin; }

  // A new draw of the host's random generator between the two ends, both included.
  float Value() const;
  // Center without a list, else a draw from the list.
  float GetValue(RandomList* randomList) const;
  float GetValue(float ratio, bool isClamped) const;
};

// Slider limits of a MinMaxRange setting; only the scene editor reads them.
class MinMaxRangeAttribute {
 public:
  MinMaxRangeAttribute(float minLimit, float maxLimit, float power = 0.0f)
      : MinLimit(minLimit), MaxLimit(maxLimit), Power(power) {}

  float MinLimit;
  float MaxLimit;
  float Power;

  float GetPower(float value) const;
  float GetSource(float poweredValue) const;
};

}  // namespace Zelvo::Common
