// The scattering run of the scatterer: fills its plane with copies of its
// source units, largest first, without overlap, within copy limits and
// distances and, with a filter picture, matching the picture's colours.
#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>

#include "framework/session/scatter/sc_map.h"
#include "framework/session/scatter/sc_one_map.h"
#include "framework/session/scatter/sc_scatter.h"
#include "framework/session/scatter/sc_unit.h"
#include "framework/toolkit/hsb_color.h"
#include "framework/toolkit/toolkit_objects.h"
#include "framework/visuals/texture_x.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/text/number_format.h"

namespace Zelvo::Scatter {

namespace {

// Runs one scattering from seed to finishing hook. ScatterAllSources sets the random state and
// cleans up after errors, while ScatterAllSourcesBody does the work. The body sorts source units
// into lists by size step and colour cell, then draws places from the map's odds and tries a
// scaled, turned copy of a fitting unit at each. A progress value falls from 1 towards 0 and sets
// the wanted size, so large copies find room first. The colour maps of BuildColorFiltering must
// stand before a place can be turned into a colour cell. Clearing mIsScatteringRunning from a hook
// stops the loop.
std::string Text(float v) { return host::text::ToString(v); }
std::string Text(int v) { return host::text::ToString(v); }

// The % of C++ keeps the sign of the value, so a cell left of 0 would stay negative. FloorMod(-1,
// 36) gives 35. The modulus must be above 0.
int FloorMod(int value, int modulus) {
  const int m = value % modulus;
  return m < 0 ? m + modulus : m;
}

// Sets bit (cell mod 32) for every cell from `start` up to `end`, wrapping
// after the last cell when `isWrapping`.
std::int32_t MaskOfCells(int start, int end, int resolution, bool isWrapping) {
  std::uint32_t mask = 0;
  int cell = start;
  // The guard ends the loop even if the end cell is never met. Wrapping example: start 10, end 1
  // of 12 cells sets the bits of 10, 11, 0 and 1.
  for (int guard = 0; guard <= resolution; ++guard) {
    mask |= 1u << static_cast<unsigned>(cell % 32);
    if (cell == end) break;
    cell = isWrapping ? (cell + 1) % resolution : cell + 1;
    if (!isWrapping && cell > end) break;
  }
  return static_cast<std::int32_t>(mask);
}

// Folds the cell number in the same way as MaskOfCells; the two must change together.
bool HasBit(std::int32_t mask, int cell) { return ((static_cast<std::uint32_t>(mask) >> (cell % 32)) & 1u) != 0; }

float Clamp(float v, float lo, float hi) { return std::min(hi, std::max(lo, v)); }

// Which world axis stands across the plane.
float NormalOf(ScScatter::Planes plane, const host::Vector3& v) {
  switch (plane) {
    case ScScatter::Planes::xy:
      return v.z;
    case ScScatter::Planes::zy:
      return v.x;
    case ScScatter::Planes::xz:
      return v.y;
  }
  return 0.0f;
}

// Smallest and largest width and height a unit may take on the plane. Average is the unit's one
// typical size, used for its copy limit and for the distance between its copies: widths 1 to 2 and
// heights 2 to 3 give 2.
struct UnitRanges {
  float wMin = 0.0f, wMax = 0.0f, hMin = 0.0f, hMax = 0.0f;
  float Average() const { return (wMin + wMax + hMin + hMax) / 4.0f; }
};

}  // namespace

// Bends progress from 0 to 1 into a size share, keeping both ends: Logaritmic gives 1 - 0.5 *
// log10(100) = 0 at 0 and 1 at 1. At 0.5 it gives about 0.15 and Exp about 0.09, so more tries go
// to small sizes. The step bounds and the wanted size must both use this curve; then each size
// step takes an equal share of progress.
float ScScatter::ToScatteringDistribution(float p) const {
  switch (ScatteringDistribution) {
    case ScatteringDistributions::Logaritmic:
      return 1.0f - 0.5f * std::log10((1.0f - p) * 99.0f + 1.0f);
    case ScatteringDistributions::LogaritmicFast:
      return 1.0f - 0.25f * std::log10((1.0f - p) * 9999.0f + 1.0f);
    case ScatteringDistributions::Exp:
      return (1.0f / (1.0f - 0.9f * p) - 1.0f) / 9.0f;
    case ScatteringDistributions::ExpFast:
      return (1.0f / (1.0f - 0.99f * p) - 1.0f) / 99.0f;
    case ScatteringDistributions::ExpHyper:
      return (1.0f / (1.0f - 0.999f * p) - 1.0f) / 999.0f;
    default:
      return p;
  }
}

void ScScatter::BuildColorFiltering() {
  // A map already built is kept. The sprite is swapped below for one showing the cells, and a
  // second pass would read that as the picture.
  if (!filterColorHueAndSatMap.empty()) return;
  host::SpriteRenderer* renderer = FilterColorSprite.get();
  if (!renderer) return;
  if (!renderer->sprite() || !renderer->sprite()->texture()) {
    host::Log::Warning("ScScatter: BuildColorFiltering: the filter sprite shows no picture");
    return;
  }
  const host::Texture2D& picture = *renderer->sprite()->texture();
  const int w = picture.width();
  const int h = picture.height();
  if (w <= 0 || h <= 0) return;
  const int hueRes = FilterColorHueMapResolution;
  const int satRes = FilterColorSaturationMapResolution;
  // A single cell has no span to divide: its colour sits at the cell's middle.
  const float hueSpan = static_cast<float>(std::max(1, hueRes - 1));
  const float satSpan = static_cast<float>(std::max(1, satRes - 1));
  filterColorMap.assign(static_cast<std::size_t>(w) * h, host::Color());
  filterColorHueAndSatMap.assign(static_cast<std::size_t>(w) * h, FilterColorMapEmpty);
  filterColorHueAndSatMapWidth = w;
  filterColorHueAndSatMapHeight = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * w;
      const host::Color pixel = picture.GetPixel(x, y);
      filterColorMap[i] = pixel;
      // Fully clear pixels stay at FilterColorMapEmpty, so no unit is dealt where the picture
      // shows nothing.
      if (pixel.a == 0.0f) continue;
      const Common::HSBColor hsb(pixel);
      const int hueCell = static_cast<int>(std::floor(hsb.h * static_cast<float>(hueRes - 1)));
      const int satCell = static_cast<int>(std::floor(hsb.s * static_cast<float>(satRes - 1)));
      // One number holds both cells, with saturation running fastest: with 10 saturation cells,
      // hue cell 3 and saturation cell 7 give 37. The cell lists, the palette and the step lists
      // use this same order.
      filterColorHueAndSatMap[i] = satCell + hueCell * satRes;
      filterColorMap[i] = Common::HSBColor((static_cast<float>(hueCell) + 0.5f) / hueSpan,
                                           (static_cast<float>(satCell) + 0.5f) / satSpan, 1.0f, 1.0f)
                              .ToColor();
    }
  }
  // The author sees the cells in place of the picture.
  auto cells = Visuals::TextureX::CreateTexture2D(w, h, true, true, false);
  cells->SetPixels(filterColorMap);
  cells->Apply();
  // Size and pixels per unit stay those of the old sprite, so the cells cover the same area as the
  // picture did.
  renderer->SetSprite(host::Sprite::Create(cells, host::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)),
                                           host::Vector2(0.5f, 0.5f), renderer->sprite()->pixelsPerUnit()));
}

// Lays the fine map centred on the filter picture and returns the pixel under a place, or -1, -1
// if there is none. The smaller scale is taken, so the plane lies within the picture and what the
// picture has over is cut off. For a 128 x 128 fine map and a 64 x 32 picture the scale is 0.25:
// the plane covers columns 16 to 47 and all 32 rows.
void ScScatter::ConvertPlanePosToFilterColorMap(std::int32_t& colorMapX, std::int32_t& colorMapY,
                                                const host::Vector2& nextPlace) const {
  colorMapX = -1;
  colorMapY = -1;
  const ScOneMap* fine = map ? map->GetFineMap() : nullptr;
  const int w = filterColorHueAndSatMapWidth;
  const int h = filterColorHueAndSatMapHeight;
  if (!fine || fine->width <= 0 || fine->height <= 0 || w <= 0 || h <= 0) return;
  std::int32_t fx = 0;
  std::int32_t fy = 0;
  ConvertPlanePosToFineMap(fx, fy, nextPlace);
  const int W = fine->width;
  const int H = fine->height;
  const float scale = std::min(static_cast<float>(w) / static_cast<float>(W), static_cast<float>(h) / static_cast<float>(H));
  const int x = static_cast<int>(std::floor(static_cast<float>(w) / 2.0f + scale * static_cast<float>(fx - W / 2)));
  const int y = static_cast<int>(std::floor(static_cast<float>(h) / 2.0f + scale * static_cast<float>(fy - H / 2)));
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  colorMapX = x;
  colorMapY = y;
}

void ScScatter::ConvertColorRangeToFilterColorHueAndSaturationMask(const ScUnit* unit, std::int32_t& hueMaskOut,
                                                                   std::int32_t& saturationMaskOut) const {
  hueMaskOut = 0;
  saturationMaskOut = 0;
  const int hueRes = FilterColorHueMapResolution;
  const int satRes = FilterColorSaturationMapResolution;
  if (hueRes < 1 || satRes < 1 || !unit) return;
  // With a palette in use a free-coloured unit can take any colour, so all bits are set and it is
  // listed in every colour cell.
  if (ScatteringColorsNumber >= 1 && unit->FilterColorSet == ScUnit::FilterColorSettings::FreeColored) {
    hueMaskOut = -1;
    saturationMaskOut = -1;
    return;
  }
  const auto& keys = unit->FilterColor.colorKeys;
  // Without keys both masks stay 0. The unit then gets into no colour cell, which matters only
  // when there is more than one cell.
  if (keys.empty()) return;
  const Common::HSBColor a(keys.front().color);
  const Common::HSBColor b(keys.back().color);

  // Only the first and last key count. A hue of exactly 1 would give the cell after the last and
  // is taken round to cell 0.
  const int hueA = FloorMod(static_cast<int>(std::floor(a.h * static_cast<float>(hueRes))), hueRes);
  const int hueB = FloorMod(static_cast<int>(std::floor(b.h * static_cast<float>(hueRes))), hueRes);
  int start = hueA;
  int end = hueB;
  // Picks the shorter way round the circle. Of 36 cells, keys in 2 and 34 lie 32 apart, so the
  // range runs from 34 over 0 to 2. Without the flag it runs upwards from the first key to the
  // last, across 0 if need be.
  if (unit->FilterColorRangeMaxIs180D) {
    const int lo = std::min(hueA, hueB);
    const int hi = std::max(hueA, hueB);
    if (hi - lo < hueRes / 2) {
      start = lo;
      end = hi;
    } else {
      start = hi;
      end = lo;
    }
  }
  if (const int r = FilterColorHueRangeOnMapResolution; r >= 1) {
    // Taken round the circle whatever the widening, so a wide range cannot
    // leave a cell index outside the circle.
    start = FloorMod(start - r, hueRes);
    end = FloorMod(end + r, hueRes);
  }
  hueMaskOut = MaskOfCells(start, end, hueRes, true);

  // Saturation is no circle: the ends are put in order and cut at the first and last cell. A full
  // saturation with 10 cells would give 10 and is cut to 9.
  const int satA = std::clamp(static_cast<int>(std::floor(a.s * static_cast<float>(satRes))), 0, satRes - 1);
  const int satB = std::clamp(static_cast<int>(std::floor(b.s * static_cast<float>(satRes))), 0, satRes - 1);
  int satStart = std::min(satA, satB);
  int satEnd = std::max(satA, satB);
  if (const int r = FilterColorSaturationRangeOnMapResolution; r >= 1) {
    satEnd = std::min(satEnd + r, satRes - 1);
    satStart = std::max(satStart - r, 0);
  }
  saturationMaskOut = MaskOfCells(satStart, satEnd, satRes, false);
}

void ScScatter::ScatterAllSources() {
  mIsScatteringRunning = true;
  // The shuffles of the run draw from the host generator: it runs from the
  // run's own seed, and the game's sequence is put back however the run ends.
  const host::Random::State gameRandom = host::Random::GetState();
  host::Random::InitState(static_cast<std::uint32_t>(ScatteringSeed));
  // Held out here and filled by the body, so the error path can still reach a copy that was under
  // way.
  host::Ref<host::GameObject> copyInTrial;
  try {
    ScatterAllSourcesBody(copyInTrial);
  } catch (...) {
    // However a run ends, no half-made copy stays behind, the flag clears
    // (else every later run would be refused) and the finishing hook runs;
    // the error still reaches the caller.
    if (host::GameObject* copy = copyInTrial.get()) {
      try {
        if (ScUnit* unit = copy->GetComponent<ScUnit>()) {
          if (unit->mIsPlacedInScatter) {
            // TryPlace may have succeeded before the error. The copy is taken off the placed list
            // and released first, because RemoveFromScatter raises an error for a placed unit.
            std::erase_if(placedUnits, [unit](const host::Ref<ScUnit>& r) { return r.get() == unit; });
            unit->OnUnitIsNotPlaced();
          }
          unit->RemoveFromScatter();
        }
      } catch (const std::exception& e) {
        // An error during the clean-up is only logged, so the caller gets the one that ended the
        // run.
        host::Log::Error(std::string("ScScatter: ScatterAllSources: releasing the copy in trial failed: ") + e.what());
      }
      copy->transform().SetParent(nullptr);
      Common::Toolkit::Destroy(copy);
    }
    mIsScatteringRunning = false;
    host::Random::SetState(gameRandom);
    try {
      OnScatterIsFinished();
    } catch (const std::exception& e) {
      host::Log::Error(std::string("ScScatter: ScatterAllSources: finishing after an error failed: ") + e.what());
    }
    throw;
  }
  // On a normal end the finishing hook has already run inside the body, still on the run's
  // sequence. After an error the game's sequence is put back before the hook.
  host::Random::SetState(gameRandom);
}

void ScScatter::ScatterAllSourcesBody(host::Ref<host::GameObject>& copyInTrial) {
  auto progress = [this](const char* line) {
    if (xDebugLevel >= 1) host::Log::Info(line);
  };

  // 1. Begin: the plane, the lists and the random table are built afresh.
  if (!host::Application::IsPlaying()) {
    // Called only outside play; in play the run works with the map and lists as they stand.
    AwakeMap();
    AwakeUnits();
    AwakeScattering();
  }
  if (!map) {
    host::Log::Warning("ScScatter: ScatterAllSources: the plane has no map (no renderer, or its bounds are flat): " +
                       ToString());
    // This early end has to clear the flag itself, since the closing lines are not reached.
    // OnScatterIsFinished is not called on this way out.
    mIsScatteringRunning = false;
    return;
  }
  if (!host::Application::IsPlaying()) {
    for (const host::Ref<host::GameObject>& object : Units) {
      if (!object) continue;
      for (ScUnit* unit : object->GetComponentsInChildren<ScUnit>(true)) {
        // The reset clears counters, grid and placed state left from an earlier run. It also joins
        // the unit again by the unit's own settings, so AddToScatter then binds it to this
        // scatterer.
        unit->xAwakeEditorScattering();
        unit->AddToScatter(this);
      }
    }
  }

  // 2. Units placed where they stand first, then the odds on level 0.
  progress("ScatterAllSources: Refreshing all units.");
  RefreshAll();

  // 3. The source units.
  progress("ScatterAllSources: Collecting units for scattering.");
  std::vector<host::Ref<ScUnit>> units;
  for (ScUnit* unit : SourceUnits()) {
    unit->LoadComponent();
    // Units that place themselves have had their turn in RefreshAll and are not dealt as copies.
    if (unit->IsAutoPlacingInScatter) continue;
    units.emplace_back(unit);
    // Sources are patterns only and are switched off; each copy is switched on when it is made.
    unit->gameObject().SetActive(false);
  }

  // 4. The colour filter.
  progress("ScatterAllSources: Building color filtering.");
  BuildColorFiltering();
  const int hueRes = FilterColorHueMapResolution;
  const int satRes = FilterColorSaturationMapResolution;
  const bool isFiltering = !filterColorHueAndSatMap.empty() && hueRes >= 1 && satRes >= 1;
  // The number of colour cells. Without a filter it is 1, and a single list per size step then
  // serves the whole plane.
  const int N = isFiltering ? hueRes * satRes : 1;
  std::vector<int> pixelCounts(static_cast<std::size_t>(N), 0);
  long long totalPixels = 0;
  std::vector<host::Color> palette;
  if (isFiltering) {
    for (std::int32_t entry : filterColorHueAndSatMap) {
      if (entry < 0 || entry >= N) continue;
      ++pixelCounts[static_cast<std::size_t>(entry)];
      ++totalPixels;
    }
    if (ScatteringColorsNumber >= 1) {
      palette.assign(static_cast<std::size_t>(N), host::Color::White());
      const float hueSpan = static_cast<float>(std::max(1, hueRes - 1));
      const float satSpan = static_cast<float>(std::max(1, satRes - 1));
      for (int hi = 0; hi < hueRes; ++hi) {
        for (int si = 0; si < satRes; ++si) {
          // Hue weighs three times as much as saturation: 0.2 apart in hue and 0.3 in saturation
          // makes 0.9. A palette colour 2 or more away is not taken, and a cell that finds none
          // stays white.
          float best = 2.0f;
          for (int k = ScatteringColorsFirst; k < ScatteringColorsFirst + ScatteringColorsNumber; ++k) {
            if (k < 0 || k >= static_cast<int>(ScatteringColors.size())) continue;
            const Common::HSBColor c(ScatteringColors[static_cast<std::size_t>(k)]);
            const float d = 3.0f * std::fabs(c.h - static_cast<float>(hi) / hueSpan) +
                            std::fabs(c.s - static_cast<float>(si) / satSpan);
            if (d < best) {
              best = d;
              palette[static_cast<std::size_t>(hi * satRes + si)] = ScatteringColors[static_cast<std::size_t>(k)];
            }
          }
        }
      }
    }
  }

  // 5. Size steps.
  progress("ScatterAllSources: Preparing steps.");
  const int S = ScatteringSizeStepCounter >= 2 ? ScatteringSizeStepCounter : 1;
  const float sizeMin = ScatteringSize.Min();
  const float sizeMax = ScatteringSize.Max();
  std::vector<float> bounds(static_cast<std::size_t>(S) + 1);
  // S steps need S + 1 bounds. With sizes 1 to 5, 4 steps and the plain distribution they are 1,
  // 2, 3, 4 and 5.
  for (int i = 0; i <= S; ++i) {
    bounds[static_cast<std::size_t>(i)] =
        sizeMin + (sizeMax - sizeMin) * ToScatteringDistribution(Clamp(static_cast<float>(i) / S, 0.0f, 1.0f));
  }
  // Read below only to ask whether the sizes have any span; without one, all units go to step 0.
  const float stepWidth = (sizeMax - sizeMin) / static_cast<float>(S);
  std::vector<std::vector<ScUnit*>> stepLists(static_cast<std::size_t>(S) * N);
  progress("ScatterAllSources: Sorting units by steps, hue and sat values.");
  std::vector<std::vector<ScUnit*>> cellLists(static_cast<std::size_t>(N));

  // 6. Sort the units.
  UnitRanges total;
  bool hasTotal = false;
  // The last match wins, so a size on a shared bound belongs to the upper step: with bounds 1 to
  // 5, a 3 gives step 2. A size outside all bounds gives -1.
  auto stepOf = [&](float v) {
    int found = -1;
    for (int k = 0; k < S; ++k) {
      if (bounds[static_cast<std::size_t>(k)] <= v && v <= bounds[static_cast<std::size_t>(k) + 1]) found = k;
    }
    return found;
  };
  std::vector<ScUnit*> listed;
  for (const auto& ref : units) {
    if (ScUnit* unit = ref.get()) listed.push_back(unit);
  }
  std::vector<UnitRanges> rangesOfListed(listed.size());
  for (std::size_t ui = 0; ui < listed.size(); ++ui) {
    ScUnit* unit = listed[ui];
    // Looks for the unit's name as a piece of the excluded text, so a name that is only part of a
    // listed one is excluded too.
    if (!ExcludededFilterNames.empty() && !unit->FilterName.empty() &&
        ExcludededFilterNames.find(unit->FilterName) != std::string::npos) {
      continue;
    }
    UnitRanges r;
    // A SizeRange with a real span sets width and height directly. Otherwise the size on the plane
    // is multiplied by ScaleRange, and with IsSizeRangeForHeight the height's range stands for the
    // width as well.
    if (unit->SizeRange.Min() < unit->SizeRange.Max()) {
      r = {unit->SizeRange.Min(), unit->SizeRange.Max(), unit->SizeRange.Min(), unit->SizeRange.Max()};
    } else {
      const host::Vector2 planeSize = unit->SizeOnScatter();
      r.hMin = planeSize.y * unit->ScaleRange.Min();
      r.hMax = planeSize.y * unit->ScaleRange.Max();
      if (unit->IsSizeRangeForHeight) {
        r.wMin = r.hMin;
        r.wMax = r.hMax;
      } else {
        r.wMin = planeSize.x * unit->ScaleRange.Min();
        r.wMax = planeSize.x * unit->ScaleRange.Max();
      }
    }
    rangesOfListed[ui] = r;
    if (!hasTotal) {
      total = r;
      hasTotal = true;
    } else {
      total.wMin = std::min(total.wMin, r.wMin);
      total.hMin = std::min(total.hMin, r.hMin);
      total.wMax = std::max(total.wMax, r.wMax);
      total.hMax = std::max(total.hMax, r.hMax);
    }
    if (stepWidth <= 0.0f) {
      unit->stepMin = 0;
      unit->stepMax = 0;
    } else {
      auto orZero = [](int s) { return s < 0 ? 0 : s; };
      auto orLast = [S](int s) { return s < 0 ? S - 1 : s; };
      // Takes the later of the two first steps and the later of the two last steps. With bounds 1
      // to 5, widths 1.5 to 2.5 and heights 2.5 to 3.5 give steps 1 to 2. A size with no step
      // counts as the first at the lower end and as the last at the upper end.
      unit->stepMin = std::max(orZero(stepOf(r.wMin)), orZero(stepOf(r.hMin)));
      unit->stepMax = std::max(0, std::max(orLast(stepOf(r.hMax)), orLast(stepOf(r.wMax))));
    }
    if (unit->stepMin >= S || unit->stepMax < unit->stepMin) {
      host::Log::Info("Unit " + unit->name() + " is skipped from scattering because out of size range:" +
                      Text(sizeMin) + "," + Text(sizeMax) + ", unit size: (" + Text(r.wMin) + "," +
                      Text(r.hMin) + ") - (" + Text(r.wMax) + "," + Text(r.hMax) + ")");
      continue;
    }
    unit->stepMax = std::min(unit->stepMax, S - 1);
    std::int32_t hm = 0;
    std::int32_t sm = 0;
    ConvertColorRangeToFilterColorHueAndSaturationMask(unit, hm, sm);
    unit->hueMask = hm;
    unit->saturationMask = sm;
    // With one cell the colour masks are not looked at, so units without colour keys take part as
    // well.
    if (N == 1) {
      cellLists[0].push_back(unit);
    } else {
      for (int hi = 0; hi < hueRes; ++hi) {
        if (!HasBit(hm, hi)) continue;
        for (int si = 0; si < satRes; ++si) {
          if (HasBit(sm, si)) cellLists[static_cast<std::size_t>(hi * satRes + si)].push_back(unit);
        }
      }
    }
    if (RepeatingUnitDistanceRatioBySize > 0.0f && unit->RepeatingUnitDistanceRatio > 0.0f) {
      const float distance =
          std::min(RepeatingUnitDistanceMax, RepeatingUnitDistanceMin + r.Average() * unit->RepeatingUnitDistanceRatio *
                                                                             RepeatingUnitDistanceRatioBySize);
      // The blocked square is 2 * divider + 1 cells wide and spans one and a half distances. A
      // distance of 2 with divider 1 gives cells of 2 * 1.5 / 3 = 1.
      const float cell = distance * 1.5f / static_cast<float>(2 * RepeatingUnitDistanceDivider + 1);
      // A distance of nothing keeps no copy away from another.
      if (cell > 0.0f) {
        // A grid finer than the finest map would only cost memory.
        const float most = sizeOnFineMap.x;
        // Rounding up makes whole cells cover the plane: 10 wide with cells of 3 gives 4 columns,
        // each then 2.5 wide. At least one cell is kept.
        const int gw = std::max(1, static_cast<int>(std::min(most, std::ceil(sizeOnPlane.x / cell))));
        const int gh = std::max(1, static_cast<int>(std::min(most, std::ceil(sizeOnPlane.y / cell))));
        const host::Vector2 gridCell(sizeOnPlane.x / static_cast<float>(gw), sizeOnPlane.y / static_cast<float>(gh));
        if (xDebugLevel >= 2) {
          host::Log::Info("Copied map unit: " + unit->name() + ", distance:" + Text(distance) +
                          ", div:" + Text(RepeatingUnitDistanceDivider) + ", map:" + Text(gw) + "," +
                          Text(gh) + ", unit:" + Text(gridCell.x) + "," + Text(gridCell.y));
        }
        unit->SetCopiedMap(gridCell, gw, gh, RepeatingUnitDistanceDivider);
      }
    }
  }
  auto rangesOf = [&](const ScUnit* unit) -> const UnitRanges& {
    for (std::size_t i = 0; i < listed.size(); ++i) {
      if (listed[i] == unit) return rangesOfListed[i];
    }
    return total;
  };

  // 7. Colour cells thin in units borrow from their neighbours.
  if (N > 1 && !listed.empty() && totalPixels > 0) {
    // Lending is done from the lists as they were before any borrowing, so a borrowed unit is not
    // passed on from cell to cell.
    const std::vector<std::vector<ScUnit*>> snapshots = cellLists;
    // The search reaches at most 4 cells, less for small maps. The hue reach stays below half the
    // circle, so the search cannot meet itself on the far side.
    const int t = satRes < 9 ? (satRes - 1) / 2 : 4;
    const int R = hueRes < 2 * t + 1 ? (hueRes - 1) / 2 : t;
    // Units per coloured pixel over the whole picture, the measure for a single cell. With 20
    // units and 1000 pixels it is 0.02; a cell with 1 unit for 100 pixels has 0.01, a ratio of 50.
    const double average = static_cast<double>(listed.size()) / static_cast<double>(totalPixels);
    for (int hi = 0; hi < hueRes; ++hi) {
      for (int si = 0; si < satRes; ++si) {
        auto& cell = cellLists[static_cast<std::size_t>(hi * satRes + si)];
        const int n = pixelCounts[static_cast<std::size_t>(hi * satRes + si)];
        // No place is ever dealt in a colour the picture does not show, so such a cell needs no
        // units.
        if (n <= 0) continue;
        auto ratio = [&] {
          return std::trunc((static_cast<double>(cell.size()) / n) * 100.0 / average);
        };
        if (FilterColorMapUnitsMinRatio <= ratio()) continue;
        bool isDone = false;
        // Goes outwards in diamonds, the steps in saturation and hue adding up to rho, so the
        // closest colours lend first. It ends once the ratio is reached.
        for (int rho = 1; rho <= R && !isDone; ++rho) {
          for (int d = -rho; d <= rho && !isDone; ++d) {
            const int s2 = si + d;
            if (s2 < 0 || s2 >= satRes) continue;
            const int q = rho - std::abs(d);
            // With no step in hue both sides are the same cell, which is visited once.
            const int sides = q == 0 ? 1 : 2;
            for (int side = 0; side < sides && !isDone; ++side) {
              int h2 = side == 0 ? hi - q : hi + q;
              if (h2 < 0) {
                h2 += hueRes;
                if (h2 <= hi) continue;
              } else if (h2 >= hueRes) {
                h2 -= hueRes;
                if (h2 >= hi) continue;
              }
              for (ScUnit* u : snapshots[static_cast<std::size_t>(h2 * satRes + s2)]) {
                // A unit listed twice would come up twice as often in the shuffle.
                if (std::find(cell.begin(), cell.end(), u) == cell.end()) cell.push_back(u);
              }
              if (ratio() >= FilterColorMapUnitsMinRatio) isDone = true;
            }
          }
        }
      }
    }
  }

  // 8. Step lists.
  for (int c = 0; c < N; ++c) {
    // A unit enters the list of each size step it can fill, at index cell + step * N. The placing
    // loop must use the same formula.
    for (ScUnit* u : cellLists[static_cast<std::size_t>(c)]) {
      for (int k = u->stepMin; k <= u->stepMax; ++k) stepLists[static_cast<std::size_t>(c + k * N)].push_back(u);
    }
  }

  // 9. Report.
  progress("ScatterAllSources: Preparing is ready.");
  host::Log::Info("Unit size range compared to steps:" + Text(sizeMin) + "," + Text(sizeMax) +
                  ", total size: (" + Text(total.wMin) + "," + Text(total.hMin) + ") - (" +
                  Text(total.wMax) + "," + Text(total.hMax) + ")");
  progress("ScatterAllSources: Scattering...");

  // 10. The placing loop.
  // Progress counts in double: a float would stop moving under very many
  // steps and the run would never end.
  double p = 1.0;
  const double placingStep = ScatteringSteps < 1 ? 1.0 : 1.0 / static_cast<double>(ScatteringSteps);
  // A failed try moves progress by no more than a placed copy does, but always by something, so
  // the loop ends even on a full plane. With 100 steps and 1000 non-placed steps a copy costs 0.01
  // and a failure 0.001.
  const double failureStep = ScatteringNonPlacedSteps >= 1
                                 ? std::min(placingStep, 1.0 / static_cast<double>(ScatteringNonPlacedSteps))
                                 : placingStep;
  // The percentage applies to each side, not to the area: 10 percent of a 10 x 10 plane is 1 x 1,
  // an area of 1.
  const float oddsAreaLimit = (sizeOnPlane.x * OddsMapByPlacingPercent / 100.0f) *
                              (sizeOnPlane.y * OddsMapByPlacingPercent / 100.0f);
  const bool isOddsKept = OddsMapByPlacingPercent > 0.0f || OddsMapByPlacingCounter > 0;
  int builtLevel = -1;
  bool isBuilt = false;
  int previousStep = -1;
  float placedArea = 0.0f;
  int placements = 0;
  std::vector<ScUnit*> candidates;
  candidates.reserve(10);
  const bool isPaletteColoring = ScatteringColorsNumber >= 1;

  while (mIsScatteringRunning) {
    const float z = sizeMin + (sizeMax - sizeMin) * ToScatteringDistribution(static_cast<float>(p));
    int r = 0;
    if (!(stepWidth <= 0.0f || S < 2 || ScatteringSteps < 1) && z > bounds[0]) {
      r = S - 1;
      // Here the first match wins, so a size on a shared bound goes to the lower step, unlike in
      // stepOf. A size above the bounds tried falls to the last step, set beforehand.
      for (int k = 0; k <= S - 2; ++k) {
        if (bounds[static_cast<std::size_t>(k)] <= z && z <= bounds[static_cast<std::size_t>(k) + 1]) {
          r = k;
          break;
        }
      }
    }
    if (isOddsKept) {
      // Places refused at a larger size may fit a smaller one, so they come back into play with
      // each new step.
      if (r != previousStep) map->ClearExcludedPlaces();
      const int wanted = GetDividingIndexForSize(z * OddsMapResolutionPercentToUnitSize / 100.0f);
      // The odds are built anew on the first pass, when a lower index is wanted, or when enough
      // area or enough copies have been placed since. Both tallies then start again.
      if (placedArea >= oddsAreaLimit || !isBuilt || wanted < builtLevel || placements >= OddsMapByPlacingCounter) {
        map->CreateOdds(wanted);
        isBuilt = true;
        builtLevel = wanted;
        placedArea = 0.0f;
        placements = 0;
      }
    }
    previousStep = r;

    host::Vector2 place;
    std::vector<ScUnit*>* stepList = nullptr;
    std::int32_t filterX = -1;
    std::int32_t filterY = -1;
    if (N > 1) {
      // With a filter the place comes first and its colour picks the list. A place outside the
      // picture or on a clear pixel gets no list and counts as a failed try.
      place = map->DealPlacebyOdds();
      ConvertPlanePosToFilterColorMap(filterX, filterY, place);
      if (filterX >= 0) {
        const std::int32_t entry =
            filterColorHueAndSatMap[static_cast<std::size_t>(filterX + filterY * filterColorHueAndSatMapWidth)];
        if (entry != FilterColorMapEmpty) stepList = &stepLists[static_cast<std::size_t>(entry + r * N)];
      }
    } else {
      stepList = &stepLists[static_cast<std::size_t>(r)];
      place = map->DealPlacebyOdds();
    }
    // The distance grids of the sources are asked and marked in these coordinates, shifted by the
    // plane's offset. Both calls must pass the same value.
    const host::Vector2 placeOnPlane(place.x - offsetOnPlane.x, place.y - offsetOnPlane.y);

    ScUnit* chosen = nullptr;
    if (stepList) {
      // A copy is shuffled because units that are used up are erased from the list itself during
      // the walk.
      candidates.assign(stepList->begin(), stepList->end());
      Common::Toolkit::ShuffleArray(std::span<ScUnit*>(candidates), 1);
      for (ScUnit* candidate : candidates) {
        int limit = candidate->CopyingUnitNumberMaximum;
        if (limit < 1) {
          const float a = rangesOf(candidate).Average();
          // Small units may be copied more often. With a minimum of 1, a ratio of 10 and an
          // average size of 2 the limit is 1 + 5 = 6, cut to the general maximum if one is set. A
          // maximum of the unit's own goes before all this.
          limit = CopyingUnitNumberMinimum;
          if (a > 0.0f && CopyingUnitNumberReciprocRatioBySize > 0.0f) {
            limit += static_cast<int>(std::floor(CopyingUnitNumberReciprocRatioBySize / a));
          }
          if (CopyingUnitNumberMaximum > 0) limit = std::min(limit, CopyingUnitNumberMaximum);
        }
        if (candidate->copiedUnitCounter >= limit) {
          // Its counter does not fall during the run, so the unit need not be asked again here.
          // Other lists drop it when they come to it.
          std::erase(*stepList, candidate);
          continue;
        }
        if (!candidate->IsCopiedTooNearTo(placeOnPlane)) {
          chosen = candidate;
          break;
        }
      }
    }

    bool isSuccess = false;
    ScUnit* copyUnit = nullptr;
    if (!chosen) {
      if (isBuilt) {
        // No unit suits this place, so it is taken out of the draw, or it could be dealt again and
        // again.
        map->ExcludePlace(place);
        const int excluded = map->GetExcludedCounter();
        if (OddsMapByExcludedCounter != 0 ? excluded % OddsMapByExcludedCounter == 0 : excluded == 0) {
          map->CreateOdds(-1);
        }
      }
    } else {
      host::Transform* parent = TargetObject ? &TargetObject->transform() : chosen->transform().parent();
      host::GameObject* copy = Common::Toolkit::Instantiate(&chosen->gameObject(), parent, true);
      // Noted at once, so an error in any of the next calls still finds the copy and removes it.
      copyInTrial = host::Ref<host::GameObject>(copy);
      copy->SetActive(true);
      copyUnit = copy->GetComponent<ScUnit>();
      // A unit type the registry cannot clone leaves an object without its unit.
      if (!copyUnit) throw std::logic_error("ScScatter: ScatterAllSources: the copy of " + chosen->ToString() +
                                            " has no unit");
      // Drawing a map switches a unit's renderer off, and a copy of such a source would stay
      // unseen.
      copyUnit->ActivateRenderer();
      copyUnit->IsAutoPlacingInScatter = false;
      copyUnit->AddToScatter(this);

      const UnitRanges& cr = rangesOf(chosen);
      const host::Vector2 sourceSize = chosen->SizeOnScatter();
      // One factor for both sides keeps the proportions, and the smaller one keeps either side
      // from growing too large. For size 3, widths 1 to 4, heights 1 to 2 and a 2 x 2 source it is
      // min(3 / 2, 2 / 2) = 1.
      const float f = std::min(Clamp(z, cr.wMin, cr.wMax) / sourceSize.x, Clamp(z, cr.hMin, cr.hMax) / sourceSize.y);
      copy->transform().SetLocalScale(chosen->transform().localScale() * f);
      const float parentHeight = parent ? NormalOf(Plane, parent->position()) : 0.0f;
      copy->transform().SetPosition(ConvertPlaneOffsetToWorld(place, parentHeight - NormalOf(Plane, offset)));
      float angle = 0.0f;
      const float aMin = chosen->AngleRange.Min();
      const float aMax = chosen->AngleRange.Max();
      if (aMax > aMin) {
        if (chosen->AngleStep <= 0.0f) {
          angle = aMin + (aMax - aMin) * ScatteringRandom();
        } else {
          const int n = static_cast<int>(std::ceil((aMax - aMin) / chosen->AngleStep));
          const int k = ScatteringRandom(0, n + 1);
          // The last step may overshoot and is cut to the maximum. For 0 to 90 in steps of 40, n
          // is 3, and a k of 3 gives 120, cut to 90.
          angle = std::min(aMax, aMin + chosen->AngleStep * static_cast<float>(k));
        }
      }
      copy->transform().SetLocalEulerAngles(ConvertPlaneAngleToWorld(angle));

      // The copy joined before it was scaled, moved and turned, so its footprint is measured again
      // here, after all three.
      isSuccess = copyUnit->SetupContainerData();
      if (isSuccess) {
        const host::Vector2 container = copyUnit->ContainerSizeOnScatter();
        // A negative border asks for room: with -1 a container of 4 passes on a plane of 10, with
        // -3 it does not.
        isSuccess = sizeOnPlane.x + container.x * ScatteringBorderForUnits >= 0.0f &&
                    sizeOnPlane.y + container.y * ScatteringBorderForUnits >= 0.0f;
      }
      isSuccess = isSuccess && CheckPlaceAtCenter(copyUnit) && !chosen->IsCopiedTooNearTo(placeOnPlane);
      if (isSuccess) {
        // The map is drawn only for copies that passed the checks above, and TryPlace then
        // compares it with what already stands on the plane.
        copyUnit->RefreshMap();
        isSuccess = TryPlace(copyUnit, false);
      }
      if (isSuccess) {
        const host::Vector2 planeSize = copyUnit->SizeOnScatter();
        placedArea += planeSize.x * planeSize.y;
        ++placements;
      }
    }

    auto dropCopy = [&] {
      host::GameObject* copy = copyInTrial.get();
      // Cleared before the release, so the error path cannot release the same copy a second time.
      copyInTrial = {};
      if (!copy) return;
      copy->transform().SetParent(nullptr);
      if (ScUnit* unit = copy->GetComponent<ScUnit>()) unit->RemoveFromScatter();
      Common::Toolkit::Destroy(copy);
    };
    if (!mIsScatteringRunning) {
      // Stopped from a hook: a refused copy still goes.
      if (!isSuccess) dropCopy();
      break;
    }
    // Taken off after stopping was checked, so a run stopped from a hook leaves the loop without
    // the bookkeeping below.
    p -= isSuccess ? placingStep : failureStep;

    if (isSuccess) {
      // From here on the copy belongs to the plane, and a later error no longer removes it.
      copyInTrial = {};
      // The count and the grid are kept on the source, not on the copy, because limit and distance
      // are asked of the source.
      chosen->OnUnitIsPlacedByCopy(placeOnPlane);
      // Was off during the trial. Now it keeps the copy out of the sources of a later run and lets
      // it be placed where it stands.
      copyUnit->IsAutoPlacingInScatter = true;
      if (host::GameObject* target = TargetObject.get()) {
        // The trial ran at the scatterer's own position; only the finished copy is moved over to
        // the target.
        const host::Vector3 shift = target->transform().position() - transform().position();
        copyUnit->transform().SetPosition(copyUnit->transform().position() + shift);
      }
      bool isColored = false;
      host::Color color;
      if (isPaletteColoring) {
        if (palette.empty()) {
          const int k = ScatteringRandom(ScatteringColorsFirst, ScatteringColorsFirst + ScatteringColorsNumber);
          if (k >= 0 && k < static_cast<int>(ScatteringColors.size())) {
            color = ScatteringColors[static_cast<std::size_t>(k)];
            isColored = true;
          }
        } else {
          std::int32_t entry = FilterColorMapEmpty;
          // With a single colour cell the loop has not looked up the pixel yet, so it is done
          // here.
          if (filterX < 0) ConvertPlanePosToFilterColorMap(filterX, filterY, place);
          if (filterX >= 0) {
            entry = filterColorHueAndSatMap[static_cast<std::size_t>(filterX + filterY * filterColorHueAndSatMapWidth)];
          }
          // A place without a colour takes a random entry of the palette, so the copy still gets
          // one of the set colours.
          const int index = entry != FilterColorMapEmpty ? entry
                                                         : ScatteringRandom(0, static_cast<int>(palette.size()));
          color = palette[static_cast<std::size_t>(index)];
          isColored = true;
        }
        if (isColored && (ScatteringColorHueRange > 0.0f || ScatteringColorSaturationRange > 0.0f)) {
          Common::HSBColor hsb(color);
          // A range of 10 shifts the hue by up to 0.1 either way. Hue wraps round at 0 and 1,
          // while saturation is cut there.
          hsb.h += (2.0f * ScatteringRandom() - 1.0f) * ScatteringColorHueRange / 100.0f;
          if (hsb.h < 0.0f) hsb.h += 1.0f;
          if (hsb.h > 1.0f) hsb.h -= 1.0f;
          hsb.s = Clamp(hsb.s + (2.0f * ScatteringRandom() - 1.0f) * ScatteringColorSaturationRange / 100.0f, 0.0f,
                        1.0f);
          color = hsb.ToColor();
        }
      } else if (copyUnit->FilterColorSet == ScUnit::FilterColorSettings::FreeColored && !filterColorMap.empty()) {
        if (filterX < 0) ConvertPlanePosToFilterColorMap(filterX, filterY, place);
        if (filterX >= 0) {
          // Without a palette a free-coloured copy takes the colour stored for the pixel under its
          // place.
          color = filterColorMap[static_cast<std::size_t>(filterX + filterY * filterColorHueAndSatMapWidth)];
          isColored = true;
        }
      }
      if (isColored) copyUnit->SetColor(color);
      // Comes last, so the hook sees the copy in its final position and colour.
      OnScatterUnitIsPlaced(copyUnit, chosen);
    } else {
      dropCopy();
    }
    // Progress of exactly 0 still gets a try. With both step settings below 1 it goes 1, 0, -1,
    // which makes two tries.
    if (p < 0.0) break;
  }

  // 11. End.
  for (const auto& ref : units) {
    // A source may have been destroyed by a hook during the run, so its reference is checked
    // first.
    if (ScUnit* unit = ref.get(); unit && unit->copiedUnitCounter == 0) {
      host::Log::Info("Not dealt:" + unit->gameObject().ToString());
    }
  }
  // The flag is still set while this hook runs, whereas after an error it is cleared before the
  // hook.
  OnScatterIsFinished();
  mIsScatteringRunning = false;
}

}  // namespace Zelvo::Scatter
