#pragma once

#include <memory>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/render/renderer.h"
#include "host/render/texture.h"

// Feeds a texture and the drawn sprite's size to the sprite's own material
// (a shader that lays a second picture over the sprite).
class SpriteHelper : public host::Component {
 public:
  host::Ref<host::SpriteRenderer> renderer;

  void Awake() override;
  // "_Tex" = the texture, "_Size" = the size of the sprite as drawn (x, y, z, 0).
  void SetTeture(std::shared_ptr<host::Texture2D> texture);
};
