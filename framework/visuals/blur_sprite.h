#pragma once

#include <memory>

#include "framework/visuals/any_sprite.h"
#include "framework/visuals/gaussian_blur.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Zelvo::Visuals {

// A sprite with blur settings and the sprite it blurs. Blur pictures are
// made offline and shipped as assets: nothing is generated at run time.
class BlurSprite : public AnySprite {
 public:
  // None: the sprite of the direct parent object.
  host::Ref<AnySprite> BlurSource;
  GaussianBlur BlurHelper;

  // The source, resolved once.
  AnySprite* LoadSource();
  // A working copy of the settings, made on first use and refreshed from BlurHelper.
  GaussianBlur& UseGeneratorHelper();
  bool GenerateBlurTexture(bool isPreviewing) { return GenerateBlurTexture(isPreviewing, BlurHelper); }
  bool GenerateBlurTexture(bool isPreviewing, const GaussianBlur& blurHelper) {
    (void)isPreviewing, (void)blurHelper;
    return false;
  }

 protected:
  void OnAnySpriteIsChangedTransparency() override;

 private:
  std::unique_ptr<GaussianBlur> generatorHelper;
  host::Ref<AnySprite> mLoadedSource;
};

void RegisterBlurSpriteTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
