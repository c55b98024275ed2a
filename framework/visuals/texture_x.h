#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/visuals/texture_x_draw.h"
#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/render/texture.h"

namespace Zelvo::Visuals {

using TexturePtr = std::shared_ptr<host::Texture2D>;
// A pixel array that bitmaps share: a bitmap copied or passed by value
// writes into the same pixels.
using PixelArray = std::shared_ptr<std::vector<host::Color32>>;

// A bitmap between operations: row-major, bottom row first. The array may
// be longer than Width x Height when a buffer is reused.
struct TextureXBitmap {
  PixelArray Pixels;
  int Width = 0;
  int Height = 0;
  bool HasAlpha = false;

  explicit TextureXBitmap(bool hasAlpha = false) : HasAlpha(hasAlpha) {}
  // Zeroed width x height pixels; no pixels and 0 x 0 for a side below 1.
  TextureXBitmap(int width, int height, bool hasAlpha);
  // The array used as it is (a new zeroed one for null). No pixels and
  // 0 x 0 for a side below 1, and for an array shorter than the picture
  // (logged): every operation would read past it.
  TextureXBitmap(PixelArray pixels, int width, int height, bool hasAlpha);

  bool HasPixels() const { return Pixels != nullptr && Width >= 1 && Height >= 1; }
  std::size_t Count() const { return static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height); }
  host::Color32& At(int x, int y) { return (*Pixels)[static_cast<std::size_t>(y) * Width + x]; }
  const host::Color32& At(int x, int y) const { return (*Pixels)[static_cast<std::size_t>(y) * Width + x]; }
};

// One pooled power-of-two pixel buffer.
struct TextureXPOTPixelsContainer {
  int SizeID = 0;
  int Width = 0;
  int Height = 0;
  std::vector<host::Color32> Pixels;

  std::string ToString() const;
};

// Power-of-two buffers kept for reuse by size, so that repeated loads of
// same-sized pictures do not allocate.
class TextureXPOTPixels {
 public:
  using Container = std::shared_ptr<TextureXPOTPixelsContainer>;

  static TextureXPOTPixels& Current();
  static int GetSizeID(int width, int height) { return width + height * 10000; }

  Container NewPixels(int width, int height);
  Container NewPixels(const TexturePtr& texture, int width, int height);
  // A negative source side stands for the content side; a null array
  // leaves the container unfilled.
  Container NewPixels(const std::vector<host::Color32>* sourcePixels, int width, int height, int sourceWidth,
                      int sourceHeight);
  // Throws std::logic_error for a container this pool did not lend or
  // already took back.
  void DeletePixels(const Container& pixels);

  std::map<int, std::vector<Container>> mFreePixelsBySize;
  std::map<int, std::vector<Container>> mUsedPixelsBySize;

 private:
  static void Resample(TextureXPOTPixelsContainer& container, const host::Color32* source, int width, int height,
                       int sourceWidth, int sourceHeight);
};

// CPU texture work on textures and bitmaps: creation, decoding, power-of-two
// sizes, scaling, shrinking, measuring, and antialiased drawing.
class TextureX {
 public:
  static constexpr int ScaleInpixelStep = 10;
  static constexpr int ScaleInpixelForPixelSize = 4;
  static constexpr int ScaleInpixelForExpRatio00 = 0;
  static constexpr int ScaleInpixelForExpRatio05 = 1;
  static constexpr int ScaleInpixelForExpRatio10 = 2;
  static constexpr int ScaleInpixelForExpRatio15 = 3;
  static constexpr int ScaleInpixelForExpRatioSize = 4;
  static constexpr int ScaleInpixelForRatioOne = 1000;
  // Empty until first used.
  static std::vector<int> ScaleInpixelMap;

  static TexturePtr CreateWorkTexture2D(int width, int height, bool hasAlpha);
  static TexturePtr CreateTexture2D(int width, int height, bool hasAlpha, bool isMipMap, bool IsLinearColorSpace);
  // A 2 x 2 texture the platform decoder loads the bytes into; it stays
  // 2 x 2 when they cannot be decoded, which isDecoded (when given) tells.
  static TexturePtr DecodeJPG(std::span<const std::uint8_t> jpgBytes, bool isMipMap, bool useDecoder,
                              bool IsLinearColorSpace, bool* isDecoded = nullptr);
  // The bitmap filled with the picture: through the baseline decoder into
  // its own array when useDecoder, else (or when that fails) through the
  // platform decoder into a new array. HasAlpha is left as it was.
  static TextureXBitmap DecodeJPG(TextureXBitmap bitmap, std::span<const std::uint8_t> jpgBytes, bool useDecoder,
                                  bool* isDecoded = nullptr);
  static void Fill(TextureXBitmap target, host::Color32 color);

  static bool GetSizeOfEnlargedToPOT(int& potWidth, int& potHeight, int textureWidth, int textureHeight);
  static bool GetSizeOfScaleDownToPOT(int& scaledWidth, int& scaledHeight, int textureWidth, int textureHeight);
  static TextureXBitmap EnlargeToPOT(TextureXBitmap target, const TextureXBitmap& source);
  static TextureXBitmap ScaleDownToPOT(TextureXBitmap target, int& textureOriginalWidth, int& textureOriginalHeight,
                                       const TextureXBitmap& source);
  static TextureXBitmap ScalePixels(TextureXBitmap target, int scaledWidth, int scaledHeight,
                                    const TextureXBitmap& source, float expRatio);
  static TexturePtr ScalePixels(int targetWidth, int targetHeight, int scaledWidth, int scaledHeight,
                                const TexturePtr& sourceOriginalTexture, bool sourceHasAlpha, float expRatio);
  static TextureXBitmap DividePixels(host::Rect& sourceRectOnResized, const TextureXBitmap& source, int divider,
                                     int border);
  static TexturePtr DividePixels(host::Rect& sourceRectOnResized, const TexturePtr& sourceOriginalTexture,
                                 bool sourceHasAlpha, int divider, int border);

  static TextureXPOTPixels::Container NewPixels(const TexturePtr& texture, int width, int height);
  static TextureXPOTPixels::Container NewPixels(const std::vector<host::Color32>* sourcePixels, int width, int height,
                                                int sourceWidth, int sourceHeight);
  static TextureXPOTPixels::Container NewPixels(int width, int height);
  static void DeletePixels(const TextureXPOTPixels::Container& pixels);

  // The rectangles below are clamped to the texture.
  static void CountColorsOnTexture(std::vector<int>* countersByHue, float& saturationAvg, const TexturePtr& texture,
                                   const host::Rect& textureRect, float minSaturationPercent);
  static void CalculateTopRangeOfHueOnTexture(float& hueMin, float& hueMax, float& saturationAvg,
                                              const TexturePtr& texture, const host::Rect& textureRect,
                                              int hueResolution, float topRangePercent, float minSaturationPercent);
  static host::Rect CalculateUsedRectOnTexture(const TexturePtr& texture, const host::Rect& textureRect, float border);
  // A divider below 1 gives the empty outputs.
  static void CreateAlphaMapOnTexture(const TexturePtr& texture, const host::Rect& textureRect, float alphaLimit,
                                      int alphaMapDivider, std::vector<int>& alphaMap, int& alphaMapWidth,
                                      int& alphaMapHeight);

  static void BuildInpixelMapForScaling();
  static int GetInpixelMapOffset(int iX, int iY, int iExpRatio, int iPixel);

  // Antialiased drawing: every operation writes into the bitmap's shared
  // pixels and skips points outside it.
  static void DrawPoint(TextureXBitmap target, int x, int y, host::Color32 c, float alpha, TextureXBlend blend);
  static void DrawStripe(TextureXBitmap target, int x, int y, int length, bool isX, host::Color32 c, float a0,
                         float ac, float a1, TextureXBlend blend);
  // Wu's line of `thickness` pixels across its major axis.
  static void DrawLine(TextureXBitmap target, float x0, float y0, float x1, float y1, host::Color32 color,
                       TextureXBlend blend, int thickness);
  // Fills the whole bitmap with the ring of arcs around (cx, cy) (column,
  // row); pixels in no arc become clear. The blend is not used.
  static void DrawCircleArcs(TextureXBitmap target, float cx, float cy, float radius, float angle,
                             TextureXBlend blend, const std::vector<TextureXCircleArc>& arcs);
  static host::Color32 GetArcColor(float radius, float py, const TextureXCircleArc& arc);
  // c1 + p12 x (c2 - c1) / pOne per channel (pOne 0 or less: 1000), clamped.
  static host::Color32 ColorLerp(host::Color32 c1, host::Color32 c2, int p12, int pOne);
  static float DrawLine_GetF(float x);
  static float DrawLine_GetRF(float x) { return 1.0f - DrawLine_GetF(x); }
  static void DrawFunction(TextureXBitmap target, float x0, float y0, TextureXDrawFunction* func, float size);

 private:
  struct PixelRange {
    int x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
  };
  static PixelRange ClampedRange(const host::Texture2D& texture, const host::Rect& rect);
  static TexturePtr TextureOf(const TextureXBitmap& bitmap, bool isMipMap);
};

}  // namespace Zelvo::Visuals
