#pragma once

#include <string>

#include "framework/common/loadable_component.h"
#include "host/math/rect.h"
#include "host/math/vector3.h"

namespace Zelvo::Common {

// A named rectangle in its object's local x-y plane, given in world space too.
// A width and height above 0 make it usable.
class RectSurface : public LoadableComponent {
 public:
  std::string RectName;
  host::Rect Rect;

  host::Vector3 LocalMin() const { return {Rect.XMin(), Rect.YMin(), 0.0f}; }
  host::Vector3 LocalMax() const { return {Rect.XMax(), Rect.YMax(), 0.0f}; }
  host::Vector3 WorldMin() const;
  host::Vector3 WorldMax() const;
  // From the world minimum corner to the world maximum corner; a mirroring
  // transform gives a negative width or height.
  host::Rect WorldRect() const;
};

}  // namespace Zelvo::Common
