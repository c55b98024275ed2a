#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/toolkit/min_max_range.h"
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/color.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "match3/meta/horizontal_level_map.h"

namespace host {
class ParticleSystem;
namespace ui {
class Text;
}
}  // namespace host
namespace Zelvo::Visuals {
class AnySprite;
}

namespace Qv {

class GrelmLevelMapDisplayer;

// Anything the map's light reaches.
class IMapLighting {
 public:
  virtual ~IMapLighting() = default;
  virtual host::Vector2 GetLightingCenter() const = 0;
  virtual void UpdateLighting(GrelmLevelMapDisplayer& displayer) = 0;
};

// How one kind of map element follows the light.
class GrelmLevelMapLightingModel {
 public:
  enum class ModelNames { Default = 0, Normal = 1, Thin = 2, LevelButton = 3, ThickUp = 4, ThickUpBig = 5 };

  std::string Name;
  Zelvo::Common::MinMaxRange DistanceRangeToLightDistance{0.0f, 1.0f};
  Zelvo::Common::MinMaxRange DistanceValueRange{0.0f, 1.0f};
  float MoveY = 0.0f;
  Zelvo::Common::MinMaxRange TransparencyRangeToLightDistance{0.0f, 1.0f};
  Zelvo::Common::MinMaxRange TransparencyValueRange{0.0f, 1.0f};
  Zelvo::Common::MinMaxRange SideRangeToLightNormalX{-1.0f, 1.0f};
  Zelvo::Common::MinMaxRange SideTransparencyValueRange{0.0f, 1.0f};

  static std::string ToString(ModelNames name);
};

// The game's level map: a light travels with the camera, lights the
// elements and buttons near it, and a hint shows on a level that stays centred.
class GrelmLevelMapDisplayer : public HorizontalLevelMapDisplayer {
 public:
  std::vector<int> FaceIndices;
  host::Vector3 LightingCenter;
  std::vector<GrelmLevelMapLightingModel> LightingModels;
  host::Color LightingNormalColor{0.0f, 0.0f, 0.0f, 1.0f};
  host::Color LightingColor{1.0f, 1.0f, 1.0f, 1.0f};
  int LightingSortingOrderOffset = -1;
  Zelvo::Common::MinMaxRange LightingDistanceRatioRange{0.5f, 6.0f};
  host::Ref<host::ui::Text> ClickOnCenteredLevel;
  host::Ref<host::ui::Text> TapOnCenteredLevel;
  float CenteredLevelMinTime = 3.0f;
  float CenteredLevelShowTime = 8.0f;
  float CenteredLevelHideTime = 16.0f;
  float centeredLevelTextTransparency = 0.0f;
  float centeredLevelTextAppearingTimer = 0.0f;
  std::map<std::string, const GrelmLevelMapLightingModel*> modelsByName;
  bool isDialogueShowing = false;

  void Awake() override;
  void UpdateMap() override;
  void Move(const host::Vector2& delta, bool absolute) override;
  void UpdateWaypoints() override;
  void Update() override;

  host::Vector2 GetLightCenter() const;
  host::Vector2 GetLightingDirection(const IMapLighting* element) const;
  float GetLightingDistanceRatio(const IMapLighting* element) const;
  const GrelmLevelMapLightingModel* GetModel(const std::string& modelName) const;
  static float GetRangedValue(const Zelvo::Common::MinMaxRange* ratioRange, float ratio,
                              const Zelvo::Common::MinMaxRange* valueRange);
  void LoadLighting();
  void RefreshLighting();
  void RefreshTextOnCenteredLevel();
  // One frame of the hint: `centred` whether a level stays in the centre.
  void UpdateTextOnCenteredLevel(float dt, bool centred);
  void UpdateTextOnCenteredLevel();
  void LoadIt();
};

// A map part that collects the lit things on it.
class GrelmMapLocation : public HorizontalMapLocation {
 public:
  std::vector<IMapLighting*> lightingElements;
  bool isLightingDirty = false;

  void Start() override;
  void CreateButtons() override;
  std::vector<IMapLighting*>& CollectLightingElements(std::vector<IMapLighting*>& result);
  void SetLightingDirty(bool isForcedToLookForLightingElements);
};

// A level button lit from the side of the light, sparkling near it, with one
// face picked by its level.
class GrelmLevelButton : public HorizontalLevelButton, public IMapLighting {
 public:
  GrelmLevelMapLightingModel::ModelNames ModelName = GrelmLevelMapLightingModel::ModelNames::LevelButton;
  host::Ref<host::ParticleSystem> SparklingPx;
  float SparklingEmitMax = 250.0f;
  float SparklingEmitMin = 10.0f;
  float SparklingDistanceMin = 0.75f;
  float SparklingDistanceMax = 0.5f;
  host::Ref<Zelvo::Visuals::AnySprite> root;
  host::Ref<Zelvo::Visuals::AnySprite> face;
  host::Ref<Zelvo::Visuals::AnySprite> lightN;
  host::Ref<Zelvo::Visuals::AnySprite> lightP;

  void Initialize() override;
  host::Vector2 GetLightingCenter() const override;
  void UpdateLighting(GrelmLevelMapDisplayer& displayer) override;
  void LoadPumpkin();
  // Sparkles per second at the light's distance ratio.
  float SparklingRate(float ratio) const;
};

// A lit map decoration: a lighting layer over its base picture moves and
// fades with the light.
class GrelmLevelElement : public host::Component, public IMapLighting {
 public:
  GrelmLevelMapLightingModel::ModelNames ModelName = GrelmLevelMapLightingModel::ModelNames::Default;
  bool IsBaseLayerColored = false;
  host::Ref<Zelvo::Visuals::AnySprite> baseLayer;
  host::Ref<Zelvo::Visuals::AnySprite> lightingLayer;
  bool isLightingLayerCopied = false;

  host::Vector2 GetLightingCenter() const override;
  void UpdateLighting(GrelmLevelMapDisplayer& displayer) override;
};

void RegisterLevelMapTypes(host::TypeRegistry& registry);

}  // namespace Qv
