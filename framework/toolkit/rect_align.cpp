#include "framework/toolkit/rect_align.h"

namespace Zelvo::Common {

using AlignValues = RectAlign::AlignValues;

RectAlign::RectAlign(AlignValues value) { GetRatios(RatioX, RatioY, value); }

RectAlign::RectAlign(AlignValues value, const host::Vector3& offset)
    : OffsetX(offset.x), OffsetY(offset.y), OffsetZ(offset.z) {
  GetRatios(RatioX, RatioY, value);
}

RectAlign::RectAlign(float ratioX, float ratioY, const host::Vector3& offset)
    : RatioX(ratioX), RatioY(ratioY), OffsetX(offset.x), OffsetY(offset.y), OffsetZ(offset.z) {}

void RectAlign::GetRatios(float& ratioX, float& ratioY, AlignValues value) {
  const int index = static_cast<int>(value);
  if (index < 0 || index > 8) {
    ratioX = 0.5f;
    ratioY = 0.5f;
    return;
  }
  static constexpr float kColumns[] = {0.0f, 0.5f, 1.0f};
  static constexpr float kRows[] = {1.0f, 0.5f, 0.0f};
  ratioX = kColumns[index % 3];
  ratioY = kRows[index / 3];
}

AlignValues RectAlign::GetValue(float ratioX, float ratioY) {
  const int row = ratioY <= 0.0f ? 2 : (ratioY >= 1.0f ? 0 : 1);
  int column;
  if (ratioX <= 0.0f) {
    column = 0;
  } else if (ratioX >= 1.0f) {
    column = 2;
  } else if (ratioX == 0.5f) {
    column = 1;
  } else {
    return AlignValues::Custom;
  }
  return static_cast<AlignValues>(row * 3 + column);
}

host::Vector3 RectAlign::GetAlignedOffset(const host::Vector3& offset, AlignValues value) {
  switch (value) {
    case AlignValues::TopLeft:
    case AlignValues::TopCenter:
      return {offset.x, -offset.y, offset.z};
    case AlignValues::TopRight:
      return {-offset.x, -offset.y, offset.z};
    case AlignValues::Right:
    case AlignValues::BottomRight:
      return {-offset.x, offset.y, offset.z};
    default:
      return offset;
  }
}

host::Vector2 RectAlign::Offset() const { return GetAlignedOffset(OffsetVector(), Value()).XY(); }

host::Vector2 RectAlign::GetAlignedOffsetInRect(const host::Rect& areaRect, AlignValues value) {
  const host::Vector2 center = areaRect.Center();
  switch (value) {
    case AlignValues::TopLeft: return {areaRect.XMin(), areaRect.YMax()};
    case AlignValues::TopCenter: return {center.x, areaRect.YMax()};
    case AlignValues::TopRight: return {areaRect.XMax(), areaRect.YMax()};
    case AlignValues::Left: return {areaRect.XMin(), center.y};
    case AlignValues::Right: return {areaRect.XMax(), center.y};
    case AlignValues::BottomLeft: return {areaRect.XMin(), areaRect.YMin()};
    case AlignValues::BottomCenter: return {center.x, areaRect.YMin()};
    case AlignValues::BottomRight: return {areaRect.XMax(), areaRect.YMin()};
    default: return center;
  }
}

host::Vector2 RectAlign::GetAlignedOffsetInRect(const host::Rect& areaRect, float ratioX, float ratioY) {
  return {areaRect.x + areaRect.width * ratioX, areaRect.y + areaRect.height * ratioY};
}

host::Vector3 RectAlign::GetAlignedOffset(const host::Rect& areaRect) const {
  const host::Vector3 anchor(GetAlignedOffsetInRect(areaRect, RatioX, RatioY), 0.0f);
  return anchor + GetAlignedOffset(OffsetVector(), Value());
}

host::Rect RectAlign::GetAlignedRect(const host::Rect& rect, AlignValues value) {
  float ratioX, ratioY;
  GetRatios(ratioX, ratioY, value);
  // The anchor's ratios within the rectangle say how far it lies from the lower-left corner.
  return {-rect.width * ratioX, -rect.height * ratioY, rect.width, rect.height};
}

}  // namespace Zelvo::Common
