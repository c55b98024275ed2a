/*
 * Holds colours as floats for arithmetic and as bytes for storage, and converts between the two.
 * Going to bytes clamps, scales and rounds, and going back divides by 255, so a byte colour
 * survives a round trip through floats. Blending works in either form, but byte blending truncates
 * instead of rounding. The conversions are explicit, so a loss of precision shows at the call.
 */
#pragma once

#include <cstdint>
#include <stdexcept>

#include "host/math/mathf.h"
#include "host/math/vector4.h"

namespace host {

// Declared early because Color has a constructor taking a Color32, while Color32 in turn needs the
// complete Color.
struct Color32;

// Float colour (r, g, b, a), nominally 0..1 but not clamped. Comparison is
// approximate, as for four-component vectors.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  constexpr explicit operator Vector4() const { return {r, g, b, a}; }
  // Each byte / 255.
  constexpr explicit Color(const Color32& c);

  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  // A warm yellow (1, 235/255, 4/255), not pure (1, 1, 0).
  static constexpr Color Yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
  static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color Grey() { return Gray(); }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Components by index 0..3 (r, g, b, a); any other index is a programming error.
  constexpr float operator[](int index) const { return const_cast<Color&>(*this)[index]; }
  // The const overload borrows this switch through a const_cast and returns a copy, so it only
  // reads the colour. In a constant expression a bad index fails to compile, since the throw is
  // reached.
  constexpr float& operator[](int index) {
    switch (index) {
      case 0: return r;
      case 1: return g;
      case 2: return b;
      case 3: return a;
      default: throw std::out_of_range("Invalid Color index!");
    }
  }

  // Perceived brightness (Rec. 601 weights).
  float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  // Alpha is left out.
  float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

  // Values of t outside 0..1 extrapolate: from 0 to 0.2 with t = 2 gives 0.4. Alpha is blended
  // like the other channels.
  static Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  static Color Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
  }

  friend constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  friend constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
  }
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  // Alpha is scaled too: (0.5, 0.5, 0.5, 1) * 2 is (1, 1, 1, 2).
  friend constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator*(float d, const Color& x) { return x * d; }
  friend constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }

  friend bool operator==(const Color& x, const Color& y) {
    return static_cast<Vector4>(x) == static_cast<Vector4>(y);
  }
  friend bool operator!=(const Color& x, const Color& y) { return !(x == y); }
  // Exact, unlike ==, so a tiny rounding difference makes it false.
  bool Equals(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Byte colour (r, g, b, a), 0..255 each, as pixels are stored.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
      : r(r_), g(g_), b(b_), a(a_) {}
  // Each component clamped to 0..1, times 255, rounded to nearest (halves to even).
  explicit Color32(const Color& c)
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

  // Component-wise, computed in float and truncated; t clamped to [0, 1].
  static Color32 Lerp(const Color32& x, const Color32& y, float t) {
    t = Mathf::Clamp01(t);
    return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t),
            LerpByte(x.a, y.a, t)};
  }

  friend constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }

 private:
  // Clamping comes first so that the scaled value fits a byte. Halves go to even: 0.5 gives 127.5
  // and then 128, while 2.5 / 255 gives 2.
  static std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
  }
  // Subtracting bytes yields an int, so a falling blend works: 200 to 100 at 0.5 is 200 - 50 =
  // 150. With t already clamped by Lerp, the result stays between the two ends and fits a byte.
  // From 0 to 255 at 0.5, 127.5 is cut to 127, where ToByte would give 128.
  static std::uint8_t LerpByte(std::uint8_t from, std::uint8_t to, float t) {
    float v = static_cast<float>(from) + static_cast<float>(to - from) * t;
    return static_cast<std::uint8_t>(Mathf::TruncateToInt(v));
  }
};

// Defined down here because it reads Color32's members, which are not yet known inside Color.
constexpr Color::Color(const Color32& c)
    : r(static_cast<float>(c.r) / 255.0f),
      g(static_cast<float>(c.g) / 255.0f),
      b(static_cast<float>(c.b) / 255.0f),
      a(static_cast<float>(c.a) / 255.0f) {}

}  // namespace host
