#pragma once

#include "host/core/component.h"
#include "host/math/color.h"

namespace Zelvo::Common {

// A background layer of a template scene, tinted with one colour shared by
// every such layer.
class TemplateSceneLayer : public host::Component {
 public:
  static inline host::Color BGColor{0.0f, 0.0f, 0.0f, 1.0f};

  // Gives the object's sprite renderer BGColor; nothing without one.
  void RefreshEditor();

  void Update() override { RefreshEditor(); }
};

}  // namespace Zelvo::Common
