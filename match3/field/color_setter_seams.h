#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "host/core/game_object.h"
#include "host/render/sprite.h"
#include "match3/field/item_color.h"

// Stands in for the colour setters, the small components through which
// pieces, effects, slot highlights and goal counters take an item colour
// (a tint, or the picture set for that colour). They come with the
// interface kit's scene components; these entries go when they do, and the
// callers then ask the setters of the object themselves. While an entry is
// empty nothing is painted and no object has a colour setter. The running
// game binds both to the sample art's colour map at start-up.
struct ColorSetterSeams {
  // Sets every colour setter of the object and of all its descendants,
  // inactive ones included.
  static inline std::function<void(host::GameObject&, ItemColor)> paintColorSetters;
  // The sprite the object's colour setter shows for the colour (nullptr when
  // its table has none); nullopt when the object has no colour setter.
  static inline std::function<std::optional<std::shared_ptr<host::Sprite>>(host::GameObject&, ItemColor)>
      colorSetterSprite;

  static void PaintColorSetters(host::GameObject& object, ItemColor color) {
    if (paintColorSetters) paintColorSetters(object, color);
  }
  static std::optional<std::shared_ptr<host::Sprite>> ColorSetterSprite(host::GameObject& object, ItemColor color) {
    return colorSetterSprite ? colorSetterSprite(object, color) : std::nullopt;
  }
  static void Reset() {
    paintColorSetters = nullptr;
    colorSetterSprite = nullptr;
  }
};
