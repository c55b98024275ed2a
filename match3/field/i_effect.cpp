/*
 * Starts a visual once, then polls IsComplete every frame in a routine and kills the object when
 * it reports true.
 */
#include "match3/field/i_effect.h"

#include "host/core/game_object.h"
#include "host/render/particles.h"
#include "match3/field/field_assistant.h"
#include "match3/ui/set_sprite_color.h"

void IEffect::Play() {
  if (isStarted) return;
  gameObject().SetActive(true);
  // A copy of a template may carry the trail of wherever it was made.
  if (auto* trail = GetComponent<host::TrailRenderer>()) trail->Clear();
  // Set before Launch, so a Play called from inside Launch returns at once.
  isStarted = true;
  Launch();
  if (killAfterLifetime) StartRoutine(KillWhenComplete());
  // An effect that already has a parent stays there.
  if (transform().parent() == nullptr) {
    FieldAssistant* field = FieldAssistant::main();
    if (field != nullptr && field->sceneFolder) transform().SetParent(field->sceneFolder.get(), true);
  }
}

host::Routine IEffect::KillWhenComplete() {
  while (!IsComplete()) co_yield nullptr;
  Kill();
}

void IEffect::Repaint(ItemColor color) {
  SetSpriteColor::SetColorBelow(gameObject(), color);
}
