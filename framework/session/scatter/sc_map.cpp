/*
 * Draws circles and rectangles as grids of cells and tells whether two such shapes overlap. Level
 * 0 holds the drawn cells, and each level above sums up blocks of two by two cells of the one
 * below. SetBySphere and SetByRect convert a shape to a size and corner in level-0 cells, redraw
 * only when needed and otherwise just move the corner. A cell's absolute position is its level's
 * corner plus its index, which lets Add and IsOverlapping line up two maps. Creating, deleting or
 * refreshing levels throws while the map is locked.
 */
#include "framework/session/scatter/sc_map.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/errors.h"
#include "host/core/log.h"
#include "host/math/mathf.h"
#include "host/render/texture.h"

namespace Zelvo::Scatter {

namespace {

constexpr const char* kLockedRecreate = "Maps are locked, can't be recreate!";
constexpr const char* kLockedRefresh = "Maps are locked, can't be refreshed!";
// A shape larger than this many level-0 cells comes from a damaged size or
// scale; it is refused instead of exhausting memory.
constexpr std::int64_t kMaxFineCells = std::int64_t{1} << 26;

std::uint8_t ToByte(ScMap::Fields f) { return static_cast<std::uint8_t>(f); }

// A level's cell in its own cells, Empty outside.
std::uint8_t CellAt(const ScOneMap& level, std::int32_t x, std::int32_t y) {
  // The bounds are tested before the index is formed, so a negative coordinate cannot become a
  // huge unsigned one. Callers rely on this and pass positions beyond the edge freely.
  if (x < 0 || y < 0 || x >= level.width || y >= level.height) return ToByte(ScMap::Fields::Empty);
  return level.fields[static_cast<std::size_t>(x) + static_cast<std::size_t>(level.width) * y];
}

}  // namespace

ScOddsMapDistribution::ScOddsMapDistribution() : xs(10), ys(10) {}

ScMap::ScMap(ScScatter* scatter) : Scatter(scatter), oddsDealtMapPlaces(40) {}

// ---------------------------------------------------------------- levels

void ScMap::CreateMaps(std::int32_t newFineWidth, std::int32_t newFineHeight) {
  // An unchanged size returns before the lock is looked at, so a locked map accepts it, and the
  // cells keep their contents; whoever redraws must overwrite them.
  if (newFineWidth == fineWidth && newFineHeight == fineHeight) return;
  if (mapsAreLocked) throw Kestav::GameCore::InvalidOperationError(kLockedRecreate);
  newFineWidth = std::max(newFineWidth, 0);
  newFineHeight = std::max(newFineHeight, 0);
  // Multiplied in 64 bits, as two large 32-bit sides could overflow. A grid of 8192 by 8192 cells
  // is exactly the limit and still accepted.
  if (static_cast<std::int64_t>(newFineWidth) * newFineHeight > kMaxFineCells) {
    host::Log::Error("ScMap: CreateMaps: a map of " + std::to_string(newFineWidth) + "*" +
                     std::to_string(newFineHeight) + " cells is too large; the map is kept as it was");
    return;
  }
  // Runs before the new sizes are stored, because it resets both to -1.
  DeleteMaps();
  fineWidth = newFineWidth;
  fineHeight = newFineHeight;
  const int levels = Scatter ? Scatter->GetDividingsNumber() : 1;
  mapsByDividings.resize(static_cast<std::size_t>(std::max(levels, 0)));
  std::int32_t w = fineWidth;
  std::int32_t h = fineHeight;
  for (int i = 0; i < levels; ++i) {
    ScOneMap& level = mapsByDividings[static_cast<std::size_t>(i)];
    level.dividingIndex = i;
    level.posX = 0;
    level.posY = 0;
    level.width = w;
    level.height = h;
    level.fields.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), ToByte(Fields::Empty));
    if (w > 10000) {
      host::Log::Info("map create:" + std::to_string(w) + "*" + std::to_string(h) +
                      ", dividingIndex:" + std::to_string(i));
    }
    // Half plus one leaves room for an odd corner. Eight cells from 3 to 10 touch the coarse cells
    // 1 to 5, which is five and not four.
    w = w / 2 + 1;
    h = h / 2 + 1;
  }
}

void ScMap::DeleteMaps() {
  if (mapsAreLocked) throw Kestav::GameCore::InvalidOperationError(kLockedRecreate);
  mapsByDividings.clear();
  // No valid size equals -1, so the next shape that has cells is drawn anew.
  fineWidth = -1;
  fineHeight = -1;
}

// Puts the placement back to its start and lifts the lock. The sizes of -1 make the next
// SetBySphere or SetByRect with cells count as a redraw, even for the same shape as before.
void ScMap::AwakeMaps() {
  mapsAreLocked = false;
  angle = 0.0f;
  fineCenterX = 0;
  fineCenterY = 0;
  fineWidth = -1;
  fineHeight = -1;
  mContainerSize = host::Vector2::Zero();
}

void ScMap::RefreshMapsAboveFine() {
  if (mapsAreLocked) throw Kestav::GameCore::InvalidOperationError(kLockedRefresh);
  // Goes from fine to coarse, since each level reads the one finished just before it.
  for (std::size_t i = 1; i < mapsByDividings.size(); ++i) {
    const ScOneMap& finer = mapsByDividings[i - 1];
    ScOneMap& level = mapsByDividings[i];
    // The shift rounds down for negative corners too: -3 becomes -2, where a division by 2 would
    // give -1 and lose the first cell.
    level.posX = finer.posX >> 1;
    level.posY = finer.posY >> 1;
    for (std::int32_t y = 0; y < level.height; ++y) {
      // Coarse row Y covers the finer rows 2Y and 2Y+1. With a finer corner at 3 and a coarse one
      // at 1, the first row starts at index -1, which CellAt reads as Empty.
      const std::int32_t fy = 2 * (level.posY + y) - finer.posY;
      for (std::int32_t x = 0; x < level.width; ++x) {
        const std::int32_t fx = 2 * (level.posX + x) - finer.posX;
        const int sum = CellAt(finer, fx, fy) + CellAt(finer, fx + 1, fy) + CellAt(finer, fx, fy + 1) +
                        CellAt(finer, fx + 1, fy + 1);
        // The enum's numbers serve as weights here, so changing them changes this rule: a sum of 0
        // stays Empty, 1 to 7 is Partly, 8 or more is Full.
        const Fields value = sum == 0 ? Fields::Empty : (sum > 7 ? Fields::Full : Fields::Partly);
        level.fields[static_cast<std::size_t>(x) + static_cast<std::size_t>(level.width) * y] = ToByte(value);
      }
    }
  }
}

// ---------------------------------------------------------------- shapes

host::Vector2 ScMap::GetContainerSizeBySphere(const host::Vector2&, float radius, float border) const {
  // These are half extents, unlike the full size GetContainerSizeByRect returns; SetBySphere
  // therefore doubles them for the size and subtracts them whole for the corner. A negative or NaN
  // border is ignored.
  const float r = border > 0.0f ? radius + border : radius;
  return {r, r};
}

// Moving a drawn shape to a new level-0 corner (or rebuilding it) changes
// the map; on a locked map that is refused before anything changes.
void ScMap::ThrowWhenLockedFor(bool draws, bool moves) const {
  // Setting the same shape again on a locked map passes, as it neither draws nor moves.
  if (!mapsAreLocked) return;
  if (draws) throw Kestav::GameCore::InvalidOperationError(kLockedRecreate);
  if (moves) throw Kestav::GameCore::InvalidOperationError(kLockedRefresh);
}

bool ScMap::MovesFineCorner(std::int32_t cornerX, std::int32_t cornerY) const {
  const ScOneMap* fine = GetFineMap();
  return fine && (fine->posX != cornerX || fine->posY != cornerY);
}

// A shape that only moves keeps its cells: level 0 takes the new corner and
// the levels above follow; a drawn one refreshes them in any case.
void ScMap::PlaceFineCorner(ScOneMap& fine, std::int32_t cornerX, std::int32_t cornerY, bool drawn) {
  // The coarse levels must follow even a move by one cell, because the pairing changes. With the
  // corner at 4, cells 0 and 1 share a coarse cell; at 5, cell 0 stands alone and cells 1 and 2
  // pair up.
  if (fine.posX != cornerX || fine.posY != cornerY) {
    fine.posX = cornerX;
    fine.posY = cornerY;
    RefreshMapsAboveFine();
  } else if (drawn) {
    RefreshMapsAboveFine();
  }
}

void ScMap::SetBySphere(const host::Vector2& center, float radius, float border, bool isFull) {
  const host::Vector2 container = GetContainerSizeBySphere(center, radius, border);
  if (!Scatter) return;
  std::int32_t w = 0;
  std::int32_t h = 0;
  Scatter->ConvertPlaneSizeToFineMap(w, h, container * 2.0f);
  // A shape that covers no cells records its container size only; the levels and the corner stay
  // as they are, and the lock is not consulted.
  if (w <= 0 || h <= 0) {
    mContainerSize = container;
    return;
  }
  std::int32_t cornerX = 0;
  std::int32_t cornerY = 0;
  Scatter->ConvertPlanePosToFineMap(cornerX, cornerY, center - container);
  // Only the size in cells counts: a change of radius too small to alter it is handled as a move.
  const bool draws = w != fineWidth || h != fineHeight;
  // Checked before the container size is stored, so a refused call leaves the map's state
  // untouched.
  ThrowWhenLockedFor(draws, MovesFineCorner(cornerX, cornerY));
  mContainerSize = container;

  if (draws) {
    CreateMaps(w, h);
    ScOneMap* fine = GetFineMap();
    if (!fine || fine->width != w || fine->height != h) return;  // refused as too large
    const float r = container.x;
    const float rr = r * r;
    for (std::int32_t y = 0; y < h; ++y) {
      for (std::int32_t x = 0; x < w; ++x) {
        bool full = false;
        if (isFull) {
          const host::Vector2 d = Scatter->ConvertFineMapPosToPlane(cornerX + x, cornerY + y) - center;
          // Squares are compared to spare a root, and a cell exactly on the circle counts as Full.
          // The border is already part of r: radius 2 with border 0.5 gives a limit of 6.25.
          full = d.x * d.x + d.y * d.y <= rr;
        }
        fine->fields[static_cast<std::size_t>(x) + static_cast<std::size_t>(w) * y] =
            ToByte(full ? Fields::Full : Fields::Empty);
      }
    }
  }
  ScOneMap* fine = GetFineMap();
  if (!fine) return;
  PlaceFineCorner(*fine, cornerX, cornerY, draws);
}

host::Vector2 ScMap::GetContainerSizeByRect(const host::Vector2&, const host::Vector2& size, float rectAngle,
                                            float border) const {
  const float w = size.x;
  const float h = size.y;
  host::Vector2 container(w, h);
  if (rectAngle != 0.0f) {
    const float s = host::Mathf::Sin(rectAngle * host::Mathf::Deg2Rad);
    const float c = host::Mathf::Cos(rectAngle * host::Mathf::Deg2Rad);
    // The bounding box of the turned rectangle: each side takes the larger projection of the two
    // diagonals. A 4 by 2 rectangle turned by 90 degrees gives 2 by 4.
    container = {std::max(std::fabs(w * c + h * s), std::fabs(w * c - h * s)),
                 std::max(std::fabs(h * c - w * s), std::fabs(w * s + h * c))};
  }
  // Added after the turn, once for each side: 4 by 2 with a border of 0.5 becomes 5 by 3.
  if (border > 0.0f) container = container + host::Vector2(2.0f * border, 2.0f * border);
  return container;
}

// Lists the amounts by which DrawRect grows the rectangle, in steps of four fine units and ending
// on the border itself. Border 10 with unit 1 gives 0, 4, 8, 10. A negative border gives a single
// shrinking pass, and a NaN border a single pass of 0.
std::vector<float> ScMap::GetBorderPasses(float border, float fineUnit) {
  std::vector<float> passes;
  for (int k = 0;; ++k) {
    const float t = std::min(4.0f * static_cast<float>(k) * fineUnit, border);
    passes.push_back(t);
    // Not below the border (a NaN border or a zero fine unit included): the last pass.
    if (!(t < border) || fineUnit <= 0.0f) break;
  }
  // Matters when the fine unit is zero: the loop stopped after its first 0, and that pass becomes
  // the whole border.
  if (passes.back() != border && !std::isnan(border)) passes.back() = border;
  return passes;
}

void ScMap::SetByRect(const host::Vector2& center, const host::Vector2& size, float rectAngle, float border,
                      bool isFull, const host::Texture2D* texture, const host::Rect& textureRect,
                      bool IsTextureChanged, std::span<const int> alphaMap, std::int32_t alphaMapWidth,
                      std::int32_t alphaMapHeight, std::int32_t alphaMapDivider) {
  const host::Vector2 container = GetContainerSizeByRect(center, size, rectAngle, border);
  if (!Scatter) return;
  std::int32_t w = 0;
  std::int32_t h = 0;
  Scatter->ConvertPlaneSizeToFineMap(w, h, container);
  if (w <= 0 || h <= 0) {
    mContainerSize = container;
    return;
  }
  std::int32_t cornerX = 0;
  std::int32_t cornerY = 0;
  Scatter->ConvertPlanePosToFineMap(cornerX, cornerY, center - container / 2.0f);
  // The angle and the texture flag are needed besides the size, since both can change the cells
  // while the grid keeps its measures.
  const bool draws = w != fineWidth || h != fineHeight || rectAngle != angle || IsTextureChanged;
  ThrowWhenLockedFor(draws, MovesFineCorner(cornerX, cornerY));
  mContainerSize = container;

  if (draws) {
    angle = rectAngle;
    // Keeps the existing levels when only the angle or texture changed; DrawRect then clears level
    // 0 itself, so nothing of the former drawing remains.
    CreateMaps(w, h);
    ScOneMap* fine = GetFineMap();
    if (!fine || fine->width != w || fine->height != h) return;  // refused as too large
    DrawRect(*fine, cornerX, cornerY, center, size, rectAngle, border, isFull, texture, textureRect, alphaMap,
             alphaMapWidth, alphaMapHeight, alphaMapDivider);
  }
  ScOneMap* fine = GetFineMap();
  if (!fine) return;
  // The centre is kept whenever the shape is drawn or moved, so it never
  // names the cell of an earlier shape.
  if (draws || fine->posX != cornerX || fine->posY != cornerY) {
    Scatter->ConvertPlanePosToFineMap(fineCenterX, fineCenterY, center);
  }
  PlaceFineCorner(*fine, cornerX, cornerY, draws);
}

void ScMap::DrawRect(ScOneMap& fine, std::int32_t cornerX, std::int32_t cornerY, const host::Vector2& center,
                     const host::Vector2& size, float rectAngle, float border, bool isFull,
                     const host::Texture2D* texture, const host::Rect& textureRect, std::span<const int> alphaMap,
                     std::int32_t alphaMapWidth, std::int32_t alphaMapHeight, std::int32_t alphaMapDivider) {
  // The silhouette: the alpha map when there is one, else the texture's own alpha.
  const bool useAlphaMap = !alphaMap.empty();
  const std::vector<host::Color32>* pixels = nullptr;
  if (!useAlphaMap && texture) {
    const auto& all = texture->GetPixels32();
    // The pixel count must match the texture's measures, as the lookup below computes its index
    // from the width.
    if (texture->isReadable() &&
        all.size() == static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height())) {
      pixels = &all;
    } else {
      host::Log::Error("ScMap: SetByRect: the texture's pixels cannot be read; the plain rectangle is drawn");
    }
  }
  const bool hasSilhouette = useAlphaMap || pixels != nullptr;
  if (useAlphaMap && alphaMapDivider < 1) {
    host::Log::Error("ScMap: SetByRect: alpha map divider " + std::to_string(alphaMapDivider) +
                     " is below 1; taken as 1");
    alphaMapDivider = 1;
  }
  // Rounded outwards so that texels covered in part are included: a rectangle from 0.5 to 3.2
  // spans the texels 0 to 3, with x1 at 4.
  const auto x0 = static_cast<std::int32_t>(std::floor(textureRect.XMin()));
  const auto y0 = static_cast<std::int32_t>(std::floor(textureRect.YMin()));
  const auto x1 = static_cast<std::int32_t>(std::ceil(textureRect.XMax()));
  const auto y1 = static_cast<std::int32_t>(std::ceil(textureRect.YMax()));
  const std::int32_t textureWidth = texture ? texture->width() : 0;
  // Each row of the alpha map starts on a new 32-bit word, so a width of 40 takes two words.
  const std::int32_t wordsPerRow = (alphaMapWidth + 31) / 32;

  // An upright plain rectangle fills its whole grid, border included, because the grid was sized
  // from the container. No cell needs testing then.
  const bool startFull = isFull && rectAngle == 0.0f && !hasSilhouette;
  std::fill(fine.fields.begin(), fine.fields.end(), ToByte(startFull ? Fields::Full : Fields::Empty));
  if (!isFull || (rectAngle == 0.0f && !hasSilhouette)) return;

  float s = 0.0f;
  float c = 1.0f;
  if (rectAngle != 0.0f) {
    s = host::Mathf::Sin(rectAngle * host::Mathf::Deg2Rad);
    c = host::Mathf::Cos(rectAngle * host::Mathf::Deg2Rad);
  }
  // Takes texels counted from the rectangle's corner. The alpha map is indexed by these directly,
  // while the texture needs the corner added. Only a result of 1 changes a cell in the loop below.
  const auto silhouetteAt = [&](std::int32_t tx, std::int32_t ty) -> int {  // -1: keep the cell
    const std::int32_t px = x0 + tx;
    const std::int32_t py = y0 + ty;
    // A cell exactly on the far edge yields tx equal to the texel count, one past the last column,
    // and ends here.
    if (px < x0 || px >= x1 || py < y0 || py >= y1) return -1;
    if (useAlphaMap) {
      // With a divider of 4, texel 130 falls on column 32, which is bit 0 of the row's second
      // word.
      const std::int32_t u = tx / alphaMapDivider;
      const std::int32_t v = ty / alphaMapDivider;
      if (u >= alphaMapWidth || v >= alphaMapHeight) return 0;
      const std::size_t word = static_cast<std::size_t>(v) * static_cast<std::size_t>(wordsPerRow) +
                               static_cast<std::size_t>(u / 32);
      if (word >= alphaMap.size()) return 0;
      return (static_cast<std::uint32_t>(alphaMap[word]) >> (u % 32)) & 1u;
    }
    if (px < 0 || py < 0 || px >= textureWidth) return 0;
    const std::size_t index = static_cast<std::size_t>(px) + static_cast<std::size_t>(py) * textureWidth;
    if (index >= pixels->size()) return 0;
    // Any alpha above zero belongs to the silhouette, however faint.
    return (*pixels)[index].a != 0 ? 1 : 0;
  };

  const float fineUnit = Scatter->FineUnit();
  // Each pass stretches the silhouette over a larger rectangle and only adds cells, so the result
  // is the union of all sizes. A single pass at full border would leave gaps where a hollow
  // outline has moved outwards.
  for (const float t : GetBorderPasses(border, fineUnit)) {
    const float grownW = size.x + 2.0f * t;
    const float grownH = size.y + 2.0f * t;
    // A negative border can shrink the rectangle to nothing. The negated test also skips NaN, and
    // it protects the divisions by the grown size.
    if (!(grownW > 0.0f) || !(grownH > 0.0f)) continue;
    const host::Vector2 half(grownW / 2.0f, grownH / 2.0f);
    for (std::int32_t y = 0; y < fine.height; ++y) {
      for (std::int32_t x = 0; x < fine.width; ++x) {
        std::uint8_t& cell = fine.fields[static_cast<std::size_t>(x) + static_cast<std::size_t>(fine.width) * y];
        if (cell == ToByte(Fields::Full)) continue;
        const host::Vector2 d = Scatter->ConvertFineMapPosToPlane(cornerX + x, cornerY + y) - center;
        // Turns the offset back by the rectangle's angle, so the limits can be tested along its
        // own axes. At 90 degrees the offset (0, 1) becomes (1, 0).
        const host::Vector2 local = rectAngle != 0.0f ? host::Vector2(c * d.x + s * d.y, c * d.y - s * d.x) : d;
        if (local.x < -half.x || local.x > half.x || local.y < -half.y || local.y > half.y) continue;
        if (!hasSilhouette) {
          cell = ToByte(Fields::Full);
          continue;
        }
        // Scales from the grown rectangle to texels: with a width of 4 over 8 texels, a local x of
        // -1 gives texel 2.
        const auto tx = static_cast<std::int32_t>((half.x + local.x) * static_cast<float>(x1 - x0) / grownW);
        const auto ty = static_cast<std::int32_t>((half.y + local.y) * static_cast<float>(y1 - y0) / grownH);
        if (silhouetteAt(tx, ty) == 1) cell = ToByte(Fields::Full);
      }
    }
  }
}

void ScMap::Fill(bool isFull) {
  ScOneMap* fine = GetFineMap();
  if (!fine) return;
  std::fill(fine->fields.begin(), fine->fields.end(), ToByte(isFull ? Fields::Full : Fields::Empty));
  // The coarse levels hold derived values, so they are rebuilt after level 0 has been overwritten.
  RefreshMapsAboveFine();
}

// Merges another map into this one level by level at absolute positions, without growing this map:
// what falls outside is dropped. Full cells stay and others take the incoming value. Two Partly
// cells remain Partly even if together they cover everything, which only makes IsOverlapping look
// one level deeper.
void ScMap::Add(const ScMap* other) {
  if (!other || mapsByDividings.empty()) return;
  const std::size_t levels = std::min(mapsByDividings.size(), other->mapsByDividings.size());
  for (std::size_t i = 0; i < levels; ++i) {
    const ScOneMap& from = other->mapsByDividings[i];
    ScOneMap& into = mapsByDividings[i];
    for (std::int32_t row = 0; row < from.height; ++row) {
      const std::int32_t y = from.posY + row - into.posY;
      if (y < 0 || y >= into.height) continue;
      for (std::int32_t col = 0; col < from.width; ++col) {
        const std::uint8_t value = from.fields[static_cast<std::size_t>(col) + static_cast<std::size_t>(from.width) * row];
        if (value == ToByte(Fields::Empty)) continue;
        const std::int32_t x = from.posX + col - into.posX;
        if (x < 0 || x >= into.width) continue;
        std::uint8_t& cell = into.fields[static_cast<std::size_t>(x) + static_cast<std::size_t>(into.width) * y];
        if (cell != ToByte(Fields::Full)) cell = value;
      }
    }
  }
}

// Compares from the coarsest level down and visits finer cells only below pairs that are both
// Partly. The other map needs at least as many levels as this one, otherwise the answer is false.
bool ScMap::IsOverlapping(const ScMap* other) {
  if (!other) return false;
  const int top = GetOneMapsNumber() - 1;
  if (top < 0 || top >= other->GetOneMapsNumber()) return false;

  // Every level appends at most one position per cell the two levels share,
  // so this bounds the queue; the scatterer's buffer serves when it is large
  // enough, else (a scatterer without a map) a local one does.
  std::size_t need = 0;
  for (int i = 0; i <= top; ++i) {
    const ScOneMap& a = mapsByDividings[static_cast<std::size_t>(i)];
    const ScOneMap& b = other->mapsByDividings[static_cast<std::size_t>(i)];
    // Two numbers per position. Distinct coarse positions have distinct children, so no position
    // is queued twice in a level.
    need += 2 * std::min(a.fields.size(), b.fields.size());
  }
  std::vector<std::int32_t> local;
  std::vector<std::int32_t>* places = Scatter ? &Scatter->GetMapOverlappingPlaces() : nullptr;
  if (!places || places->size() < need) {
    local.resize(need);
    places = &local;
  }
  // Taken once the buffer has its final size; a later resize would leave this pointer dangling.
  std::int32_t* queue = places->data();

  constexpr std::uint8_t kEmpty = static_cast<std::uint8_t>(Fields::Empty);
  constexpr std::uint8_t kFull = static_cast<std::uint8_t>(Fields::Full);
  std::size_t readBegin = 0;
  std::size_t write = 0;
  // One absolute position of a level: true when a Full cell meets a
  // non-empty one; two Partly cells queue the position for the finer level.
  const auto meets = [&](const ScOneMap& mine, const ScOneMap& theirs, std::int32_t X, std::int32_t Y) {
    const std::uint8_t b = CellAt(theirs, X - theirs.posX, Y - theirs.posY);
    if (b == kEmpty) return false;
    const std::uint8_t a = CellAt(mine, X - mine.posX, Y - mine.posY);
    if (a == kEmpty) return false;
    // A non-empty coarse cell has something set below it and a Full one is set throughout, so they
    // must meet and the finer levels need not be asked.
    if (a == kFull || b == kFull) return true;
    queue[write++] = X;
    queue[write++] = Y;
    return false;
  };
  {
    const ScOneMap& mine = mapsByDividings[static_cast<std::size_t>(top)];
    const ScOneMap& theirs = other->mapsByDividings[static_cast<std::size_t>(top)];
    // Scanning the other map's cells is enough, as positions outside this map read as Empty.
    for (std::int32_t row = 0; row < theirs.height; ++row) {
      for (std::int32_t col = 0; col < theirs.width; ++col) {
        if (meets(mine, theirs, theirs.posX + col, theirs.posY + row)) return true;
      }
    }
  }
  // The queue is only appended to: each level reads the slice written by the one above and writes
  // its own behind it.
  std::size_t readEnd = write;
  for (int level = top - 1; level >= 0; --level) {
    if (readEnd == readBegin) return false;
    const ScOneMap& mine = mapsByDividings[static_cast<std::size_t>(level)];
    const ScOneMap& theirs = other->mapsByDividings[static_cast<std::size_t>(level)];
    for (std::size_t p = readBegin; p < readEnd; p += 2) {
      // Coarse position (3, -2) stands for the finer cells (6, -4), (7, -4), (6, -3) and (7, -3).
      const std::int32_t X = 2 * queue[p];
      const std::int32_t Y = 2 * queue[p + 1];
      if (meets(mine, theirs, X, Y) || meets(mine, theirs, X + 1, Y) || meets(mine, theirs, X, Y + 1) ||
          meets(mine, theirs, X + 1, Y + 1)) {
        return true;
      }
    }
    readBegin = readEnd;
    readEnd = write;
  }
  return false;
}

// ---------------------------------------------------------------- queries

ScOneMap* ScMap::GetFineMap() { return GetOneMap(0); }
const ScOneMap* ScMap::GetFineMap() const { return GetOneMap(0); }

ScOneMap* ScMap::GetOneMap(std::int32_t dividingIndex) {
  // Shares the range check of the const overload; casting const away is valid because this object
  // is not const here.
  return const_cast<ScOneMap*>(static_cast<const ScMap*>(this)->GetOneMap(dividingIndex));
}

const ScOneMap* ScMap::GetOneMap(std::int32_t dividingIndex) const {
  if (dividingIndex < 0 || static_cast<std::size_t>(dividingIndex) >= mapsByDividings.size()) return nullptr;
  return &mapsByDividings[static_cast<std::size_t>(dividingIndex)];
}

int ScMap::GetOneMapsNumber() const { return static_cast<int>(mapsByDividings.size()); }

ScMap::Fields ScMap::GetOneMapFieldAtFinePos(const ScOneMap* map, std::int32_t fineX, std::int32_t fineY) const {
  if (!map || !Scatter) return Fields::Empty;
  const int d = Scatter->GetDividerToFine(Scatter->GetDivindingsInOrder(map->dividingIndex));
  // The position is absolute and in level-0 cells. With a divider of 4, x = 10 lies in coarse
  // column 2, which is index 1 in a level whose corner is at 1.
  return static_cast<Fields>(CellAt(*map, fineX / d - map->posX, fineY / d - map->posY));
}

ScMap::Fields ScMap::GetFineFieldMapAt(std::int32_t posX, std::int32_t posY) const {
  const ScOneMap* fine = GetFineMap();
  if (!fine) return Fields::Empty;
  // Here the position counts from the map's own corner, so (0, 0) is its first cell wherever the
  // shape stands; GetOneMapFieldAtFinePos takes absolute ones.
  return static_cast<Fields>(CellAt(*fine, posX, posY));
}

bool ScMap::IsFullFieldOnFineMapAt(std::int32_t posX, std::int32_t posY) const {
  return GetFineFieldMapAt(posX, posY) == Fields::Full;
}

}  // namespace Zelvo::Scatter
