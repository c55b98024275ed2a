#pragma once

#include "framework/visuals/any_sprite.h"
#include "host/core/component.h"

namespace Zelvo::Visuals {

// The settings of the offline sprite tools (fitting sprite steps in depth,
// resizing textures), kept with the sprites they were made for. The running
// game does not read them.
class AnySpriteTools : public host::Component {
 public:
  using _TextureResizingType = AnySprite::_TextureResizingType;

  bool fitStepsIsOn = false;
  int fitStepsOnAll = 0;
  int fitStepsOnColor1 = 0;
  int fitStepsOnColor2 = 0;
  int fitStepsOnColor3 = 0;
  int fitStepsOnColor4 = 0;
  int fitStepsOnFloat1 = 0;
  int fitStepsOnFloat2 = 0;
  float fitStepsOnZ = 0.05f;
  bool fitStepsIsClearingShadow = false;
  float fitStepsZOffsetByStep = 0.001f;
  bool textureResizer = false;
  int textureDivider = 2;
  bool textureIsSkippingDropShadowSprites = true;
  _TextureResizingType textureResizingType = _TextureResizingType::ResizeFromFull;
  bool textureToColor = false;
};

}  // namespace Zelvo::Visuals
