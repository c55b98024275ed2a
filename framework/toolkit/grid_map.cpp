/*
 * Keeps a grid of item lists over a world-space area and searches it for free rectangles. LoadMap
 * must lay out the cells before items are added, since AddItem stores nothing without them.
 * GetMapRect turns world rectangles into cell ranges for adding, removing and looking up, and
 * GetRect turns cells back into world space. Cells are stored row by row, at x + y * mapWidth.
 * Changes to the items only mark the placing table dirty, and the next search rebuilds it.
 */
#include "framework/toolkit/grid_map.h"

#include <algorithm>

#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/math/mathf.h"

namespace Zelvo::Common {

void GridMap::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  LoadMap();
  SetPlacingDirty();
}

void GridMap::LoadMap() {
  const host::Vector3 position = transform().position();
  LoadMap(host::Vector2(position.x, position.y));
}

void GridMap::LoadMap(const host::Vector2& objectPosition) {
  // A size or unit of zero or less leaves the present grid untouched.
  if (MapSize.x <= 0.0f || MapSize.y <= 0.0f || MapUnit.x <= 0.0f || MapUnit.y <= 0.0f) return;
  const int width = host::Mathf::CeilToInt(MapSize.x / MapUnit.x);
  const int height = host::Mathf::CeilToInt(MapSize.y / MapUnit.y);
  // Sizes beyond what a grid can hold are refused rather than overflowed.
  constexpr int kCellsMax = 1 << 24;
  // The counts are widened before the multiplication, as the product of two large ints would
  // overflow before it could be compared.
  if (width < 0 || height < 0 || (static_cast<long long>(width) + 1) * (static_cast<long long>(height) + 1) > kCellsMax) {
    host::Log::Warning("GridMap: LoadMap: the map size over the unit gives too many cells");
    return;
  }
  mapWidth = width + 1;
  mapHeight = height + 1;
  // The unit shrinks so that the extra cell still fits the area: a size of 10 with a unit of 1
  // gives 11 cells of 10/11.
  MapUnit = {MapSize.x / static_cast<float>(mapWidth), MapSize.y / static_cast<float>(mapHeight)};
  // This is the grid's lower corner, not its centre: an object at (5, 5) with a 10 by 10 map and
  // no offset gives (0, 0).
  mPosition = objectPosition - MapSize / 2.0f + MapOffset;
  // Laying out the grid empties every cell, so items added earlier must be added again.
  map.assign(static_cast<size_t>(mapWidth) * static_cast<size_t>(mapHeight), {});
  verticalPlacingMap.clear();
  isPlacingDirty = true;
}

// The low edge is rounded down and the high edge up, so a cell that is only partly covered counts.
// With cells of 10/11 from 0, x from -5 to 2 gives cells -6 to 3. Clipping leaves 0 to 3, so xs is
// 3, while isValidOnly refuses the rectangle. On failure all four outputs are 0.
bool GridMap::GetMapRect(const host::Rect& rect, int& x0, int& y0, int& xs, int& ys, bool isValidOnly) const {
  x0 = y0 = xs = ys = 0;
  // Written as a negation so that a NaN width or height is refused too.
  if (!(rect.width > 0.0f && rect.height > 0.0f) || MapUnit.x <= 0.0f || MapUnit.y <= 0.0f) return false;
  long long ax0 = host::Mathf::FloorToInt((rect.XMin() - mPosition.x) / MapUnit.x);
  long long ay0 = host::Mathf::FloorToInt((rect.YMin() - mPosition.y) / MapUnit.y);
  long long ax1 = host::Mathf::CeilToInt((rect.XMax() - mPosition.x) / MapUnit.x);
  long long ay1 = host::Mathf::CeilToInt((rect.YMax() - mPosition.y) / MapUnit.y);
  if (isValidOnly) {
    if (ax0 < 0 || ay0 < 0 || ax1 > mapWidth || ay1 > mapHeight) return false;
  } else {
    ax0 = std::max(ax0, 0LL);
    ay0 = std::max(ay0, 0LL);
    ax1 = std::min<long long>(ax1, mapWidth);
    ay1 = std::min<long long>(ay1, mapHeight);
  }
  // A rectangle wholly outside ends up with its end before its start once clipped, and is refused
  // here.
  if (ax1 - ax0 <= 0 || ay1 - ay0 <= 0) return false;
  x0 = static_cast<int>(ax0);
  y0 = static_cast<int>(ay0);
  xs = static_cast<int>(ax1 - ax0);
  ys = static_cast<int>(ay1 - ay0);
  return true;
}

void GridMap::AddItem(GridItem* item) {
  if (item == nullptr) return;
  int x0, y0, xs, ys;
  if (HasMap() && GetMapRect(*item, x0, y0, xs, ys, false)) {
    for (int y = y0; y < y0 + ys; ++y) {
      for (int x = x0; x < x0 + xs; ++x) {
        auto& cell = map[static_cast<size_t>(x + y * mapWidth)];
        if (std::find(cell.begin(), cell.end(), item) == cell.end()) cell.push_back(item);
      }
    }
  }
  SetPlacingDirty();
}

// The cells are worked out again from the item's present rectangle, so an item must report the
// same one here as in AddItem. To move an item, remove it, change it, then add it.
void GridMap::RemoveItem(GridItem* item) {
  if (item == nullptr) return;
  int x0, y0, xs, ys;
  if (HasMap() && GetMapRect(*item, x0, y0, xs, ys, false)) {
    for (int y = y0; y < y0 + ys; ++y) {
      for (int x = x0; x < x0 + xs; ++x) {
        auto& cell = map[static_cast<size_t>(x + y * mapWidth)];
        cell.erase(std::remove(cell.begin(), cell.end(), item), cell.end());
      }
    }
  }
  SetPlacingDirty();
}

bool GridMap::GetMapSize(const host::Vector2& size, int& xs, int& ys, bool isMaximumSize) const {
  xs = ys = 0;
  if (size.x <= 0.0f || size.y <= 0.0f || MapUnit.x <= 0.0f || MapUnit.y <= 0.0f) return false;
  long long w = host::Mathf::CeilToInt(size.x / MapUnit.x);
  long long h = host::Mathf::CeilToInt(size.y / MapUnit.y);
  if (w < 0 || h < 0) return false;  // beyond the int range
  if (isMaximumSize) {
    // A rectangle that does not start on a cell border can touch one cell more: 2.2 cells of
    // length need 3 when aligned, but 4 when they start at 0.9.
    ++w;
    ++h;
  }
  // One cell over is let through and cut below, so that the extra cell does not refuse a size that
  // fills the whole map.
  if (w > mapWidth + 1LL || h > mapHeight + 1LL) return false;
  xs = static_cast<int>(std::min<long long>(w, mapWidth));
  ys = static_cast<int>(std::min<long long>(h, mapHeight));
  return true;
}

host::Rect GridMap::GetRect(int x0, int y0, int xs, int ys, float insideR) const {
  if (xs <= 0 || ys <= 0) return host::Rect::Zero();
  return {MapUnit.x * static_cast<float>(x0) + mPosition.x + insideR,
          MapUnit.y * static_cast<float>(y0) + mPosition.y + insideR,
          MapUnit.x * static_cast<float>(xs) - 2.0f * insideR, MapUnit.y * static_cast<float>(ys) - 2.0f * insideR};
}

void GridMap::RefreshVerticalPlacingMap() {
  const size_t cells = static_cast<size_t>(mapWidth) * static_cast<size_t>(mapHeight);
  if (!isPlacingDirty && verticalPlacingMap.size() == cells) return;
  verticalPlacingMap.assign(cells, 0);
  for (int x = 0; x < mapWidth; ++x) {
    int above = 0;
    // Going down from the top lets a cell build on the count above it, and an occupied cell starts
    // again at 0. With the lower two of four cells taken, the counts from the top are 1, 2, 0, 0.
    for (int y = mapHeight - 1; y >= 0; --y) {
      const size_t offset = static_cast<size_t>(x + y * mapWidth);
      const bool isFree = map.size() != cells || map[offset].empty();
      above = isFree ? above + 1 : 0;
      verticalPlacingMap[offset] = above;
    }
  }
  isPlacingDirty = false;
}

std::vector<host::Rect> GridMap::FindPlacesFor(const host::Vector2& size, float ratioMin, bool isLargestOnly) {
  std::vector<host::Rect> places;
  RefreshVerticalPlacingMap();
  int W, H;
  if (!GetMapSize(size, W, H, true)) return places;
  int wMin = 1, hMin = 1;
  // The ratio sets the smallest place accepted as a share of the wanted size. At 0 a single cell
  // is enough.
  if (ratioMin > 0.0f) {
    if (!GetMapSize(size * ratioMin, wMin, hMin, false)) return places;
    wMin = std::max(wMin, 1);
    hMin = std::max(hMin, 1);
  }
  const float aspect = static_cast<float>(H) / static_cast<float>(W);
  int bestScale = 0;
  for (int y0 = 0; y0 < mapHeight; ++y0) {
    for (int x0 = 0; x0 < mapWidth; ++x0) {
      int xs = 0;
      int height = 0;
      while (x0 + xs < mapWidth) {
        int e = verticalPlacingMap[static_cast<size_t>(x0 + xs + y0 * mapWidth)];
        if (height != 0) e = std::min(e, height);
        // The place must stay tall enough for its width: if the wanted size is 2 by 4 cells, a
        // third column is taken only where at least 6 rows are free.
        if (static_cast<float>(e) < host::Mathf::Floor(aspect * static_cast<float>(xs + 1))) break;
        ++xs;
        height = e;
      }
      if (xs < wMin || height < hMin) continue;
      if (isLargestOnly) {
        // The scale is how often the smallest place fits both ways: a 3 by 2 block with a minimum
        // of 1 by 1 scores 2.
        const int scale = std::min(xs / wMin, height / hMin);
        if (scale > bestScale) {
          places.clear();
          bestScale = scale;
        }
      }
      // The small inset keeps the edges off the cell borders, so rounding does not make GetMapRect
      // count a neighbouring cell.
      places.push_back(GetRect(x0, y0, xs, height, 0.001f));
    }
  }
  return places;
}

host::Rect GridMap::FindPlaceFor(const host::Vector2& size, float ratioMin) {
  const std::vector<host::Rect> places = FindPlacesFor(size, ratioMin, true);
  // The list is emptied whenever a higher scale turns up, so its front is the first place found
  // with the highest one.
  return places.empty() ? host::Rect::Zero() : places.front();
}

}  // namespace Zelvo::Common
