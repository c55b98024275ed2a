/*
 * Places shadow sprites and has them blurred according to the settings of a light. A shadow looks
 * its light up through the globals and keeps the reference, while the light walks over the shadow
 * sprites to refresh or generate them. Refreshing projects the source sprite's position and sets
 * the shadow's position, scale and transparency from it. Generating mixes the shadow colour into
 * the blur overlay and leaves the rest to the blur base class.
 */
#include "framework/visuals/drop_shadow_sprite.h"

#include <cmath>

#include "framework/common/globals.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/math/quaternion.h"
#include "host/render/sprite.h"

namespace Zelvo::Visuals {

host::Vector3 DropShadowLight::ProjectShadow(const host::Vector3& center, float shadowDistance) const {
  host::Vector3 direction(0.0f, -1.0f, 0.0f);
  float length = 1.0f;
  if (LightType == LightTypes::Spot) {
    direction = center - transform().position();
    // Without depth the length is measured in the plane, and the shadow keeps the centre's z apart
    // from ShadowOffset.
    direction.z = 0.0f;
    const float magnitude = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    length = ShadowDistanceRatio > 0.0f ? magnitude * ShadowDistanceRatio : 0.0f;
    // A source right at the light casts its shadow on itself.
    direction = magnitude > 0.0f ? direction * (1.0f / magnitude) : host::Vector3();
  } else if (LightType == LightTypes::Directional) {
    const float angle = transform().rotation().EulerAngles().z * 3.14159265358979f / 180.0f;
    direction = host::Vector3(std::cos(angle), std::sin(angle), 0.0f);
    length = ShadowDistanceRatio;
  }
  return center + direction * (length * shadowDistance) + ShadowOffset;
}

template <class Visit>
void DropShadowLight::ForEachShadow(Visit visit) {
  // The tag alone picks the shadows. Each one then works with its own Light(), which need not be
  // the light that was asked.
  for (DropShadowSprite* shadow : host::Object::FindObjectsOfTypeAll<DropShadowSprite>())
    if (ShadowTag.empty() || shadow->gameObject().CompareTag(ShadowTag)) visit(*shadow);
}

void DropShadowLight::RefreshAllShadows() {
  ForEachShadow([](DropShadowSprite& shadow) { shadow.RefreshShadow(); });
}

void DropShadowLight::GenerateAllShadows(bool isPreviewing) {
  ForEachShadow([&](DropShadowSprite& shadow) { shadow.GenerateShadow(isPreviewing); });
}

DropShadowLight* DropShadowSprite::Light() {
  if (!mLight) {
    Common::Globals* globals = Common::Globals::Current();
    // A shadower light of another type casts to null. The reference then stays empty and the
    // lookup is repeated on the next call.
    if (globals != nullptr) mLight = host::Ref<DropShadowLight>(dynamic_cast<DropShadowLight*>(globals->ShadowerLight()));
  }
  return mLight.get();
}

void DropShadowSprite::RefreshShadow() {
  DropShadowLight* light = Light();
  AnySprite* source = LoadSource();
  if (light == nullptr || source == nullptr) return;
  float d = ShadowDistance;
  // Turns pixels into units: 20 pixels at 100 pixels per unit become 0.2. With no sprite the
  // distance is taken as units already.
  if (const std::shared_ptr<host::Sprite> own = Sprite(); own && own->pixelsPerUnit() > 0.0f) d /= own->pixelsPerUnit();
  transform().SetPosition(light->ProjectShadow(source->transform().position(), d));
  // Cancels the growth of the blurred picture: at a blur scale of 1.25 and a ShadowScale of 1 the
  // local scale is 0.8.
  transform().SetLocalScale(host::Vector3(ShadowScale / GeneratedBlurScale.x, ShadowScale / GeneratedBlurScale.y, 1.0f));
  SetLocalTransparency(light->ShadowTransparency);
}

bool DropShadowSprite::GenerateShadow(bool isPreviewing) {
  DropShadowLight* light = Light();
  if (light == nullptr || LoadSource() == nullptr) return false;
  GaussianBlur& helper = UseGeneratorHelper();
  const float a = light->ShadowColor.a;
  const host::Color overlay = helper.BlurOverlayColor;
  // The shadow colour's alpha is the share of the mix, not the opacity of the result, which is
  // fixed at 1. A white overlay and a black shadow with alpha 0.6 give a grey of 0.4.
  helper.BlurOverlayColor = host::Color(overlay.r * (1.0f - a) + light->ShadowColor.r * a,
                                        overlay.g * (1.0f - a) + light->ShadowColor.g * a,
                                        overlay.b * (1.0f - a) + light->ShadowColor.b * a, 1.0f);
  return GenerateBlurTexture(isPreviewing, helper);
}

void RegisterDropShadowTypes(host::TypeRegistry& registry) {
  using L = DropShadowLight::LightTypes;
  host::RegisterEnum<L>(registry, "DropShadowLight.LightTypes", {{"Directional", L::Directional}, {"Spot", L::Spot}});
  host::Reflect<DropShadowLight>(registry, "DropShadowLight", "LoadableComponent")
      .Field("LightType", &DropShadowLight::LightType)
      .Field("ShadowTag", &DropShadowLight::ShadowTag)
      .Field("ShadowDistanceRatio", &DropShadowLight::ShadowDistanceRatio)
      .Field("ShadowColor", &DropShadowLight::ShadowColor)
      .Field("ShadowTransparency", &DropShadowLight::ShadowTransparency)
      .Field("ShadowOffset", &DropShadowLight::ShadowOffset);
  // The private mLight is registered as "Light", which is why this function is a friend of the
  // class.
  host::Reflect<DropShadowSprite>(registry, "DropShadowSprite", "BlurSprite")
      .Field("ShadowDistance", &DropShadowSprite::ShadowDistance)
      .Field("ShadowSize", &DropShadowSprite::ShadowSize)
      .Field("ShadowScale", &DropShadowSprite::ShadowScale)
      .Field("GeneratedBlurScale", &DropShadowSprite::GeneratedBlurScale)
      .Field("Light", &DropShadowSprite::mLight);
}

}  // namespace Zelvo::Visuals
