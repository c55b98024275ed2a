#pragma once

#include "framework/visuals/any_sprite.h"
#include "host/core/ref.h"
#include "host/math/quaternion.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace host {
class Transform;
class TypeRegistry;
}  // namespace host

namespace Zelvo::Visuals {

// A simple perspective for a flat scene: every late frame, the forward or
// the back child sprite (by which way the watched transform faces) is placed
// at the transform's position projected towards the camera, larger as it
// comes forward; a shadow container follows and fades with depth.
class PlanSprite : public AnySprite {
 public:
  static inline float MinimumDistanceToFocus = 0.00001f;

  host::Ref<AnySprite> ForwardSprite;
  host::Ref<AnySprite> BackSprite;
  host::Ref<AnySprite> ShadowContainerSprite;
  host::Ref<AnySprite> ShadowSprite;
  // None: the sprite's own.
  host::Ref<host::Transform> PlanTransform;
  bool IsPositionProjected = false;
  bool IsScaleProjected = false;
  bool IsShadowProjected = false;
  bool IsTransparencyProjected = false;
  float Focus = 1.0f;
  host::Vector3 PositionOffsetByZ;
  host::Vector3 ShadowOffsetByZ;
  float ShadowFadeZMin = 0.0f;
  float ShadowFadeTransparencyAtZMin = 0.0f;

  host::Vector3 projectionCenter;
  host::Vector3 forwardOffset;
  host::Quaternion forwardRotation = host::Quaternion::Identity();
  host::Vector3 forwardScale{1.0f, 1.0f, 1.0f};
  host::Vector3 backOffset;
  host::Quaternion backRotation = host::Quaternion::Identity();
  host::Vector3 backScale{1.0f, 1.0f, 1.0f};
  host::Vector3 shadowOffset;
  host::Quaternion shadowRotation = host::Quaternion::Identity();
  host::Vector3 shadowOriginalScale{1.0f, 1.0f, 1.0f};
  float shadowTransparency = 1.0f;

  void LoadPlan();
  void AdjustPlan();
  float ProjectZ(float z) const;
  float ProjectValue(float x, float z) const;
  host::Vector3 ProjectPoint(const host::Vector3& v) const;
  host::Vector2 ProjectSize(const host::Vector2& v, float z) const;
  void RefreshPlan();

  void OnCameraIsLateUpdating() override;

 protected:
  void OnCameraIsLoaded() override;

 private:
  host::Transform& Watched();
};

void RegisterPlanSpriteTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
