#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/math/color.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/render/texture.h"

namespace Zelvo::Common {

// Data record for drawing a mark beside an item in an editor; stored with
// scenes and templates, read by nothing in the running game.
class ItemGizmo {
 public:
  std::int32_t gizmoID = -1;
  host::Vector3 offset;
  host::Color color{1.0f, 1.0f, 1.0f, 1.0f};
  bool hasLine = false;
  host::Vector3 lineTarget;
  host::Vector2 rectSize;
  std::string text;
  float radius = -1.0f;
  std::shared_ptr<host::Texture2D> texture;
  host::Vector2 textureSize{1.0f, 1.0f};
};

}  // namespace Zelvo::Common
