#pragma once

#include "host/math/rect.h"

namespace Zelvo::Common {

// A rectangular item that a GridMap can bucket.
class GridItem {
 public:
  virtual ~GridItem() = default;
  virtual int GetGridID() const = 0;       // unique per item
  virtual host::Rect GetGridRect() const = 0;  // world space
};

}  // namespace Zelvo::Common
