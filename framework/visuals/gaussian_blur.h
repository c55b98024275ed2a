#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/toolkit/hsb_color.h"
#include "framework/visuals/texture_x.h"
#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"

namespace Zelvo::Visuals {

// Blur parameters, and the generator that turns a region of a pixel array
// into a blurred, optionally enlarged, scaled, tinted and padded picture.
// The generator serves tools; nothing in the running game calls it.
class GaussianBlur {
 public:
  enum class BlurTypes : std::int32_t { Average = 0, Distance = 1, Gaussian = 2 };

  static inline const std::string BluredPathAssets = "/Assets";
  static constexpr int blurForceOneShift = 10;
  static constexpr int blurForceOne = 1 << blurForceOneShift;

  BlurTypes BlurType = BlurTypes::Distance;
  float BlurSize = 0.0f;
  int BlurSteps = 1;
  int BlurPreviewSteps = 4;
  host::Color BlurOverlayColor{1.0f, 1.0f, 1.0f, 0.0f};
  Zelvo::Common::HSBColor BlurOverlayHSB{0.0f, 0.5f, 0.5f, 1.0f};
  bool IsBlurOnHSBColor = false;
  bool IsBlurKeepingSourceAlpha = false;
  bool IsBluredTextureEnlargedByBlurSize = false;
  float BluredTextureScale = 1.0f;
  bool IsBluredTexturePow2 = false;
  std::string BluredTextureFolder;
  std::string BluredTexturePrefix;
  std::string BluredTextureSuffix = "-blur";

  host::Vector2 GeneratedBlurScale() const { return mGeneratedBlurScale; }

  // The display parameters, not the averaging mode, the alpha rule or the
  // generated scale.
  void CopyTo(GaussianBlur& other) const;
  bool IsSameAs(const GaussianBlur& other) const;

  // Writing blur textures is a tool's work: always false, logged when there
  // is no source texture.
  bool CreateBlurTexturePNG(TexturePtr& blurTexture, const TexturePtr& sourceTexture, const host::Rect& sourceRect,
                            bool isExitedWithLog, bool isPreviewing);
  bool ErrorOnRegenerateBlurTexture(bool isExitedWithLog, const std::string& message) const;
  // Pixels of the region outside the source array read as clear.
  bool CreateBlurBitmap(std::vector<host::Color32>& blurPixels, int& blurTextureWidth, int& blurTextureHeight,
                        int blurStepsGlobal, const std::vector<host::Color32>& sourcePixels, int sourceTextureWidth,
                        int sourceTextureHeight, const host::Rect& sourceRect);

  std::string ToString() const { return "Zelvo.Visuals.GaussianBlur"; }

 private:
  host::Vector2 mGeneratedBlurScale{1.0f, 1.0f};
};

}  // namespace Zelvo::Visuals
