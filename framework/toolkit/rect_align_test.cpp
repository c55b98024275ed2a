#include "framework/toolkit/rect_align.h"

#include <gtest/gtest.h>

namespace Zelvo::Common {
namespace {

using AV = RectAlign::AlignValues;
using host::Rect;
using host::Vector2;
using host::Vector3;

TEST(RectAlignTest, RatiosAndValuesRoundTrip) {
  for (int i = 0; i <= 8; ++i) {
    float rx, ry;
    RectAlign::GetRatios(rx, ry, static_cast<AV>(i));
    EXPECT_EQ(RectAlign::GetValue(rx, ry), static_cast<AV>(i)) << i;
  }
  float rx, ry;
  RectAlign::GetRatios(rx, ry, AV::TopRight);
  EXPECT_EQ(rx, 1.0f);
  EXPECT_EQ(ry, 1.0f);
  for (AV v : {AV::Custom, static_cast<AV>(12), static_cast<AV>(-1)}) {
    RectAlign::GetRatios(rx, ry, v);
    EXPECT_EQ(rx, 0.5f);
    EXPECT_EQ(ry, 0.5f);
  }
  EXPECT_EQ(RectAlign::GetValue(0.5f, 0.3f), AV::Center);
  EXPECT_EQ(RectAlign::GetValue(0.4f, 1.0f), AV::Custom);
  EXPECT_EQ(RectAlign::GetValue(-2.0f, 5.0f), AV::TopLeft);
  EXPECT_EQ(RectAlign(AV::BottomCenter).Value(), AV::BottomCenter);
}

TEST(RectAlignTest, OffsetsPointInward) {
  EXPECT_EQ(RectAlign::GetAlignedOffset(Vector3(2, 3, 0), AV::TopRight), Vector3(-2, -3, 0));
  EXPECT_EQ(RectAlign::GetAlignedOffset(Vector3(2, 3, 4), AV::TopCenter), Vector3(2, -3, 4));
  EXPECT_EQ(RectAlign::GetAlignedOffset(Vector3(2, 3, 0), AV::BottomRight), Vector3(-2, 3, 0));
  EXPECT_EQ(RectAlign::GetAlignedOffset(Vector3(2, 3, 0), AV::Custom), Vector3(2, 3, 0));
  EXPECT_EQ(RectAlign(AV::TopRight, Vector3(2, 3, 0)).Offset(), Vector2(-2, -3));

  const Rect area(10, 20, 4, 2);
  EXPECT_EQ(RectAlign::GetAlignedOffsetInRect(area, AV::TopLeft), Vector2(10, 22));
  EXPECT_EQ(RectAlign::GetAlignedOffsetInRect(area, AV::Right), Vector2(14, 21));
  EXPECT_EQ(RectAlign::GetAlignedOffsetInRect(area, AV::Custom), Vector2(12, 21));
  EXPECT_EQ(RectAlign::GetAlignedOffsetInRect(area, 0.25f, 1.0f), Vector2(11, 22));
  EXPECT_EQ(RectAlign(AV::TopRight, Vector3(1, 0.5f, 7)).GetAlignedOffset(area), Vector3(13, 21.5f, 7));
}

TEST(RectAlignTest, AlignedRectPutsTheAnchorAtTheOrigin) {
  const Rect rect(5, 5, 4, 2);
  EXPECT_EQ(RectAlign::GetAlignedRect(rect, AV::BottomCenter), Rect::MinMaxRect(-2, 0, 2, 2));
  EXPECT_EQ(RectAlign::GetAlignedRect(rect, AV::TopRight), Rect(-4, -2, 4, 2));
  EXPECT_EQ(RectAlign::GetAlignedRect(rect, AV::Left), Rect(0, -1, 4, 2));
  EXPECT_EQ(RectAlign::GetAlignedRect(rect, AV::Custom), Rect(-2, -1, 4, 2));
  EXPECT_EQ(RectAlign(0.3f, 0.0f).GetAlignedRect(rect), Rect(-2, -1, 4, 2));  // custom ratios
}

}  // namespace
}  // namespace Zelvo::Common
