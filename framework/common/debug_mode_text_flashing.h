#pragma once

#include <cstdint>
#include <functional>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"

namespace Zelvo::Common {

// Makes a caption (the framework sprite on the same object) flash now and
// then while the game runs in debug mode; outside debug mode the object is
// switched off for good once the first wait is over, without ever showing it.
class DebugModeTextFlashing : public host::Component {
 public:
  // ---- settings (scene data) ----
  float FirstTime = 10.0f;  // seconds before the first flash
  float FlashTime = 2.0f;   // length of a whole flash; negative stops flashing
  float OffTime = 20.0f;    // seconds between flashes

  // The framework sprite belongs to the visual layer; until its kind lives
  // beside this one, that layer answers how to find it and how to set its
  // own transparency (0 hidden, 1 fully shown). Unset: there is no sprite.
  struct SpriteAccess {
    std::function<host::Component*(host::GameObject& object)> Find;
    std::function<void(host::Component& sprite, float localTransparency)> SetLocalTransparency;
  };
  static inline SpriteAccess Sprites;

  // ---- state, set at the first start ----
  host::Ref<host::Component> sprite;  // the framework sprite on the own object
  float timer = 0.0f;                 // seconds into the phase; negative while waiting
  std::int32_t updateCounter = 0;     // frames, counted from -100

  void Start() override;
  void Update() override;

 private:
  void SetTransparency(float value);
};

}  // namespace Zelvo::Common
