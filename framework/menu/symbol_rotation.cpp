#include "framework/menu/symbol_rotation.h"

#include <cmath>

#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/math/quaternion.h"

namespace Zelvo::Menu::Proto {

void SymbolRotation::OnComponentIsLoading() {
  Common::LoadableComponent::OnComponentIsLoading();
  speedAngle = Speed * oneCircleDegree;
  stepAngle = TotalSteps > 0.0f ? oneCircleDegree / TotalSteps : 1.0f;
}

void SymbolRotation::Update() {
  if (!IsRotating || LoadingState() != LoadingStates::Ready) return;
  stepInRotation += speedAngle * host::Time::DeltaTime();
  if (!(stepInRotation >= stepAngle)) return;
  // Whole steps at once: a long frame or a fast setting never loops step by step.
  const float steps = std::floor(stepInRotation / stepAngle);
  stepInRotation -= steps * stepAngle;
  currentAngle += steps * stepAngle;
  if (currentAngle >= oneCircleDegree) currentAngle = 0.0f;
  transform().SetLocalRotation(host::Quaternion::Euler(0.0f, 0.0f, -currentAngle));
}

}  // namespace Zelvo::Menu::Proto
