#pragma once

#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace Zelvo::Common {

// Where something is anchored on a rectangle, as ratios from the lower-left
// corner (0, 0) to the upper-right corner (1, 1), plus an offset that points
// inward from that anchor.
class RectAlign {
 public:
  enum class AlignValues {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    Custom = 9,
  };

  RectAlign() = default;
  explicit RectAlign(AlignValues value);
  RectAlign(float ratioX, float ratioY) : RatioX(ratioX), RatioY(ratioY) {}
  RectAlign(AlignValues value, const host::Vector3& offset);
  RectAlign(float ratioX, float ratioY, const host::Vector3& offset);

  float RatioX = 0.0f;
  float RatioY = 0.0f;
  float OffsetX = 0.0f;
  float OffsetY = 0.0f;
  float OffsetZ = 0.0f;

  // (0.5, 0.5) for Custom and for any value outside the nine anchors.
  static void GetRatios(float& ratioX, float& ratioY, AlignValues value);
  static AlignValues GetValue(float ratioX, float ratioY);
  AlignValues Value() const { return GetValue(RatioX, RatioY); }

  static host::Vector3 GetAlignedOffset(const host::Vector3& offset, AlignValues value);
  host::Vector2 Offset() const;

  static host::Vector2 GetAlignedOffsetInRect(const host::Rect& areaRect, AlignValues value);
  static host::Vector2 GetAlignedOffsetInRect(const host::Rect& areaRect, float ratioX, float ratioY);
  host::Vector3 GetAlignedOffset(const host::Rect& areaRect) const;

  // The rectangle, size kept, moved so that its anchor of that value lies at the origin.
  static host::Rect GetAlignedRect(const host::Rect& rect, AlignValues value);
  host::Rect GetAlignedRect(const host::Rect& rect) const { return GetAlignedRect(rect, Value()); }

 private:
  host::Vector3 OffsetVector() const { return {OffsetX, OffsetY, OffsetZ}; }
};

// Editor default of a RectAlign setting.
class RectAlignAttribute {
 public:
  explicit RectAlignAttribute(RectAlign::AlignValues defaultValue = RectAlign::AlignValues::Center)
      : DefaultValue(defaultValue) {}
  RectAlign::AlignValues DefaultValue;
};

}  // namespace Zelvo::Common
