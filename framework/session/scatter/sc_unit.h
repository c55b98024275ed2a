#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/common/loadable_component.h"
#include "framework/toolkit/min_max_range.h"
#include "host/core/ref.h"
#include "host/math/color.h"
#include "host/math/gradient.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"

namespace host {
class GameObject;
class SpriteRenderer;
class Texture2D;
class TypeRegistry;
}  // namespace host

namespace Zelvo::Visuals {
class AnySprite;
}

namespace Zelvo::Scatter {

class ScMap;
class ScScatter;

// Makes a scene object take part in scattering. A source unit is a
// template the scattering run copies onto its scatterer's plane; a unit that
// is placed where it stands (IsAutoPlacingInScatter) is an obstacle there.
// Each unit keeps its own occupancy map in step with its transform.
class ScUnit : public Common::LoadableComponent {
 public:
  enum class Forms : std::int32_t { CubeOne = 0, SphereOne = 1, Sprite = 2, Texture = 3 };
  enum class FilterColorSettings : std::int32_t {
    None = 0,
    HueFixed = 1,
    SaturationFixed = 2,
    AllFixed = 3,
    FreeColored = 4,
  };

  ScUnit();
  ~ScUnit() override;

  // ---- settings ----
  host::Ref<host::GameObject> ScatterObject;
  Forms Form = Forms::CubeOne;
  bool IsFormInactive = true;
  std::shared_ptr<host::Texture2D> FormTexture;
  host::Ref<host::SpriteRenderer> FormSprite;
  float BorderOnFine = 0.0f;
  bool IsAutoPlacingInScatter = false;
  Common::MinMaxRange SizeRange{0.0f, 0.0f};
  Common::MinMaxRange ScaleRange{1.0f, 1.0f};
  bool IsSizeRangeForHeight = false;
  Common::MinMaxRange AngleRange{0.0f, 0.0f};
  float AngleStep = 1.0f;
  host::Vector2 AdvanceCheckingOffset{0.0f, 0.0f};
  float AdvanceCheckingSize = 0.0f;
  std::int32_t CopyingUnitNumberMaximum = -1;
  float RepeatingUnitDistanceRatio = 1.0f;
  std::string FilterName;
  host::Gradient FilterColor;
  FilterColorSettings FilterColorSet = FilterColorSettings::None;
  bool FilterColorRangeMaxIs180D = true;
  float FilterColorBySource = 0.0f;
  float FilterColorSaturationMin = 0.0f;
  float FilterColorHueBorder = 0.0f;
  host::Rect UsedRectOnSource{0.0f, 0.0f, 0.0f, 0.0f};
  float UserRectBorder = 0.0f;
  std::int32_t AlphaMapDivider = 1;
  std::vector<int> AlphaMap;
  std::int32_t AlphaMapWidth = 0;
  std::int32_t AlphaMapHeight = 0;

  // ---- state ----
  host::Ref<ScScatter> mScatter;
  bool mIsPlacedInScatter = false;
  std::vector<bool> copiedUnitMap;
  std::int32_t copiedUnitMapWidth = 0;
  std::int32_t copiedUnitMapHeight = 0;
  std::int32_t copiedUnitMapDivider = 1;
  host::Vector2 copiedUnitMapSize{0.0f, 0.0f};
  std::int32_t copiedUnitCounter = 0;
  std::int32_t stepMin = 0;
  std::int32_t stepMax = 0;
  std::int32_t hueMask = 0;
  std::int32_t saturationMask = 0;
  std::unique_ptr<ScMap> mMap;
  bool isMapDirty = false;
  host::Vector2 mCenterOnScatter{0.0f, 0.0f};
  host::Vector2 mSizeOnScatter{1.0f, 1.0f};
  float mRotationOnScatter = 0.0f;
  host::Vector2 mContainerSizeOnScatter{1.0f, 1.0f};
  float mBorderOnScatter = 0.0f;
  float mRadiusOnPlane = 0.0f;
  std::shared_ptr<host::Texture2D> mTextureOnScatter;
  host::Rect mTextureRect{0.0f, 0.0f, 0.0f, 0.0f};
  host::Ref<Visuals::AnySprite> mFormSprite;
  bool xIsGizmo = false;
  bool xIsPlacingChecker = false;
  bool xWasPlacingChecker = false;

  // ---- properties ----
  ScScatter* Scatter() const { return mScatter.get(); }
  std::int32_t CopyingUnitCounter() const { return copiedUnitCounter; }
  ScMap* Map() const { return mMap.get(); }
  const host::Vector2& CenterOnScatter() const { return mCenterOnScatter; }
  const host::Vector2& SizeOnScatter() const { return mSizeOnScatter; }
  float RotationOnScatter() const { return mRotationOnScatter; }
  const host::Vector2& ContainerSizeOnScatter() const { return mContainerSizeOnScatter; }
  // Tints a Sprite-form unit; the other forms have nothing to tint.
  void SetColor(const host::Color& color);

  // ---- joining and leaving a scatterer ----
  void StartScatter();
  void AddToScatter(ScScatter* scatter);
  void RemoveFromScatter();

  // ---- footprint ----
  bool SetupContainerData();
  void ClearContainerData();
  void RefreshMap();
  void AwakeMap() { isMapDirty = true; }
  void DeleteMap();
  void ActivateRenderer();
  host::Vector2 GetCenterOfAdvanceCheckingOnScatter() const;
  int GetDividingIndexOfAdvanceChecking() const;

  // ---- copies ----
  void SetCopiedMap(const host::Vector2& mapSize, int mapWidth, int mapHeight, int mapDivider);
  // place: relative to the plane's lower corner.
  bool IsCopiedTooNearTo(const host::Vector2& place) const;
  virtual void OnUnitIsPlacedByCopy(const host::Vector2& copiedPlace);

  // ---- placement hooks (called by the scatterer) ----
  virtual void OnUnitWillBePlaced();
  virtual void OnUnitIsPlaced();
  virtual void OnUnitIsNotPlaced();

  // Resets the unit for a scattering run outside play and joins it again.
  void xAwakeEditorScattering();

  // ---- source tools (for the authoring side) ----
  void RefreshFilterColorBySource();
  void RefreshUsedRectOnSource();
  void RefreshAlphaMapOnSource();

  static constexpr const char* kNotAScatterMessage = "Defined Scatter object is not a ScScatter implementation:";
  static constexpr const char* kPlacedCantBeRemovedMessage = "Placed Unit can't be removed from Scatter but:";
  static constexpr const char* kAlreadyPlacedMessage = "Unit can't be placed because it is already placed!";
  static constexpr const char* kNoMapMessage = "Unit can't be placed because it has no map!";
  static constexpr const char* kMapLockedMessage = "Unit can't be placed because its map is locked!";
  static constexpr const char* kNotPlacedMessage = "Unit can't be released because it is not placed!";
  static constexpr const char* kNoSpriteMessage = "There is no sprite component on this Unit:";
  static constexpr const char* kNoSpriteTextureMessage = "There is no texture on sprite component on this Unit:";

 protected:
  void OnComponentIsAwaking() override;
  void OnComponentIsLoading() override;

 private:
  // The sprite renderer of the Sprite form: FormSprite, else the object's own.
  host::SpriteRenderer* FindFormSprite() const;
  // The picture of the source tools and its rectangle; false without one.
  bool GetSourcePicture(std::shared_ptr<host::Texture2D>& texture, host::Rect& rect, bool isUsedRectCut) const;
  void SwitchRenderer(bool isOn);
  ScMap& EnsureMap();
};

// Prints how the units' alpha maps are spread over pixel-density ranges.
class ScUnitStats : public host::Component {
 public:
  float PixelDensityStepForSize = 1.4f;
  float PixelDensityMinForSize = 16.0f;
  float PixelDensityMaxForSize = 1024.0f;
  std::vector<float> PixelDensityForSize;

  // The range bounds PrintStats counts in (lowest first).
  std::vector<float> GetRangeBounds() const;
  void PrintStats();
};

}  // namespace Zelvo::Scatter
