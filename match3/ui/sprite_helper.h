#pragma once

#include <memory>
#include <string_view>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/render/renderer.h"
#include "host/render/texture.h"

// Feeds a texture and the drawn sprite's size to the sprite's own material
// (a shader that lays a second picture over the sprite).
class SpriteHelper : public host::Component {
 public:
  // The shader that draws the second picture over the sprite.
  static constexpr std::string_view kShaderName = "Grelm/SpriteHelper";
  host::Ref<host::SpriteRenderer> renderer;

  void Awake() override;
  // "_Tex" = the texture, "_Size" = the size of the sprite as drawn (x, y, z, 0).
  // A null texture takes the preview away.
  void SetTeture(std::shared_ptr<host::Texture2D> texture);

  static const host::Shader& HelperShader();
};
