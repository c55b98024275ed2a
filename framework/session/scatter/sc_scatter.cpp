/*
 * Measures a renderer's bounds as a flat plane, builds the occupancy map over it, registers units
 * and places them against that map. Waking runs map, units and scattering in that order, because
 * the overlap queue is sized from the finished map; loading then registers the units found under
 * the configured objects. Placement goes through TryPlace, which tests the unit's map against the
 * plane's, to Place, which records the unit and adds its cells. The unit list, the placed list and
 * the map are shared state: Clear and RefreshAll keep the last two in step.
 */
#include "framework/session/scatter/sc_scatter.h"

#include <algorithm>
#include <cmath>

#include "framework/session/scatter/sc_map.h"
#include "framework/session/scatter/sc_unit.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/data/application.h"
#include "host/render/renderer.h"

namespace Zelvo::Scatter {

ScScatter::ScScatter() = default;
ScScatter::~ScScatter() = default;

// ---- waking and loading ----

void ScScatter::OnComponentIsAwaking() {
  if (xDebugLevel > 0) host::Log::Info("Scatter awaking.");
  LoadableComponent::OnComponentIsAwaking();
  AwakeMap();
  AwakeUnits();
  AwakeScattering();
}

void ScScatter::OnComponentIsLoading() {
  if (xDebugLevel > 0) host::Log::Info("Scatter loading.");
  LoadableComponent::OnComponentIsLoading();
  StartUnits();
}

host::Renderer* ScScatter::FindPlaneRenderer() const {
  if (host::Renderer* own = gameObject().GetComponent<host::Renderer>()) return own;
  for (host::Renderer* r : gameObject().GetComponentsInChildren<host::Renderer>(true)) {
    if (&r->gameObject() != &gameObject()) return r;
  }
  return nullptr;
}

void ScScatter::AwakeMap() {
  // Without a renderer the plane sizes keep the values they had, and the area test below decides
  // on those.
  if (host::Renderer* renderer = FindPlaneRenderer()) {
    const host::Bounds bounds = renderer->bounds();
    offset = bounds.Min();
    size = bounds.Size();
    offsetOnPlane = ConvertWorldOffsetToPlane(offset);
    sizeOnPlane = ConvertWorldOffsetToPlane(size);
  }
  // A plane without area has no map; everything that needs one checks for it.
  if (sizeOnPlane.x <= 0.0f || sizeOnPlane.y <= 0.0f) {
    map.reset();
    return;
  }
  const float fine = static_cast<float>(1 << static_cast<int>(FineDividing));
  // Rounding the row count up and then stretching the plane height to match keeps the cells
  // square. With D128 and a 10 by 4 plane, 4 * 128 / 10 = 51.2 becomes 52 rows, and the height
  // grows to 10 * 52 / 128 = 4.0625. The lower corner stays, so the extra strip lies at the upper
  // edge.
  sizeOnFineMap = host::Vector2(fine, std::ceil(sizeOnPlane.y * fine / sizeOnPlane.x));
  sizeOnPlane.y = sizeOnPlane.x * sizeOnFineMap.y / sizeOnFineMap.x;
  // The member is assigned before SetByRect runs, since the plane-to-cell conversions return zeros
  // while map is null.
  map = std::make_unique<ScMap>(this);
  const host::Vector2 center(offsetOnPlane.x + sizeOnPlane.x / 2.0f, offsetOnPlane.y + sizeOnPlane.y / 2.0f);
  map->SetByRect(center, sizeOnPlane, 0.0f, 0.0f, false, nullptr, host::Rect(), false, {}, 0, 0, 1);
}

void ScScatter::AwakeUnits() {
  sourceUnits.clear();
  placedUnits.clear();
  mapOverlappingPlaces.clear();
  // Without a map there is nothing to size the overlap queue by.
  const ScOneMap* fine = map ? map->GetFineMap() : nullptr;
  if (fine) mapOverlappingPlaces.assign(static_cast<std::size_t>(4) * fine->width * fine->height, 0);
}

void ScScatter::AwakeScattering() {
  // The table gets its full length before seeding, because SetScatteringSeed refills it.
  randomValues.assign(static_cast<std::size_t>(randomValuesNumber), 0.0f);
  SetScatteringSeed(ScatteringSeed);
  filterColorMap.clear();
  filterColorHueAndSatMap.clear();
  filterColorHueAndSatMapWidth = 0;
  filterColorHueAndSatMapHeight = 0;
}

// Runs at loading, as AwakeUnits empties the source list and would drop units registered before
// it.
void ScScatter::StartUnits() {
  for (const host::Ref<host::GameObject>& object : Units) {
    if (!object) continue;
    for (ScUnit* unit : LoadChildren<ScUnit>(object.get())) unit->AddToScatter(this);
  }
}

void ScScatter::Update() {
  if (!isFirst) return;
  isFirst = false;
  if (xDebugLevel > 0) host::Log::Info("Scatter first UPDATE.");
  if (IsAutoScatteringAtStart && !mIsScatteringRunning) SetIsScatteringRunning(true);
}

void ScScatter::SetIsScatteringRunning(bool value) {
  if (!value) {
    mIsScatteringRunning = false;
    return;
  }
  if (mIsScatteringRunning || host::Application::IsPlaying()) return;
  // Raised before the run starts, so a nested request to start returns at the guard above.
  mIsScatteringRunning = true;
  ScatterAllSources();
}

// ---- units ----

void ScScatter::AddSource(ScUnit* unit) {
  if (unit) unit->AddToScatter(this);
}

void ScScatter::RemoveSource(ScUnit* unit) {
  if (unit) unit->RemoveFromScatter();
}

void ScScatter::OnUnitIsAdded(ScUnit* unit) { sourceUnits.emplace_back(unit); }

void ScScatter::OnUnitIsRemoved(ScUnit* unit) {
  // Drops entries whose unit is gone along with the given one, and removes duplicates too;
  // placedUnits is left alone.
  std::erase_if(sourceUnits, [unit](const host::Ref<ScUnit>& r) { return !r || r.get() == unit; });
}

std::vector<ScUnit*> ScScatter::SourceUnits() const {
  std::vector<ScUnit*> out;
  for (const auto& r : sourceUnits) {
    if (ScUnit* u = r.get()) out.push_back(u);
  }
  return out;
}

std::vector<ScUnit*> ScScatter::PlacedUnits() const {
  std::vector<ScUnit*> out;
  for (const auto& r : placedUnits) {
    if (ScUnit* u = r.get()) out.push_back(u);
  }
  return out;
}

// ---- placement ----

bool ScScatter::CheckPlaceAtCenter(ScUnit* unit) {
  if (!unit) return false;
  if (unit->AdvanceCheckingSize < 0.0f) return true;
  const int level = unit->GetDividingIndexOfAdvanceChecking();
  if (level < 0 || !map) return true;
  const ScOneMap* oneMap = map->GetOneMap(level);
  if (!oneMap) return true;
  std::int32_t fx = 0;
  std::int32_t fy = 0;
  ConvertPlanePosToFineMap(fx, fy, unit->GetCenterOfAdvanceCheckingOnScatter());
  return map->GetOneMapFieldAtFinePos(oneMap, fx, fy) == ScMap::Fields::Empty;
}

bool ScScatter::IsAvailableToPlace(ScUnit* unit) {
  if (!unit) return false;
  if (unit->Scatter() != this) AddSource(unit);
  if (!map) return false;
  return !map->IsOverlapping(unit->Map());
}

bool ScScatter::TryPlace(ScUnit* unit, bool isPlacingForced) {
  if (!unit) return false;
  if (unit->Scatter() != this) AddSource(unit);
  // A plane without a map takes nothing.
  if (!map) return false;
  if (map->IsOverlapping(unit->Map())) {
    // Forcing overrides an overlap but not a missing map, which has already returned false.
    if (!isPlacingForced) return false;
    if (xDebugLevel > 0) host::Log::Info("Unit will be placed but overlapping something:" + unit->ToString());
  }
  Place(unit);
  return true;
}

// Does no overlap test of its own and still records the unit when there is no map. The two unit
// callbacks bracket the change: the first runs before the list and map are touched, the second
// after both are updated.
void ScScatter::Place(ScUnit* unit) {
  if (!unit) return;
  if (unit->Scatter() != this) AddSource(unit);
  unit->OnUnitWillBePlaced();
  placedUnits.emplace_back(unit);
  if (map) map->Add(unit->Map());
  unit->OnUnitIsPlaced();
}

void ScScatter::Clear() {
  // With nothing placed, the map is left as it is.
  if (placedUnits.empty()) return;
  std::vector<host::Ref<ScUnit>> former;
  // The swap empties the member list before the callbacks run, so they see no placed units and can
  // change the list without disturbing this loop.
  former.swap(placedUnits);
  for (const auto& r : former) {
    if (ScUnit* u = r.get()) u->OnUnitIsNotPlaced();
  }
  if (map) map->Fill(false);
}

void ScScatter::RefreshAll() {
  Clear();
  // SourceUnits returns a copy, so a registration made during placement does not upset the
  // iteration.
  for (ScUnit* unit : SourceUnits()) {
    unit->SetupContainerData();
    if (unit->IsAutoPlacingInScatter) {
      // The unit's map must be rebuilt before TryPlace, which compares and adds that map.
      unit->RefreshMap();
      TryPlace(unit, true);
    }
  }
  // Comes last so that the odds reflect all units placed above; either setting above zero is
  // enough.
  if (map && (OddsMapByPlacingPercent > 0.0f || OddsMapByPlacingCounter > 0)) map->CreateOdds(0);
}

// ---- hooks ----

void ScScatter::OnScatterUnitIsPlaced(ScUnit* unit, ScUnit* originalUnit) {
  (void)unit;
  (void)originalUnit;
}

void ScScatter::OnScatterIsFinished() {}

}  // namespace Zelvo::Scatter
