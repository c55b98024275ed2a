#pragma once

#include <string>
#include <vector>

namespace Zelvo::Common {

// Editor settings of a CrossRange field; the runtime only uses DefaultPoints.
class CrossRangeAttribute {
 public:
  static const std::vector<float>& DefaultPoints();

  CrossRangeAttribute(std::vector<float> Points, std::string PointLabel, int Columns);

  int Columns = 0;
  std::vector<float> Points;
  std::string PointLabel;
};

// A piecewise-linear function given by values over ascending sample points.
class CrossRange {
 public:
  CrossRange() = default;
  explicit CrossRange(float value) : DefaultValue(value) {}

  bool IsOpen = false;
  float DefaultValue = 0.0f;
  std::vector<float> Values;
  std::vector<float> Points = CrossRangeAttribute::DefaultPoints();

  float GetValueAt(float point) const;
};

}  // namespace Zelvo::Common
