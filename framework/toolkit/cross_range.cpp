/*
 * Evaluates a piecewise-linear function by scanning for the first sample point above the input.
 */
#include "framework/toolkit/cross_range.h"

#include <utility>

#include "host/math/mathf.h"

namespace Zelvo::Common {

const std::vector<float>& CrossRangeAttribute::DefaultPoints() {
  static const std::vector<float> points{0, 10, 25, 50, 100, 150, 200, 300, 500};
  return points;
}

CrossRangeAttribute::CrossRangeAttribute(std::vector<float> Points, std::string PointLabel, int Columns)
    : Columns(Columns), Points(std::move(Points)), PointLabel(std::move(PointLabel)) {}

float CrossRange::GetValueAt(float point) const {
  if (Values.empty()) return DefaultValue;
  size_t i = 0;
  for (; i < Points.size(); ++i) {
    // With fewer values than points, the last value holds from its own point onwards.
    if (i >= Values.size()) return Values.back();
    // The strict comparison leaves Points[i - 1] <= point < Points[i], so the division below
    // cannot be by zero.
    if (Points[i] > point) break;
  }
  if (i == Points.size()) return Values.back();
  if (i == 0) return Values.front();
  const float t = (point - Points[i - 1]) / (Points[i] - Points[i - 1]);
  return host::Mathf::LerpUnclamped(Values[i - 1], Values[i], t);
}

}  // namespace Zelvo::Common
