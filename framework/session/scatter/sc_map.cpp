#include "framework/session/scatter/sc_map.h"

namespace Zelvo::Scatter {

ScOddsMapDistribution::ScOddsMapDistribution() : xs(10), ys(10) {}

ScMap::ScMap(ScScatter* scatter) : Scatter(scatter), oddsDealtMapPlaces(40) {}

void ScMap::CreateMaps(std::int32_t, std::int32_t) {}
void ScMap::DeleteMaps() {}
void ScMap::AwakeMaps() {}
void ScMap::RefreshMapsAboveFine() {}
host::Vector2 ScMap::GetContainerSizeBySphere(const host::Vector2&, float, float) const { return {}; }
void ScMap::SetBySphere(const host::Vector2&, float, float, bool) {}
host::Vector2 ScMap::GetContainerSizeByRect(const host::Vector2&, const host::Vector2&, float, float) const {
  return {};
}
void ScMap::SetByRect(const host::Vector2&, const host::Vector2&, float, float, bool, const host::Texture2D*,
                      const host::Rect&, bool, std::span<const int>, std::int32_t, std::int32_t, std::int32_t) {}
void ScMap::Fill(bool) {}
void ScMap::Add(const ScMap*) {}
bool ScMap::IsOverlapping(const ScMap*) { return false; }
ScOneMap* ScMap::GetFineMap() { return nullptr; }
const ScOneMap* ScMap::GetFineMap() const { return nullptr; }
ScOneMap* ScMap::GetOneMap(std::int32_t) { return nullptr; }
const ScOneMap* ScMap::GetOneMap(std::int32_t) const { return nullptr; }
int ScMap::GetOneMapsNumber() const { return 0; }
ScMap::Fields ScMap::GetOneMapFieldAtFinePos(const ScOneMap*, std::int32_t, std::int32_t) const {
  return Fields::Empty;
}
ScMap::Fields ScMap::GetFineFieldMapAt(std::int32_t, std::int32_t) const { return Fields::Empty; }
bool ScMap::IsFullFieldOnFineMapAt(std::int32_t, std::int32_t) const { return false; }
void ScMap::CreateOdds(std::int32_t) {}
void ScMap::ClearOdds() {}
void ScMap::ClearExcludedPlaces() {}
void ScMap::ExcludePlace(const host::Vector2&) {}
host::Vector2 ScMap::DealPlacebyOdds() { return {}; }

}  // namespace Zelvo::Scatter
