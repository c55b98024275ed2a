#pragma once

#include "framework/common/loadable_component.h"

namespace Zelvo::Menu::Proto {

// Turns a waiting symbol clockwise in whole steps: Speed turns a second,
// TotalSteps steps a turn (45 degrees eight times a second by default).
class SymbolRotation : public Common::LoadableComponent {
 public:
  static constexpr float oneCircleDegree = 360.0f;

  bool IsRotating = true;
  float Speed = 1.0f;
  float TotalSteps = 8.0f;

  float StepAngle() const { return stepAngle; }
  float CurrentAngle() const { return currentAngle; }

  void Update() override;

 protected:
  void OnComponentIsLoading() override;

 private:
  float stepAngle = 0.0f;
  float stepInRotation = 0.0f;
  float speedAngle = 0.0f;
  float currentAngle = 0.0f;
};

}  // namespace Zelvo::Menu::Proto
