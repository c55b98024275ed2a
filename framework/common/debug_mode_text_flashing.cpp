#include "framework/common/debug_mode_text_flashing.h"

#include <cmath>
#include <numbers>

#include "framework/common/globals.h"
#include "host/core/time.h"

namespace Zelvo::Common {

void DebugModeTextFlashing::Start() {
  gameObject().SetActive(true);
  sprite = Sprites.Find ? Sprites.Find(gameObject()) : nullptr;
  updateCounter = -100;
  timer = -FirstTime;
  if (sprite) SetTransparency(0.0f);
}

void DebugModeTextFlashing::Update() {
  if (!sprite) return;
  const float oldTimer = timer;
  timer += host::Time::DeltaTime();
  ++updateCounter;
  // Nothing shows before both the first wait and a hundred frames are over.
  if (timer < 0.0f || updateCounter < 0) return;

  // Without globals there is no debug mode either.
  Globals* globals = Globals::Current();
  if (!globals || !globals->IsDebug()) {
    SetTransparency(0.0f);
    gameObject().SetActive(false);
    return;
  }
  if (FlashTime < 0.0f) return;
  // Every flash starts at its brightest point.
  if (oldTimer < 0.0f) timer = FlashTime * 0.5f;
  if (timer < FlashTime) {
    SetTransparency(std::sin(timer / FlashTime * std::numbers::pi_v<float>));
  } else {
    SetTransparency(0.0f);
    timer = -OffTime;
  }
}

void DebugModeTextFlashing::SetTransparency(float value) {
  if (host::Component* target = sprite.get(); target && Sprites.SetLocalTransparency)
    Sprites.SetLocalTransparency(*target, value);
}

}  // namespace Zelvo::Common
