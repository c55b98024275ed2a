#pragma once

#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/math/color.h"
#include "host/render/sprite.h"
#include "match3/field/item_color.h"

// Dresses its object in an item colour: tints a renderer, a canvas image or
// text, a particle system or a trail in the colour's display colour, or
// shows the picture its table gives that colour. Pieces, effects, slot
// highlights and goal counters take their colours through it.
class SetSpriteColor : public host::Component {
 public:
  enum class Target : int { Sprite = 0, Image = 1, Text = 2, ParticleSystem = 3, TrailRenderer = 4, TextRichText = 5 };
  enum class Action : int { ChangeColor = 0, ChangeSprite = 1 };

  struct SpriteInfo {
    ItemColor color = ItemColor::Red;
    std::shared_ptr<host::Sprite> sprite;
  };

  Target target = Target::Sprite;
  Action action = Action::ChangeColor;
  // The pictures of ChangeSprite, per colour; the first entry of a colour counts.
  std::vector<SpriteInfo> sprites;

  // Tints the target (keeping its transparency unless changeAlpha is set),
  // or shows the colour's picture; a colour without a picture changes nothing.
  void SetColor(ItemColor value, bool changeAlpha = false);
  // The colour's picture with ChangeSprite (nullptr without one); nullptr
  // with ChangeColor.
  std::shared_ptr<host::Sprite> GetSprite(ItemColor value) const;

  // The target's colour: white for a target without one.
  host::Color color();
  void SetColor(const host::Color& value);
  // The picture of a sprite-renderer or canvas-image target; nullptr for
  // any other.
  std::shared_ptr<host::Sprite> sprite();
  void SetSprite(std::shared_ptr<host::Sprite> value);

  // Every setter on the object and its descendants, inactive ones included,
  // takes the colour.
  static void SetColorBelow(host::GameObject& object, ItemColor value);

 private:
  // The object's own component of the target's kind, found on first use.
  host::Component* Found();

  host::Ref<host::Component> _component;
};
