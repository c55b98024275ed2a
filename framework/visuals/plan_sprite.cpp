/*
 * Fakes perspective for a flat sprite by moving and scaling its parts according to how far the
 * watched transform has come forward in z. When the camera is loaded, LoadPlan records the
 * projection centre and the layout of the front, back and shadow sprites; each late update then
 * runs RefreshPlan, which places them from those records. Depth counts only towards negative z
 * from the recorded centre. The projection helpers only compute values, while RefreshPlan writes
 * to the sprites.
 */
#include "framework/visuals/plan_sprite.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"

namespace Zelvo::Visuals {

host::Transform& PlanSprite::Watched() {
  host::Transform* t = PlanTransform.get();
  return t != nullptr ? *t : transform();
}

void PlanSprite::AdjustPlan() {
  host::Transform& t = Watched();
  const host::Vector3 eye = mMainCamera ? mMainCamera->transform().position() : host::Vector3();
  // The centre takes x and y from the camera, or 0 without one, but z from the plan itself.
  // RefreshPlan does not renew it, so later moves in z are measured from the depth the plan had
  // here.
  projectionCenter = host::Vector3(eye.x, eye.y, t.position().z);
}

void PlanSprite::LoadPlan() {
  if (!PlanTransform) PlanTransform = host::Ref<host::Transform>(&transform());
  AdjustPlan();
  host::Transform& t = Watched();
  const host::Quaternion inverse = host::Quaternion::Inverse(t.rotation());
  if (AnySprite* forward = ForwardSprite.get()) {
    // Offsets are differences in world space, and RefreshPlan adds them without turning them with
    // the plan.
    forwardOffset = forward->transform().position() - t.position();
    forwardRotation = inverse * forward->transform().rotation();
    forwardScale = forward->transform().localScale();
  }
  if (AnySprite* back = BackSprite.get()) {
    backOffset = back->transform().position() - t.position();
    backRotation = back->transform().rotation() * inverse;
    backScale = back->transform().localScale();
  }
  if (AnySprite* shadow = ShadowContainerSprite.get()) {
    shadowOffset = shadow->transform().position() - t.position();
    shadowOriginalScale = shadow->transform().localScale();
    shadowTransparency = shadow->LocalTransparency();
    // The rotation is taken from the inner shadow sprite if there is one, else from the container.
    // RefreshPlan makes the same choice when it writes the rotation back.
    AnySprite* turned = ShadowSprite ? ShadowSprite.get() : shadow;
    shadowRotation = turned->transform().rotation();
  }
}

// Points behind the centre are pulled onto its plane: with the centre at 0, a z of 5 becomes 0 and
// -3 stays.
float PlanSprite::ProjectZ(float z) const { return std::min(z, projectionCenter.z); }

// Scales a length by Focus over the remaining distance to the eye. With Focus 10 and the centre at
// z = 0, a point at z = -5 has d = 5 and doubles in size. A Focus of 0 or less turns the scaling
// off.
float PlanSprite::ProjectValue(float x, float z) const {
  if (Focus <= 0.0f || z >= projectionCenter.z) return x;
  const float d = Focus + z - projectionCenter.z;
  // At the eye or past it nothing is left to scale.
  if (d <= MinimumDistanceToFocus) return MinimumDistanceToFocus;
  return Focus / d * x;
}

host::Vector3 PlanSprite::ProjectPoint(const host::Vector3& v) const {
  // Only the distance from the centre is scaled: with the centre at x = 1 and a factor of 2, x = 3
  // becomes 1 + 2 * 2 = 5.
  return {projectionCenter.x + ProjectValue(v.x - projectionCenter.x, v.z),
          projectionCenter.y + ProjectValue(v.y - projectionCenter.y, v.z), ProjectZ(v.z)};
}

host::Vector2 PlanSprite::ProjectSize(const host::Vector2& v, float z) const {
  const float projected = ProjectZ(z);
  return {ProjectValue(v.x, projected), ProjectValue(v.y, projected)};
}

void PlanSprite::RefreshPlan() {
  host::Transform& t = Watched();
  const host::Vector3 position = t.position();
  // Zero at or behind the centre and negative in front of it; depth is the same amount as a
  // positive number. A plan 3 units in front gives a = -3 and depth = 3.
  const float a = position.z - projectionCenter.z < 0.0f ? position.z - projectionCenter.z : 0.0f;
  const float depth = -a;
  host::Vector3 p = IsPositionProjected ? ProjectPoint(position) : position;
  p = p + PositionOffsetByZ * depth;
  // Uses p.z after PositionOffsetByZ was added, so that offset also changes the projected size.
  const host::Vector2 s = IsScaleProjected ? ProjectSize({t.localScale().x, t.localScale().y}, p.z)
                                           : host::Vector2(1.0f, 1.0f);

  // The front is the plan's local -z side. Unrotated, it points to world -z and the forward sprite
  // is used; after a half turn about y the sign flips and the back sprite is used.
  const bool facesCamera = (t.rotation() * host::Vector3(0.0f, 0.0f, -1.0f)).z < 0.0f;
  AnySprite* forward = ForwardSprite.get();
  AnySprite* back = BackSprite.get();
  AnySprite* shown = facesCamera ? forward : back;
  AnySprite* hidden = facesCamera ? back : forward;
  // With only one of the two sprites set, that one is shown from both sides.
  if (shown == nullptr) {
    shown = hidden;
    hidden = nullptr;
  }
  if (shown == nullptr) return;
  if (hidden != nullptr) hidden->gameObject().SetActive(false);
  shown->gameObject().SetActive(true);
  // Follows the sprite really shown, not the facing, so a lone sprite keeps its own recorded
  // layout.
  const bool isForward = shown == forward;
  const host::Vector3& offset = isForward ? forwardOffset : backOffset;
  const host::Quaternion& rotation = isForward ? forwardRotation : backRotation;
  const host::Vector3& scale = isForward ? forwardScale : backScale;
  const host::Vector3 worldScale = t.lossyScale();
  shown->transform().SetPosition(p + offset);
  shown->transform().SetRotation(rotation * t.rotation());
  shown->transform().SetLocalScale(
      host::Vector3(s.x * scale.x * worldScale.x, s.y * scale.y * worldScale.y, t.localScale().z));
  if (IsTransparencyProjected) shown->SetLocalTransparency(Transparency());

  if (AnySprite* shadow = ShadowContainerSprite.get()) {
    shadow->transform().SetPosition(p + shadowOffset + ShadowOffsetByZ * depth);
    // Without shadow projection the recorded size is divided by s: an s.x of 2 turns a width of 1
    // into 0.5 before the world scale is applied.
    const host::Vector3 shadowScale =
        IsShadowProjected ? host::Vector3(s.x * shadowOriginalScale.x, s.y * shadowOriginalScale.y, 0.0f)
                          : host::Vector3(shadowOriginalScale.x / s.x, shadowOriginalScale.y / s.y, 0.0f);
    shadow->transform().SetLocalScale(
        host::Vector3(shadowScale.x * worldScale.x, shadowScale.y * worldScale.y, 0.0f));
    float tr = shadowTransparency;
    if (a < 0.0f && ShadowFadeTransparencyAtZMin != tr) {
      // Between the centre and ShadowFadeZMin the shadow fades in proportion: from 0.8 towards 0.2
      // with a limit of -10, a = -5 gives 0.5. At or past the limit the end value holds. A limit
      // of 0 or more also ends up here, since a is negative, so the division below sees only
      // negative limits.
      if (a <= ShadowFadeZMin) {
        tr = ShadowFadeTransparencyAtZMin;
      } else {
        tr = tr + (ShadowFadeTransparencyAtZMin - tr) * (a / ShadowFadeZMin);
      }
    }
    if (IsTransparencyProjected) tr *= Transparency();
    shadow->SetLocalTransparency(tr);
    AnySprite* turned = ShadowSprite ? ShadowSprite.get() : shadow;
    turned->transform().SetRotation(shadowRotation * t.rotation());
  }
}

void PlanSprite::OnCameraIsLoaded() {
  AnySprite::OnCameraIsLoaded();
  // LoadPlan must run before RefreshPlan, which reads the recorded centre and layout.
  LoadPlan();
  RefreshPlan();
  RefreshOnLateUpdate();
}

void PlanSprite::OnCameraIsLateUpdating() {
  AnySprite::OnCameraIsLateUpdating();
  RefreshOnLateUpdate();
  // While the object is inactive only the projection is skipped; RefreshOnLateUpdate is called
  // either way.
  if (gameObject().activeInHierarchy()) RefreshPlan();
}

void RegisterPlanSpriteTypes(host::TypeRegistry& registry) {
  // The recorded offsets, rotations and scales are not registered; LoadPlan fills them in again
  // from the sprites.
  host::Reflect<PlanSprite>(registry, "PlanSprite", "AnySprite")
      .Field("ForwardSprite", &PlanSprite::ForwardSprite)
      .Field("BackSprite", &PlanSprite::BackSprite)
      .Field("ShadowContainerSprite", &PlanSprite::ShadowContainerSprite)
      .Field("ShadowSprite", &PlanSprite::ShadowSprite)
      .Field("PlanTransform", &PlanSprite::PlanTransform)
      .Field("IsPositionProjected", &PlanSprite::IsPositionProjected)
      .Field("IsScaleProjected", &PlanSprite::IsScaleProjected)
      .Field("IsShadowProjected", &PlanSprite::IsShadowProjected)
      .Field("IsTransparencyProjected", &PlanSprite::IsTransparencyProjected)
      .Field("Focus", &PlanSprite::Focus)
      .Field("PositionOffsetByZ", &PlanSprite::PositionOffsetByZ)
      .Field("ShadowOffsetByZ", &PlanSprite::ShadowOffsetByZ)
      .Field("ShadowFadeZMin", &PlanSprite::ShadowFadeZMin)
      .Field("ShadowFadeTransparencyAtZMin", &PlanSprite::ShadowFadeTransparencyAtZMin);
}

}  // namespace Zelvo::Visuals
