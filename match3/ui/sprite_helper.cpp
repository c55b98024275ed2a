#include "match3/ui/sprite_helper.h"

#include <cmath>

#include "host/core/transform.h"
#include "host/math/vector4.h"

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
  material->SetTexture("_Tex", std::move(texture));
  material->SetVector("_Size", host::Vector4(size.x, size.y, size.z, 0.0f));
}
