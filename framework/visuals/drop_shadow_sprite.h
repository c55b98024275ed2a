#pragma once

#include <string>

#include "framework/common/loadable_component.h"
#include "framework/visuals/blur_sprite.h"
#include "host/core/ref.h"
#include "host/math/color.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace host {
class TypeRegistry;
}

namespace Zelvo::Visuals {

// The scene's one shadow light: which way and how far shadows fall, how
// transparent they are and the colour they are blurred with.
class DropShadowLight : public Common::LoadableComponent {
 public:
  enum class LightTypes : int { Directional = 0, Spot = 1 };

  LightTypes LightType = LightTypes::Directional;
  // When set, only objects with this tag are refreshed by the light.
  std::string ShadowTag;
  float ShadowDistanceRatio = 1.0f;
  host::Color ShadowColor{0.0f, 0.0f, 0.0f, 1.0f};
  float ShadowTransparency = 1.0f;
  host::Vector3 ShadowOffset;

  // Where the shadow of a point falls.
  host::Vector3 ProjectShadow(const host::Vector3& center, float shadowDistance) const;
  void RefreshAllShadows();
  void GenerateAllShadows(bool isPreviewing);

 private:
  template <class Visit> void ForEachShadow(Visit visit);
};

// A blurred, darkened copy of its source sprite placed as the light casts it.
class DropShadowSprite : public BlurSprite {
 public:
  // In pixels of this sprite's own picture.
  float ShadowDistance = 0.0f;
  float ShadowSize = 0.0f;
  float ShadowScale = 1.0f;
  // How much larger the blurred picture is than its source (from the assets).
  host::Vector2 GeneratedBlurScale{1.0f, 1.0f};

  // The light: the one given, else the globals' shadow light, found once.
  DropShadowLight* Light();
  void RefreshShadow();
  // Shadow pictures come with the assets: always false.
  bool GenerateShadow(bool isPreviewing);
  void LoadShadow() {}

 private:
  friend void RegisterDropShadowTypes(host::TypeRegistry&);
  host::Ref<DropShadowLight> mLight;
};

void RegisterDropShadowTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
