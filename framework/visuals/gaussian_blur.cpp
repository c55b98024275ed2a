/*
 * Turns a rectangle of a pixel array into a blurred picture, on the CPU and in integer sums.
 * CreateBlurBitmap does the work in order: it sizes the output, builds a list of weighted sample
 * offsets, copies the region into four planes, then gathers the samples for each output pixel and
 * tints the result. It reads its settings from the object's fields and leaves the content scale
 * behind in mGeneratedBlurScale. The remaining methods copy and compare settings or report errors.
 */
#include "framework/visuals/gaussian_blur.h"

#include <algorithm>
#include <cmath>

#include "host/core/log.h"
#include "host/math/mathf.h"

namespace Zelvo::Visuals {

using host::Color32;
using Zelvo::Common::HSBColor;

// Keep this list in step with IsSameAs: a field compared there but not copied here would make a
// fresh copy count as different. Fields not listed keep the target's own values.
void GaussianBlur::CopyTo(GaussianBlur& other) const {
  other.BlurType = BlurType;
  other.BlurSize = BlurSize;
  other.BlurSteps = BlurSteps;
  other.BlurPreviewSteps = BlurPreviewSteps;
  other.BlurOverlayColor = BlurOverlayColor;
  other.BlurOverlayHSB = BlurOverlayHSB;
  other.IsBluredTextureEnlargedByBlurSize = IsBluredTextureEnlargedByBlurSize;
  other.BluredTextureScale = BluredTextureScale;
  other.IsBluredTexturePow2 = IsBluredTexturePow2;
  other.BluredTextureFolder = BluredTextureFolder;
  other.BluredTexturePrefix = BluredTexturePrefix;
  other.BluredTextureSuffix = BluredTextureSuffix;
}

// Sizes and scales are compared exactly, without a tolerance, so a NaN in one of them makes an
// object differ even from itself.
bool GaussianBlur::IsSameAs(const GaussianBlur& other) const {
  return BlurType == other.BlurType && BlurSize == other.BlurSize && BlurSteps == other.BlurSteps &&
         BlurPreviewSteps == other.BlurPreviewSteps && !(BlurOverlayColor != other.BlurOverlayColor) &&
         !(BlurOverlayHSB != other.BlurOverlayHSB) &&
         IsBluredTextureEnlargedByBlurSize == other.IsBluredTextureEnlargedByBlurSize &&
         BluredTextureScale == other.BluredTextureScale && IsBluredTexturePow2 == other.IsBluredTexturePow2 &&
         BluredTextureFolder == other.BluredTextureFolder && BluredTexturePrefix == other.BluredTexturePrefix &&
         BluredTextureSuffix == other.BluredTextureSuffix;
}

// The result is false whether or not anything is logged; the flag controls only the log line, and
// an empty message gets a general text.
bool GaussianBlur::ErrorOnRegenerateBlurTexture(bool isExitedWithLog, const std::string& message) const {
  if (isExitedWithLog) host::Log::Error("GENERAGE BLUR:" + (message.empty() ? std::string("Error happened!") : message));
  return false;
}

bool GaussianBlur::CreateBlurTexturePNG(TexturePtr& blurTexture, const TexturePtr& sourceTexture, const host::Rect&,
                                        bool isExitedWithLog, bool) {
  // Cleared before the source is checked, so the caller loses any earlier texture on both paths.
  blurTexture = nullptr;
  if (!sourceTexture) ErrorOnRegenerateBlurTexture(isExitedWithLog, "There is no source texture on sprite:" + ToString());
  return false;
}

namespace {

// An offset in region pixels, before any output scaling, and an integer weight where the strongest
// sample has blurForceOne, 1024.
struct Sample {
  int dx, dy;
  long long w;
};

// Also lifts zero and negative sizes to 1. The content size is a divisor further down, and it can
// be negative for a region smaller than twice the reach.
int AtLeastOne(int v) { return v < 2 ? 1 : v; }

}  // namespace

bool GaussianBlur::CreateBlurBitmap(std::vector<Color32>& blurPixels, int& blurTextureWidth, int& blurTextureHeight,
                                    int blurStepsGlobal, const std::vector<Color32>& sourcePixels,
                                    int sourceTextureWidth, int sourceTextureHeight, const host::Rect& sourceRect) {
  // A negative size blurs nothing, like a size of 0.
  const float B = std::max(0.0f, BlurSize) + 0.495f;
  // The added 0.495 keeps B above zero and the reach at 1 or more: size 0 gives 0.495 and reach 1,
  // size 2.6 gives 3.095 and reach 4.
  const int reach = host::Mathf::CeilToInt(B);

  // Rounded outwards, so pixels the rectangle only partly covers are included: 0.5 to 2.5 becomes
  // 0 to 3.
  const int xMinInt = host::Mathf::FloorToInt(sourceRect.XMin());
  const int xMaxInt = host::Mathf::CeilToInt(sourceRect.XMax());
  const int yMinInt = host::Mathf::FloorToInt(sourceRect.YMin());
  const int yMaxInt = host::Mathf::CeilToInt(sourceRect.YMax());
  const int rw = std::max(0, xMaxInt - xMinInt), rh = std::max(0, yMaxInt - yMinInt);

  // Without enlargement the picture keeps the region's size and the content shrinks by the reach
  // on each side, which leaves room for the blur to fade out.
  int outW = rw, outH = rh, contentW = rw - 2 * reach, contentH = rh - 2 * reach;
  if (IsBluredTextureEnlargedByBlurSize) {
    outW = rw + 2 * reach;
    outH = rh + 2 * reach;
    contentW = rw;
    contentH = rh;
  }
  // Scales of 1 and above change nothing. Sizes round up, so 5 at scale 0.5 becomes 3.
  if (BluredTextureScale < 1.0f) {
    auto scaled = [&](int v) { return host::Mathf::CeilToInt(static_cast<float>(v) * BluredTextureScale); };
    outW = scaled(outW);
    outH = scaled(outH);
    contentW = scaled(contentW);
    contentH = scaled(contentH);
  }
  outW = AtLeastOne(outW);
  outH = AtLeastOne(outH);
  contentW = AtLeastOne(contentW);
  contentH = AtLeastOne(contentH);
  mGeneratedBlurScale = host::Vector2(static_cast<float>(contentW) / static_cast<float>(std::max(1, rw)),
                                      static_cast<float>(contentH) / static_cast<float>(std::max(1, rh)));

  const int finalW = IsBluredTexturePow2 ? host::Mathf::NextPowerOfTwo(outW) : outW;
  const int finalH = IsBluredTexturePow2 ? host::Mathf::NextPowerOfTwo(outH) : outH;
  // The picture is centred in the padding; an odd remainder goes to the high side, so 5 in 8 has 1
  // clear pixel before it and 2 after.
  const int px = (finalW - outW) / 2, py = (finalH - outH) / 2;
  // This wipes the output before the source is read, so blurPixels and sourcePixels must be
  // different vectors.
  blurPixels.assign(static_cast<std::size_t>(finalW) * finalH, Color32());
  blurTextureWidth = finalW;
  blurTextureHeight = finalH;

  // The kernel: 2n + 1 samples a side spread over the reach, the centre first.
  const int steps = blurStepsGlobal >= 1 ? blurStepsGlobal : BlurSteps;
  // A global step count of 1 or more overrides BlurSteps. A count outside 1 to reach falls back to
  // reach, which samples every offset.
  const int n = steps >= 1 && steps <= reach ? steps : reach;
  std::vector<std::pair<float, Sample>> weighted;
  const float sigma = B / 2.57f;
  for (int ky = -n; ky <= n; ++ky) {
    for (int kx = -n; kx <= n; ++kx) {
      // Integer division cuts towards zero, so the offsets stay symmetric: reach 4 with n = 1
      // gives -3, 0 and 3. As n is at most reach, only kx = ky = 0 lands on the centre.
      const int dx = kx * (2 * reach + 1) / (2 * n + 1), dy = ky * (2 * reach + 1) / (2 * n + 1);
      const float d2 = static_cast<float>(dx * dx + dy * dy);
      float w = 1.0f;
      // The weight falls in a straight line from 1 at the centre to 0 at distance B. Size 1 gives
      // B = 1.495, so a direct neighbour gets 0.331, later stored as 339, and a diagonal one
      // 0.054, stored as 55.
      if (BlurType == BlurTypes::Distance) {
        if (d2 > B * B) continue;
        w = std::min(1.0f, (B - std::sqrt(d2)) / B);
      } else if (BlurType == BlurTypes::Gaussian) {
        // The factor in front cancels out when the weights are divided by the largest one; at
        // distance B about 0.037 of the centre's weight is left.
        w = std::exp(-d2 / (2.0f * sigma * sigma)) / (6.2831855f * sigma * sigma);
      }
      if (w <= 0.0f) continue;
      weighted.push_back({w, Sample{dx, dy, 0}});
    }
  }
  float wMax = 0.0f;
  for (const auto& [w, s] : weighted) wMax = std::max(wMax, w);
  std::vector<Sample> samples;
  std::size_t centre = 0;
  for (const auto& [w, s] : weighted) {
    // The list stays in row order; its centre index lets the gathering loop start there and wrap
    // around.
    if (s.dx == 0 && s.dy == 0) centre = samples.size();
    samples.push_back(Sample{s.dx, s.dy, static_cast<long long>(std::floor(w / wMax * blurForceOne))});
  }

  // The region as four planes; what lies outside the source array is clear.
  std::vector<std::uint8_t> planeA(static_cast<std::size_t>(rw) * rh), planeR(planeA.size()), planeG(planeA.size()),
      planeB(planeA.size());
  for (int y = 0; y < rh; ++y) {
    for (int x = 0; x < rw; ++x) {
      const int sx = xMinInt + x, sy = yMinInt + y;
      if (sx < 0 || sy < 0 || sx >= sourceTextureWidth || sy >= sourceTextureHeight) continue;
      const std::size_t from = static_cast<std::size_t>(sy) * sourceTextureWidth + sx;
      // A source array shorter than width times height reads as clear past its end.
      if (from >= sourcePixels.size()) continue;
      const Color32& c = sourcePixels[from];
      const std::size_t to = static_cast<std::size_t>(y) * rw + x;
      planeA[to] = c.a;
      planeR[to] = c.r;
      planeG[to] = c.g;
      planeB[to] = c.b;
    }
  }

  long long oR = 0, oG = 0, oB = 0, keep = 255;
  // The overlay is multiplied by its alpha once, here, and keep is the share left for the blurred
  // colour. Alpha 0.5 with full red gives oR = 128 and keep = 127; alpha 1 gives keep = 0, and
  // only the blurred alpha still matters.
  if (BlurOverlayColor.a > 0.0f) {
    const float a = BlurOverlayColor.a;
    oR = std::min(255LL, static_cast<long long>(std::floor(a * BlurOverlayColor.r * 256.0f)));
    oG = std::min(255LL, static_cast<long long>(std::floor(a * BlurOverlayColor.g * 256.0f)));
    oB = std::min(255LL, static_cast<long long>(std::floor(a * BlurOverlayColor.b * 256.0f)));
    keep = 255 - std::min(255LL, static_cast<long long>(std::floor(a * 256.0f)));
  }

  const int centreX = (xMinInt + xMaxInt) / 2 - xMinInt, centreY = (yMinInt + yMaxInt) / 2 - yMinInt;
  for (int y = 0; y < outH; ++y) {
    for (int x = 0; x < outW; ++x) {
      Color32 out;
      if (!samples.empty()) {
        // Maps the output centre to the region centre and stretches by region over content. For 3
        // pixels enlarged to 5, x = 1 gives (1 - 2) * 3 / 3 + 1 = 0, the first region pixel, and x
        // = 4 gives 3, just outside.
        const int sx = (x - outW / 2) * rw / contentW + centreX;
        const int sy = (y - outH / 2) * rh / contentH + centreY;
        long long weightSum = 0, colourWeight = 0, alphaSum = 0, sums[3] = {0, 0, 0};
        bool anyVisible = false, alphaTaken = false;
        long long takenAlpha = 0;
        float firstHue = 0.0f;
        for (std::size_t k = 0; k < samples.size(); ++k) {
          const Sample& s = samples[(centre + k) % samples.size()];
          // Counted before the samples outside the region or fully clear are skipped, so they pull
          // the average alpha down and the edges fade.
          weightSum += s.w;
          const int qx = sx + s.dx, qy = sy + s.dy;
          if (qx < 0 || qy < 0 || qx >= rw || qy >= rh) continue;
          const std::size_t at = static_cast<std::size_t>(qy) * rw + qx;
          const long long a = planeA[at];
          if (a == 0) continue;
          if (keep > 0) {
            // Colour is weighted by alpha as well and has its own total, so clear pixels do not
            // darken the edges: weight 1024 at alpha 128 counts 514.
            const long long v = s.w * a / 255;
            colourWeight += v;
            if (IsBlurOnHSBColor) {
              const HSBColor hsb = HSBColor::FromColor(host::Color(Color32(planeR[at], planeG[at], planeB[at], 255)));
              float hue = hsb.h + 1.0f;
              // Hue is a circle, so each hue is moved to within half a turn of the first visible
              // one. Hues 0.95 and 0.05 become 1.95 and 2.05 and average to red, not to the
              // opposite 0.5.
              if (!anyVisible) firstHue = hue;
              if (hue - firstHue > 0.5f) hue -= 1.0f;
              else if (firstHue - hue > 0.5f) hue += 1.0f;
              sums[0] += v * static_cast<long long>(hue * 255.0f);
              sums[1] += v * static_cast<long long>(hsb.s * 255.0f);
              sums[2] += v * static_cast<long long>(hsb.b * 255.0f);
            } else {
              sums[0] += v * planeR[at];
              sums[1] += v * planeG[at];
              sums[2] += v * planeB[at];
            }
          }
          if (IsBlurKeepingSourceAlpha) {
            // Takes the alpha of the first visible sample, the centre itself if it is visible, and
            // does not average.
            if (!alphaTaken) {
              takenAlpha = a;
              alphaTaken = true;
            }
          } else {
            alphaSum += s.w * a;
          }
          // Set last, because the hue branch above reads it to recognise the first visible sample.
          anyVisible = true;
        }
        const long long alpha = IsBlurKeepingSourceAlpha ? takenAlpha : alphaSum;
        if (alpha >= 1 && weightSum != 0) {
          long long ch[3] = {sums[0], sums[1], sums[2]};
          // A zero total means that the sums are zero too, as under a full overlay, so they can
          // stay undivided.
          if (colourWeight >= 1)
            for (long long& c : ch) c /= colourWeight;
          const long long outAlpha = IsBlurKeepingSourceAlpha ? takenAlpha : alphaSum / weightSum;
          if (IsBlurOnHSBColor) {
            // Takes off the 1 added to each hue and wraps the rest back into 0 to 1.
            float hue = static_cast<float>(ch[0]) / 255.0f - 1.0f;
            hue -= std::floor(hue);
            const host::Color c = HSBColor::ToColor(
                HSBColor(hue, static_cast<float>(ch[1]) / 255.0f, static_cast<float>(ch[2]) / 255.0f, 1.0f));
            ch[0] = static_cast<long long>(c.r * 255.0f);
            ch[1] = static_cast<long long>(c.g * 255.0f);
            ch[2] = static_cast<long long>(c.b * 255.0f);
          }
          if (keep <= 254) {
            // With oR = 128 and keep = 127, a channel of 200 becomes 128 + 99 = 227.
            ch[0] = std::min(255LL, oR + ch[0] * keep / 255);
            ch[1] = std::min(255LL, oG + ch[1] * keep / 255);
            ch[2] = std::min(255LL, oB + ch[2] * keep / 255);
          }
          for (long long& c : ch) c = std::clamp(c, 0LL, 255LL);
          // Runs for any alpha above 0, which includes the default overlay; the trip through
          // floats cuts fractions off and may cost a channel a step.
          if (BlurOverlayHSB.a > 0.0f) {
            const HSBColor hsb = HSBColor::Add(
                HSBColor::FromColor(host::Color(static_cast<float>(ch[0]) / 255.0f, static_cast<float>(ch[1]) / 255.0f,
                                                static_cast<float>(ch[2]) / 255.0f, 1.0f)),
                BlurOverlayHSB);
            const host::Color c = HSBColor::ToColor(hsb);
            ch[0] = static_cast<long long>(c.r * 255.0f);
            ch[1] = static_cast<long long>(c.g * 255.0f);
            ch[2] = static_cast<long long>(c.b * 255.0f);
          }
          out = Color32(static_cast<std::uint8_t>(std::clamp(ch[0], 0LL, 255LL)),
                        static_cast<std::uint8_t>(std::clamp(ch[1], 0LL, 255LL)),
                        static_cast<std::uint8_t>(std::clamp(ch[2], 0LL, 255LL)),
                        static_cast<std::uint8_t>(std::clamp(outAlpha, 0LL, 255LL)));
        }
      }
      blurPixels[static_cast<std::size_t>(y + py) * finalW + (x + px)] = out;
    }
  }
  return true;
}

}  // namespace Zelvo::Visuals
