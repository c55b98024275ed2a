#pragma once

#include <memory>
#include <optional>

#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "match3/field/item_color.h"
#include "match3/field/node_effect.h"

class ISlotContent;

// A flying icon that carries the look of a collected content to its goal.
// The renderer in use (the target renderer) is iconReal when the template
// has one, else icon.
class CollectionEffect : public NodeEffect {
 public:
  host::Ref<host::SpriteRenderer> icon;
  host::Ref<host::SpriteRenderer> iconReal;

  // Copies the look of a slot content onto the flying icon.
  virtual void SetItem(ISlotContent* item, ItemColor color);
  // Fits the sprite into the box of the icon shown so far.
  void SetIcon(std::shared_ptr<host::Sprite> sprite);
  void SetIcon(std::shared_ptr<host::Sprite> sprite, float scale);
  // Adds v to the sorting order of icon (not iconReal).
  void SetOrder(int v);
  // The sprite's size in world units at scale 1; none for no sprite.
  static std::optional<host::Vector2> GetSpriteSize(const host::Sprite* s);

 protected:
  host::SpriteRenderer* targetRenderer() const { return iconReal ? iconReal.get() : icon.get(); }
};
