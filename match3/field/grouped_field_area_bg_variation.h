#pragma once

#include "host/core/component.h"

// A part of a background template made for screens up to a width.
class GroupedFieldAreaBGVariation : public host::Component {
 public:
  // The widest screen width, in background units, this variation covers.
  float FieldBGWidthMax = 1600.0f;
};
