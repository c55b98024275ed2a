#pragma once

#include <unordered_set>
#include <vector>

#include "framework/common/loadable_component.h"
#include "framework/toolkit/grid_item.h"
#include "framework/toolkit/toolkit_math.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"

namespace Zelvo::Common {

// Buckets rectangular items into a grid of cells laid over a world-space area,
// answers which items lie in a rectangle and finds free rectangles of a wanted
// size. Items are held by pointer: remove an item before it dies. The grid is
// laid out when the component loads, around its object's world position.
class GridMap : public LoadableComponent {
 public:
  host::Vector2 MapOffset{0.0f, 0.0f};
  host::Vector2 MapSize{1.0f, 1.0f};
  host::Vector2 MapUnit{1.0f, 1.0f};  // replaced on load by the real cell size

  std::vector<std::vector<GridItem*>> map;
  int mapWidth = 0;
  int mapHeight = 0;
  host::Vector2 mPosition{0.0f, 0.0f};
  std::vector<GridItem*> _temp_GetItemFromMap_items;
  bool isPlacingDirty = true;
  std::vector<int> verticalPlacingMap;

  const host::Vector2& Position() const { return mPosition; }

  // Lays the grid out around the object's world position (x, y).
  void LoadMap();
  void LoadMap(const host::Vector2& objectPosition);

  bool GetMapRect(const host::Rect& rect, int& x0, int& y0, int& xs, int& ys, bool isValidOnly) const;
  bool GetMapRect(const GridItem& item, int& x0, int& y0, int& xs, int& ys, bool isValidOnly) const {
    return GetMapRect(item.GetGridRect(), x0, y0, xs, ys, isValidOnly);
  }

  void AddItem(GridItem* item);
  void RemoveItem(GridItem* item);
  void SetPlacingDirty() { isPlacingDirty = true; }
  void LoadPlacing() { isPlacingDirty = true; }

  template <typename T>
  std::vector<GridItem*>& GetItemsFrom(const host::Rect& rect, float overlappingMin, std::vector<GridItem*>& items,
                                       bool isOnlyFirst) const;
  template <typename T>
  std::vector<GridItem*> GetItemsFrom(const host::Rect& rect, float overlappingMin, bool isOnlyFirst) const {
    std::vector<GridItem*> items;
    GetItemsFrom<T>(rect, overlappingMin, items, isOnlyFirst);
    return items;
  }
  template <typename T>
  T* GetItemFrom(const host::Rect& rect, float overlappingMin);

  bool GetMapSize(const host::Vector2& size, int& xs, int& ys, bool isMaximumSize) const;
  host::Rect GetRect(int x0, int y0, int xs, int ys, float insideR) const;

  std::vector<host::Rect> FindPlacesFor(const host::Vector2& size, float ratioMin, bool isLargestOnly);
  host::Rect FindPlaceFor(const host::Vector2& size, float ratioMin);

  // Per cell, the number of free cells from it upward.
  void RefreshVerticalPlacingMap();

 protected:
  void OnComponentIsLoading() override;

 private:
  bool HasMap() const { return !map.empty(); }
};

template <typename T>
std::vector<GridItem*>& GridMap::GetItemsFrom(const host::Rect& rect, float overlappingMin,
                                              std::vector<GridItem*>& items, bool isOnlyFirst) const {
  int x0, y0, xs, ys;
  if (!HasMap() || !GetMapRect(rect, x0, y0, xs, ys, false)) return items;
  std::unordered_set<int> ids;
  for (GridItem* item : items) {
    if (item != nullptr) ids.insert(item->GetGridID());
  }
  for (int y = y0; y < y0 + ys; ++y) {
    for (int x = x0; x < x0 + xs; ++x) {
      for (GridItem* item : map[static_cast<size_t>(x + y * mapWidth)]) {
        if (dynamic_cast<T*>(item) == nullptr || ids.count(item->GetGridID()) != 0) continue;
        if (overlappingMin >= 0.0f && Toolkit::RectOverlapping(item->GetGridRect(), rect) < overlappingMin) continue;
        items.push_back(item);
        if (isOnlyFirst) return items;
        ids.insert(item->GetGridID());
      }
    }
  }
  return items;
}

template <typename T>
T* GridMap::GetItemFrom(const host::Rect& rect, float overlappingMin) {
  _temp_GetItemFromMap_items.clear();
  GetItemsFrom<T>(rect, overlappingMin, _temp_GetItemFromMap_items, true);
  if (_temp_GetItemFromMap_items.empty()) return nullptr;
  return dynamic_cast<T*>(_temp_GetItemFromMap_items.front());
}

}  // namespace Zelvo::Common
