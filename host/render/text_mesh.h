#pragma once

#include <string>

#include "host/math/color.h"
#include "host/render/font.h"
#include "host/render/renderer.h"
#include "host/render/text_anchor.h"
#include "host/render/text_layout.h"

namespace host {

// A label in the world, drawn among the camera's renderers: its UTF-8 text
// set on one line per "\n" with a font of the font layer at fontSize pixels,
// each font pixel characterSize world units (times the object's scale), the
// anchor point (its alignment) at the object's position, in its colour.
class TextMesh : public Renderer {
 public:
  std::string text;
  // A font asset name (content/README.md); empty: the default font.
  std::string font{Font::kDefaultName};
  int fontSize = 32;
  float characterSize = 0.01f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  Color color = Color::White();

  bool BuildGeometry(RenderGeometry& out) const override;

 private:
  // The last layout, reused while text, font, size and anchor stay.
  mutable TextLayout layout_;
  mutable std::string laidOutText_;
  mutable TextSettings laidOutSettings_;
  mutable bool laidOut_ = false;
};

}  // namespace host
