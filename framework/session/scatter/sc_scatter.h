#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <string>

#include "framework/common/loadable_component.h"
#include "framework/toolkit/min_max_range.h"
#include "host/core/ref.h"
#include "host/math/color.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace host {
class GameObject;
class Renderer;
class SpriteRenderer;
}  // namespace host

namespace Zelvo::Scatter {

class ScMap;
class ScUnit;

// The component that owns a scatter plane: the flat rectangle spanned by its
// renderer's bounds, the plane's occupancy map and the table of random
// numbers every draw of a scattering run comes from.
class ScScatter : public Common::LoadableComponent {
 public:
  // Which two world axes span the plane.
  enum class Planes : std::int32_t { xy = 0, zy = 1, xz = 2 };

  // A resolution: the power of two of the number of fine cells across the
  // plane's width.
  enum class Dividings : std::int32_t {
    D16 = 4,
    D32 = 5,
    D64 = 6,
    D128 = 7,
    D256 = 8,
    D512 = 9,
    D1024 = 10,
    D2048 = 11,
    D4096 = 12,
  };

  // How the copy size falls over a run (every curve maps 0 to 0 and 1 to 1).
  enum class ScatteringDistributions : std::int32_t {
    Linear = 0,
    Logaritmic = 1,
    LogaritmicFast = 2,
    Exp = 3,
    ExpFast = 4,
    ExpHyper = 5,
  };
  // Authoring display choice.
  enum class xGizmoDraws : std::int32_t { FineMap = 0, Map512 = 1, AllMaps = 2, OddsMap = 3, ColorMap = 4 };

  ScScatter();
  ~ScScatter() override;

  // ---- settings ----
  Planes Plane = Planes::xy;
  Dividings FineDividing = Dividings::D128;
  Dividings RoughDividing = Dividings::D16;
  float BorderOnFine = 0.0f;
  std::vector<host::Ref<host::GameObject>> Units;
  host::Ref<host::GameObject> TargetObject;
  bool IsAutoScatteringAtStart = true;
  std::int32_t ScatteringSeed = 1;
  std::int32_t ScatteringSteps = 100;
  std::int32_t ScatteringNonPlacedSteps = 5000;
  ScatteringDistributions ScatteringDistribution = ScatteringDistributions::Linear;
  Common::MinMaxRange ScatteringSize{1.0f, 1.0f};
  std::int32_t ScatteringSizeStepCounter = 10;
  // How far units may reach over the plane's edge, from -1 to 1; the odds
  // count the plane's edge as that much further away.
  float ScatteringBorderForUnits = 0.0f;
  bool IsScatteringUnitOnce = false;
  std::vector<host::Color> ScatteringColors;
  std::int32_t ScatteringColorsFirst = 0;
  std::int32_t ScatteringColorsNumber = 0;
  float ScatteringColorHueRange = 0.0f;
  float ScatteringColorSaturationRange = 0.0f;
  float OddsMapByPlacingPercent = 10.0f;
  float OddsMapResolutionPercentToUnitSize = 10.0f;
  std::int32_t OddsMapByPlacingCounter = 25;
  std::int32_t OddsMapByExcludedCounter = 15;
  std::string ExcludededFilterNames;
  host::Ref<host::SpriteRenderer> FilterColorSprite;
  std::int32_t FilterColorHueMapResolution = 32;
  std::int32_t FilterColorHueRangeOnMapResolution = 1;
  std::int32_t FilterColorSaturationMapResolution = 6;
  std::int32_t FilterColorSaturationRangeOnMapResolution = 1;
  float FilterColorMapUnitsMinRatio = 25.0f;
  static constexpr std::int32_t FilterColorMapEmpty = -1;
  float RepeatingUnitDistanceMin = 0.0f;
  float RepeatingUnitDistanceMax = 10.0f;
  float RepeatingUnitDistanceRatioBySize = 1.0f;
  std::int32_t RepeatingUnitDistanceDivider = 1;
  std::int32_t CopyingUnitNumberMinimum = 1;
  std::int32_t CopyingUnitNumberMaximum = -1;
  float CopyingUnitNumberReciprocRatioBySize = 1.0f;

  // ---- plane geometry, set when the scatterer wakes ----
  // The plane's occupancy map; null means the scatterer has no map.
  std::unique_ptr<ScMap> map;
  // World lower corner and world size of the renderer's bounds.
  host::Vector3 offset;
  host::Vector3 size;
  // The plane's lower corner and size on the plane, and the number of level-0
  // cells across the whole plane (square cells).
  host::Vector2 offsetOnPlane;
  host::Vector2 sizeOnPlane;
  host::Vector2 sizeOnFineMap;
  // Positions queue of the overlap test: allocated once, so the test itself
  // allocates nothing.
  std::vector<std::int32_t> mapOverlappingPlaces;

  // ---- random table ----
  std::vector<float> randomValues;
  static constexpr std::int32_t randomValuesNumber = 400000;
  std::int32_t randomIndex1 = 0;
  static constexpr std::int32_t randomIndex1Step = 1;

  // ---- plane frame (offsets and sizes alike: nothing is translated) ----
  host::Vector2 ConvertWorldOffsetToPlane(const host::Vector3& worldOffset) const;
  host::Vector3 ConvertPlaneOffsetToWorld(const host::Vector2& planeOffset, float highOffset) const;
  float ConvertWorldAngleToPlane(const host::Vector3& worldEulerAngles) const;
  host::Vector3 ConvertPlaneAngleToWorld(float planeAngle) const;

  // Plane length of one level-0 cell.
  float FineUnit() const;
  void ConvertPlaneSizeToFineMap(std::int32_t& fineWidth, std::int32_t& fineHeight,
                                 const host::Vector2& planeSize) const;
  void ConvertPlanePosToFineMap(std::int32_t& fineX, std::int32_t& fineY, const host::Vector2& planePos) const;
  // The lower corner of the level-0 cell.
  host::Vector2 ConvertFineMapPosToPlane(std::int32_t fineX, std::int32_t fineY) const;
  host::Vector2 ConvertFineMapSizeToPlane(std::int32_t fineWidth, std::int32_t fineHeight) const;

  // ---- resolution levels ----
  int GetDividingsNumber() const;
  // Throws "Wrong dividing index!" for an index outside the levels.
  Dividings GetDivindingsInOrder(std::int32_t dividingIndex) const;
  int GetDividerToFine(Dividings dividing) const;
  int GetDividingIndex(Dividings dividing) const;
  // The coarsest level whose cells are no larger than `size`; -1 for a negative size.
  int GetDividingIndexForSize(float size) const;
  std::vector<std::int32_t>& GetMapOverlappingPlaces() { return mapOverlappingPlaces; }

  // ---- units and run state ----
  std::vector<host::Ref<ScUnit>> sourceUnits;
  std::vector<host::Ref<ScUnit>> placedUnits;
  bool mIsScatteringRunning = false;
  std::vector<host::Color> filterColorMap;
  std::vector<std::int32_t> filterColorHueAndSatMap;
  std::int32_t filterColorHueAndSatMapWidth = 0;
  std::int32_t filterColorHueAndSatMapHeight = 0;
  bool isFirst = true;
  bool xIsGizmo = true;
  bool xIsGizmoDrewOnUnits = true;
  xGizmoDraws xGizmoDraw = xGizmoDraws::AllMaps;
  float xScatteringProcessPercent = 0.0f;
  float xScatteringProcessPos = 0.0f;
  float xScatteringProcessSize = 0.0f;
  std::int32_t xScatteringProcessUnits = 0;
  std::int32_t xScatteringProcessUnitsStepIndex = -1;
  std::int32_t xScatteringProcessUnitsInSelected = 0;
  bool xScatteringPause = false;
  std::int32_t xDebugLevel = 0;

  // Setting true runs ScatterAllSources at once, outside play mode only and
  // never while a run is under way; setting false stops a run after its
  // current attempt.
  bool IsScatteringRunning() const { return mIsScatteringRunning; }
  void SetIsScatteringRunning(bool value);

  // ---- waking and loading ----
  void AwakeMap();
  void AwakeUnits();
  void StartUnits();
  void AwakeScattering();

  // ---- units ----
  void AddSource(ScUnit* unit);
  void RemoveSource(ScUnit* unit);
  virtual void OnUnitIsAdded(ScUnit* unit);
  virtual void OnUnitIsRemoved(ScUnit* unit);
  // The registered units that are still there, in registration order.
  std::vector<ScUnit*> SourceUnits() const;
  std::vector<ScUnit*> PlacedUnits() const;

  // ---- placement ----
  bool CheckPlaceAtCenter(ScUnit* unit);
  bool IsAvailableToPlace(ScUnit* unit);
  bool TryPlace(ScUnit* unit, bool isPlacingForced);
  void Place(ScUnit* unit);
  void Clear();
  void RefreshAll();

  // ---- run hooks ----
  virtual void OnScatterUnitIsPlaced(ScUnit* unit, ScUnit* originalUnit);
  virtual void OnScatterIsFinished();

  // ---- the run and its colour filter ----
  void ScatterAllSources();
  float ToScatteringDistribution(float linearPos) const;
  void BuildColorFiltering();
  void ConvertPlanePosToFilterColorMap(std::int32_t& colorMapX, std::int32_t& colorMapY,
                                       const host::Vector2& nextPlace) const;
  void ConvertColorRangeToFilterColorHueAndSaturationMask(const ScUnit* unit, std::int32_t& hueMask,
                                                          std::int32_t& saturationMask) const;

  void Update() override;

  // ---- random numbers ----
  // Reseeds the host generator and refills the table from it.
  void SetScatteringSeed(std::int32_t seedValue);
  // The next table entry, in [0, 1].
  float ScatteringRandom();
  float ScatteringRandom(float min, float max);
  // In [min, max); callers pass max > min.
  std::int32_t ScatteringRandom(std::int32_t min, std::int32_t max);

 protected:
  void OnComponentIsAwaking() override;
  void OnComponentIsLoading() override;

 private:
  // The renderer on the own object, else the first among the children.
  host::Renderer* FindPlaneRenderer() const;
  // The run after its start and before its end (ScatterAllSources wraps it).
  void ScatterAllSourcesBody(host::Ref<host::GameObject>& copyInTrial);
};

}  // namespace Zelvo::Scatter
