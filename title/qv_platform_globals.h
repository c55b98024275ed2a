#pragma once

#include "framework/common/platform_globals.h"

namespace Qv {

class QvPlatformGlobals : public Zelvo::Common::PlatformGlobals {
 public:
  float OptimalFontSize = 0.0f;  // set in scene data
};

}  // namespace Qv
