#pragma once

#include <string>
#include <vector>

#include "framework/common/globals.h"
#include "framework/common/loadable_component.h"
#include "framework/common/platform_globals_quality.h"
#include "host/core/ref.h"

namespace Zelvo::Common {

// The settings of one platform: a child object of the globals per platform;
// the globals load the one of the detected platform.
class PlatformGlobals : public LoadableComponent {
 public:
  Globals::Platforms Platform = Globals::Platforms::Desktop;
  // Kinds of the visual framework; the globals load them before handing them out.
  host::Ref<host::Component> MainCamera;
  host::Ref<host::Component> ShadowerLight;
  std::vector<PlatformGlobalsQuality> Qualities;
  std::string LevelSuffix;       // behind the level-source path
  std::string MenuTargetSuffix;  // read by the menu controller
  float TouchBorder = 0.0f;

  // This child is the one the globals chose.
  bool IsCurrent() const;
};

}  // namespace Zelvo::Common
