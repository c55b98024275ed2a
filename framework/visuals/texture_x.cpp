/*
 * Decodes, resizes, pads and measures pictures held as plain pixel arrays. A bitmap holds its
 * pixels through a shared handle, so passing one by value copies the handle, and writing to a
 * target can change the caller's array. The texture versions copy the pixels out, run the bitmap
 * version and build a new texture from the result through TextureOf(). Scaling reads a weight
 * table built on first use, and a process-wide pool hands out and takes back power-of-two buffers.
 * Where there is nothing to do, several methods return the source bitmap itself, not a copy.
 */
#include "framework/visuals/texture_x.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/common/globals.h"
#include "framework/toolkit/hsb_color.h"
#include "framework/toolkit/toolkit_math.h"
#include "host/core/log.h"
#include "host/math/mathf.h"
#include "host/render/jpeg_codec.h"

namespace Zelvo::Visuals {

using host::Color32;
namespace Toolkit = Zelvo::Common::Toolkit;

namespace {

PixelArray NewArray(std::size_t count) { return std::make_shared<std::vector<Color32>>(count, Color32()); }

PixelArray CopyOf(const std::vector<Color32>& pixels) { return std::make_shared<std::vector<Color32>>(pixels); }

// Clamps before narrowing, as a plain cast would turn 300 into 44.
std::uint8_t CapByte(long long v) { return static_cast<std::uint8_t>(std::clamp<long long>(v, 0, 255)); }

}  // namespace

// ---- bitmaps --------------------------------------------------------------------

TextureXBitmap::TextureXBitmap(int width, int height, bool hasAlpha) : HasAlpha(hasAlpha) {
  // A side below 1 leaves the size and pixels at their defaults, which is why the methods here
  // test HasPixels() before reading.
  if (width < 1 || height < 1) return;
  Width = width;
  Height = height;
  Pixels = NewArray(Count());
}

TextureXBitmap::TextureXBitmap(PixelArray pixels, int width, int height, bool hasAlpha) : HasAlpha(hasAlpha) {
  if (width < 1 || height < 1) return;
  // Multiplied as size_t, so a large width times height does not overflow int. An array longer
  // than needed is accepted, a shorter one is logged and refused.
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (pixels && pixels->size() < count) {
    host::Log::Error("TextureXBitmap: TextureXBitmap: " + std::to_string(pixels->size()) + " pixels for " +
                     std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  Width = width;
  Height = height;
  // The given array is shared, not copied: later writes through this bitmap are seen by its other
  // holders. A null array asks for a blank one.
  Pixels = pixels ? std::move(pixels) : NewArray(count);
}

// ---- the pool of power-of-two buffers -------------------------------------------------

std::string TextureXPOTPixelsContainer::ToString() const {
  return "ID:" + std::to_string(SizeID) + "; size:" + std::to_string(Width) + "x" + std::to_string(Height) +
         ", array:" + std::to_string(Pixels.size());
}

TextureXPOTPixels& TextureXPOTPixels::Current() {
  // Built on the first call and kept for the life of the process.
  static TextureXPOTPixels pool;
  return pool;
}

TextureXPOTPixels::Container TextureXPOTPixels::NewPixels(int width, int height) {
  int potW = 0, potH = 0;
  // The size call returns false both for a side below 1 and for a size that is already a power of
  // two, so callers get null in either case. 100x60 gets a buffer of 128x64.
  if (!TextureX::GetSizeOfEnlargedToPOT(potW, potH, width, height)) return nullptr;
  const int id = GetSizeID(potW, potH);
  // The index operator creates the free list even when it stays empty, and DeletePixels() relies
  // on finding that entry.
  std::vector<Container>& free = mFreePixelsBySize[id];
  Container container;
  if (!free.empty()) {
    // A reused buffer still holds its last user's pixels; only a newly made one starts blank.
    container = free.back();
    free.pop_back();
  } else {
    container = std::make_shared<TextureXPOTPixelsContainer>();
    container->SizeID = id;
    container->Width = potW;
    container->Height = potH;
    container->Pixels.assign(static_cast<std::size_t>(potW) * potH, Color32());
  }
  // The used list holds a handle too, so the buffer stays alive until DeletePixels(), even if the
  // caller drops its own.
  mUsedPixelsBySize[id].push_back(container);
  return container;
}

void TextureXPOTPixels::Resample(TextureXPOTPixelsContainer& container, const Color32* source, int width, int height,
                                 int sourceWidth, int sourceHeight) {
  // Fills the whole buffer by nearest neighbour: the source is stretched over width x height, and
  // the rest repeats the edge. Width and height must be at least 1 and fit in the container. With
  // no source, the buffer is left as it was.
  if (!source || sourceWidth < 1 || sourceHeight < 1) return;
  for (int r = 0; r < container.Height; ++r) {
    // Rows past height run beyond the source and are held at its last row: three source rows for
    // height 3 in a buffer of 4 give rows 0, 1, 2, 2. The product is taken in 64 bits so that it
    // cannot overflow.
    const int sy = std::min(sourceHeight - 1, static_cast<int>(static_cast<long long>(r) * sourceHeight / height));
    Color32* row = container.Pixels.data() + static_cast<std::size_t>(r) * container.Width;
    const Color32* sourceRow = source + static_cast<std::size_t>(sy) * sourceWidth;
    for (int c = 0; c < width; ++c)
      row[c] = sourceRow[std::min(sourceWidth - 1, static_cast<int>(static_cast<long long>(c) * sourceWidth / width))];
    // Repeats the last picture pixel to the end of the row, so sampling across the picture's edge
    // does not mix in old contents.
    for (int c = width; c < container.Width; ++c) row[c] = row[width - 1];
  }
}

TextureXPOTPixels::Container TextureXPOTPixels::NewPixels(const TexturePtr& texture, int width, int height) {
  if (!texture) return nullptr;
  Container container = NewPixels(width, height);
  if (!container) return nullptr;
  // Without the globals the full picture is read.
  int level = Zelvo::Common::Globals::Current()
                  ? static_cast<int>(Zelvo::Common::Globals::PlatformQuality().QualityOnTexture)
                  : 0;
  // The quality setting may ask for more levels than the texture has, so it is held to the
  // smallest one present.
  level = std::clamp(level, 0, texture->mipmapCount() - 1);
  const std::vector<Color32> pixels = texture->GetPixels32(level);
  // Each level halves the sides, down to 1. A texture 100 wide read at level 2 gives 25 columns,
  // which Resample() stretches over the full width again, so the buffer's layout does not depend
  // on the quality.
  const int levelW = std::max(1, texture->width() >> level), levelH = std::max(1, texture->height() >> level);
  // When fewer pixels come back than the level needs, the buffer is returned without being filled.
  if (pixels.size() >= static_cast<std::size_t>(levelW) * levelH)
    Resample(*container, pixels.data(), width, height, levelW, levelH);
  return container;
}

TextureXPOTPixels::Container TextureXPOTPixels::NewPixels(const std::vector<Color32>* sourcePixels, int width,
                                                          int height, int sourceWidth, int sourceHeight) {
  Container container = NewPixels(width, height);
  // A null source is a plain request for a buffer, and its contents are not touched.
  if (!container || !sourcePixels) return container;
  // A negative source side stands for the target's side. It must be replaced before the size
  // check, where the cast to size_t would make it huge.
  if (sourceWidth < 0) sourceWidth = width;
  if (sourceHeight < 0) sourceHeight = height;
  if (sourcePixels->size() < static_cast<std::size_t>(sourceWidth) * static_cast<std::size_t>(sourceHeight)) {
    host::Log::Error("TextureXPOTPixels: NewPixels: " + std::to_string(sourcePixels->size()) + " pixels for " +
                     std::to_string(sourceWidth) + "x" + std::to_string(sourceHeight));
    return container;
  }
  Resample(*container, sourcePixels->data(), width, height, sourceWidth, sourceHeight);
  return container;
}

void TextureXPOTPixels::DeletePixels(const Container& pixels) {
  // Moves a buffer from the used list to the free list of its size. Null is ignored, while a
  // buffer that is not in the used list, such as one returned twice, throws std::logic_error. If
  // it went through, the same buffer could be handed to two users.
  if (!pixels) return;
  auto used = mUsedPixelsBySize.find(pixels->SizeID);
  auto free = mFreePixelsBySize.find(pixels->SizeID);
  if (used == mUsedPixelsBySize.end() || free == mFreePixelsBySize.end())
    throw std::logic_error("No POT pixels is allocated here by this size! " + pixels->ToString());
  // Compares handles, not contents, so two buffers with equal pixels are not confused.
  auto it = std::find(used->second.begin(), used->second.end(), pixels);
  if (it == used->second.end())
    throw std::logic_error("POT pixels is already deleted or not created here! " + pixels->ToString());
  used->second.erase(it);
  free->second.push_back(pixels);
}

// ---- creation and decoding ---------------------------------------------------------

std::vector<int> TextureX::ScaleInpixelMap;

TexturePtr TextureX::CreateWorkTexture2D(int width, int height, bool hasAlpha) {
  return CreateTexture2D(width, height, hasAlpha, false, false);
}

TexturePtr TextureX::CreateTexture2D(int width, int height, bool hasAlpha, bool isMipMap, bool IsLinearColorSpace) {
  return std::make_shared<host::Texture2D>(width, height,
                                           hasAlpha ? host::TextureFormat::RGBA32 : host::TextureFormat::RGB24,
                                           isMipMap, IsLinearColorSpace);
}

TexturePtr TextureX::DecodeJPG(std::span<const std::uint8_t> jpgBytes, bool isMipMap, bool /*useDecoder*/,
                               bool IsLinearColorSpace, bool* isDecoded) {
  // The small start size is a placeholder for LoadImage() to replace. The texture is returned even
  // when decoding fails, and only isDecoded tells the two apart; it may be null.
  TexturePtr texture = CreateTexture2D(2, 2, false, isMipMap, IsLinearColorSpace);
  const bool decoded = texture->LoadImage(std::vector<std::uint8_t>(jpgBytes.begin(), jpgBytes.end()));
  if (isDecoded) *isDecoded = decoded;
  return texture;
}

TextureXBitmap TextureX::DecodeJPG(TextureXBitmap bitmap, std::span<const std::uint8_t> jpgBytes, bool useDecoder,
                                   bool* isDecoded) {
  // The direct decoder writes into the bitmap's own array when it has one, which reuses the
  // storage but also changes it for every other holder. A failure is not reported from here:
  // control falls through to the texture route below. HasAlpha stays as the caller set it on both
  // routes.
  if (useDecoder) {
    PixelArray pixels = bitmap.Pixels ? bitmap.Pixels : NewArray(0);
    int w = 0, h = 0;
    std::string problem;
    if (host::JpegCodec::Decode(jpgBytes, *pixels, w, h, problem)) {
      // The size is taken over only on success, so a failed attempt does not leave the bitmap with
      // a half-read width or height.
      bitmap.Pixels = std::move(pixels);
      bitmap.Width = w;
      bitmap.Height = h;
      if (isDecoded) *isDecoded = true;
      return bitmap;
    }
  }
  TexturePtr work = CreateWorkTexture2D(2, 2, false);
  const bool decoded = work->LoadImage(std::vector<std::uint8_t>(jpgBytes.begin(), jpgBytes.end()));
  bitmap.Width = work->width();
  bitmap.Height = work->height();
  // The work texture ends with this method, so the pixels go into an array of the bitmap's own,
  // replacing the earlier handle.
  bitmap.Pixels = CopyOf(work->GetPixels32());
  if (isDecoded) *isDecoded = decoded;
  return bitmap;
}

void TextureX::Fill(TextureXBitmap target, Color32 color) {
  if (!target.HasPixels()) return;
  // Runs over the whole array, including any pixels beyond Width x Height. The bitmap is a copy
  // but its array is shared, so the caller sees the colour.
  std::fill(target.Pixels->begin(), target.Pixels->end(), color);
}

// ---- power-of-two sizes --------------------------------------------------------------

bool TextureX::GetSizeOfEnlargedToPOT(int& potWidth, int& potHeight, int textureWidth, int textureHeight) {
  // Set before the checks, so the outputs hold the given size whenever the size is below 1.
  potWidth = textureWidth;
  potHeight = textureHeight;
  if (textureWidth < 1 || textureHeight < 1) return false;
  potWidth = host::Mathf::NextPowerOfTwo(textureWidth);
  potHeight = host::Mathf::NextPowerOfTwo(textureHeight);
  // True means that the size changed: 100x64 gives 128x64 and true, 128x64 gives false.
  return potWidth != textureWidth || potHeight != textureHeight;
}

bool TextureX::GetSizeOfScaleDownToPOT(int& scaledWidth, int& scaledHeight, int textureWidth, int textureHeight) {
  scaledWidth = textureWidth;
  scaledHeight = textureHeight;
  if (textureWidth < 1 || textureHeight < 1) return false;
  // Only a size with both sides already a power of two is left alone. For 64x100 both sides
  // shrink, to 32x50.
  if (host::Mathf::IsPowerOfTwo(textureWidth) && host::Mathf::IsPowerOfTwo(textureHeight)) return false;
  const int halfW = host::Mathf::NextPowerOfTwo(textureWidth) / 2;
  const int halfH = host::Mathf::NextPowerOfTwo(textureHeight) / 2;
  // Compares how far each side must shrink, in whole percent; the side that shrinks more sets the
  // scale for both. For 100x60 the halves are 64 and 32, that is 64 and 53 percent, so the height
  // becomes 32 and the width 32 * 100 / 60 = 53.
  const long long pW = static_cast<long long>(halfW) * 100 / textureWidth;
  const long long pH = static_cast<long long>(halfH) * 100 / textureHeight;
  // Holds the other side one below its own half size when it would reach it: 100x50 gives 63x32,
  // not 64x32.
  auto fit = [](long long v, int half) { return static_cast<int>(v <= 0 ? 1 : (v >= half ? half - 1 : v)); };
  if (pW < pH) {
    scaledWidth = halfW;
    scaledHeight = fit(static_cast<long long>(halfW) * textureHeight / textureWidth, halfH);
  } else {
    scaledHeight = halfH;
    scaledWidth = fit(static_cast<long long>(halfH) * textureWidth / textureHeight, halfW);
  }
  return true;
}

TextureXBitmap TextureX::EnlargeToPOT(TextureXBitmap target, const TextureXBitmap& source) {
  int potW = 0, potH = 0;
  // A source without pixels, or one that already has power-of-two sides, is returned as it is and
  // still shares its array.
  if (!source.HasPixels() || !GetSizeOfEnlargedToPOT(potW, potH, source.Width, source.Height)) return source;
  const std::size_t count = static_cast<std::size_t>(potW) * potH;
  // The target's array is reused only when it is large enough and not the source's own. The wider
  // rows would otherwise overwrite source pixels not yet read.
  if (!target.Pixels || target.Pixels->size() < count || target.Pixels == source.Pixels) target.Pixels = NewArray(count);
  target.Width = potW;
  target.Height = potH;
  target.HasAlpha = source.HasAlpha;
  for (int y = 0; y < source.Height; ++y) {
    for (int x = 0; x < source.Width; ++x) target.At(x, y) = source.At(x, y);
    // Repeats the last column to the right: a 3x3 source becomes 4x4 with column 3 equal to column
    // 2.
    for (int x = source.Width; x < potW; ++x) target.At(x, y) = source.At(source.Width - 1, y);
  }
  // Runs after the columns are padded, so each added row copies a complete one, corner included.
  for (int y = source.Height; y < potH; ++y)
    for (int x = 0; x < potW; ++x) target.At(x, y) = target.At(x, y - 1);
  return target;
}

TextureXBitmap TextureX::ScaleDownToPOT(TextureXBitmap target, int& textureOriginalWidth, int& textureOriginalHeight,
                                        const TextureXBitmap& source) {
  // These tell the caller which part of the returned bitmap is picture. They start as the source's
  // size, which is right for the early return, and are replaced once the picture has been scaled.
  textureOriginalWidth = source.Width;
  textureOriginalHeight = source.Height;
  int sw = 0, sh = 0;
  if (!source.HasPixels() || !GetSizeOfScaleDownToPOT(sw, sh, source.Width, source.Height)) return source;
  // The scaled picture goes into a power-of-two bitmap around it. 100x60 scales to 53x32 inside
  // 64x32, and ScalePixels() fills the remaining 11 columns from the edge.
  TextureXBitmap scaled(host::Mathf::NextPowerOfTwo(sw), host::Mathf::NextPowerOfTwo(sh), source.HasAlpha);
  scaled = ScalePixels(scaled, sw, sh, source, 0.0f);
  textureOriginalWidth = sw;
  textureOriginalHeight = sh;
  return EnlargeToPOT(std::move(target), scaled);
}

// ---- scaling ----------------------------------------------------------------------

int TextureX::GetInpixelMapOffset(int iX, int iY, int iExpRatio, int iPixel) {
  // The table is built on demand, so ScaleInpixelMap may be read only after a call to this method.
  // That also holds after a test reset has emptied it.
  if (ScaleInpixelMap.empty()) BuildInpixelMapForScaling();
  iExpRatio = std::clamp(iExpRatio, 0, ScaleInpixelForExpRatioSize - 1);
  // The four weights of one position lie next to each other, then positions run along iX, then iY,
  // then the table number. Only the table number is clamped; iX and iY must lie in [0,
  // ScaleInpixelStep).
  return ScaleInpixelForPixelSize * (iX + ScaleInpixelStep * (iY + iExpRatio * ScaleInpixelStep)) + iPixel;
}

void TextureX::BuildInpixelMapForScaling() {
  const float exponents[ScaleInpixelForExpRatioSize] = {0.0f, 0.5f, 1.0f, 1.0f};
  const int step = ScaleInpixelStep;
  // Built in a local and moved in at the end, so the emptiness test above does not take a
  // half-filled table for a finished one.
  std::vector<int> map(static_cast<std::size_t>(step * step * ScaleInpixelForPixelSize * ScaleInpixelForExpRatioSize));
  for (int t = 0; t < ScaleInpixelForExpRatioSize; ++t) {
    for (int iY = 0; iY < step; ++iY) {
      for (int iX = 0; iX < step; ++iX) {
        long long w[4];
        long long sum = 0;
        for (int i = 0; i < 4; ++i) {
          // Bit 0 of i selects the horizontal side and bit 1 the vertical one. For i = 3 both
          // distances are measured from the far end, so at iX = iY = 0 they are a full step: this
          // is the weight of the pixel itself.
          const int dx = (i & 1) ? step - iX : iX;
          const int dy = (i & 2) ? step - iY : iY;
          const long long cx = host::Mathf::RoundToInt(
              Toolkit::ExpRatio(static_cast<float>(dx) / step, exponents[t]) * ScaleInpixelForRatioOne);
          const long long cy = host::Mathf::RoundToInt(
              Toolkit::ExpRatio(static_cast<float>(dy) / step, exponents[t]) * ScaleInpixelForRatioOne);
          // Each factor is scaled by ScaleInpixelForRatioOne, so their product is divided by it
          // once to stay on the same scale.
          w[i] = cx * cy / ScaleInpixelForRatioOne;
          sum += w[i];
        }
        const int base = ScaleInpixelForPixelSize * (iX + step * (iY + t * step));
        // Brings the four weights to a total of ScaleInpixelForRatioOne. The division cuts
        // fractions off, so the total can fall up to 3 short, and ScalePixels() therefore divides
        // by what it really summed. If all four are zero, the pixel itself gets the full weight.
        for (int i = 0; i < 4; ++i)
          map[static_cast<std::size_t>(base + i)] =
              sum > 0 ? static_cast<int>(w[i] * ScaleInpixelForRatioOne / sum) : (i == 3 ? ScaleInpixelForRatioOne : 0);
      }
    }
  }
  ScaleInpixelMap = std::move(map);
}

TextureXBitmap TextureX::ScalePixels(TextureXBitmap target, int scaledWidth, int scaledHeight,
                                     const TextureXBitmap& source, float expRatio) {
  // A target smaller than the scaled size is refused by returning the source, so a caller cannot
  // take the result's size for granted.
  if (target.Width < scaledWidth || target.Height < scaledHeight || scaledWidth < 1 || scaledHeight < 1 ||
      !source.HasPixels())
    return source;
  // The target needs an array apart from the source's, as it is written while the source is still
  // being read.
  if (!target.Pixels || target.Pixels->size() < target.Count()) target.Pixels = NewArray(target.Count());
  target.HasAlpha = source.HasAlpha;
  const int table = expRatio < 0.25f   ? ScaleInpixelForExpRatio00
                    : expRatio < 0.75f ? ScaleInpixelForExpRatio05
                    : expRatio < 1.25f ? ScaleInpixelForExpRatio10
                                       : ScaleInpixelForExpRatio15;
  const int step = ScaleInpixelStep;
  Color32 previous;
  for (int y = 0; y < scaledHeight; ++y) {
    // Positions are whole numbers in units of 1/step of a source pixel. With 4 source rows scaled
    // to 8, row 3 lies at 1.5: sy is 1 and the remainder is half a step.
    const long long fy = static_cast<long long>(y) * source.Height * step / scaledHeight;
    const int sy = static_cast<int>(fy / step);
    for (int x = 0; x < scaledWidth; ++x) {
      const long long fx = static_cast<long long>(x) * source.Width * step / scaledWidth;
      const int sx = static_cast<int>(fx / step);
      // Called before the weights are read below, because this call builds the table if it is
      // empty.
      const int offset = GetInpixelMapOffset(static_cast<int>(fx % step), static_cast<int>(fy % step), table, 0);
      long long sums[3] = {0, 0, 0};
      long long total = 0, weights = 0;
      for (int i = 0; i < 4; ++i) {
        // A weight built from the plain distance belongs to the far
        // neighbour; neighbours past the last column or row are the edge.
        const int nx = std::min(source.Width - 1, sx + ((i & 1) ? 0 : 1));
        const int ny = std::min(source.Height - 1, sy + ((i & 2) ? 0 : 1));
        const Color32& c = source.At(nx, ny);
        const long long w = ScaleInpixelMap[static_cast<std::size_t>(offset + i)];
        // Colours are weighted by alpha as well, so clear pixels do not tint their neighbours.
        // Opaque red and clear green in equal parts give pure red at alpha 128.
        const long long a = source.HasAlpha ? c.a : 255;
        sums[0] += w * a * c.r;
        sums[1] += w * a * c.g;
        sums[2] += w * a * c.b;
        total += w * a;
        weights += w;
      }
      Color32& out = target.At(x, y);
      // With nothing visible under the pixel there is no colour to average. It takes the colour of
      // the pixel written before it, at alpha 0, so later filtering does not pull in black at the
      // edge.
      if (total < 1) {
        out = Color32(previous.r, previous.g, previous.b, 0);
        target.HasAlpha = true;
      } else {
        const std::uint8_t alpha =
            source.HasAlpha && weights > 0 ? CapByte((total + weights / 2) / weights) : std::uint8_t{255};
        out = Color32(CapByte(sums[0] / total), CapByte(sums[1] / total), CapByte(sums[2] / total), alpha);
      }
      previous = out;
    }
    // The rest of the target repeats the last scaled column, and below that the last scaled row.
    for (int x = scaledWidth; x < target.Width; ++x) target.At(x, y) = target.At(scaledWidth - 1, y);
  }
  for (int y = scaledHeight; y < target.Height; ++y)
    for (int x = 0; x < target.Width; ++x) target.At(x, y) = target.At(x, y - 1);
  return target;
}

TexturePtr TextureX::TextureOf(const TextureXBitmap& bitmap, bool isMipMap) {
  TexturePtr texture = CreateTexture2D(bitmap.Width, bitmap.Height, bitmap.HasAlpha, isMipMap, false);
  if (bitmap.HasPixels()) {
    // The array may be longer than the bitmap, for example when a larger one was reused, so only
    // the first Count() pixels are passed on.
    std::vector<Color32> pixels(bitmap.Pixels->begin(),
                                bitmap.Pixels->begin() + static_cast<std::ptrdiff_t>(bitmap.Count()));
    texture->SetPixels32(pixels);
  }
  texture->Apply(true);
  return texture;
}

TexturePtr TextureX::ScalePixels(int targetWidth, int targetHeight, int scaledWidth, int scaledHeight,
                                 const TexturePtr& sourceOriginalTexture, bool sourceHasAlpha, float expRatio) {
  if (!sourceOriginalTexture) return nullptr;
  // Works on a copy, so the source texture keeps its pixels. The result has mipmaps when the
  // source has more than one level. A target smaller than the scaled size gives a texture of the
  // source's size.
  TextureXBitmap source(CopyOf(sourceOriginalTexture->GetPixels32()), sourceOriginalTexture->width(),
                        sourceOriginalTexture->height(), sourceHasAlpha);
  TextureXBitmap result =
      ScalePixels(TextureXBitmap(targetWidth, targetHeight, sourceHasAlpha), scaledWidth, scaledHeight, source, expRatio);
  return TextureOf(result, sourceOriginalTexture->mipmapCount() > 1);
}

TextureXBitmap TextureX::DividePixels(host::Rect& sourceRectOnResized, const TextureXBitmap& source, int divider,
                                      int border) {
  // Nothing to shrink: the source itself is returned, and the rectangle covers the whole of it.
  if (divider <= 1 || !source.HasPixels()) {
    sourceRectOnResized = host::Rect(0, 0, 1, 1);
    return source;
  }
  border = std::max(0, border);
  // Rounded up, so the last cells may be only partly covered. Ten columns with divider 4 and
  // border 1 give (10 + 3 + 2) / 4 = 3 cells.
  const int w = (source.Width + divider - 1 + 2 * border) / divider;
  const int h = (source.Height + divider - 1 + 2 * border) / divider;
  const float fw = static_cast<float>(divider) * static_cast<float>(w);
  const float fh = static_cast<float>(divider) * static_cast<float>(h);
  // The source's place in the result as fractions of its full size. In the same example the 3
  // cells span 12 source columns, so x is 1/12 and the width 10/12.
  sourceRectOnResized = host::Rect(static_cast<float>(border) / fw, static_cast<float>(border) / fh,
                                   static_cast<float>(source.Width) / fw, static_cast<float>(source.Height) / fh);
  TextureXBitmap result(w, h, source.HasAlpha);
  bool anyClear = false;
  for (int j = 0; j < h; ++j) {
    // Starts afresh on each row, so a clear cell does not take its colour from the end of the row
    // before.
    Color32 previous;
    // Cells start border pixels before the source and are cut to it. With divider 4 and border 1,
    // ten rows split into 0 to 2, 3 to 6 and 7 to 9. A cell wholly in the border gets an empty
    // range and ends up clear.
    const int y0 = std::max(0, divider * j - border);
    const int y1 = std::min(divider * j - border + divider - 1, source.Height - 1);
    for (int i = 0; i < w; ++i) {
      const int x0 = std::max(0, divider * i - border);
      const int x1 = std::min(divider * i - border + divider - 1, source.Width - 1);
      long long total = 0, sums[3] = {0, 0, 0};
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const Color32& c = source.At(x, y);
          const long long a = source.HasAlpha ? c.a : 255;
          total += a;
          sums[0] += a * c.r;
          sums[1] += a * c.g;
          sums[2] += a * c.b;
        }
      }
      Color32& out = result.At(i, j);
      if (total <= 0) {
        out = Color32(previous.r, previous.g, previous.b, 0);
      } else {
        // Divides by the full cell area, not by the pixels found, so the part outside the source
        // counts as clear and edges fade. Nine opaque pixels of a 4x4 cell give 9 * 255 / 16 =
        // 143. A source without alpha keeps its partly covered cells opaque.
        const std::uint8_t alpha =
            source.HasAlpha ? CapByte(total / (static_cast<long long>(divider) * divider)) : std::uint8_t{255};
        out = Color32(CapByte(sums[0] / total), CapByte(sums[1] / total), CapByte(sums[2] / total), alpha);
      }
      anyClear = anyClear || out.a < 255;
      previous = out;
    }
  }
  // An opaque source can still gain clear cells from the border, and the result must then be
  // marked as having alpha.
  result.HasAlpha = source.HasAlpha || anyClear;
  return result;
}

TexturePtr TextureX::DividePixels(host::Rect& sourceRectOnResized, const TexturePtr& sourceOriginalTexture,
                                  bool sourceHasAlpha, int divider, int border) {
  if (!sourceOriginalTexture) {
    // The rectangle is set even without a texture, so the caller does not go on with an old one.
    sourceRectOnResized = host::Rect(0, 0, 1, 1);
    return nullptr;
  }
  TextureXBitmap source(CopyOf(sourceOriginalTexture->GetPixels32()), sourceOriginalTexture->width(),
                        sourceOriginalTexture->height(), sourceHasAlpha);
  TextureXBitmap result = DividePixels(sourceRectOnResized, source, divider, border);
  return TextureOf(result, sourceOriginalTexture->mipmapCount() > 1);
}

// ---- the pool, through the toolkit ------------------------------------------------------

TextureXPOTPixels::Container TextureX::NewPixels(const TexturePtr& texture, int width, int height) {
  return TextureXPOTPixels::Current().NewPixels(texture, width, height);
}

TextureXPOTPixels::Container TextureX::NewPixels(const std::vector<Color32>* sourcePixels, int width, int height,
                                                 int sourceWidth, int sourceHeight) {
  return TextureXPOTPixels::Current().NewPixels(sourcePixels, width, height, sourceWidth, sourceHeight);
}

TextureXPOTPixels::Container TextureX::NewPixels(int width, int height) {
  return TextureXPOTPixels::Current().NewPixels(width, height);
}

void TextureX::DeletePixels(const TextureXPOTPixels::Container& pixels) { TextureXPOTPixels::Current().DeletePixels(pixels); }

// ---- measuring --------------------------------------------------------------------

TextureX::PixelRange TextureX::ClampedRange(const host::Texture2D& texture, const host::Rect& rect) {
  // Turns a rectangle in pixels into half-open column and row ranges inside the texture. Both
  // edges are rounded down: x = 1.5 and width 2 give columns 1 and 2. The upper bounds are clamped
  // from the lower ones, so a rectangle outside the texture, or with a negative side, gives an
  // empty range.
  PixelRange r{};
  r.x0 = std::clamp(host::Mathf::FloorToInt(rect.x), 0, texture.width());
  r.y0 = std::clamp(host::Mathf::FloorToInt(rect.y), 0, texture.height());
  r.x1 = std::clamp(host::Mathf::FloorToInt(rect.x + rect.width), r.x0, texture.width());
  r.y1 = std::clamp(host::Mathf::FloorToInt(rect.y + rect.height), r.y0, texture.height());
  return r;
}

void TextureX::CountColorsOnTexture(std::vector<int>* countersByHue, float& saturationAvg, const TexturePtr& texture,
                                    const host::Rect& textureRect, float minSaturationPercent) {
  saturationAvg = 0.0f;
  if (!countersByHue || countersByHue->empty()) return;
  // The counters are cleared on every call, before the texture is checked, so a missing or
  // unreadable texture leaves zeros and not the counts of an earlier call.
  std::fill(countersByHue->begin(), countersByHue->end(), 0);
  if (!texture) return;
  const std::vector<host::Color> pixels = texture->GetPixels();
  if (pixels.size() < static_cast<std::size_t>(texture->width()) * texture->height()) return;
  const PixelRange r = ClampedRange(*texture, textureRect);
  const int count = static_cast<int>(countersByHue->size());
  float saturationSum = 0.0f, alphaSum = 0.0f;
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      const host::Color& c = pixels[static_cast<std::size_t>(y) * texture->width() + x];
      // Fully clear pixels show no colour, so they are left out of both the counts and the
      // average.
      if (c.a == 0.0f) continue;
      const Zelvo::Common::HSBColor hsb = Zelvo::Common::HSBColor::FromColor(c);
      if (minSaturationPercent > 0.0f && hsb.s < minSaturationPercent / 100.0f) continue;
      // The vector's size sets the number of hue bins: with 12 bins, hue 0.5 falls in bin 6. Hue
      // 1.0 would give bin 12 and is held at the last one.
      const int bin = std::clamp(host::Mathf::FloorToInt(hsb.h * static_cast<float>(count)), 0, count - 1);
      ++(*countersByHue)[static_cast<std::size_t>(bin)];
      // The average is weighted by alpha, while the bins above count each pixel as one.
      saturationSum += c.a * hsb.s;
      alphaSum += c.a;
    }
  }
  saturationAvg = alphaSum != 0.0f ? saturationSum / alphaSum : 0.0f;
}

void TextureX::CalculateTopRangeOfHueOnTexture(float& hueMin, float& hueMax, float& saturationAvg,
                                               const TexturePtr& texture, const host::Rect& textureRect,
                                               int hueResolution, float topRangePercent, float minSaturationPercent) {
  // The whole hue circle is the answer unless a narrower range is found below.
  hueMin = 0.0f;
  hueMax = 1.0f;
  saturationAvg = 0.0f;
  if (hueResolution <= 0) return;
  std::vector<int> counters(static_cast<std::size_t>(hueResolution), 0);
  CountColorsOnTexture(&counters, saturationAvg, texture, textureRect, minSaturationPercent);
  int peak = 0;
  // The strict comparison keeps the first of several equally full bins as the peak.
  for (int j = 1; j < hueResolution; ++j)
    if (counters[static_cast<std::size_t>(j)] > counters[static_cast<std::size_t>(peak)]) peak = j;
  const int maxCount = counters[static_cast<std::size_t>(peak)];
  const int minCount = *std::min_element(counters.begin(), counters.end());
  // The limit lies between the emptiest and the fullest bin: counts from 10 to 110 at 50 percent
  // give 60. Bins that reach it are kept.
  const int threshold =
      minCount + host::Mathf::FloorToInt(static_cast<float>(maxCount - minCount) * topRangePercent / 100.0f);
  // Hue is a circle, so a range around its seam would look almost as wide as the circle. Measuring
  // each bin a second time, half a turn further on, brings such a range together; applying shift
  // again undoes it.
  auto shift = [](float l) { return l < 0.5f ? l + 0.5f : l - 0.5f; };
  // Start values outside [0, 1) fail both tests below when no bin is kept, as with a percentage
  // above 100, and the full range stands.
  float lMin = 2.0f, lMax = -1.0f, mMin = 2.0f, mMax = -1.0f;
  for (int j = 0; j < hueResolution; ++j) {
    if (counters[static_cast<std::size_t>(j)] < threshold) continue;
    const float l = static_cast<float>(j) / static_cast<float>(hueResolution);
    const float m = shift(l);
    lMin = std::min(lMin, l);
    lMax = std::max(lMax, l);
    mMin = std::min(mMin, m);
    mMax = std::max(mMax, m);
  }
  const float p = static_cast<float>(peak) / static_cast<float>(hueResolution);
  // Takes the plain range only when it is narrower and holds the peak. With bins 0 and 9 of 10
  // kept, it spans 0.9 but the shifted one only 0.4 to 0.5, so hueMin is 0.9 and hueMax 0. A
  // minimum above the maximum thus means a range across the seam.
  if (lMin <= p && p <= lMax && lMax - lMin < mMax - mMin) {
    hueMin = lMin;
    hueMax = lMax;
  } else if (const float pm = shift(p); mMin <= pm && pm <= mMax) {
    hueMin = shift(mMin);
    hueMax = shift(mMax);
  }
}

host::Rect TextureX::CalculateUsedRectOnTexture(const TexturePtr& texture, const host::Rect& textureRect,
                                                float border) {
  if (!texture) return host::Rect::Zero();
  const PixelRange r = ClampedRange(*texture, textureRect);
  const std::vector<Color32>& pixels = texture->GetPixels32();
  int minX = 0, minY = 0, maxX = -1, maxY = -1;
  bool any = false;
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      if (pixels[static_cast<std::size_t>(y) * texture->width() + x].a == 0) continue;
      // The first visible pixel sets all four bounds, so the zeros they start with do not pull the
      // box towards the origin.
      if (!any) {
        minX = maxX = x;
        minY = maxY = y;
        any = true;
      }
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  // The bounds include their last pixel, hence the 1: columns 3 to 5 are 3 wide.
  host::Rect result = any ? host::Rect(static_cast<float>(minX), static_cast<float>(minY),
                                       static_cast<float>(maxX - minX + 1), static_cast<float>(maxY - minY + 1))
                          : host::Rect::Zero();
  // The border is added without cutting to the texture, so the rectangle can begin below 0. It is
  // added to an empty result too: with border 2, a clear texture gives -2, -2, 4, 4.
  if (border > 0.0f) result = host::Rect(result.x - border, result.y - border, result.width + 2 * border,
                                         result.height + 2 * border);
  return result;
}

void TextureX::CreateAlphaMapOnTexture(const TexturePtr& texture, const host::Rect& textureRect, float alphaLimit,
                                       int alphaMapDivider, std::vector<int>& alphaMap, int& alphaMapWidth,
                                       int& alphaMapHeight) {
  // Builds a bit map with one bit for each square of alphaMapDivider pixels, set when at least one
  // pixel in it reaches alphaLimit. The outputs are cleared first, so a missing texture or a
  // divider below 1 gives an empty map.
  alphaMap.clear();
  alphaMapWidth = 0;
  alphaMapHeight = 0;
  if (!texture || alphaMapDivider < 1) return;
  const PixelRange r = ClampedRange(*texture, textureRect);
  const int d = alphaMapDivider;
  // Rounded up, so a partly filled last cell still gets a bit: 10 columns with divider 4 make 3
  // cells.
  alphaMapWidth = (r.x1 - r.x0 + d - 1) / d;
  alphaMapHeight = (r.y1 - r.y0 + d - 1) / d;
  // Each map row starts in a new word: 40 cells take 2 words, and the last 24 bits of the second
  // stay 0.
  const int words = (alphaMapWidth + 31) / 32;
  alphaMap.assign(static_cast<std::size_t>(alphaMapHeight) * words, 0);
  const std::vector<Color32>& pixels = texture->GetPixels32();
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      const float a = static_cast<float>(pixels[static_cast<std::size_t>(y) * texture->width() + x].a) / 255.0f;
      if (a < alphaLimit) continue;
      // Cells are counted from the corner of the clamped rectangle, not from that of the texture.
      const int cx = (x - r.x0) / d, cy = (y - r.y0) / d;
      // Cell 33 is bit 1 of the row's second word. The shift is done unsigned because bit 31 is
      // the sign bit of an int.
      alphaMap[static_cast<std::size_t>(cy) * words + cx / 32] |= static_cast<int>(1u << (cx % 32));
    }
  }
}

}  // namespace Zelvo::Visuals
