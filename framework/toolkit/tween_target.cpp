/*
 * Gives the component, on awaking, a tween aimed at itself, keeping a tween or target already set.
 */
#include "framework/toolkit/tween_target.h"

namespace Zelvo::Common {

void TweenTarget::OnComponentIsAwaking() {
  LoadableComponent::OnComponentIsAwaking();
  if (!Tween) Tween = std::make_unique<Common::Tween>();
  if (!Tween->Target) Tween->Target = this;
}

}  // namespace Zelvo::Common
