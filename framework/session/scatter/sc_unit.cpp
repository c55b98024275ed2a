/*
 * Measures a unit's footprint on a scatterer's plane, draws it into the unit's own map, remembers
 * where copies were put, and derives crop, alpha and colour data from its picture. Joining a
 * scatterer runs SetupContainerData, which only measures and sets isMapDirty; RefreshMap later
 * does the drawing. Placing locks the map through OnUnitWillBePlaced, and OnUnitIsNotPlaced
 * unlocks it, so a placed unit must be released before it can leave its scatterer. The source
 * tools feed the same fields the footprint reads, and the stats at the end count units by the size
 * of their alpha maps.
 */
#include "framework/session/scatter/sc_unit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/errors.h"
#include "framework/session/scatter/sc_map.h"
#include "framework/session/scatter/sc_scatter.h"
#include "framework/toolkit/hsb_color.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/texture_x.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/render/material.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/text/number_format.h"

namespace Zelvo::Scatter {

using Kestav::GameCore::InvalidOperationError;

namespace {

// The part of `a` inside `b`; an empty rectangle at `a`'s corner when they
// do not meet.
host::Rect Cut(const host::Rect& a, const host::Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  // Without the clamp, separate rectangles would give a negative size: a from 0 to 10 and b from
  // 20 to 25 give x0 = 20 and x1 = 10, so the width becomes 0 instead of -10.
  return host::Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Turns counter-clockwise for positive degrees: (1, 0) by 90 becomes (0, 1). Zero returns the
// vector untouched, with no rounding from sine and cosine.
host::Vector2 Rotate(const host::Vector2& v, float degrees) {
  if (degrees == 0.0f) return v;
  const float rad = degrees * 3.14159265358979f / 180.0f;
  const float s = std::sin(rad);
  const float c = std::cos(rad);
  return host::Vector2(v.x * c - v.y * s, v.x * s + v.y * c);
}

}  // namespace

// Both are defined here because the header only declares ScMap, and destroying the unique_ptr that
// holds it needs the complete type.
ScUnit::ScUnit() = default;
ScUnit::~ScUnit() = default;

// ---- host hooks ----

void ScUnit::OnComponentIsAwaking() {
  LoadableComponent::OnComponentIsAwaking();
  AwakeMap();
}

void ScUnit::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  StartScatter();
}

// ---- joining and leaving ----

void ScUnit::StartScatter() {
  // A joined unit returns at once, so repeated calls are harmless. An explicit ScatterObject must
  // carry a scatterer, otherwise this throws; without one the unit's own object is searched, then
  // its parents. Finding none there is no error and leaves the unit unjoined.
  if (mScatter) return;
  ScScatter* scatter = nullptr;
  if (host::GameObject* object = ScatterObject.get()) {
    scatter = LoadComponent<ScScatter>(object);
    if (!scatter) throw InvalidOperationError(std::string(kNotAScatterMessage) + object->ToString());
  } else {
    scatter = LoadComponent<ScScatter>();
    if (!scatter) scatter = LoadAnyParent<ScScatter>();
    if (!scatter) return;
  }
  AddToScatter(scatter);
}

// Moving to another scatterer leaves the old one first, which throws for a placed unit before
// anything has changed. Passing null amounts to leaving.
void ScUnit::AddToScatter(ScScatter* scatter) {
  if (mScatter.get() == scatter) return;
  if (mScatter) RemoveFromScatter();
  // Set before the two calls below, since SetupContainerData reads mScatter and would otherwise
  // just clear the footprint.
  mScatter = host::Ref<ScScatter>(scatter);
  if (scatter) {
    scatter->OnUnitIsAdded(this);
    SetupContainerData();
  }
}

void ScUnit::RemoveFromScatter() {
  ScScatter* former = mScatter.get();
  if (!former) return;
  if (mIsPlacedInScatter) throw InvalidOperationError(std::string(kPlacedCantBeRemovedMessage) + ToString());
  // The map was built for the former scatterer, so it can't be kept for the next one.
  DeleteMap();
  // Cleared before the notice, so the former scatterer's handler already sees a unit without a
  // scatterer.
  mScatter = {};
  former->OnUnitIsRemoved(this);
}

// ---- footprint ----

ScMap& ScUnit::EnsureMap() {
  if (!mMap) mMap = std::make_unique<ScMap>(mScatter.get());
  return *mMap;
}

void ScUnit::ClearContainerData() {
  // The flag stays set while the unit has no scatterer, because RefreshMap returns before drawing;
  // the first refresh after joining then draws.
  isMapDirty = true;
  mCenterOnScatter = host::Vector2(0.0f, 0.0f);
  mSizeOnScatter = host::Vector2(0.0f, 0.0f);
  mRotationOnScatter = 0.0f;
  mBorderOnScatter = 0.0f;
  mContainerSizeOnScatter = host::Vector2(0.0f, 0.0f);
  mRadiusOnPlane = 0.0f;
  mTextureOnScatter.reset();
  mTextureRect = host::Rect(0.0f, 0.0f, 0.0f, 0.0f);
}

host::SpriteRenderer* ScUnit::FindFormSprite() const {
  if (host::SpriteRenderer* own = FormSprite.get()) return own;
  return gameObject().GetComponent<host::SpriteRenderer>();
}

// Converts the transform to plane units and works out the size of the box around the footprint,
// without drawing. It returns false only without a scatterer, and throws for a Sprite form that
// has no sprite or no texture.
bool ScUnit::SetupContainerData() {
  ScScatter* scatter = mScatter.get();
  if (!scatter) {
    ClearContainerData();
    return false;
  }
  isMapDirty = true;
  // The unit's own border counts only if it is not negative and at least the scatterer's. With 2
  // on the scatterer, a unit value of 3 gives 3 cells, while 1 or -1 gives 2. FineUnit then turns
  // cells into plane units.
  const float borderCells =
      (BorderOnFine >= 0.0f && BorderOnFine >= scatter->BorderOnFine) ? BorderOnFine : scatter->BorderOnFine;
  mBorderOnScatter = borderCells * scatter->FineUnit();
  mCenterOnScatter = scatter->ConvertWorldOffsetToPlane(transform().position());
  mSizeOnScatter = scatter->ConvertWorldOffsetToPlane(transform().lossyScale());
  mRotationOnScatter = scatter->ConvertWorldAngleToPlane(transform().localEulerAngles());
  // Reset on every pass so that a unit whose Form has changed does not keep the picture of its
  // former form.
  mTextureOnScatter.reset();
  mTextureRect = host::Rect(0.0f, 0.0f, 0.0f, 0.0f);
  mContainerSizeOnScatter = host::Vector2(0.0f, 0.0f);

  switch (Form) {
    case Forms::Texture:
      if (FormTexture) {
        mTextureOnScatter = FormTexture;
        mTextureRect = host::Rect(0.0f, 0.0f, static_cast<float>(FormTexture->width()),
                                  static_cast<float>(FormTexture->height()));
      }
      // A textured unit is measured as a plain box; the texture matters only when RefreshMap
      // passes it on for drawing.
      [[fallthrough]];
    case Forms::CubeOne:
      mContainerSizeOnScatter =
          EnsureMap().GetContainerSizeByRect(mCenterOnScatter, mSizeOnScatter, mRotationOnScatter, mBorderOnScatter);
      break;
    case Forms::SphereOne:
      // A circle looks the same at any angle, so rotation is dropped. An uneven size of 4 by 2
      // uses the longer side and gives a radius of 2.
      mRotationOnScatter = 0.0f;
      mRadiusOnPlane = std::max(mSizeOnScatter.x, mSizeOnScatter.y) / 2.0f;
      mContainerSizeOnScatter = EnsureMap().GetContainerSizeBySphere(mCenterOnScatter, mRadiusOnPlane, mBorderOnScatter);
      break;
    case Forms::Sprite: {
      host::SpriteRenderer* renderer = FindFormSprite();
      // The renderer found is stored, so later lookups take it from FormSprite first.
      if (renderer) FormSprite = host::Ref<host::SpriteRenderer>(renderer);
      if (!renderer || !renderer->sprite()) throw InvalidOperationError(std::string(kNoSpriteMessage) + ToString());
      // May be empty; SetColor then tints the plain renderer instead.
      mFormSprite = host::Ref<Visuals::AnySprite>(renderer->gameObject().GetComponent<Visuals::AnySprite>());
      const host::Sprite& sprite = *renderer->sprite();
      if (!sprite.texture()) throw InvalidOperationError(std::string(kNoSpriteTextureMessage) + ToString());
      mTextureOnScatter = sprite.texture();
      const host::Rect spriteRect = sprite.rect();
      // A used rectangle of zero width means no crop, and the sprite's full rectangle is taken.
      mTextureRect = UsedRectOnSource.width > 0.0f ? Cut(UsedRectOnSource, spriteRect) : spriteRect;
      const float ppu = sprite.pixelsPerUnit();
      // Until here mSizeOnScatter holds only the scale, so it is saved before being overwritten
      // with the real size. A scale of 2 on 50 pixels at 100 pixels per unit gives 1.
      const host::Vector2 scale = mSizeOnScatter;
      mSizeOnScatter = host::Vector2(scale.x * mTextureRect.width / ppu, scale.y * mTextureRect.height / ppu);
      // The footprint is the used part of the picture, so its centre moves
      // from the sprite's pivot to the middle of that part.
      if (mTextureRect.width > 0.0f && mTextureRect.height > 0.0f) {
        const host::Vector2 pivot = sprite.pivot();
        // For a sprite 100 pixels wide with pivot x at 50, cropped to its right half (x 50, width
        // 50), the bracket is (50 + 0 - 50) / 50 - 0.5 = -0.5. At 100 pixels per unit and scale 1
        // the size is 0.5, so the centre moves by +0.25, the 25 pixels from the pivot to the
        // middle of that half.
        const host::Vector2 offset(
            -mSizeOnScatter.x * ((pivot.x + spriteRect.x - mTextureRect.x) / mTextureRect.width - 0.5f),
            -mSizeOnScatter.y * ((pivot.y + spriteRect.y - mTextureRect.y) / mTextureRect.height - 0.5f));
        // The offset is measured along the sprite's own axes, so it must be turned with the unit
        // before it is added to the centre.
        const host::Vector2 turned = Rotate(offset, mRotationOnScatter);
        mCenterOnScatter = host::Vector2(mCenterOnScatter.x + turned.x, mCenterOnScatter.y + turned.y);
      }
      mContainerSizeOnScatter =
          EnsureMap().GetContainerSizeByRect(mCenterOnScatter, mSizeOnScatter, mRotationOnScatter, mBorderOnScatter);
      break;
    }
  }
  return true;
}

// Draws the last measured footprint, at most once per change. It does not measure, so a moved unit
// needs SetupContainerData first. The early returns for an unknown form or a missing scatterer
// leave the flag set, and a later call can still draw.
void ScUnit::RefreshMap() {
  if (!isMapDirty) return;
  const auto form = static_cast<std::int32_t>(Form);
  if (form < 0 || form > 3) return;
  // A map only makes sense on a plane: without a scatterer there is none to draw on.
  if (!mScatter) return;
  ScMap& map = EnsureMap();
  if (Form == Forms::SphereOne) {
    map.SetBySphere(mCenterOnScatter, mRadiusOnPlane, mBorderOnScatter, true);
  } else {
    map.SetByRect(mCenterOnScatter, mSizeOnScatter, mRotationOnScatter, mBorderOnScatter, true, mTextureOnScatter.get(),
                  mTextureRect, false, AlphaMap, AlphaMapWidth, AlphaMapHeight, AlphaMapDivider);
  }
  isMapDirty = false;
  // Once its footprint is drawn, a unit marked IsFormInactive is hidden.
  if (IsFormInactive) SwitchRenderer(false);
}

void ScUnit::DeleteMap() {
  if (!mMap) return;
  mMap->DeleteMaps();
  mMap.reset();
}

void ScUnit::SwitchRenderer(bool isOn) {
  if (host::Renderer* renderer = gameObject().GetComponent<host::Renderer>()) renderer->SetEnabled(isOn);
}

void ScUnit::ActivateRenderer() {
  if (!IsFormInactive) return;
  // Cleared as well as switching the renderer on, otherwise the next RefreshMap would hide the
  // unit again.
  IsFormInactive = false;
  SwitchRenderer(true);
}

// The offset is a fraction of the unit's size: centre (5, 5), size (2, 4) and offset (0.5, -0.25)
// give (6, 4). It is not turned with the unit's rotation.
host::Vector2 ScUnit::GetCenterOfAdvanceCheckingOnScatter() const {
  if (AdvanceCheckingSize < 0.0f) return mCenterOnScatter;
  return host::Vector2(mCenterOnScatter.x + mSizeOnScatter.x * AdvanceCheckingOffset.x,
                       mCenterOnScatter.y + mSizeOnScatter.y * AdvanceCheckingOffset.y);
}

// The checking size is a fraction of the shorter side, so 0.2 on a 2 by 3 unit asks for 0.4. The
// result -1 stands for no pre-test.
int ScUnit::GetDividingIndexOfAdvanceChecking() const {
  if (AdvanceCheckingSize < 0.0f || !mScatter) return -1;
  return mScatter->GetDividingIndexForSize(AdvanceCheckingSize * std::min(mSizeOnScatter.x, mSizeOnScatter.y));
}

// ---- copies ----

void ScUnit::SetCopiedMap(const host::Vector2& mapSize, int mapWidth, int mapHeight, int mapDivider) {
  // An existing grid is kept, so marks made by earlier copies survive further calls;
  // xAwakeEditorScattering empties it for a new run. With a distance ratio of zero or less no grid
  // is made, and copies may stand at any distance.
  if (!copiedUnitMap.empty()) return;
  if (mapSize.x <= 0.0f || mapSize.y <= 0.0f || mapWidth <= 0 || mapHeight <= 0) return;
  if (RepeatingUnitDistanceRatio <= 0.0f) return;
  copiedUnitMapSize = mapSize;
  copiedUnitMapWidth = mapWidth;
  copiedUnitMapHeight = mapHeight;
  copiedUnitMapDivider = mapDivider < 2 ? 1 : mapDivider;
  copiedUnitMap.assign(static_cast<std::size_t>(mapWidth) * static_cast<std::size_t>(mapHeight), false);
}

// Looks for a marked cell in a square block around the place. With cells of size 1 and a divider
// of 2, the place (5.3, 4.9) falls in cell (5, 4), and columns 3 to 7 and rows 2 to 6 are
// searched. The block is cut at the grid's edges.
bool ScUnit::IsCopiedTooNearTo(const host::Vector2& place) const {
  if (copiedUnitCounter <= 0 || copiedUnitMap.empty() || RepeatingUnitDistanceRatio <= 0.0f) return false;
  // Floor sends -0.3 to cell -1, where a plain cast would wrongly put it in cell 0.
  const int cx = static_cast<int>(std::floor(place.x / copiedUnitMapSize.x));
  const int cy = static_cast<int>(std::floor(place.y / copiedUnitMapSize.y));
  const int d = copiedUnitMapDivider;
  const int x0 = std::max(0, cx - d);
  const int x1 = std::min(copiedUnitMapWidth - 1, cx + d);
  const int y0 = std::max(0, cy - d);
  const int y1 = std::min(copiedUnitMapHeight - 1, cy + d);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (copiedUnitMap[static_cast<std::size_t>(x + y * copiedUnitMapWidth)]) return true;
    }
  }
  return false;
}

void ScUnit::OnUnitIsPlacedByCopy(const host::Vector2& copiedPlace) {
  // Counted before the checks below, so copies without a grid or outside it still add to the
  // total.
  ++copiedUnitCounter;
  if (copiedUnitMap.empty()) return;
  const int cx = static_cast<int>(std::floor(copiedPlace.x / copiedUnitMapSize.x));
  const int cy = static_cast<int>(std::floor(copiedPlace.y / copiedUnitMapSize.y));
  if (cx < 0 || cy < 0 || cx >= copiedUnitMapWidth || cy >= copiedUnitMapHeight) return;
  copiedUnitMap[static_cast<std::size_t>(cx + cy * copiedUnitMapWidth)] = true;
}

// ---- placement hooks ----

void ScUnit::OnUnitWillBePlaced() {
  // All checks come before the lock, so a throw leaves the unit as it was. The lock lasts until
  // OnUnitIsNotPlaced.
  if (mIsPlacedInScatter) throw InvalidOperationError(kAlreadyPlacedMessage);
  if (!mMap) throw InvalidOperationError(kNoMapMessage);
  if (mMap->IsLocked()) throw InvalidOperationError(kMapLockedMessage);
  mMap->SetIsLocked(true);
}

void ScUnit::OnUnitIsPlaced() { mIsPlacedInScatter = true; }

void ScUnit::OnUnitIsNotPlaced() {
  if (!mIsPlacedInScatter) throw InvalidOperationError(kNotPlacedMessage);
  mIsPlacedInScatter = false;
  if (mMap) mMap->SetIsLocked(false);
}

void ScUnit::SetColor(const host::Color& color) {
  if (Form != Forms::Sprite) return;
  // Filled when the Sprite form is measured, so a unit that has not been measured yet falls
  // through to the renderer.
  if (Visuals::AnySprite* sprite = mFormSprite.get()) {
    sprite->SetColor(color);
    return;
  }
  if (host::SpriteRenderer* renderer = FindFormSprite()) renderer->SetColor(color);
}

void ScUnit::xAwakeEditorScattering() {
  copiedUnitCounter = 0;
  mIsPlacedInScatter = false;
  // Must be emptied before StartScatter, which does nothing for a joined unit. The link is dropped
  // directly, without the former scatterer's OnUnitIsRemoved being called.
  mScatter = {};
  copiedUnitMap.clear();
  copiedUnitMapWidth = 0;
  copiedUnitMapHeight = 0;
  mMap.reset();
  isMapDirty = true;
  StartScatter();
}

// ---- source tools ----

bool ScUnit::GetSourcePicture(std::shared_ptr<host::Texture2D>& texture, host::Rect& rect, bool isUsedRectCut) const {
  // The outputs are cleared first, so a false result hands back no texture and an empty rectangle.
  // For the Texture form the whole texture is returned and isUsedRectCut has no effect.
  texture.reset();
  rect = host::Rect(0.0f, 0.0f, 0.0f, 0.0f);
  if (Form == Forms::Sprite) {
    host::SpriteRenderer* renderer = FindFormSprite();
    if (!renderer || !renderer->sprite() || !renderer->sprite()->texture()) return false;
    texture = renderer->sprite()->texture();
    rect = renderer->sprite()->rect();
    if (isUsedRectCut && UsedRectOnSource.width > 0.0f) rect = Cut(UsedRectOnSource, rect);
    return true;
  }
  if (Form == Forms::Texture && FormTexture) {
    texture = FormTexture;
    rect = host::Rect(0.0f, 0.0f, static_cast<float>(FormTexture->width()), static_cast<float>(FormTexture->height()));
    return true;
  }
  return false;
}

void ScUnit::RefreshUsedRectOnSource() {
  std::shared_ptr<host::Texture2D> texture;
  host::Rect rect;
  // The uncropped picture is requested, because measuring inside the old used rectangle could only
  // ever shrink it.
  if (!GetSourcePicture(texture, rect, false)) {
    UsedRectOnSource = host::Rect(0.0f, 0.0f, 0.0f, 0.0f);
    return;
  }
  UsedRectOnSource = Visuals::TextureX::CalculateUsedRectOnTexture(texture, rect, UserRectBorder);
}

void ScUnit::RefreshAlphaMapOnSource() {
  std::shared_ptr<host::Texture2D> texture;
  host::Rect rect;
  // Here the crop applies, so the alpha map covers the used part only. After a change of picture,
  // RefreshUsedRectOnSource has to run first.
  if (!GetSourcePicture(texture, rect, true)) {
    AlphaMap.clear();
    AlphaMapWidth = 0;
    AlphaMapHeight = 0;
    return;
  }
  Visuals::TextureX::CreateAlphaMapOnTexture(texture, rect, 0.01f, AlphaMapDivider, AlphaMap, AlphaMapWidth,
                                              AlphaMapHeight);
}

void ScUnit::RefreshFilterColorBySource() {
  using Common::HSBColor;
  if (FilterColorBySource <= 0.0f || FilterColorSet == FilterColorSettings::FreeColored) return;
  // Without a picture or material, the full hue range and zero saturation remain.
  float hueMin = 0.0f;
  float hueMax = 1.0f;
  float saturation = 0.0f;
  std::shared_ptr<host::Texture2D> texture;
  host::Rect rect;
  if (GetSourcePicture(texture, rect, false)) {
    Visuals::TextureX::CalculateTopRangeOfHueOnTexture(hueMin, hueMax, saturation, texture, rect, 360,
                                                       FilterColorBySource, FilterColorSaturationMin);
  } else if (host::Renderer* renderer = gameObject().GetComponent<host::Renderer>();
             renderer && renderer->sharedMaterial()) {
    const HSBColor own(renderer->sharedMaterial()->color());
    hueMin = own.h;
    hueMax = own.h;
    saturation = own.s;
  }
  // The border is in degrees while hues run from 0 to 1. With 18 degrees (0.05), a minimum of 0.02
  // wraps from -0.03 to 0.97, so the minimum may end up above the maximum when the range passes
  // through 0.
  if (FilterColorHueBorder > 0.0f) {
    hueMin -= FilterColorHueBorder / 360.0f;
    if (hueMin < 0.0f) hueMin += 1.0f;
    hueMax += FilterColorHueBorder / 360.0f;
    if (hueMax > 1.0f) hueMax -= 1.0f;
  }
  if (FilterColorSet == FilterColorSettings::AllFixed) return;

  // The code below indexes keys 0 and 1, so any other number of keys is replaced by a white pair.
  if (FilterColor.colorKeys.size() != 2) {
    FilterColor.colorKeys = {{host::Color::White(), 0.0f}, {host::Color::White(), 1.0f}};
  }
  if (FilterColor.alphaKeys.size() != 2) FilterColor.alphaKeys = {{1.0f, 0.0f}, {1.0f, 1.0f}};

  Visuals::AnySprite* sprite = mFormSprite.get();
  if (!sprite && Form == Forms::Sprite) {
    if (host::SpriteRenderer* renderer = FindFormSprite()) sprite = renderer->gameObject().GetComponent<Visuals::AnySprite>();
  }
  if (sprite) {
    const auto type = sprite->ShaderType();
    if (type == Visuals::AnySprite::ShaderTypes::HSB || type == Visuals::AnySprite::ShaderTypes::HSBShadow) {
      // Both ends go through the sprite's own HSB conversion, so the filter describes the sprite's
      // converted colours and not its raw texture.
      const HSBColor low(sprite->GetHSBSpritePixel(HSBColor(hueMin, saturation, 1.0f).ToColor()));
      const HSBColor high(sprite->GetHSBSpritePixel(HSBColor(hueMax, saturation, 1.0f).ToColor()));
      hueMin = low.h;
      hueMax = high.h;
      saturation = (low.s + high.s) / 2.0f;
    }
  }
  // The old keys are read before being overwritten. HueFixed keeps their hues and takes the new
  // saturation; SaturationFixed keeps the mean of their saturations, so 0.4 and 0.8 give 0.6 for
  // both, and takes the new hues.
  const HSBColor first(FilterColor.colorKeys[0].color);
  const HSBColor second(FilterColor.colorKeys[1].color);
  if (FilterColorSet == FilterColorSettings::HueFixed) {
    hueMin = first.h;
    hueMax = second.h;
  } else if (FilterColorSet == FilterColorSettings::SaturationFixed) {
    saturation = (first.s + second.s) / 2.0f;
  }
  FilterColor.colorKeys[0].color = HSBColor(hueMin, saturation, 1.0f).ToColor();
  FilterColor.colorKeys[1].color = HSBColor(hueMax, saturation, 1.0f).ToColor();
}

// ---- stats ----

std::vector<float> ScUnitStats::GetRangeBounds() const {
  std::vector<float> bounds{0.0f};
  if (!PixelDensityForSize.empty()) {
    // The listed values are used in the order given, so they must be ascending for PrintStats to
    // sort sizes correctly.
    bounds.insert(bounds.end(), PixelDensityForSize.begin(), PixelDensityForSize.end());
  } else {
    // The ranges grow by the step from the minimum; a step that does not
    // grow would never pass the maximum, so it gives the one range, and an
    // endless maximum stops at a thousand ranges.
    int ranges = 1;
    if (PixelDensityStepForSize > 1.0f && PixelDensityMinForSize > 0.0f) {
      for (float v = PixelDensityMinForSize; v <= PixelDensityMaxForSize && ranges < 1000;
           v *= PixelDensityStepForSize) {
        ++ranges;
      }
    }
    // The minimum itself is not a bound; the first is one step above it. Minimum 16, step 2 and
    // maximum 64 count four ranges and give 0, 32, 64, 128 and the closing 6400.
    float v = PixelDensityMinForSize;
    for (int i = 1; i < ranges; ++i) {
      v *= PixelDensityStepForSize;
      bounds.push_back(v);
    }
  }
  // The closing bound lies far above the maximum, so larger sizes still fall into the last range.
  bounds.push_back(PixelDensityMaxForSize * 100.0f);
  return bounds;
}

void ScUnitStats::PrintStats() {
  const std::vector<float> bounds = GetRangeBounds();
  // There are always at least two bounds, the leading 0 and the closing one, so the subtraction
  // can't wrap.
  std::vector<int> counts(bounds.size() - 1, 0);
  int units = 0;
  for (ScUnit* unit : gameObject().GetComponentsInChildren<ScUnit>(true)) {
    if (unit->AlphaMapWidth <= 0 && unit->AlphaMapHeight <= 0) continue;
    ++units;
    float size = static_cast<float>(std::max(unit->AlphaMapWidth, unit->AlphaMapHeight));
    // Scales the longer side of the alpha map back up by its divider: 64 cells at a divider of 4
    // count as 256.
    if (unit->AlphaMapDivider >= 2) size *= static_cast<float>(unit->AlphaMapDivider);
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
      // The lower bound belongs to the range and the upper one does not, so a size of 32 between
      // bounds 0, 32 and 64 is counted once, in the second range.
      if (bounds[i] <= size && bounds[i + 1] > size) ++counts[i];
    }
  }
  host::Log::Info("Size ranges of units:" + host::text::ToString(units));
  for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
    // Whole-number division drops the remainder, so 1 of 3 prints 33 and the lines may add up to
    // less than 100. Without units it prints 0 instead of dividing by zero.
    const int percent = units > 0 ? counts[i] * 100 / units : 0;
    host::Log::Info("S:" + host::text::ToString(static_cast<int>(bounds[i])) + " - " +
                    host::text::ToString(static_cast<int>(bounds[i + 1])) + ": " + host::text::ToString(counts[i]) +
                    " > " + host::text::ToString(percent) + "%");
  }
}

}  // namespace Zelvo::Scatter
