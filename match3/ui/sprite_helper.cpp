#include "match3/ui/sprite_helper.h"

#include <cmath>
#include <utility>

#include "host/core/transform.h"
#include "host/math/vector4.h"
#include "host/render/material.h"
#include "host/render/pixel_shader.h"

namespace {

// Lays the helper picture "_Tex" by its alpha over the sprite's own texel
// times its colour, across the whole quad (the preview pictures are drawn to
// the chip's size).
class HelperShade final : public host::PixelShade {
 public:
  HelperShade(const host::Texture2D* main, std::shared_ptr<host::Texture2D> helper)
      : main_(host::TextureSampler::Of(main)), helperPixels_(host::TextureSampler::Of(helper.get())),
        helper_(std::move(helper)) {}
  host::PixelRgba Shade(const host::PixelInput& in) const override {
    const host::PixelRgba t = main_.Sample(in.u, in.v);
    const host::PixelRgba c{t.r * in.color.r, t.g * in.color.g, t.b * in.color.b, t.a * in.color.a};
    if (!helper_) return c;
    const host::PixelRgba h = helperPixels_.Sample(in.u, in.v);
    const float a = h.a + c.a * (1.0f - h.a);
    if (!(a > 0.0f)) return {0.0f, 0.0f, 0.0f, 0.0f};
    auto over = [&](float hc, float cc) { return (hc * h.a + cc * c.a * (1.0f - h.a)) / a; };
    return {over(h.r, c.r), over(h.g, c.g), over(h.b, c.b), a};
  }

 private:
  host::TextureSampler main_, helperPixels_;
  // Held for the draw: the sampler reads its pixels.
  std::shared_ptr<host::Texture2D> helper_;
};

}  // namespace

const host::Shader& SpriteHelper::HelperShader() {
  if (const host::Shader* known = host::Shader::Find(kShaderName)) return *known;
  return host::Shader::Register(
      std::string(kShaderName), host::BlendMode::Alpha, host::ShadeMode::MainTexture,
      [](const host::MaterialProperties& p, const host::Texture2D* main) -> std::unique_ptr<const host::PixelShade> {
        return std::make_unique<const HelperShade>(main, p.GetTexture("_Tex"));
      });
}

void SpriteHelper::Awake() { renderer = host::Ref<host::SpriteRenderer>(GetComponent<host::SpriteRenderer>()); }

void SpriteHelper::SetTeture(std::shared_ptr<host::Texture2D> texture) {
  host::SpriteRenderer* r = renderer.get();
  if (r == nullptr) return;
  host::Vector3 size = host::Vector3::Zero();
  if (const std::shared_ptr<host::Sprite>& sprite = r->sprite()) {
    const host::Vector3 scale = r->transform().lossyScale();
    const host::Vector2 extent(sprite->boundsMax().x - sprite->boundsMin().x,
                               sprite->boundsMax().y - sprite->boundsMin().y);
    size = host::Vector3(extent.x * std::abs(scale.x), extent.y * std::abs(scale.y), 0.0f);
  }
  const std::shared_ptr<host::Material>& material = r->material();
  if (!material) return;
  // Only a chip that shows a preview takes the helper's shader; the others
  // keep the plain sprite drawing.
  material->SetShader(texture ? &HelperShader() : nullptr);
  material->SetTexture("_Tex", std::move(texture));
  material->SetVector("_Size", host::Vector4(size.x, size.y, size.z, 0.0f));
}
