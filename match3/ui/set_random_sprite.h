#pragma once

#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/render/sprite.h"

// Shows one of several pictures, drawn when the object starts.
class SetRandomSprite : public host::Component {
 public:
  enum class Target : int { Sprite = 0, Image = 1 };

  Target target = Target::Sprite;
  std::vector<std::shared_ptr<host::Sprite>> sprites;

  void Start() override { Set(); }
  // A picture of the list, drawn uniformly with the engine's random
  // numbers, for the sprite renderer or canvas image; nothing with an
  // empty list.
  void Set();

 private:
  host::Ref<host::Component> _component;
};
