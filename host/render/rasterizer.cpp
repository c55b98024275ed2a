#include "host/render/rasterizer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/core/worker_pool.h"
#include "host/data/device.h"
#include "host/render/camera.h"
#include "host/render/pixel_shader.h"
#include "host/render/render_clip.h"
#include "host/render/sorting_layer.h"

namespace host {
namespace {

using Rgba = PixelRgba;

inline std::uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

inline void Blend(Color32& dst, const Rgba& s, BlendMode mode, const std::array<float, 256>& unit) {
  const Rgba d = ToRgba(dst, unit);
  Rgba o{d.r, d.g, d.b, d.a};
  switch (mode) {
    case BlendMode::Opaque:
      o = {s.r, s.g, s.b, 1.0f};
      break;
    case BlendMode::Alpha:
      o = {s.r * s.a + d.r * (1.0f - s.a), s.g * s.a + d.g * (1.0f - s.a), s.b * s.a + d.b * (1.0f - s.a),
           s.a + d.a * (1.0f - s.a)};
      break;
    case BlendMode::Premultiplied:
      o = {s.r + d.r * (1.0f - s.a), s.g + d.g * (1.0f - s.a), s.b + d.b * (1.0f - s.a), s.a + d.a * (1.0f - s.a)};
      break;
    case BlendMode::Additive:
      o = {d.r + s.r * s.a, d.g + s.g * s.a, d.b + s.b * s.a, d.a};
      break;
    case BlendMode::Multiply:
      o = {d.r * (1.0f + (s.r - 1.0f) * s.a), d.g * (1.0f + (s.g - 1.0f) * s.a), d.b * (1.0f + (s.b - 1.0f) * s.a),
           d.a};
      break;
  }
  dst = Color32(ToByte(o.r), ToByte(o.g), ToByte(o.b), ToByte(o.a));
}

// Whether a source pixel of alpha 0 (and finite colour) leaves the image as
// it was: with these modes every term it adds is a zero, and c / 255 turns
// back into c exactly.
inline bool ClearIsNoOp(BlendMode mode) {
  return mode == BlendMode::Alpha || mode == BlendMode::Additive || mode == BlendMode::Multiply;
}

// Small enough that an interpolated colour times the tint stays finite.
inline bool Tame(float v) { return std::fabs(v) <= 1e15f; }
inline bool Tame(const Color& c) { return Tame(c.r) && Tame(c.g) && Tame(c.b) && Tame(c.a); }

// The integer pixel path. Most draws are a texture times one colour,
// blended as Alpha, Opaque or Premultiplied: those are worked in bytes,
// premultiplying on the way, with bilinear weights in 1/256ths. A result
// can differ from the float path by one in a channel, never more.
inline std::uint32_t Word(Color32 c) { return std::bit_cast<std::uint32_t>(c); }
inline Color32 FromWord(std::uint32_t w) { return std::bit_cast<Color32>(w); }

// x / 255 rounded to nearest, for x in 0 .. 255 * 255 * 2.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// a + (b - a) * w / 256 in every channel at once (w in 0 .. 256).
inline std::uint32_t Lerp32(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t iw = 256 - w;
  const std::uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
  const std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) & 0xFF00FF00u;
  return rb | ag;
}

// floor(v) as an int, far values pinned so that nothing overflows (NaN gives 0).
inline int FloorToInt(float v) {
  if (!(v > -1e9f)) return v < 0.0f ? -1000000000 : 0;
  if (!(v < 1e9f)) return 1000000000;
  return static_cast<int>(std::floor(v));
}

// A texture as the integer path reads it: texels as words, sizes, modes.
struct ByteTexture {
  const std::uint32_t* px = nullptr;  // nullptr: white
  int w = 0, h = 0;
  bool bilinear = false;
  bool repeat = false;
  bool pow2w = false, pow2h = false;

  static ByteTexture Of(const Texture2D* t) {
    ByteTexture b;
    if (!t || t->width() == 0 || t->height() == 0) return b;
    static_assert(sizeof(Color32) == sizeof(std::uint32_t));
    b.px = reinterpret_cast<const std::uint32_t*>(t->GetPixels32().data());
    b.w = t->width();
    b.h = t->height();
    b.bilinear = t->filterMode() == FilterMode::Bilinear;
    b.repeat = t->wrapMode() == TextureWrapMode::Repeat;
    b.pow2w = std::has_single_bit(static_cast<unsigned>(b.w));
    b.pow2h = std::has_single_bit(static_cast<unsigned>(b.h));
    return b;
  }
  // Every sample is the same texel: no texture or a single one.
  bool Constant() const { return !px || (w == 1 && h == 1); }
  std::uint32_t ConstantTexel() const { return px ? px[0] : 0xFFFFFFFFu; }

  int WrapX(int i) const {
    if (!repeat) return i < 0 ? 0 : (i >= w ? w - 1 : i);
    if (pow2w) return i & (w - 1);
    i %= w;
    return i < 0 ? i + w : i;
  }
  int WrapY(int i) const {
    if (!repeat) return i < 0 ? 0 : (i >= h ? h - 1 : i);
    if (pow2h) return i & (h - 1);
    i %= h;
    return i < 0 ? i + h : i;
  }
};

// What one row of a span needs of a texture when v does not change along
// it: the one or two texel rows and the weight between them.
struct ByteRow {
  const std::uint32_t* r0;
  const std::uint32_t* r1;
  std::uint32_t wy;
};

inline ByteRow RowAt(const ByteTexture& t, float v) {
  const float y = v * static_cast<float>(t.h);
  if (!t.bilinear) {
    const std::uint32_t* r = t.px + static_cast<std::size_t>(t.WrapY(FloorToInt(y))) * t.w;
    return {r, r, 0};
  }
  const float fy = y - 0.5f;
  const int y0 = FloorToInt(fy);
  const float ty = fy - static_cast<float>(y0);
  const std::uint32_t wy = ty >= 0.0f && ty <= 1.0f ? static_cast<std::uint32_t>(ty * 256.0f + 0.5f) : 0;
  return {t.px + static_cast<std::size_t>(t.WrapY(y0)) * t.w, t.px + static_cast<std::size_t>(t.WrapY(y0 + 1)) * t.w,
          wy};
}

inline std::uint32_t SampleInRow(const ByteTexture& t, const ByteRow& row, float u) {
  const float x = u * static_cast<float>(t.w);
  if (!t.bilinear) return row.r0[t.WrapX(FloorToInt(x))];
  const float fx = x - 0.5f;
  const int x0 = FloorToInt(fx);
  const float tx = fx - static_cast<float>(x0);
  const std::uint32_t wx = tx >= 0.0f && tx <= 1.0f ? static_cast<std::uint32_t>(tx * 256.0f + 0.5f) : 0;
  const int i0 = t.WrapX(x0), i1 = t.WrapX(x0 + 1);
  const std::uint32_t a = row.r0[i0], b = row.r0[i1], c = row.r1[i0], d = row.r1[i1];
  if (a == b && a == c && a == d) return a;
  return Lerp32(Lerp32(a, b, wx), Lerp32(c, d, wx), row.wy);
}

inline std::uint32_t SampleAt(const ByteTexture& t, float u, float v) {
  if (!t.px) return 0xFFFFFFFFu;
  return SampleInRow(t, RowAt(t, v), u);
}

// A colour of 0..1 channels as factors of 0..256.
struct ByteTint {
  std::uint32_t r, g, b, a;
  bool white;
};

inline std::uint32_t Factor(float v) { return static_cast<std::uint32_t>(v * 256.0f + 0.5f); }

inline bool InUnit(const Color& c) {
  return c.r >= 0.0f && c.r <= 1.0f && c.g >= 0.0f && c.g <= 1.0f && c.b >= 0.0f && c.b <= 1.0f && c.a >= 0.0f &&
         c.a <= 1.0f;
}

inline ByteTint TintOf(const Color& c) {
  ByteTint t{Factor(c.r), Factor(c.g), Factor(c.b), Factor(c.a), false};
  t.white = t.r == 256 && t.g == 256 && t.b == 256 && t.a == 256;
  return t;
}

inline std::uint32_t Modulate(std::uint32_t texel, const ByteTint& k) {
  if (k.white) return texel;
  const Color32 c = FromWord(texel);
  return Word(Color32(static_cast<std::uint8_t>((c.r * k.r + 128) >> 8), static_cast<std::uint8_t>((c.g * k.g + 128) >> 8),
                      static_cast<std::uint8_t>((c.b * k.b + 128) >> 8), static_cast<std::uint8_t>((c.a * k.a + 128) >> 8)));
}

// Blends one source word (straight alpha, or premultiplied for that mode)
// into dst as the float Blend does.
template <BlendMode M>
inline void BlendWord(std::uint32_t& dst, std::uint32_t src) {
  if constexpr (M == BlendMode::Opaque) {
    dst = src | 0xFF000000u;
  } else {
    const std::uint32_t a = src >> 24;
    if constexpr (M == BlendMode::Alpha) {
      if (a == 0) return;
      if (a == 255) {
        dst = src;
        return;
      }
    } else {
      if (src == 0) return;
      if (a == 255) {
        dst = src;
        return;
      }
    }
    const std::uint32_t ia = 255 - a;
    if constexpr (M == BlendMode::Alpha) {
      // Two channels a word: (s * a + d * (255 - a)) / 255, rounded, in
      // each 16-bit lane; alpha is a + d.a * (255 - a) / 255.
      const std::uint32_t d = dst;
      std::uint32_t rb = (src & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia + 0x00800080u;
      rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
      std::uint32_t g = ((src >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * ia + 0x80u;
      g = ((g + (g >> 8)) >> 8) & 0xFFu;
      const std::uint32_t oa = a + Div255((d >> 24) * ia);
      dst = rb | (g << 8) | (oa << 24);
      return;
    }
    const Color32 s = FromWord(src), d = FromWord(dst);
    Color32 o;
    {
      o.r = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, s.r + Div255(d.r * ia)));
      o.g = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, s.g + Div255(d.g * ia)));
      o.b = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, s.b + Div255(d.b * ia)));
    }
    o.a = static_cast<std::uint8_t>(a + Div255(d.a * ia));
    dst = Word(o);
  }
}

#if defined(__SSE2__)
// The integer path two pixels at a time: four channels of each pixel as
// 16-bit lanes. Every step rounds as its one-word form above does, so both
// give the same bytes.
inline __m128i Lanes(std::uint32_t a, std::uint32_t b) {
  return _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(b))),
      _mm_setzero_si128());
}
inline __m128i LoadLanes(const std::uint32_t* p) {
  return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}
inline void StoreLanes(std::uint32_t* p, __m128i v) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(v, v));
}
inline __m128i Weights(std::uint32_t a, std::uint32_t b) {
  return _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(a)), _mm_set1_epi16(static_cast<short>(b)));
}
inline __m128i LerpLanes(__m128i a, __m128i b, __m128i w) {
  const __m128i iw = _mm_sub_epi16(_mm_set1_epi16(256), w);
  return _mm_srli_epi16(
      _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, iw), _mm_mullo_epi16(b, w)), _mm_set1_epi16(128)), 8);
}
inline __m128i ModulateLanes(__m128i c, __m128i k) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(c, k), _mm_set1_epi16(128)), 8);
}
// A tint's factors for two pixels.
inline __m128i TintLanes(const ByteTint& k) {
  return _mm_set_epi16(static_cast<short>(k.a), static_cast<short>(k.b), static_cast<short>(k.g),
                       static_cast<short>(k.r), static_cast<short>(k.a), static_cast<short>(k.b),
                       static_cast<short>(k.g), static_cast<short>(k.r));
}
inline __m128i Div255Lanes(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
// BlendWord for two pixels. A clear source leaves dst as it was and an
// opaque one replaces it, as the one-word form's early returns do.
template <BlendMode M>
inline __m128i BlendLanes(__m128i d, __m128i s) {
  const __m128i alpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  if constexpr (M == BlendMode::Opaque) {
    (void)d;
    return _mm_or_si128(s, alpha255);
  } else {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    if constexpr (M == BlendMode::Alpha) {
      // Alpha as a + d.a * (255 - a) / 255: the source's alpha lane as 255.
      return Div255Lanes(_mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s, alpha255), a), _mm_mullo_epi16(d, ia)));
    } else {
      return _mm_adds_epu16(s, Div255Lanes(_mm_mullo_epi16(d, ia)));
    }
  }
}
#endif

// BlendWord<M> of one source word into each of `count` pixels.
template <BlendMode M>
void BlendConstant(std::uint32_t* out, int count, std::uint32_t src) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i s = Lanes(src, src);
  for (; i + 1 < count; i += 2) StoreLanes(out + i, BlendLanes<M>(LoadLanes(out + i), s));
#endif
  for (; i < count; ++i) BlendWord<M>(out[i], src);
}

// BlendWord<M> of each texel of `from`, times `k`, into the pixel beside it.
template <BlendMode M>
void BlendTexels(std::uint32_t* out, int count, const std::uint32_t* from, const ByteTint& k) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i kk = TintLanes(k);
  for (; i + 1 < count; i += 2) {
    __m128i c = LoadLanes(from + i);
    if (!k.white) c = ModulateLanes(c, kk);
    StoreLanes(out + i, BlendLanes<M>(LoadLanes(out + i), c));
  }
#endif
  for (; i < count; ++i) BlendWord<M>(out[i], Modulate(from[i], k));
}

// One covered run of a row on the integer path: u and v start at (u, v)
// and step by (du, dv) a pixel.
struct ByteSpan {
  const ByteTexture* tex;
  const ByteTexture* second;  // TwoChannel: used where u1 >= 0
  float u, v, du, dv;
  float u1, v1, du1, dv1;
};

// f * 65536 rounded half away from zero, as llround does: f * 65536 and
// f * 65536 +- 0.5 are exact in a double for the positions drawn (|f| < 2^28).
inline std::int64_t Fixed16(float f) {
  const double d = static_cast<double>(f) * 65536.0;
  return static_cast<std::int64_t>(d < 0.0 ? d - 0.5 : d + 0.5);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define GRELM_RASTER_AVX2 1
// BilinearRun four pixels at a time where the processor has AVX2: the same
// steps in the same 16-bit lanes, so the same bytes. Returns how many of
// the `n` pixels it drew (a multiple of four).
template <BlendMode B>
__attribute__((target("avx2"))) int BilinearRun4(std::uint32_t* out, int n, const std::uint32_t* m,
                                                  std::int64_t pos, std::int64_t step, const ByteTint& k) {
  const auto s = [](std::uint32_t v) { return static_cast<short>(v); };
  const __m256i kk = _mm256_set_epi16(s(k.a), s(k.b), s(k.g), s(k.r), s(k.a), s(k.b), s(k.g), s(k.r), s(k.a), s(k.b),
                                      s(k.g), s(k.r), s(k.a), s(k.b), s(k.g), s(k.r));
  const __m256i alpha255 = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  const __m256i c128 = _mm256_set1_epi16(128), c255 = _mm256_set1_epi16(255), c256 = _mm256_set1_epi16(256);
  auto div255 = [&](__m256i x) __attribute__((target("avx2"))) {
    x = _mm256_add_epi16(x, c128);
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
  };
  __m128i p = _mm_set_epi32(static_cast<int>(pos + 3 * step), static_cast<int>(pos + 2 * step),
                            static_cast<int>(pos + step), static_cast<int>(pos));
  const __m128i step4 = _mm_set1_epi32(static_cast<int>(4 * step));
  const __m128i half = _mm_set1_epi32(0x80), low8 = _mm_set1_epi32(0xFF);
  int i = 0;
  for (; i + 3 < n; i += 4) {
    const __m128i q = _mm_srai_epi32(_mm_add_epi32(p, half), 8);
    p = _mm_add_epi32(p, step4);
    const __m256i w = _mm256_cvtepu32_epi64(_mm_and_si128(q, low8));
    const __m256i weights = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(w, 0), 0);
    const __m128i column = _mm_srai_epi32(q, 8);
    const int x0 = _mm_cvtsi128_si32(column), x1 = _mm_extract_epi32(column, 1), x2 = _mm_extract_epi32(column, 2),
              x3 = _mm_extract_epi32(column, 3);
    auto pairOf = [&](int x) __attribute__((target("avx2"))) {
      return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + x));
    };
    const __m128i a01 = _mm_unpacklo_epi32(pairOf(x0), pairOf(x1));  // m[x0], m[x1], m[x0 + 1], m[x1 + 1]
    const __m128i a23 = _mm_unpacklo_epi32(pairOf(x2), pairOf(x3));
    const __m256i left = _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(a01, a23));
    const __m256i right = _mm256_cvtepu8_epi16(_mm_unpackhi_epi64(a01, a23));
    __m256i c = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(left, _mm256_sub_epi16(c256, weights)),
                                          _mm256_mullo_epi16(right, weights)),
                         c128),
        8);
    if (!k.white) c = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(c, kk), c128), 8);
    __m256i r;
    if constexpr (B == BlendMode::Opaque) {
      r = _mm256_or_si256(c, alpha255);
    } else {
      const __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i)));
      const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xFF), 0xFF);
      const __m256i ia = _mm256_sub_epi16(c255, a);
      if constexpr (B == BlendMode::Alpha)
        r = div255(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_or_si256(c, alpha255), a), _mm256_mullo_epi16(d, ia)));
      else
        r = _mm256_adds_epu16(c, div255(_mm256_mullo_epi16(d, ia)));
    }
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(r, r), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(packed));
  }
  return i;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// `n` pixels of a bilinear row whose positions (16.16 texels, `pos` then a
// `step` a pixel) all lie where column and weight are read off directly:
// -1 <= column < w of the mixed row `m`. Two pixels at a time, positions,
// columns and weights worked in one register.
template <BlendMode B>
void BilinearRun(std::uint32_t* out, int n, const std::uint32_t* m, std::int64_t pos, std::int64_t step,
                 const ByteTint& k) {
  int i = 0;
#if defined(GRELM_RASTER_AVX2)
  if (HasAvx2()) {
    i = BilinearRun4<B>(out, n, m, pos, step, k);
    pos += step * i;
    out += i;
    n -= i;
    i = 0;
  }
#endif
#if defined(__SSE2__)
  const __m128i kk = TintLanes(k);
  // Positions of this pixel and the next in 32-bit lanes 0 and 2.
  __m128i p = _mm_set_epi32(0, static_cast<int>(pos + step), 0, static_cast<int>(pos));
  const __m128i step2 = _mm_set1_epi32(static_cast<int>(2 * step));
  const __m128i half = _mm_set1_epi32(0x80), low8 = _mm_set1_epi32(0xFF), zero = _mm_setzero_si128();
  for (; i + 1 < n; i += 2) {
    const __m128i q = _mm_srai_epi32(_mm_add_epi32(p, half), 8);
    p = _mm_add_epi32(p, step2);
    const __m128i wq = _mm_and_si128(q, low8);
    const __m128i weights = _mm_shufflehi_epi16(_mm_shufflelo_epi16(wq, 0), 0);
    const __m128i column = _mm_srai_epi32(q, 8);
    const int xa = _mm_cvtsi128_si32(column), xb = _mm_cvtsi128_si32(_mm_shuffle_epi32(column, 2));
    // m[xa], m[xb], m[xa + 1], m[xb + 1]
    const __m128i pair = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + xa)),
                                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + xb)));
    __m128i c = LerpLanes(_mm_unpacklo_epi8(pair, zero), _mm_unpackhi_epi8(pair, zero), weights);
    if (!k.white) c = ModulateLanes(c, kk);
    if constexpr (B == BlendMode::Opaque)
      StoreLanes(out + i, BlendLanes<B>(zero, c));
    else
      StoreLanes(out + i, BlendLanes<B>(LoadLanes(out + i), c));
  }
#endif
  for (; i < n; ++i) {
    const std::int64_t q = (pos + step * i + 0x80) >> 8;
    const int x0 = static_cast<int>(q >> 8);
    const auto wx = static_cast<std::uint32_t>(q & 0xFF);
    const std::uint32_t texel = wx == 0 ? m[x0] : Lerp32(m[x0], m[x0 + 1], wx);
    BlendWord<B>(out[i], Modulate(texel, k));
  }
}

// A bilinear row whose v is the same throughout: the two texel rows are
// mixed once into a row of their own over the texels the run reaches, then
// each pixel mixes two neighbours of it, stepping its position in 1/65536
// texels. `fx` is the first pixel's position less half a texel, `dx` the
// step. Of the run's `count` pixels, the `n` after the first `skip` are
// drawn, `out` being the first of them: each pixel comes out as drawing the
// whole run gives it. False (nothing drawn) when the positions are too far
// out.
template <BlendMode M>
bool DrawBilinearRow(std::uint32_t* out, int count, int skip, int n, const ByteTexture& t, const ByteRow& row,
                     float fx, float dx, const ByteTint& k) {
  {
    const float end = fx + dx * static_cast<float>(count - 1);
    if (!(std::fabs(fx) < 1e6f && std::fabs(end) < 1e6f && std::fabs(dx) < 1e6f)) return false;
  }
  // The texels mixed are those the drawn pixels reach, with the slack below
  // for the fixed-point steps: mixing more or fewer changes no pixel.
  const float near = fx + dx * static_cast<float>(skip), far = fx + dx * static_cast<float>(skip + n - 1);
  const int w = t.w;
  // The texel columns mixed, as up to three inclusive ranges of m: clamped
  // ones cover -1 .. w (the edge texel again); repeated ones the columns
  // the run reaches, wrapped, with the last texel and the first after it
  // (m[w]), or the whole period when the run reaches all of it.
  std::array<int, 2> ranges[3];
  int rangeCount = 0;
  std::int64_t pos = Fixed16(fx);
  const std::int64_t step = Fixed16(dx);
  if (t.repeat) {
    const std::int64_t period = static_cast<std::int64_t>(w) << 16;
    pos %= period;
    if (pos < 0) pos += period;
    // Two columns of slack each side for the fixed-point steps' rounding.
    const int a = FloorToInt(std::min(near, far)) - 2, b = FloorToInt(std::max(near, far)) + 3;
    if (b - a + 1 >= w) {
      ranges[rangeCount++] = {0, w};
    } else {
      const int from = a % w < 0 ? a % w + w : a % w;
      const int to = from + (b - a);
      if (to < w) {
        ranges[rangeCount++] = {from, to};
      } else {
        ranges[rangeCount++] = {from, w - 1};
        ranges[rangeCount++] = {0, to - w};
      }
      ranges[rangeCount++] = {w - 1, w};
    }
  } else {
    const int a = FloorToInt(std::min(near, far)) - 2, b = FloorToInt(std::max(near, far)) + 3;
    const int lo = std::clamp(a, -1, w - 1);
    ranges[rangeCount++] = {lo, std::clamp(b, lo + 1, w)};
  }
  static thread_local std::vector<std::uint32_t> mixed;
  mixed.resize(static_cast<std::size_t>(w) + 2);
  std::uint32_t* m = mixed.data() + 1;  // m[-1] .. m[w]
  auto mix = [&](int i) {
    const int c = t.repeat ? (i == w ? 0 : i) : std::clamp(i, 0, w - 1);
    m[i] = row.wy == 0 ? row.r0[c] : Lerp32(row.r0[c], row.r1[c], row.wy);
  };
  for (int r = 0; r < rangeCount; ++r) {
    const int lo = ranges[r][0], hi = ranges[r][1];
    // Columns inside the picture read their own texels.
    const int inFrom = std::max(lo, 0), inTo = std::min(hi + 1, w);
    for (int i = lo; i < inFrom; ++i) mix(i);
    if (row.wy == 0) {
      if (inTo > inFrom) std::copy(row.r0 + inFrom, row.r0 + inTo, m + inFrom);
    } else {
      int i = inFrom;
#if defined(__SSE2__)
      const __m128i wy = _mm_set1_epi16(static_cast<short>(row.wy));
      for (; i + 1 < inTo; i += 2) StoreLanes(m + i, LerpLanes(LoadLanes(row.r0 + i), LoadLanes(row.r1 + i), wy));
#endif
      for (; i < inTo; ++i) mix(i);
    }
    for (int i = std::max(inTo, lo); i <= hi; ++i) mix(i);
  }
  // A flat stretch of the picture (a panel's middle, a clear margin) draws
  // one colour; an opaque one (a backdrop) replaces what lies under it.
  const std::uint32_t first = m[ranges[0][0]];
  // Both looks stop at the first texel that answers them.
  auto every = [&](auto&& holds) {
    for (int r = 0; r < rangeCount; ++r)
      for (int i = ranges[r][0]; i <= ranges[r][1]; ++i)
        if (!holds(m[i])) return false;
    return true;
  };
  const bool flat = every([&](std::uint32_t c) { return c == first; });
  if (flat) {
    const std::uint32_t src = Modulate(first, k);
    if constexpr (M == BlendMode::Alpha) {
      if ((src >> 24) == 0) return true;
      if ((src >> 24) == 255) {
        std::fill_n(out, n, src);
        return true;
      }
    }
    BlendConstant<M>(out, n, src);
    return true;
  }
  // Opaque texels times an opaque colour blend as they are written.
  const bool opaque =
      M == BlendMode::Opaque || (k.a == 256 && every([](std::uint32_t c) { return (c >> 24) == 255; }));
  const std::int64_t period = static_cast<std::int64_t>(w) << 16;
  // The next pixel's texel column and the weight of the column after it,
  // rounded to 1/256 of a texel.
  auto next = [&](std::uint32_t& wx) {
    if (t.repeat) {
      if (pos >= period) pos -= period;
      if (pos < 0) pos += period;
      if (pos >= period || pos < 0) {
        pos %= period;
        if (pos < 0) pos += period;
      }
    }
    const std::int64_t q = (pos + 0x80) >> 8;
    pos += step;
    wx = static_cast<std::uint32_t>(q & 0xFF);
    return static_cast<int>(std::clamp<std::int64_t>(q >> 8, -1, w - 1));
  };
  // Where a pixel's column needs neither wrapping nor clamping (repeated:
  // 0 <= pos < period - half a 1/256 step; clamped: -1 <= column <= w - 1),
  // runs of pixels step their positions without either.
  const std::int64_t safeLo = t.repeat ? 0 : -(std::int64_t{1} << 16) - 0x80;
  const std::int64_t safeHi = (static_cast<std::int64_t>(w) << 16) - 0x80;
  const bool stepped = w <= 8192 && step > -(std::int64_t{1} << 24) && step < (std::int64_t{1} << 24);
  auto safeRun = [&](int most) -> int {
    if (!stepped || pos < safeLo || pos >= safeHi) return 0;
    std::int64_t n = most;
    if (step > 0) n = (safeHi - 1 - pos) / step + 1;
    if (step < 0) n = (pos - safeLo) / -step + 1;
    return static_cast<int>(std::min<std::int64_t>(n, most));
  };
  // A pixel's position is the first one's and its steps (wrapped into the
  // period when repeated) wherever drawing starts.
  pos += step * skip;
  auto pixels = [&]<BlendMode B>() {
    int i = 0;
    while (i < n) {
      const int run = safeRun(n - i);
      if (run > 0) {
        BilinearRun<B>(out + i, run, m, pos, step, k);
        pos += step * run;
        i += run;
        continue;
      }
      std::uint32_t wx;
      const int x0 = next(wx);
      const std::uint32_t texel = wx == 0 ? m[x0] : Lerp32(m[x0], m[x0 + 1], wx);
      BlendWord<B>(out[i], Modulate(texel, k));
      ++i;
    }
  };
  if (opaque)
    pixels.template operator()<BlendMode::Opaque>();
  else
    pixels.template operator()<M>();
  return true;
}

// A run along which both u and v change (a turned or sheared picture):
// positions stepped in 1/65536 texels, each pixel its four texels. False
// (nothing drawn) when the positions are too far out.
template <BlendMode M>
bool DrawTurnedRun(std::uint32_t* out, int count, int skip, int drawn, const ByteTexture& t, float u, float v,
                   float du, float dv, const ByteTint& k) {
  const float half = t.bilinear ? 0.5f : 0.0f;
  const float fx = u * static_cast<float>(t.w) - half, fy = v * static_cast<float>(t.h) - half;
  const float dx = du * static_cast<float>(t.w), dy = dv * static_cast<float>(t.h);
  const float n = static_cast<float>(count);
  if (!(std::fabs(fx) < 1e6f && std::fabs(fy) < 1e6f && std::fabs(dx) * n < 1e6f && std::fabs(dy) * n < 1e6f))
    return false;
  auto fixed = [](float f) { return Fixed16(f); };
  const std::int64_t sx = fixed(dx), sy = fixed(dy);
  std::int64_t px = fixed(fx) + sx * skip, py = fixed(fy) + sy * skip;
  auto wrap = [&](std::int64_t i, int size, bool pow2) -> int {
    if (!t.repeat) return static_cast<int>(std::clamp<std::int64_t>(i, 0, size - 1));
    if (pow2) return static_cast<int>(i & (size - 1));
    i %= size;
    return static_cast<int>(i < 0 ? i + size : i);
  };
  // A pixel's four texels and its weights between them.
  struct Corners {
    std::uint32_t a, b, c, d, wx, wy;
  };
  auto corners = [&](std::int64_t x, std::int64_t y) {
    const std::int64_t qx = (x + 0x80) >> 8, qy = (y + 0x80) >> 8;
    const std::int64_t x0 = qx >> 8, y0 = qy >> 8;
    const std::uint32_t* r0 = t.px + static_cast<std::size_t>(wrap(y0, t.h, t.pow2h)) * t.w;
    const std::uint32_t* r1 = t.px + static_cast<std::size_t>(wrap(y0 + 1, t.h, t.pow2h)) * t.w;
    const int i0 = wrap(x0, t.w, t.pow2w), i1 = wrap(x0 + 1, t.w, t.pow2w);
    return Corners{r0[i0], r0[i1], r1[i0], r1[i1], static_cast<std::uint32_t>(qx & 0xFF),
                   static_cast<std::uint32_t>(qy & 0xFF)};
  };
  int i = 0;
#if defined(__SSE2__)
  // Bilinear pixels two at a time, mixed, tinted and blended in 16-bit
  // lanes that round as the one-word forms do.
  if (t.bilinear) {
    const __m128i kk = TintLanes(k);
    for (; i + 1 < drawn; i += 2) {
      const Corners p = corners(px, py);
      const Corners q = corners(px + sx, py + sy);
      px += 2 * sx;
      py += 2 * sy;
      const __m128i wx = Weights(p.wx, q.wx);
      const __m128i top = LerpLanes(Lanes(p.a, q.a), Lanes(p.b, q.b), wx);
      const __m128i bottom = LerpLanes(Lanes(p.c, q.c), Lanes(p.d, q.d), wx);
      __m128i c = LerpLanes(top, bottom, Weights(p.wy, q.wy));
      if (!k.white) c = ModulateLanes(c, kk);
      if constexpr (M == BlendMode::Opaque)
        StoreLanes(out + i, BlendLanes<M>(_mm_setzero_si128(), c));
      else
        StoreLanes(out + i, BlendLanes<M>(LoadLanes(out + i), c));
    }
  }
#endif
  for (; i < drawn; ++i, px += sx, py += sy) {
    std::uint32_t texel;
    if (!t.bilinear) {
      texel = t.px[static_cast<std::size_t>(wrap(py >> 16, t.h, t.pow2h)) * t.w + wrap(px >> 16, t.w, t.pow2w)];
    } else {
      const Corners p = corners(px, py);
      texel = p.a == p.b && p.a == p.c && p.a == p.d ? p.a
                                                     : Lerp32(Lerp32(p.a, p.b, p.wx), Lerp32(p.c, p.d, p.wx), p.wy);
    }
    BlendWord<M>(out[i], Modulate(texel, k));
  }
  return true;
}

// The `n` pixels after the first `skip` of a covered run of `count`, `out`
// being the first of them: each comes out as drawing the whole run gives it,
// so that a box cut across a row draws its pixels as the whole row does.
template <BlendMode M>
void DrawByteRun(std::uint32_t* out, int count, int skip, int n, const ByteSpan& s, const ByteTint& k) {
  const ByteTexture& t = *s.tex;
  if (s.second) {
    for (int i = 0; i < n; ++i) {
      const float fi = static_cast<float>(skip + i);
      const float u1 = s.u1 + s.du1 * fi;
      const std::uint32_t texel =
          u1 >= 0.0f ? SampleAt(*s.second, u1, s.v1 + s.dv1 * fi) : SampleAt(t, s.u + s.du * fi, s.v + s.dv * fi);
      BlendWord<M>(out[i], Modulate(texel, k));
    }
    return;
  }
  if (t.Constant()) {
    const std::uint32_t src = Modulate(t.ConstantTexel(), k);
    if constexpr (M != BlendMode::Opaque) {
      if ((src >> 24) == 255) {
        std::fill_n(out, n, src);
        return;
      }
      if (M == BlendMode::Alpha ? (src >> 24) == 0 : src == 0) return;
    }
    BlendConstant<M>(out, n, src);
    return;
  }
  if (s.dv == 0.0f) {
    // v is the same along the row: its texel rows are found once.
    const ByteRow row = RowAt(t, s.v);
    const float x0 = s.u * static_cast<float>(t.w), dx = s.du * static_cast<float>(t.w);
    // Drawn 1:1 onto texel centres (or a point-filtered texture one texel a
    // pixel): nearest texels, as the bilinear weights (kept in 1/256ths)
    // round to 0 or 1 within 1/512 of a texel centre.
    constexpr float kNear = 1.0f / 1024.0f;
    const float lastDrift = std::fabs(dx - 1.0f) * static_cast<float>(count);
    const float fx = t.bilinear ? x0 - 0.5f : x0;
    const float frac = fx - std::floor(fx);
    const bool nearest = t.bilinear ? frac < kNear || frac > 1.0f - kNear : frac > kNear && frac < 1.0f - kNear;
    if (lastDrift < kNear && (row.wy == 0 || row.wy == 256) && nearest) {
      const std::uint32_t* r = row.wy == 256 ? row.r1 : row.r0;
      const int ix = FloorToInt(t.bilinear ? fx + 0.5f : fx);
      if (!t.repeat && ix >= 0 && ix + count <= t.w) {
        const std::uint32_t* from = r + ix + skip;
        if (k.white && M == BlendMode::Opaque) {
          for (int i = 0; i < n; ++i) out[i] = from[i] | 0xFF000000u;
          return;
        }
        BlendTexels<M>(out, n, from, k);
        return;
      }
      for (int i = 0; i < n; ++i) BlendWord<M>(out[i], Modulate(r[t.WrapX(ix + skip + i)], k));
      return;
    }
    if (t.bilinear ? DrawBilinearRow<M>(out, count, skip, n, t, row, fx, dx, k)
                   : DrawTurnedRun<M>(out, count, skip, n, t, s.u, s.v, s.du, s.dv, k))
      return;
    for (int i = 0; i < n; ++i)
      BlendWord<M>(out[i], Modulate(SampleInRow(t, row, s.u + s.du * static_cast<float>(skip + i)), k));
    return;
  }
  if (DrawTurnedRun<M>(out, count, skip, n, t, s.u, s.v, s.du, s.dv, k)) return;
  for (int i = 0; i < n; ++i) {
    const float fi = static_cast<float>(skip + i);
    BlendWord<M>(out[i], Modulate(SampleAt(t, s.u + s.du * fi, s.v + s.dv * fi), k));
  }
}

struct PixelVertex {
  float x, y;
  RenderGeometry::Vertex v;
};

// Edge a->b of a counter-clockwise triangle (y up) owns the pixels exactly on
// it when it is a left edge (going down) or a top edge (horizontal, going left).
inline bool OwnsEdge(float ax, float ay, float bx, float by) {
  return by < ay || (by == ay && bx < ax);
}

// One edge function of a triangle: the weight of the vertex opposite the
// edge at a pixel centre. A centre is inside the edge when w > 0, or w == 0
// on an edge the triangle owns.
struct Edge {
  float ax, by, c;
  bool owns;
  float At(float px, float py) const { return ax * px + by * py + c; }
  bool Inside(float px, float py) const {
    const float w = At(px, py);
    return w > 0.0f || (w == 0.0f && owns);
  }
};

inline float Centre(int i) { return static_cast<float>(i) + 0.5f; }

// Narrows the run [from, to) of row `py` to the pixels inside `e`. Along a
// row w is a monotonic function of x even as computed in floats (every step
// of At rounds monotonically, and FillTriangle only comes here when nothing
// can overflow into a NaN), so the inside pixels form one run. Its end is
// estimated by solving w = 0, then settled by evaluating At itself: the run
// holds exactly the pixels a test of every pixel would pick.
void NarrowToEdge(const Edge& e, float py, int& from, int& to) {
  if (from >= to) return;
  if (e.ax == 0.0f) {
    if (!e.Inside(Centre(from), py)) to = from;
    return;
  }
  const float solved = -(e.by * py + e.c) / e.ax - 0.5f;
  auto clampedTo = [&](float x) {
    if (!(x > static_cast<float>(from))) return from;
    if (!(x < static_cast<float>(to))) return to;
    return static_cast<int>(x);
  };
  if (e.ax > 0.0f) {  // outside, then inside: find the first inside pixel
    int first = clampedTo(std::ceil(solved));
    while (first > from && e.Inside(Centre(first - 1), py)) --first;
    while (first < to && !e.Inside(Centre(first), py)) ++first;
    from = first;
  } else {  // inside, then outside: find the end of the inside pixels
    int end = clampedTo(std::floor(solved) + 1.0f);
    while (end < to && e.Inside(Centre(end), py)) ++end;
    while (end > from && !e.Inside(Centre(end - 1), py)) --end;
    to = end;
  }
}

struct DrawState {
  TextureSampler mainTex;
  TextureSampler secondTex;
  ByteTexture mainBytes;
  ByteTexture secondBytes;
  const PixelShade* shade = nullptr;
  BlendMode blend;
  bool twoChannel;
  Color tint;
  bool tameTint;
};

// Fills the pixels of rows minY .. maxY - 1 and columns fromX .. toX - 1
// that the triangle covers, each as drawing it clipped to columns minX ..
// maxX - 1 alone gives it (spans start at the clip's columns).
void FillTriangle(const PixelVertex* p0, const PixelVertex* p1, const PixelVertex* p2, const DrawState& ds,
                  Texture2D& target, int minX, int minY, int maxX, int maxY, int fromX, int toX) {
  float area = (p1->x - p0->x) * (p2->y - p0->y) - (p1->y - p0->y) * (p2->x - p0->x);
  if (!(std::fabs(area) > 0.0f) || !std::isfinite(area)) return;
  if (area < 0.0f) {
    std::swap(p1, p2);
    area = -area;
  }
  const int x0 = std::max(minX, static_cast<int>(std::floor(std::min({p0->x, p1->x, p2->x}))));
  const int x1 = std::min(maxX, static_cast<int>(std::ceil(std::max({p0->x, p1->x, p2->x}))));
  const int y0 = std::max(minY, static_cast<int>(std::floor(std::min({p0->y, p1->y, p2->y}))));
  const int y1 = std::min(maxY, static_cast<int>(std::ceil(std::max({p0->y, p1->y, p2->y}))));
  if (x0 >= x1 || y0 >= y1 || std::max(x0, fromX) >= std::min(x1, toX)) return;

  // Edge functions: e[i] is the weight of the vertex opposite edge i.
  const PixelVertex* v[3] = {p0, p1, p2};
  Edge e[3];
  for (int i = 0; i < 3; ++i) {
    const PixelVertex* a = v[(i + 1) % 3];
    const PixelVertex* b = v[(i + 2) % 3];
    e[i] = {a->y - b->y, b->x - a->x, a->x * b->y - a->y * b->x, OwnsEdge(a->x, a->y, b->x, b->y)};
  }
  // Rows are cut to the covered run (NarrowToEdge) when the edge functions
  // cannot overflow at any pixel centre of the target; otherwise every pixel
  // of the box is tested, as the definition reads.
  bool runs = true;
  for (const Edge& edge : e)
    runs = runs && std::isfinite(edge.c) && std::fabs(edge.ax) <= 1e30f && std::fabs(edge.by) <= 1e30f;

  const float inv = 1.0f / area;
  const auto& A = v[0]->v;
  const auto& B = v[1]->v;
  const auto& C = v[2]->v;
  // A pixel sampled clear changes nothing under these modes, unless its
  // colour factors could turn the zero into a NaN.
  const bool skipClear = ClearIsNoOp(ds.blend) && ds.tameTint && Tame(A.color) && Tame(B.color) && Tame(C.color);
  const Color tint = ds.tint;
  const std::array<float, 256>& unit = UnitFloats();
  // Band threads write disjoint rows; the caller marked the target written
  // (pixels()) once, on its own thread, before any band began.
  Color32* pixels = const_cast<Color32*>(target.GetPixels32().data());
  const int tw = target.width();

  // The integer path: no pixel program, a blend it knows, one colour over
  // the whole triangle within 0..1 (a colour beyond 1 saturates differently).
  bool bytes = runs && !ds.shade &&
               (ds.blend == BlendMode::Alpha || ds.blend == BlendMode::Opaque || ds.blend == BlendMode::Premultiplied) &&
               A.color.Equals(B.color) && A.color.Equals(C.color);
  ByteTint k{};
  if (bytes) {
    const Color c(A.color.r * tint.r, A.color.g * tint.g, A.color.b * tint.b, A.color.a * tint.a);
    bytes = InUnit(c);
    k = TintOf(c);
  }
  // TwoChannel: a triangle whose vertices all pick one channel samples only
  // that one (channel 1's coordinates then stand in for channel 0's).
  bool second = ds.twoChannel && ds.secondTex.given();
  bool onlySecond = false;
  if (second && A.uv1.x < 0.0f && B.uv1.x < 0.0f && C.uv1.x < 0.0f) second = false;
  if (second && A.uv1.x >= 0.0f && B.uv1.x >= 0.0f && C.uv1.x >= 0.0f) {
    second = false;
    onlySecond = true;
  }
  const auto& U = [&](const RenderGeometry::Vertex& v) -> const Vector2& { return onlySecond ? v.uv1 : v.uv0; };
  // How texture coordinates change a pixel to the right.
  auto step = [&](float a, float b, float c) { return (a * e[0].ax + b * e[1].ax + c * e[2].ax) * inv; };
  const float du = step(U(A).x, U(B).x, U(C).x), dv = step(U(A).y, U(B).y, U(C).y);
  const float du1 = step(A.uv1.x, B.uv1.x, C.uv1.x), dv1 = step(A.uv1.y, B.uv1.y, C.uv1.y);
  bytes = bytes && std::isfinite(du) && std::isfinite(dv) && std::isfinite(du1) && std::isfinite(dv1);

  // A vertical edge's weight is the same on every row (its py term is 0),
  // so where it cuts the rows is found once: on a row the cut run is that
  // limit clamped to the run the other edges leave, as NarrowToEdge gives.
  bool vertical[3];
  int limit[3];
  for (int i = 0; i < 3; ++i) {
    vertical[i] = runs && e[i].by == 0.0f && e[i].ax != 0.0f;
    if (!vertical[i]) continue;
    int from = x0, to = x1;
    NarrowToEdge(e[i], Centre(y0), from, to);
    limit[i] = e[i].ax > 0.0f ? from : to;
  }
  for (int y = y0; y < y1; ++y) {
    const float py = Centre(y);
    int from = x0, to = x1;
    if (runs)
      for (int i = 0; i < 3; ++i) {
        if (!vertical[i])
          NarrowToEdge(e[i], py, from, to);
        else if (e[i].ax > 0.0f)
          from = std::min(std::max(from, limit[i]), to);
        else
          to = std::max(std::min(to, limit[i]), from);
      }
    Color32* row = pixels + static_cast<std::size_t>(y) * tw;
    const int drawFrom = std::max(from, fromX), drawTo = std::min(to, toX);
    if (drawFrom >= drawTo) continue;
    if (bytes) {
      const float px = Centre(from);
      const float b0 = e[0].At(px, py) * inv, b1 = e[1].At(px, py) * inv, b2 = e[2].At(px, py) * inv;
      const ByteSpan span{onlySecond ? &ds.secondBytes : &ds.mainBytes,
                          second ? &ds.secondBytes : nullptr,
                          U(A).x * b0 + U(B).x * b1 + U(C).x * b2,
                          U(A).y * b0 + U(B).y * b1 + U(C).y * b2,
                          du,
                          dv,
                          A.uv1.x * b0 + B.uv1.x * b1 + C.uv1.x * b2,
                          A.uv1.y * b0 + B.uv1.y * b1 + C.uv1.y * b2,
                          du1,
                          dv1};
      auto* out = reinterpret_cast<std::uint32_t*>(row + drawFrom);
      const int count = to - from, skip = drawFrom - from, n = drawTo - drawFrom;
      switch (ds.blend) {
        case BlendMode::Opaque: DrawByteRun<BlendMode::Opaque>(out, count, skip, n, span, k); break;
        case BlendMode::Premultiplied: DrawByteRun<BlendMode::Premultiplied>(out, count, skip, n, span, k); break;
        default: DrawByteRun<BlendMode::Alpha>(out, count, skip, n, span, k); break;
      }
      continue;
    }
    for (int x = drawFrom; x < drawTo; ++x) {
      const float px = Centre(x);
      if (!runs && !(e[0].Inside(px, py) && e[1].Inside(px, py) && e[2].Inside(px, py))) continue;
      const float b0 = e[0].At(px, py) * inv, b1 = e[1].At(px, py) * inv, b2 = e[2].At(px, py) * inv;
      Rgba s;
      if (ds.shade) {
        const PixelInput in{A.uv0.x * b0 + B.uv0.x * b1 + C.uv0.x * b2,
                            A.uv0.y * b0 + B.uv0.y * b1 + C.uv0.y * b2,
                            A.position.x * b0 + B.position.x * b1 + C.position.x * b2,
                            A.position.y * b0 + B.position.y * b1 + C.position.y * b2,
                            {(A.color.r * b0 + B.color.r * b1 + C.color.r * b2) * tint.r,
                             (A.color.g * b0 + B.color.g * b1 + C.color.g * b2) * tint.g,
                             (A.color.b * b0 + B.color.b * b1 + C.color.b * b2) * tint.b,
                             (A.color.a * b0 + B.color.a * b1 + C.color.a * b2) * tint.a}};
        s = ds.shade->Shade(in);
        if (skipClear && s.a == 0.0f && std::isfinite(s.r) && std::isfinite(s.g) && std::isfinite(s.b)) continue;
        Blend(row[x], s, ds.blend, unit);
        continue;
      }
      const float u1x = A.uv1.x * b0 + B.uv1.x * b1 + C.uv1.x * b2;
      if (ds.twoChannel && u1x >= 0.0f && ds.secondTex.given()) {
        s = ds.secondTex.Sample(u1x, A.uv1.y * b0 + B.uv1.y * b1 + C.uv1.y * b2, unit);
      } else {
        s = ds.mainTex.Sample(A.uv0.x * b0 + B.uv0.x * b1 + C.uv0.x * b2, A.uv0.y * b0 + B.uv0.y * b1 + C.uv0.y * b2,
                              unit);
      }
      if (skipClear && s.a == 0.0f) continue;
      s.r *= (A.color.r * b0 + B.color.r * b1 + C.color.r * b2) * tint.r;
      s.g *= (A.color.g * b0 + B.color.g * b1 + C.color.g * b2) * tint.g;
      s.b *= (A.color.b * b0 + B.color.b * b1 + C.color.b * b2) * tint.b;
      s.a *= (A.color.a * b0 + B.color.a * b1 + C.color.a * b2) * tint.a;
      Blend(row[x], s, ds.blend, unit);
    }
  }
}

struct Clip {
  int minX, minY, maxX, maxY;
};

Clip ClipOf(const Rect& r, const Texture2D& target) {
  return {std::max(0, static_cast<int>(std::floor(r.XMin() + 0.5f))),
          std::max(0, static_cast<int>(std::floor(r.YMin() + 0.5f))),
          std::min(target.width(), static_cast<int>(std::floor(r.XMax() + 0.5f))),
          std::min(target.height(), static_cast<int>(std::floor(r.YMax() + 0.5f)))};
}

// The shading of a geometry whose shader has a pixel function; nullptr for
// the plain texture times colour.
std::unique_ptr<const PixelShade> ShadeOf(const RenderGeometry& g) {
  if (!g.shader || !g.shader->pixelProgram()) return nullptr;
  return g.shader->pixelProgram()(g.properties, g.mainTexture.get());
}

// Draws the pixels of `window` (inside `clip`) as drawing into `clip` gives them.
void Draw(const std::vector<PixelVertex>& pv, const RenderGeometry& g, const PixelShade* shade, Texture2D& target,
          const Clip& clip, const std::vector<bool>* skip, const Clip& window) {
  DrawState ds;
  ds.mainTex = TextureSampler::Of(g.mainTexture.get());
  ds.secondTex = TextureSampler::Of(g.secondTexture.get());
  ds.mainBytes = ByteTexture::Of(g.mainTexture.get());
  ds.secondBytes = ByteTexture::Of(g.secondTexture.get());
  ds.shade = shade;
  ds.blend = g.shader ? g.shader->blendMode() : BlendMode::Alpha;
  ds.twoChannel = g.shader && g.shader->shadeMode() == ShadeMode::TwoChannel;
  ds.tint = g.tint;
  ds.tameTint = Tame(g.tint);
  const int n = static_cast<int>(pv.size());
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const int a = g.indices[i], b = g.indices[i + 1], c = g.indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    if (skip && (*skip)[i / 3]) continue;
    // Wholly beside the window: FillTriangle would find no pixel.
    const PixelVertex &p0 = pv[a], &p1 = pv[b], &p2 = pv[c];
    if (std::max({p0.x, p1.x, p2.x}) <= static_cast<float>(window.minX) ||
        std::min({p0.x, p1.x, p2.x}) >= static_cast<float>(window.maxX) ||
        std::max({p0.y, p1.y, p2.y}) <= static_cast<float>(window.minY) ||
        std::min({p0.y, p1.y, p2.y}) >= static_cast<float>(window.maxY))
      continue;
    FillTriangle(&pv[a], &pv[b], &pv[c], ds, target, clip.minX, window.minY, clip.maxX, window.maxY, window.minX,
                 window.maxX);
  }
}

// One renderer's geometry for this frame, in target pixels.
struct Prepared {
  RenderGeometry g;
  std::vector<PixelVertex> pv;
  std::vector<bool> skip;  // per triangle: outside the depth range
  std::unique_ptr<const PixelShade> shade;
  // The pixels its render clip leaves it (RenderClip); none: the whole view.
  std::optional<Clip> own;
};

// Coordinates small enough that edge functions and barycentric weights at
// the target's pixel centres stay finite.
inline bool TamePosition(const PixelVertex& p) { return std::fabs(p.x) <= 1e6f && std::fabs(p.y) <= 1e6f; }

BlendMode BlendOf(const RenderGeometry& g) { return g.shader ? g.shader->blendMode() : BlendMode::Alpha; }

// Whether a draw changes no pixel: without a pixel program, under a mode
// that skips clear pixels, every vertex colour (or the tint) has alpha 0,
// so every pixel it would blend is clear (an overlay's invisible dimmer).
// Triangles so thin that their weights could overflow into a NaN keep the
// draw, as the pixel loops would write such pixels.
bool DrawsNothing(const Prepared& d) {
  if (d.shade || !ClearIsNoOp(BlendOf(d.g)) || !Tame(d.g.tint)) return false;
  for (const RenderGeometry::Vertex& v : d.g.vertices)
    if (!Tame(v.color) || !(v.color.a == 0.0f || d.g.tint.a == 0.0f)) return false;
  for (const PixelVertex& p : d.pv)
    if (!TamePosition(p)) return false;
  const int n = static_cast<int>(d.pv.size());
  for (std::size_t i = 0; i + 2 < d.g.indices.size(); i += 3) {
    const int a = d.g.indices[i], b = d.g.indices[i + 1], c = d.g.indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    const PixelVertex &p0 = d.pv[a], &p1 = d.pv[b], &p2 = d.pv[c];
    const float area = std::fabs((p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x));
    if (area > 0.0f && area < 1e-3f) return false;
  }
  return true;
}

// Whether every pixel of the texture has alpha 255 (none: white). Large
// pictures are not looked through for this.
bool OpaqueTexels(const Texture2D* t, std::int64_t limit) {
  if (!t || t->width() == 0 || t->height() == 0) return true;
  if (static_cast<std::int64_t>(t->width()) * t->height() > limit) return false;
  std::uint32_t all = 0xFFFFFFFFu;
  for (const Color32& c : t->GetPixels32()) all &= Word(c);
  return (all >> 24) == 255;
}

// Whether drawing `d` writes every pixel of `clip` with a colour that does
// not depend on what was there: one axis-aligned rectangle (two triangles
// meeting on a diagonal) round every pixel centre, on the byte path with
// one colour, and opaque texels times an opaque colour (or the Opaque
// mode). What lay under it is then never seen.
bool CoversOpaquely(const Prepared& d, const Texture2D& target, const Clip& clip) {
  const RenderGeometry& g = d.g;
  const BlendMode mode = BlendOf(g);
  if (d.shade || (g.shader && g.shader->shadeMode() == ShadeMode::TwoChannel)) return false;
  if (mode != BlendMode::Opaque && mode != BlendMode::Alpha && mode != BlendMode::Premultiplied) return false;
  if (g.indices.size() != 6 || d.pv.size() < 4 || d.skip.size() != 2 || d.skip[0] || d.skip[1]) return false;
  if (g.mainTexture.get() == &target) return false;
  if (d.own) return false;  // its clip leaves the rest of the view uncovered
  const int n = static_cast<int>(d.pv.size());
  for (int i : g.indices)
    if (i < 0 || i >= n) return false;
  const RenderGeometry::Vertex& v0 = d.pv[g.indices[0]].v;
  for (int i : g.indices) {
    const PixelVertex& p = d.pv[i];
    if (!TamePosition(p) || !p.v.color.Equals(v0.color)) return false;
    if (!(std::fabs(p.v.uv0.x) <= 1e6f && std::fabs(p.v.uv0.y) <= 1e6f)) return false;
  }
  const Color c(v0.color.r * g.tint.r, v0.color.g * g.tint.g, v0.color.b * g.tint.b, v0.color.a * g.tint.a);
  if (!InUnit(c)) return false;
  // The corners: x and y each take two values, and the triangles share two
  // opposite corners.
  float xs[2], ys[2];
  xs[0] = xs[1] = d.pv[g.indices[0]].x;
  ys[0] = ys[1] = d.pv[g.indices[0]].y;
  for (int i : g.indices) {
    xs[0] = std::min(xs[0], d.pv[i].x);
    xs[1] = std::max(xs[1], d.pv[i].x);
    ys[0] = std::min(ys[0], d.pv[i].y);
    ys[1] = std::max(ys[1], d.pv[i].y);
  }
  auto corner = [&](int i) {
    const PixelVertex& p = d.pv[i];
    const bool onX = p.x == xs[0] || p.x == xs[1], onY = p.y == ys[0] || p.y == ys[1];
    return onX && onY ? (p.x == xs[1] ? 1 : 0) + (p.y == ys[1] ? 2 : 0) : -1;
  };
  int first[3], second[3];
  for (int k = 0; k < 3; ++k) {
    first[k] = corner(g.indices[k]);
    second[k] = corner(g.indices[3 + k]);
    if (first[k] < 0 || second[k] < 0) return false;
  }
  int seen = 0;
  for (int k = 0; k < 3; ++k) seen |= (1 << first[k]) | (1 << second[k]);
  if (seen != 0xF) return false;
  // Each triangle holds three different corners, so it is half the
  // rectangle; the shared pair must be a diagonal (0 and 3, or 1 and 2).
  int shared = 0, inFirst = 0, inSecond = 0;
  for (int k = 0; k < 3; ++k) {
    inFirst |= 1 << first[k];
    inSecond |= 1 << second[k];
  }
  if (std::popcount(static_cast<unsigned>(inFirst)) != 3 || std::popcount(static_cast<unsigned>(inSecond)) != 3)
    return false;
  shared = inFirst & inSecond;
  if (shared != 0x9 && shared != 0x6) return false;
  if (!(xs[1] - xs[0] >= 1.0f && ys[1] - ys[0] >= 1.0f)) return false;
  // Every pixel centre inside all four sides, tested as FillTriangle tests
  // it: along a side only one coordinate changes, and the side's weight is
  // monotonic in it, so the clip's outermost rows and columns decide. A
  // centre then lies in exactly one of the triangles: the diagonal's weight
  // in one is the other's negated, and one of them owns the centres on it.
  if (clip.minX >= clip.maxX || clip.minY >= clip.maxY) return true;
  const float left = Centre(clip.minX), right = Centre(clip.maxX - 1);
  const float bottom = Centre(clip.minY), top = Centre(clip.maxY - 1);
  for (int t = 0; t < 2; ++t) {
    const PixelVertex* v[3] = {&d.pv[g.indices[3 * t]], &d.pv[g.indices[3 * t + 1]], &d.pv[g.indices[3 * t + 2]]};
    const float area = (v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) - (v[1]->y - v[0]->y) * (v[2]->x - v[0]->x);
    if (!(std::fabs(area) > 0.0f)) return false;
    if (area < 0.0f) std::swap(v[1], v[2]);
    for (int i = 0; i < 3; ++i) {
      const PixelVertex* a = v[(i + 1) % 3];
      const PixelVertex* b = v[(i + 2) % 3];
      if (a->x != b->x && a->y != b->y) continue;  // the diagonal
      const Edge e{a->y - b->y, b->x - a->x, a->x * b->y - a->y * b->x, OwnsEdge(a->x, a->y, b->x, b->y)};
      if (!(e.Inside(left, bottom) && e.Inside(left, top) && e.Inside(right, bottom) && e.Inside(right, top)))
        return false;
    }
  }
  if (mode == BlendMode::Opaque) return true;
  const std::int64_t area = static_cast<std::int64_t>(clip.maxX - clip.minX) * (clip.maxY - clip.minY);
  return Factor(c.a) == 256 && OpaqueTexels(g.mainTexture.get(), area / 8);
}

// The draws that can change a pixel, in order.
std::vector<const Prepared*> Live(const std::vector<Prepared>& draws) {
  std::vector<const Prepared*> live;
  live.reserve(draws.size());
  for (const Prepared& d : draws)
    if (!DrawsNothing(d)) live.push_back(&d);
  return live;
}

Clip Within(const Clip& a, const std::optional<Clip>& b) {
  if (!b) return a;
  Clip c{std::max(a.minX, b->minX), std::max(a.minY, b->minY), std::min(a.maxX, b->maxX), std::min(a.maxY, b->maxY)};
  c.maxX = std::max(c.maxX, c.minX);
  c.maxY = std::max(c.maxY, c.minY);
  return c;
}

// Draws the frame's geometry in order. Each pixel sees the same blends in
// the same order whichever band of rows draws it, so bands of rows are drawn
// on several threads at once and the image is the one a single pass gives.
// The exception is geometry that samples the target itself: there a band
// would read rows another band is writing, so that frame takes one pass.
bool Empty(const Clip& c) { return c.maxX <= c.minX || c.maxY <= c.minY; }

std::int64_t Area(const Clip& c) {
  return Empty(c) ? 0 : static_cast<std::int64_t>(c.maxX - c.minX) * (c.maxY - c.minY);
}

// The smallest box holding both (an empty one adds nothing).
Clip Union(const Clip& a, const Clip& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
}

Clip Intersect(const Clip& a, const Clip& b) { return Within(a, std::optional<Clip>(b)); }

// The box round vertices, inside the clip and their own clip: every pixel
// whose centre a triangle of them covers lies in it (the whole clip when a
// position is not tame).
Clip BoxOf(const std::vector<PixelVertex>& pv, const std::optional<Clip>& own, const Clip& clip) {
  const Clip c = Within(clip, own);
  if (pv.empty()) return {c.minX, c.minY, c.minX, c.minY};
  float x0 = pv[0].x, x1 = x0, y0 = pv[0].y, y1 = y0;
  for (const PixelVertex& p : pv) {
    if (!TamePosition(p)) return c;
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Intersect(c, {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                       static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))});
}


// Pixels as boxes that do not overlap: where a picture differs from another,
// or where drawings lie. A box that overlaps others is merged with them into
// the box round all of them, and past a few boxes the two whose merging adds
// the fewest pixels are merged: a few pixels too many cost less than many
// small boxes.
class Region {
 public:
  // Enough boxes for a few things moving apart; kMany for where a canvas's
  // drawings lie.
  static constexpr std::size_t kFew = 16, kMany = 48;
  Region() = default;
  explicit Region(std::size_t most) : most_(most) {}
  explicit Region(const Clip& box) { Add(box); }
  const std::vector<Clip>& boxes() const { return boxes_; }
  bool empty() const { return boxes_.empty(); }
  std::int64_t area() const {
    std::int64_t a = 0;
    for (const Clip& b : boxes_) a += Area(b);
    return a;
  }
  void Add(Clip box) {
    if (Empty(box)) return;
    for (std::size_t i = 0; i < boxes_.size();) {
      if (Empty(Intersect(boxes_[i], box))) {
        ++i;
        continue;
      }
      box = Union(box, boxes_[i]);
      boxes_[i] = boxes_.back();
      boxes_.pop_back();
      i = 0;
    }
    boxes_.push_back(box);
    if (boxes_.size() <= most_) return;
    std::size_t a = 0, b = 1;
    std::int64_t least = -1;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
      for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
        const std::int64_t added = Area(Union(boxes_[i], boxes_[j])) - Area(boxes_[i]) - Area(boxes_[j]);
        if (least < 0 || added < least) {
          least = added;
          a = i;
          b = j;
        }
      }
    const Clip merged = Union(boxes_[a], boxes_[b]);
    boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(b));
    boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(a));
    Add(merged);
  }
  void Add(const Region& other) {
    for (const Clip& b : other.boxes_) Add(b);
  }
  // The part inside `clip`.
  Region Within(const Clip& clip) const {
    Region r(most_);
    for (const Clip& b : boxes_) {
      const Clip c = Intersect(b, clip);
      if (!Empty(c)) r.boxes_.push_back(c);
    }
    return r;
  }

 private:
  std::size_t most_ = kFew;
  std::vector<Clip> boxes_;
};

// What a frame does with a camera's kept image (the clip's pixels row by
// row), band by band: copies it in in place of the draws it holds, and
// copies the band out after the first `saveAfter` draws (0: not at all).
struct KeptImage {
  std::vector<Color32>* pixels = nullptr;
  bool restore = false;
  std::size_t saveAfter = 0;
  // Where the band goes after the last draw too (null: nowhere).
  std::vector<Color32>* final = nullptr;
};

// `reference`: the clip whose columns the draws' spans start at, when the
// clip is a box cut out of it (null: the clip's own).
void DrawInBands(const std::vector<const Prepared*>& draws, Texture2D& target, const Clip& clip,
                 const KeptImage& kept = {}, const Clip* reference = nullptr) {
  // Marked written here, on the calling thread; the bands write through the pointer.
  Color32* const pixels = target.pixels().data();
  const int tw = target.width();
  const int keptWidth = clip.maxX - clip.minX;
  auto copyRows = [&](const Clip& part, bool in, std::vector<Color32>* into = nullptr) {
    for (int y = part.minY; y < part.maxY; ++y) {
      Color32* image = pixels + static_cast<std::ptrdiff_t>(y) * tw + clip.minX;
      Color32* row = (into ? into : kept.pixels)->data() + static_cast<std::ptrdiff_t>(y - clip.minY) * keptWidth;
      if (in)
        std::copy_n(row, keptWidth, image);
      else
        std::copy_n(image, keptWidth, row);
    }
  };
  bool readsTarget = false;
  for (const Prepared* d : draws)
    readsTarget = readsTarget || d->g.mainTexture.get() == &target || d->g.secondTexture.get() == &target;
  // Bands are many and small so that threads that draw the board's busy
  // middle and threads that draw its plain margins finish together.
  constexpr int kBandRows = 32;
  const int rows = clip.maxY - clip.minY;
  const int bands = rows > 0 ? (rows + kBandRows - 1) / kBandRows : 0;
  // A thread pays for itself only over a good part of a screen: waking a
  // kept one and waiting for it costs about what drawing a few thousand
  // pixels does, and small frames (a window, a render texture, a canvas's
  // few labels) are drawn in one pass.
  constexpr std::int64_t kPixelsPerThread = 256 * 1024;
  // The work is the pixels round each draw, and for a frame that starts
  // from a kept image its copy (about an eighth of the cost of blending as
  // many pixels): a canvas's few labels or a still screen take one pass.
  const std::int64_t view = static_cast<std::int64_t>(std::max(0, rows)) * std::max(0, clip.maxX - clip.minX);
  std::int64_t area = kept.restore ? view / 8 : 0;
  // Where each draw lies, so that a band passes over the draws outside it.
  std::vector<Clip> boxes(draws.size());
  for (std::size_t i = 0; i < draws.size(); ++i) {
    boxes[i] = BoxOf(draws[i]->pv, draws[i]->own, clip);
    area += std::min(view, Area(boxes[i]));
  }
  const int worth = static_cast<int>(std::min<std::int64_t>(area / kPixelsPerThread, 64));
  const int threads =
      readsTarget ? 1 : std::min({bands, std::max(1, Device::ProcessorCount()), std::max(1, worth)});
  std::atomic<int> next{0};
  auto work = [&] {
    for (int band = next++; band < bands; band = next++) {
      Clip part = clip;
      part.minY = clip.minY + band * kBandRows;
      part.maxY = std::min(clip.maxY, part.minY + kBandRows);
      if (kept.restore) copyRows(part, true);
      for (std::size_t i = 0; i < draws.size(); ++i) {
        if (kept.saveAfter == i && i > 0) copyRows(part, false);
        if (Empty(Intersect(boxes[i], part))) continue;
        const Prepared* d = draws[i];
        Draw(d->pv, d->g, d->shade.get(), target, Within(reference ? *reference : clip, d->own), &d->skip,
             Within(part, d->own));
      }
      if (kept.saveAfter > 0 && kept.saveAfter == draws.size()) copyRows(part, false);
      if (kept.final) copyRows(part, false, kept.final);
    }
  };
  // The pool is made whole with the first frame, so a later frame that
  // wants more threads than that one starts none.
  WorkerPool& pool = WorkerPool::Shared();
  pool.Reserve(std::min(std::max(1, Device::ProcessorCount()), 64) - 1);
  if (threads <= 1) {
    work();
    return;
  }
  pool.Run(threads - 1, work);
}

// A texture as a draw saw it: contentVersion changes with every write.
struct TextureKey {
  const Texture2D* t = nullptr;
  std::uint64_t version = 0;
  static TextureKey Of(const Texture2D* t) { return {t, t ? t->contentVersion() : 0}; }
  bool operator==(const TextureKey&) const = default;
};

// Everything a draw without a pixel program reads, as it was drawn.
struct DrawKey {
  std::vector<PixelVertex> pv;
  std::vector<int> indices;
  std::vector<bool> skip;
  const Shader* shader = nullptr;
  BlendMode blend = BlendMode::Alpha;
  bool twoChannel = false;
  TextureKey main, second;
  Color tint;
  std::optional<Clip> own;
};

static_assert(std::is_trivially_copyable_v<PixelVertex> && sizeof(PixelVertex) == 13 * sizeof(float),
              "vertices are compared bit for bit");

bool SameBits(const Color& a, const Color& b) { return std::memcmp(&a, &b, sizeof(Color)) == 0; }

bool SameClip(const std::optional<Clip>& a, const std::optional<Clip>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->minX == b->minX && a->minY == b->minY && a->maxX == b->maxX && a->maxY == b->maxY);
}

// Whether `d` draws now exactly what `k` drew: the same bits in, the same
// pixels out. Floats are compared bit for bit, so a -0 or a NaN that would
// draw the same still misses.
bool SameDraw(const Prepared& d, const DrawKey& k) {
  const RenderGeometry& g = d.g;
  return g.shader == k.shader && BlendOf(g) == k.blend &&
         (g.shader && g.shader->shadeMode() == ShadeMode::TwoChannel) == k.twoChannel &&
         TextureKey::Of(g.mainTexture.get()) == k.main && TextureKey::Of(g.secondTexture.get()) == k.second &&
         SameBits(g.tint, k.tint) && SameClip(d.own, k.own) && d.skip == k.skip && g.indices == k.indices &&
         d.pv.size() == k.pv.size() &&
         (d.pv.empty() || std::memcmp(d.pv.data(), k.pv.data(), d.pv.size() * sizeof(PixelVertex)) == 0);
}

// The key of a draw that was just drawn; takes its vertices and indices.
DrawKey KeyOf(Prepared& d) {
  DrawKey k;
  k.shader = d.g.shader;
  k.blend = BlendOf(d.g);
  k.twoChannel = d.g.shader && d.g.shader->shadeMode() == ShadeMode::TwoChannel;
  k.main = TextureKey::Of(d.g.mainTexture.get());
  k.second = TextureKey::Of(d.g.secondTexture.get());
  k.tint = d.g.tint;
  k.own = d.own;
  k.skip = std::move(d.skip);
  k.indices = std::move(d.g.indices);
  k.pv = std::move(d.pv);
  return k;
}

// The keys of the first `count` of the live draws (pointers into `draws`),
// which give up their vertices and indices.
std::vector<DrawKey> KeysOf(std::vector<Prepared>& draws, const std::vector<const Prepared*>& live,
                            std::size_t count) {
  std::vector<DrawKey> keys;
  keys.reserve(count);
  std::size_t next = 0;
  for (Prepared& d : draws)
    if (next < count && &d == live[next]) {
      keys.push_back(KeyOf(d));
      ++next;
    }
  return keys;
}

// Whether a draw's pixels follow from its key alone: a pixel program may
// read anything (its properties, a program registered anew), and a draw
// that samples the target reads the frame itself.
bool Keyable(const Prepared& d, const Texture2D& target) {
  return !(d.g.shader && d.g.shader->pixelProgram()) && d.g.mainTexture.get() != &target &&
         d.g.secondTexture.get() != &target;
}

bool frameCacheOn = true;
std::uint64_t frameCacheGeneration = 0;

}  // namespace

// A camera's (or a canvas's) last frame: the image and the draws it was
// drawn from.
struct CameraFrame {
  std::uint64_t generation = 0;
  int width = 0, height = 0;
  Clip clip{0, 0, 0, 0};
  // What the clip held before the draws: a camera's background, or for a
  // drawing over a picture that picture's id.
  std::uint64_t start = 0;
  // The keyable leading draws of the last frame, as drawn.
  std::vector<DrawKey> draws;
  // The clip's pixels after the first `keptDraws` of them (0: none kept).
  std::size_t keptDraws = 0;
  std::vector<Color32> image;
  // The id of the picture the last frame left when all of its draws were
  // keyable (0: not), which the same start and draws give again.
  std::uint64_t picture = 0;
  // That picture's pixels in the clip, when finalKept. A frame whose draws
  // differ from the last one's only in a few boxes starts from it and draws
  // those boxes alone. The images keep their memory while unused: a frame
  // that cannot keep them is often followed by one that can.
  std::vector<Color32> final;
  bool finalKept = false;
};

namespace {

// Pictures have ids so that a drawing over a picture (a canvas over the
// board) can tell the picture under it is the one it drew over the last
// time. The id of what a target holds is kept with the target's content
// version, which any other write changes and no other content ever has.
std::uint64_t lastPicture = 0;

std::uint64_t NewPicture() { return ++lastPicture; }

struct PictureStamp {
  std::uint64_t version = 0;
  std::uint64_t picture = 0;
  // The picture it is but for the pixels of `damage` (0: none known).
  std::uint64_t from = 0;
  Region damage;
  // The camera's picture it is but for the pixels of `over`, where the
  // drawings made over that picture lie (0: none known).
  std::uint64_t base = 0;
  Region over;
};
// A few targets at once: the screen, a render texture, a screenshot.
std::array<PictureStamp, 8> stamps;
std::size_t nextStamp = 0;

// Picture 0: not known.
PictureStamp PictureHeld(const Texture2D& target) {
  for (const PictureStamp& stamp : stamps)
    if (stamp.version == target.contentVersion()) return stamp;
  return {};
}

void SetPictureIn(const Texture2D& target, PictureStamp stamp) {
  stamp.version = target.contentVersion();
  for (PictureStamp& s : stamps)
    if (s.version == stamp.version) {
      s = std::move(stamp);
      return;
    }
  stamps[nextStamp++ % stamps.size()] = std::move(stamp);
}

// Copies the pixels of `area` that are not in `hole` (both inside the clip)
// between the target and a kept image of the clip.
void CopyRegion(Texture2D& target, const Clip& clip, std::vector<Color32>& image, const Region& area,
                const Region& hole, bool in) {
  if (area.empty()) return;
  Color32* const pixels = target.pixels().data();
  const std::ptrdiff_t width = clip.maxX - clip.minX;
  std::vector<Clip> holes;
  for (const Clip& box : area.boxes()) {
    const Clip b = Intersect(box, clip);
    if (Empty(b)) continue;
    holes.clear();
    for (const Clip& h : hole.boxes()) {
      const Clip cut = Intersect(h, b);
      if (!Empty(cut)) holes.push_back(cut);
    }
    std::sort(holes.begin(), holes.end(), [](const Clip& p, const Clip& q) { return p.minX < q.minX; });
    for (int y = b.minY; y < b.maxY; ++y) {
      Color32* at = pixels + static_cast<std::ptrdiff_t>(y) * target.width();
      Color32* row = image.data() + static_cast<std::ptrdiff_t>(y - clip.minY) * width;
      auto copy = [&](int from, int to) {
        if (to <= from) return;
        if (in)
          std::copy(row + (from - clip.minX), row + (to - clip.minX), at + from);
        else
          std::copy(at + from, at + to, row + (from - clip.minX));
      };
      // The holes are disjoint: those on this row are runs in order.
      int x = b.minX;
      for (const Clip& h : holes) {
        if (y < h.minY || y >= h.maxY) continue;
        copy(x, h.minX);
        x = std::max(x, h.maxX);
      }
      copy(x, b.maxX);
    }
  }
}

// Copies the pixels of `box` (inside the clip) from the target into a kept
// image of the clip.
void CopyBoxOut(Texture2D& target, const Clip& clip, std::vector<Color32>& image, const Clip& box) {
  const Clip b = Intersect(box, clip);
  if (Empty(b)) return;
  const Color32* const pixels = target.GetPixels32().data();
  const int width = clip.maxX - clip.minX;
  for (int y = b.minY; y < b.maxY; ++y)
    std::copy_n(pixels + static_cast<std::ptrdiff_t>(y) * target.width() + b.minX, b.maxX - b.minX,
                image.data() + static_cast<std::ptrdiff_t>(y - clip.minY) * width + (b.minX - clip.minX));
}

// Where this frame's draws differ from the last frame's: the boxes round the
// draws that changed, where they are now and where they were, and round the
// draws that came or went. The two lists are matched in order, a draw that
// came or went found by looking a few draws ahead; a pixel outside the
// boxes sees the same draws in the same order as before.
void AddChangedDraws(const std::vector<const Prepared*>& now, const std::vector<DrawKey>& before, const Clip& clip,
                     Region& damage) {
  constexpr std::size_t kAhead = 8;
  std::size_t i = 0, j = 0;
  auto addNow = [&](std::size_t k) { damage.Add(BoxOf(now[k]->pv, now[k]->own, clip)); };
  auto addBefore = [&](std::size_t k) { damage.Add(BoxOf(before[k].pv, before[k].own, clip)); };
  while (i < now.size() && j < before.size()) {
    if (SameDraw(*now[i], before[j])) {
      ++i;
      ++j;
      continue;
    }
    std::size_t gone = 0, came = 0;
    for (std::size_t k = 1; k <= kAhead && gone == 0 && came == 0; ++k) {
      if (j + k < before.size() && SameDraw(*now[i], before[j + k])) gone = k;
      else if (i + k < now.size() && SameDraw(*now[i + k], before[j])) came = k;
    }
    if (gone > 0) {
      for (std::size_t k = 0; k < gone; ++k) addBefore(j + k);
      j += gone;
    } else if (came > 0) {
      for (std::size_t k = 0; k < came; ++k) addNow(i + k);
      i += came;
    } else {
      addNow(i++);
      addBefore(j++);
    }
  }
  for (; i < now.size(); ++i) addNow(i);
  for (; j < before.size(); ++j) addBefore(j);
}

// What a drawing left in its clip: the picture's id and, when it is the
// last frame's picture but for some boxes, that picture and the boxes.
struct Drawn {
  std::uint64_t picture = 0;
  std::uint64_t from = 0;
  Region damage;
};

// Draws `live` (the draws of `draws` that change pixels) into the clip of
// `target` as drawing them all one after another would, starting from the
// frame's kept images where this frame begins with the draws they hold or
// differs from the last only in a few boxes, and keeps the images for the
// next frame (frame null: drawn whole, nothing kept). `start` names what
// the clip holds before the draws; it is `previous` but for the pixels of
// `changed`. `clear`: the colour the clip is cleared to first. `stale`: the
// pixels of the clip that may not hold the last frame's picture now (null:
// any).
Drawn DrawKept(std::vector<Prepared>& draws, const std::vector<const Prepared*>& live, Texture2D& target,
               const Clip& clip, CameraFrame* frame, std::uint64_t start, std::uint64_t previous,
               const Region& changed, const std::optional<Color32>& clear, const Region* stale = nullptr,
               bool* deferred = nullptr) {
  if (deferred) *deferred = false;
  std::size_t keyable = 0, same = 0;
  if (frame) {
    if (frame->generation != frameCacheGeneration || frame->width != target.width() ||
        frame->height != target.height() || !SameClip(frame->clip, clip) ||
        (frame->start != start && (frame->start != previous || previous == 0))) {
      *frame = CameraFrame{};
      frame->generation = frameCacheGeneration;
      frame->width = target.width();
      frame->height = target.height();
      frame->clip = clip;
      frame->start = start;
    }
    while (keyable < live.size() && Keyable(*live[keyable], target)) ++keyable;
    while (same < std::min(keyable, frame->draws.size()) && SameDraw(*live[same], frame->draws[same])) ++same;
  }
  const bool whole = frame && keyable == live.size();
  // Known: what differs from the last picture (the boxes of the draws that
  // changed, and what changed under the clip).
  bool known = false;
  Region differs;
  const std::uint64_t last = frame ? frame->picture : 0;
  if (whole && frame->finalKept && frame->picture != 0) {
    Region damage = frame->start != start ? changed.Within(clip) : Region();
    AddChangedDraws(live, frame->draws, clip, damage);
    damage = damage.Within(clip);
    known = true;
    differs = damage;
    // Outside the clip too the picture under it changed.
    if (frame->start != start) differs.Add(changed);
    // Over half of a cleared clip, drawing the boxes costs about what drawing
    // from the leading draws' image does; a drawing over a picture draws
    // only the boxes it changed either way.
    if (!clear || damage.area() * 2 <= Area(clip)) {
      if (clear) {
        // Left for the overlays that follow to put back where they need it.
        if (deferred && stale)
          *deferred = true;
        else
          CopyRegion(target, clip, frame->final, stale ? stale->Within(clip) : Region(clip), damage, true);
      } else {
        // Drawn over the picture in the target: the pixels no draw reaches
        // hold that picture already.
        Region reach(Region::kMany);
        for (const Prepared* d : live) reach.Add(BoxOf(d->pv, d->own, clip));
        CopyRegion(target, clip, frame->final, reach, damage, true);
      }
      for (const Clip& box : damage.boxes()) {
        if (clear) {
          Color32* const pixels = target.pixels().data();
          for (int y = box.minY; y < box.maxY; ++y)
            std::fill_n(pixels + static_cast<std::ptrdiff_t>(y) * target.width() + box.minX, box.maxX - box.minX,
                        *clear);
        }
        // Each pixel of the box as drawing the whole clip gives it.
        DrawInBands(live, target, box, {}, &clip);
        CopyBoxOut(target, clip, frame->final, box);
      }
      frame->draws = KeysOf(draws, live, live.size());
      // The leading draws' image holds what was under them then.
      if (frame->start != start || frame->keptDraws > same) frame->keptDraws = 0;
      frame->start = start;
      if (differs.empty()) return {frame->picture, 0, {}};
      Drawn drawn{NewPicture(), frame->picture, std::move(differs)};
      frame->picture = drawn.picture;
      return drawn;
    }
  }
  if (frame && frame->start != start) {
    // Under a changed start only the draws that follow are kept again.
    frame->keptDraws = 0;
    frame->draws.clear();
    frame->start = start;
  }
  if (frame) same = std::min(same, frame->draws.size());
  KeptImage kept;
  std::size_t from = 0;
  if (frame) {
    kept.pixels = &frame->image;
    if (frame->keptDraws > 0 && frame->keptDraws <= same) {
      from = frame->keptDraws;
      kept.restore = true;
    }
    // What stayed since the last frame is likely to stay; a first frame
    // keeps all it can.
    const std::size_t keep = frame->draws.empty() ? keyable : same;
    const std::size_t pixels = static_cast<std::size_t>(clip.maxX - clip.minX) * (clip.maxY - clip.minY);
    if (keep > from) {
      kept.saveAfter = keep - from;
      frame->image.resize(pixels);
    }
    // keep >= from: what was kept stayed.
    frame->keptDraws = keep;
    frame->finalKept = whole;
    if (whole) {
      frame->final.resize(pixels);
      kept.final = &frame->final;
    }
  }
  // A clear that the first drawing paints over wholly (a backdrop) is not seen.
  if (clear && !kept.restore && !(!live.empty() && CoversOpaquely(*live.front(), target, clip))) {
    for (int y = clip.minY; y < clip.maxY; ++y)
      std::fill(target.pixels().begin() + static_cast<std::ptrdiff_t>(y) * target.width() + clip.minX,
                target.pixels().begin() + static_cast<std::ptrdiff_t>(y) * target.width() + clip.maxX, *clear);
  }
  DrawInBands(std::vector<const Prepared*>(live.begin() + static_cast<std::ptrdiff_t>(from), live.end()), target,
              clip, kept);
  if (!frame) return {NewPicture(), 0, {}};
  const bool again = whole && same == live.size() && frame->draws.size() == live.size() && frame->picture != 0;
  // Keyed after drawing: a picture decoded when first drawn is keyed as drawn.
  frame->draws = KeysOf(draws, live, keyable);
  frame->picture = again ? frame->picture : whole ? NewPicture() : 0;
  // Drawn again from its kept images, it still differs from the last only
  // where that was known to (a canvas over it draws those boxes alone).
  if (known && !again && frame->picture != 0) return {frame->picture, last, std::move(differs)};
  return {frame->picture != 0 ? frame->picture : NewPicture(), 0, {}};
}

// A camera's picture not yet put back where the interface of the last frame
// lay over it: a camera whose overlays draw next leaves that to them, and
// each puts back only where it draws anew (the rest of its last picture is
// still in the target). Until FinishOverlays.
struct Pending {
  const Texture2D* target = nullptr;
  std::uint64_t version = 0;
  std::shared_ptr<CameraFrame> frame;  // whose final image is the picture
  Region stale;                        // may still hold the last interface
  Region fresh;                        // drawn anew this frame
  PictureStamp settled;                // the target's once put back
};
Pending pending;

bool IsPending(const Texture2D& target) {
  return pending.target == &target && pending.version == target.contentVersion() && pending.frame;
}

// Puts the camera's picture back wholly (nothing once another write came).
void Settle(Texture2D& target) {
  if (pending.target != &target) return;
  Pending p = std::move(pending);
  pending = Pending{};
  if (p.version != target.contentVersion() || !p.frame) return;
  CopyRegion(target, p.frame->clip, p.frame->final, p.stale, p.fresh, true);
  SetPictureIn(target, std::move(p.settled));
}

// Draws over a camera's picture not yet put back, when the target holds
// this drawing's own last picture but for the boxes the camera drew anew:
// only the boxes that changed are drawn, the camera's picture put back in
// them first, and nothing is copied where the last picture still stands.
// False (nothing done) when that is not so.
bool DrawOverPending(std::vector<Prepared>& draws, const std::vector<const Prepared*>& live, Texture2D& target,
                     const Clip& clip, CameraFrame* frame) {
  const PictureStamp under = PictureHeld(target);
  const PictureStamp& settled = pending.settled;
  if (!frameCacheOn || !frame || Empty(clip) || frame->generation != frameCacheGeneration ||
      frame->width != target.width() || frame->height != target.height() || !SameClip(frame->clip, clip) ||
      !frame->finalKept || frame->picture == 0 || frame->picture != under.from)
    return false;
  // What it drew over the last time: the camera's picture then, which is
  // this one, or this one but for the boxes drawn anew.
  const bool cameraSame = frame->start == settled.picture;
  if (!cameraSame && !(settled.from != 0 && frame->start == settled.from)) return false;
  for (const Prepared* d : live)
    if (!Keyable(*d, target)) return false;
  std::size_t same = 0;
  while (same < std::min(live.size(), frame->draws.size()) && SameDraw(*live[same], frame->draws[same])) ++same;
  Region damage = cameraSame ? Region() : pending.fresh.Within(clip);
  AddChangedDraws(live, frame->draws, clip, damage);
  damage = damage.Within(clip);
  Region over(Region::kMany);
  over.Add(under.over);
  for (const Prepared* d : live) over.Add(BoxOf(d->pv, d->own, clip));
  CopyRegion(target, pending.frame->clip, pending.frame->final, damage, pending.fresh, true);
  for (const Clip& box : damage.boxes()) {
    DrawInBands(live, target, box, {}, &clip);
    CopyBoxOut(target, clip, frame->final, box);
  }
  frame->draws = KeysOf(draws, live, live.size());
  if (!cameraSame || frame->keptDraws > same) frame->keptDraws = 0;
  frame->start = settled.picture;
  // Outside its clip too the camera's boxes changed.
  Region differs = damage;
  differs.Add(pending.fresh);
  PictureStamp stamp{0, frame->picture, 0, {}, settled.base, std::move(over)};
  if (!differs.empty()) {
    stamp.picture = NewPicture();
    stamp.from = frame->picture;
    stamp.damage = std::move(differs);
    frame->picture = stamp.picture;
  }
  pending = Pending{};
  SetPictureIn(target, std::move(stamp));
  return true;
}

bool CoversTarget(const Clip& clip, const Texture2D& target) {
  return clip.minX <= 0 && clip.minY <= 0 && clip.maxX >= target.width() && clip.maxY >= target.height();
}

}  // namespace

void Rasterizer::SetFrameCache(bool on) { frameCacheOn = on; }

void Rasterizer::ForgetKeptFrames() { ++frameCacheGeneration; }

std::uint64_t Rasterizer::PictureIn(const Texture2D& target) { return PictureHeld(target).picture; }

std::optional<std::vector<Rect>> Rasterizer::ChangedSince(const Texture2D& target, std::uint64_t earlier) {
  const PictureStamp held = PictureHeld(target);
  if (held.picture == 0 || earlier == 0) return std::nullopt;
  std::vector<Rect> boxes;
  if (held.picture == earlier) return boxes;
  if (held.from != earlier) return std::nullopt;
  for (const Clip& b : held.damage.boxes())
    boxes.push_back(Rect::MinMaxRect(static_cast<float>(b.minX), static_cast<float>(b.minY), static_cast<float>(b.maxX),
                                     static_cast<float>(b.maxY)));
  return boxes;
}

std::size_t Rasterizer::KeptDraws(const Camera& camera) { return KeptDraws(camera.lastFrame_); }

std::size_t Rasterizer::KeptDraws(const CameraFrameSlot& slot) {
  const CameraFrame* frame = slot.frame.get();
  if (!frame || frame->generation != frameCacheGeneration) return 0;
  return frame->finalKept ? frame->draws.size() : frame->keptDraws;
}


std::vector<Renderer*> Rasterizer::VisibleRenderers(const Camera& camera) {
  struct Entry {
    Renderer* r;
    int layer;
    int order;
    float distance;
  };
  std::vector<Entry> entries;
  const Transform& ct = camera.transform();
  const Quaternion inv = Quaternion::Inverse(ct.rotation());
  const Vector3 camPos = ct.position();
  for (Renderer* r : Object::FindObjectsOfType<Renderer>()) {
    if (!r->enabled()) continue;
    const int layer = r->gameObject().layer();
    if ((camera.cullingMask() & (1 << layer)) == 0) continue;
    const float distance = (inv * (r->transform().position() - camPos)).z;
    entries.push_back({r, SortingLayer::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder(), distance});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });
  std::vector<Renderer*> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) out.push_back(e.r);
  return out;
}

void Rasterizer::RenderCamera(const Camera& camera, Texture2D& target) { RenderCamera(camera, target, false); }

void Rasterizer::RenderCamera(const Camera& camera, Texture2D& target, bool overlaysFollow) {
  Settle(target);
  const Rect view = camera.PixelRectIn(target.width(), target.height());
  const Clip clip = ClipOf(view, target);
  const Transform& ct = camera.transform();
  const Quaternion inv = Quaternion::Inverse(ct.rotation());
  const Vector3 camPos = ct.position();
  const float halfH = camera.orthographicSize();
  const float halfW = halfH * camera.AspectIn(view);
  const float nearZ = camera.nearClipPlane(), farZ = camera.farClipPlane();

  std::vector<Prepared> draws;
  std::vector<float> depth;
  // A world rectangle in the view's pixels, the way the vertices go.
  auto toPixels = [&](const Rect& world) {
    std::optional<Rect> pixels;
    for (const Vector3 corner : {Vector3(world.XMin(), world.YMin(), 0.0f), Vector3(world.XMax(), world.YMin(), 0.0f),
                                 Vector3(world.XMin(), world.YMax(), 0.0f), Vector3(world.XMax(), world.YMax(), 0.0f)}) {
      const Vector3 local = inv * (corner - camPos);
      const float x = view.x + (local.x / (2.0f * halfW) + 0.5f) * view.width;
      const float y = view.y + (local.y / (2.0f * halfH) + 0.5f) * view.height;
      pixels = pixels ? Rect::MinMaxRect(std::min(pixels->XMin(), x), std::min(pixels->YMin(), y),
                                         std::max(pixels->XMax(), x), std::max(pixels->YMax(), y))
                      : Rect::MinMaxRect(x, y, x, y);
    }
    return ClipOf(*pixels, target);
  };
  for (Renderer* r : VisibleRenderers(camera)) {
    const std::optional<Rect> worldClip = RenderClip::Of(*r);
    const int parts = r->GeometryCount();
    for (int part = 0; part < parts; ++part) {
      Prepared d;
      if (!r->BuildSubGeometry(d.g, part)) continue;
      if (halfW == 0.0f || halfH == 0.0f) continue;
      const RenderGeometry& g = d.g;
      d.pv.resize(g.vertices.size());
      depth.resize(g.vertices.size());
      for (std::size_t i = 0; i < g.vertices.size(); ++i) {
        const Vector3 local = inv * (g.vertices[i].position - camPos);
        d.pv[i].x = view.x + (local.x / (2.0f * halfW) + 0.5f) * view.width;
        d.pv[i].y = view.y + (local.y / (2.0f * halfH) + 0.5f) * view.height;
        d.pv[i].v = g.vertices[i];
        depth[i] = local.z;
      }
      // A triangle wholly before the near plane or beyond the far one is not seen.
      d.skip.assign(g.indices.size() / 3, false);
      const int n = static_cast<int>(depth.size());
      for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        bool before = true, beyond = true;
        for (int k = 0; k < 3; ++k) {
          const int idx = g.indices[t + k];
          if (idx < 0 || idx >= n) continue;
          before = before && depth[idx] < nearZ;
          beyond = beyond && depth[idx] > farZ;
        }
        d.skip[t / 3] = before || beyond;
      }
      d.shade = ShadeOf(d.g);
      if (worldClip) d.own = toPixels(*worldClip);
      draws.push_back(std::move(d));
    }
  }
  const std::vector<const Prepared*> live = Live(draws);
  const Color32 bg(camera.backgroundColor());
  const bool clears = camera.clearFlags() == CameraClearFlags::SolidColor && clip.minX < clip.maxX &&
                      clip.minY < clip.maxY;
  // Only a cleared view is a function of its draws alone.
  std::shared_ptr<CameraFrame>& last = camera.lastFrame_.frame;
  if (!clears) last.reset();
  CameraFrame* frame = nullptr;
  if (frameCacheOn && clears) {
    if (!last) last = std::make_shared<CameraFrame>();
    frame = last.get();
  }
  // A target that holds this camera's last picture but for the drawings
  // made over it (the interface) needs only those pixels put back.
  const PictureStamp held = PictureHeld(target);
  const bool holdsLast = frame && held.base != 0 && held.base == frame->picture && CoversTarget(clip, target);
  bool deferred = false;
  const bool mayDefer = overlaysFollow && holdsLast && !camera.onPostRender;
  Drawn drawn = DrawKept(draws, live, target, clip, frame, Word(bg), Word(bg), Region(),
                         clears ? std::optional<Color32>(bg) : std::nullopt, holdsLast ? &held.over : nullptr,
                         mayDefer ? &deferred : nullptr);
  // The rest of the target is what was there before.
  if (deferred) {
    // The target is its last picture but for the boxes drawn anew, and this
    // camera's picture but for where the last interface lay.
    PictureStamp settled{0, drawn.picture, drawn.from, drawn.damage, drawn.picture, Region()};
    SetPictureIn(target, PictureStamp{0, NewPicture(), held.picture, drawn.damage, drawn.picture, held.over});
    pending = Pending{&target, target.contentVersion(), last, held.over, std::move(drawn.damage), std::move(settled)};
  } else if (CoversTarget(clip, target)) {
    SetPictureIn(target, PictureStamp{0, drawn.picture, drawn.from, std::move(drawn.damage), drawn.picture, Region()});
  } else {
    SetPictureIn(target, PictureStamp{0, NewPicture(), 0, {}, 0, {}});
  }
  if (camera.onPostRender) camera.onPostRender(target);
}

namespace {
std::vector<PixelVertex> AtPixels(const RenderGeometry& geometry) {
  std::vector<PixelVertex> pv(geometry.vertices.size());
  for (std::size_t i = 0; i < pv.size(); ++i) {
    pv[i].x = geometry.vertices[i].position.x;
    pv[i].y = geometry.vertices[i].position.y;
    pv[i].v = geometry.vertices[i];
  }
  return pv;
}
// Draws of geometry whose vertices are in target pixels already.
std::vector<Prepared> AtPixels(std::vector<RenderGeometry> geometries) {
  std::vector<Prepared> draws(geometries.size());
  for (std::size_t i = 0; i < geometries.size(); ++i) {
    draws[i].pv = AtPixels(geometries[i]);
    draws[i].skip.assign(geometries[i].indices.size() / 3, false);
    draws[i].g = std::move(geometries[i]);
    draws[i].shade = ShadeOf(draws[i].g);
  }
  return draws;
}
}  // namespace

void Rasterizer::FinishOverlays(Texture2D& target) { Settle(target); }

void Rasterizer::DrawPixels(const RenderGeometry& geometry, Texture2D& target, const Rect& clipRect) {
  Settle(target);
  const std::unique_ptr<const PixelShade> shade = ShadeOf(geometry);
  target.pixels();  // marked written
  const Clip clip = ClipOf(clipRect, target);
  Draw(AtPixels(geometry), geometry, shade.get(), target, clip, nullptr, clip);
}

void Rasterizer::DrawPixels(std::vector<RenderGeometry> geometries, Texture2D& target, const Rect& clipRect) {
  Settle(target);
  std::vector<Prepared> draws = AtPixels(std::move(geometries));
  DrawInBands(Live(draws), target, ClipOf(clipRect, target));
}

void Rasterizer::DrawPixels(std::vector<RenderGeometry> geometries, Texture2D& target, const Rect& clipRect,
                            CameraFrameSlot& slot) {
  std::vector<Prepared> draws = AtPixels(std::move(geometries));
  const Clip clip = ClipOf(clipRect, target);
  const std::vector<const Prepared*> live = Live(draws);
  // Nothing drawn leaves the picture as it was (a canvas of hidden pages).
  if (live.empty()) return;
  if (IsPending(target)) {
    if (DrawOverPending(draws, live, target, clip, slot.frame.get())) return;
    Settle(target);
  }
  // Over a picture whose id is not known the kept image may hold anything.
  const PictureStamp under = PictureHeld(target);
  CameraFrame* frame = nullptr;
  if (frameCacheOn) {
    if (under.picture == 0 || Empty(clip)) {
      slot.frame.reset();
    } else {
      if (!slot.frame) slot.frame = std::make_shared<CameraFrame>();
      frame = slot.frame.get();
    }
  }
  // The camera's picture under it still shows wherever these draws do not
  // reach (found before drawing: keeping the draws takes their vertices).
  Region over(Region::kMany);
  if (under.base != 0) {
    over.Add(under.over);
    for (const Prepared* d : live) over.Add(BoxOf(d->pv, d->own, clip));
  }
  Drawn drawn = DrawKept(draws, live, target, clip, frame, under.picture, under.from, under.damage, std::nullopt);
  // Outside the clip the picture under it stays: the whole is known again
  // only when what was under it was.
  PictureStamp stamp = frame ? PictureStamp{0, drawn.picture, drawn.from, std::move(drawn.damage), 0, {}}
                             : PictureStamp{0, NewPicture(), 0, {}, 0, {}};
  stamp.base = under.base;
  stamp.over = std::move(over);
  SetPictureIn(target, std::move(stamp));
}

}  // namespace host
