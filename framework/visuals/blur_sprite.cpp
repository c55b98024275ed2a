/*
 * Finds the sprite to blur, keeps a working copy of the blur settings and registers the type with
 * its BlurSource field.
 */
#include "framework/visuals/blur_sprite.h"

#include "host/data/type_registry.h"

namespace Zelvo::Visuals {

AnySprite* BlurSprite::LoadSource() {
  // A found source is kept while it lives, even if BlurSource changes; a failed search is repeated
  // on the next call.
  if (AnySprite* loaded = mLoadedSource.get()) return loaded;
  AnySprite* source = BlurSource ? BlurSource.get() : LoadParent<AnySprite>();
  mLoadedSource = host::Ref<AnySprite>(source);
  return source;
}

GaussianBlur& BlurSprite::UseGeneratorHelper() {
  if (!generatorHelper) generatorHelper = std::make_unique<GaussianBlur>();
  BlurHelper.CopyTo(*generatorHelper);
  return *generatorHelper;
}

void BlurSprite::OnAnySpriteIsChangedTransparency() { AnySprite::OnAnySpriteIsChangedTransparency(); }

void RegisterBlurSpriteTypes(host::TypeRegistry& registry) {
  host::Reflect<BlurSprite>(registry, "BlurSprite", "AnySprite").Field("BlurSource", &BlurSprite::BlurSource);
}

}  // namespace Zelvo::Visuals
