#pragma once

#include <string>
#include <vector>

#include "framework/common/loadable_component.h"

namespace Zelvo::Common {

// The description of one level, held by a resource template that the
// globals load on demand (Globals::GetLevel).
class LevelSource : public LoadableComponent {
 public:
  int Index = -1;  // the level index it describes
  std::string SceneName;
  std::string MenuName;
  std::vector<int> NextLevelIndices;
};

}  // namespace Zelvo::Common
