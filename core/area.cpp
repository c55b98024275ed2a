/*
 * Containment, overlap and listing of points for integer areas, with all four edges inclusive: an
 * area whose left equals its right still holds one column.
 */
#include "core/area.h"

#include <algorithm>

namespace Kestav::GameCore {

bool area::IsItInclude(const int2& point) const {
  return left() <= point.x && point.x <= right() && down() <= point.y && point.y <= up();
}

bool area::IsItInclude(const area& subarea) const {
  return left() <= subarea.left() && subarea.right() <= right() && down() <= subarea.down() &&
         subarea.up() <= up();
}

bool area::IsItIntersect(const area& subarea) const {
  return std::max(left(), subarea.left()) <= std::min(right(), subarea.right()) &&
         std::max(down(), subarea.down()) <= std::min(up(), subarea.up());
}

std::vector<int2> area::GetPoints() const {
  std::vector<int2> points;
  // Without this test a negative size would become a huge size_t.
  if (size.x > 0 && size.y > 0) points.reserve(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
  for (int x = left(); x <= right(); ++x)
    for (int y = down(); y <= up(); ++y) points.emplace_back(x, y);
  return points;
}

std::string area::ToString() const {
  return "position:" + position.ToString() + " size:" + size.ToString();
}

}  // namespace Kestav::GameCore
