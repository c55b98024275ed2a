#pragma once

#include <string>
#include <vector>

#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/math/vector2.h"
#include "framework/visuals/any_sprite.h"

// The icon of the level's icon set that some chips show on top of their
// picture: loaded into a container child "Icon" under the chip, and copied
// onto flying effects.
struct ChipIcon {
  // Shows the icon of the level's icon set under `owner`, making the
  // container on first need. Nothing without icons; a level without an icon
  // set (a negative index) shows none.
  static void Load(host::Transform& owner, const std::vector<host::Ref<Zelvo::Visuals::AnySprite>>& icons,
                   const host::Vector2& offset, float scale, host::Ref<Zelvo::Visuals::AnySprite>& container,
                   host::Ref<Zelvo::Visuals::AnySprite>& icon);
  // The same with the icon of that index (modulo the icons); a negative
  // index shows none.
  static void Load(host::Transform& owner, const std::vector<host::Ref<Zelvo::Visuals::AnySprite>>& icons,
                   const host::Vector2& offset, float scale, host::Ref<Zelvo::Visuals::AnySprite>& container,
                   host::Ref<Zelvo::Visuals::AnySprite>& icon, int index);
  // A copy of the container under the parent; with a sorting layer name and
  // an order of 0 or more, every renderer of it is drawn on them, and with
  // `opaque` none of them is see-through. nullptr without a container.
  static host::GameObject* Copy(Zelvo::Visuals::AnySprite* container, host::Transform& parent,
                                const std::string& sortingLayerName, int sortingOrder, bool opaque);
};
