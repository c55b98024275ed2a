#pragma once

#include <memory>

#include "framework/common/loadable_component.h"
#include "framework/toolkit/tween.h"

namespace Zelvo::Common {

// A component that only owns a tween, so scene data can set a tween's
// parameters on an object of its own and other components can copy them.
class TweenTarget : public LoadableComponent {
 public:
  // Filled with a default tween on awaking when the scene data gave none.
  std::unique_ptr<Common::Tween> Tween;

 protected:
  void OnComponentIsAwaking() override;
};

}  // namespace Zelvo::Common
