#pragma once

#include <string>
#include <vector>

#include "host/core/component.h"

namespace Kestav::GameCore {

// Removes its object when a build switch it requires is off in this build.
class SDSMask : public host::Component {
 public:
  std::vector<std::string> requirements;

  void Awake() override;
};

}  // namespace Kestav::GameCore
