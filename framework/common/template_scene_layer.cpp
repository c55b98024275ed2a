/*
 * Reads the shared colour afresh on each call, so changing BGColor needs no notice to the layers.
 */
#include "framework/common/template_scene_layer.h"

#include "host/core/game_object.h"
#include "host/render/renderer.h"

namespace Zelvo::Common {

void TemplateSceneLayer::RefreshEditor() {
  if (host::SpriteRenderer* renderer = GetComponent<host::SpriteRenderer>()) renderer->SetColor(BGColor);
}

}  // namespace Zelvo::Common
