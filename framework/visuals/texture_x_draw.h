#pragma once

#include <cstdint>

#include "host/math/color.h"
#include "host/math/vector2.h"

namespace Zelvo::Visuals {

// How a drawn pixel's alpha is formed from the colour and the pixel below.
struct TextureXBlend {
  enum class Types : std::int32_t { OneMinusAlpha = 0, One = 1, AlphaMax = 2 };

  Types Type = Types::OneMinusAlpha;
  float SourceAlpha = 1.0f;
  float DestAlpha = 1.0f;

  TextureXBlend() = default;
  explicit TextureXBlend(Types type) : Type(type) {}
  TextureXBlend(Types type, float sourceAlpha, float destAlpha)
      : Type(type), SourceAlpha(sourceAlpha), DestAlpha(destAlpha) {}
};

// One angular arc of a ring: inside R0 colour C0, a soft border to R1, the
// body to R2, a soft border to R3, beyond it C3 (radii in units of the
// drawing radius).
struct TextureXCircleArc {
  TextureXBlend Blend;
  float Angle = 0.0f;
  float StepAngle = 0.0f;
  float BorderExpRatio = 0.0f;
  float R0 = 0.0f, R1 = 0.0f, R2 = 1.0f, R3 = 1.0f;
  host::Color32 C0{255, 255, 255, 255}, C1{255, 255, 255, 255}, C2{255, 255, 255, 255}, C3{255, 255, 255, 255};

  TextureXCircleArc() = default;
  // A ring of the colour at the radius, clear inside and outside its borders.
  TextureXCircleArc(float radius, host::Color32 color, float thickness, float thicknessBorder, float angle,
                    float stepAngle, float borderExpRatio);
};

// Parametric stroke descriptions. Nothing renders them yet:
// TextureX::DrawFunction draws nothing.
class TextureXDrawFunction {
 public:
  float Step = 0.0f;
  float Modifier = 1.0f;

  virtual ~TextureXDrawFunction() = default;
  virtual void Begin() {}
  virtual void End() {}
  virtual float GetMaximumStep(float size) {
    (void)size;
    return 0.1f;
  }
  virtual host::Vector2 GetPos0() { return {}; }
  virtual host::Vector2 GetPos1() { return {}; }
  virtual float GetThickness() { return 1.0f; }
  virtual host::Color32 GetColor() { return {0, 0, 0, 255}; }
  virtual float GetAlpha() { return 1.0f; }
};

class TextureXLineDrawFunction : public TextureXDrawFunction {
 public:
  host::Vector2 GetPos0() override { return GetPosOnLine(-1.0f); }
  host::Vector2 GetPos1() override { return GetPosOnLine(1.0f); }
  virtual host::Vector2 GetCenter() { return {}; }
  virtual float GetLength() { return 1.0f; }
  virtual float GetAngle() { return 1.0f; }
  host::Vector2 GetPosOnLine(float ratio);
};

class TextureXCircleDrawFunction : public TextureXLineDrawFunction {
 public:
  host::Color32 Color{0, 0, 0, 255};
  float Angle0 = 0.0f;
  float Angle1 = 6.2831855f;
  float Radius0 = 1.0f, Radius1 = 1.0f;
  float Thickness0 = 1.0f, Thickness1 = 1.0f;
  host::Vector2 Scale{1.0f, 1.0f};

  TextureXCircleDrawFunction() = default;
  TextureXCircleDrawFunction(host::Color32 color, float radius, float thickness)
      : Color(color), Radius0(radius), Radius1(radius), Thickness0(thickness), Thickness1(thickness) {}

  void Begin() override;
  float GetMaximumStep(float size) override;
  host::Color32 GetColor() override { return Color; }
  host::Vector2 GetCenter() override;
  float GetLength() override { return GetCircleThickness(); }
  float GetAngle() override { return GetCircleAngle() + 1.5707964f; }
  float GetCircleRadius() const { return Radius0 + (Radius1 - Radius0) * Step; }
  float GetCircleAngle() const { return Angle0 + (Angle1 - Angle0) * Step; }
  float GetCircleThickness() const { return Thickness0 + (Thickness1 - Thickness0) * Step; }
};

}  // namespace Zelvo::Visuals
