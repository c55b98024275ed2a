/*
 * Plays the overlay's show and hide clips by sampling them step by step, and forwards the cancel
 * click to the current BoosterAssistant. Awake registers the instance and leaves the object
 * inactive; Show activates it before its clip starts, and Hide deactivates it only after its clip
 * has ended.
 */
#include "match3/ui/booster_ui.h"

#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "match3/content/booster_assistant.h"
#include "match3/content/i_booster.h"

void BoosterUI::Awake() {
  main_ = host::Ref<BoosterUI>(this);
  anim = host::Ref<host::Animation>(gameObject().GetComponent<host::Animation>());
  if (host::ui::Button* button = cancel.get()) button->onClick.Add(*this, [this] { Cancel(); });
  gameObject().SetActive(false);
}

void BoosterUI::OnDestroy() {
  if (main_.get() == this) main_.reset();
}

host::Routine BoosterUI::Show(IBooster* booster) {
  gameObject().SetActive(true);
  if (host::ui::Text* info = Info.get()) {
    if (booster == nullptr) info->text.clear();
    else info->text = booster->localized ? booster->FirstMessageText() : booster->description;
  }
  co_await Play(kShowClip);
}

host::Routine BoosterUI::Hide() {
  co_await Play(kHideClip);
  gameObject().SetActive(false);
}

host::Routine BoosterUI::Play(std::string clip) {
  host::Animation* player = anim.get();
  host::AnimationState* state = player != nullptr ? player->GetState(clip) : nullptr;
  if (state == nullptr || !state->clip()) co_return;
  // Shared ownership keeps the clip alive across the yields below.
  const std::shared_ptr<host::AnimationClip> sampled = state->clip();
  float t = 0.0f;
  // Time advances before sampling, so the last sample lies at or past the end: length 0.5 with
  // steps of 0.2 samples 0.2, 0.4, 0.6.
  while (t < sampled->length()) {
    t += host::Time::UnscaledDeltaTime();
    sampled->SampleAnimation(gameObject(), t);
    co_yield nullptr;
  }
}

void BoosterUI::Cancel() {
  if (BoosterAssistant* assistant = BoosterAssistant::main()) assistant->Cancel();
}
