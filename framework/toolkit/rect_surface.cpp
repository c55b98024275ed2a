#include "framework/toolkit/rect_surface.h"

#include "host/core/transform.h"

namespace Zelvo::Common {

host::Vector3 RectSurface::WorldMin() const { return transform().TransformPoint(LocalMin()); }
host::Vector3 RectSurface::WorldMax() const { return transform().TransformPoint(LocalMax()); }

host::Rect RectSurface::WorldRect() const {
  const host::Vector3 min = WorldMin();
  const host::Vector3 max = WorldMax();
  return host::Rect(min.x, min.y, max.x - min.x, max.y - min.y);
}

}  // namespace Zelvo::Common
