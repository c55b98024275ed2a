/*
 * Puts a number into the world by copying a template effect, then placing, scaling, tinting and
 * labelling the copy before it plays. ShowScore turns an integer into text and hands over to Emit,
 * which falls back on a template cached in a static reference.
 */
#include "match3/session/score_effect.h"

#include "core/content.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/render/text_mesh.h"
#include "host/text/number_format.h"
#include "host/ui/widgets.h"
#include "match3/field/field_assistant.h"

void ScoreEffect::SetScore(const std::string& text) {
  if (label) label->text = text;
  if (labelRichText) labelRichText->text = text;
}

void ScoreEffect::Emit(const host::Vector3& position, const std::string& text, ItemColor color, float scale,
                       ScoreEffect* reference) {
  if (reference == nullptr) {
    // Looked up again whenever the cached reference is empty, so a failed lookup is retried on the
    // next call.
    if (!mainReference) mainReference = host::Ref<ScoreEffect>(Kestav::GameCore::Content::GetTemplate<ScoreEffect>());
    reference = mainReference.get();
    if (reference == nullptr) return;
  }
  ScoreEffect* effect = Kestav::GameCore::Content::Emit<ScoreEffect>(reference);
  if (effect == nullptr) return;
  effect->transform().SetPosition(position);
  FieldAssistant* field = FieldAssistant::main();
  if (field != nullptr && field->sceneFolder) effect->transform().SetParent(field->sceneFolder.get(), true);
  // Set after the parenting, so a scale of 2 ends as a local (2, 2, 2) under the field's folder.
  effect->transform().SetLocalScale(host::Vector3::One() * scale);
  if (ItemColorUtils::IsPhysicalColor(color)) effect->Repaint(color);
  effect->SetScore(text);
  effect->Play();
}

void ScoreEffect::ShowScore(const host::Vector3& position, int score, ItemColor color, float scale,
                            ScoreEffect* reference) {
  if (score < 1) return;
  Emit(position, host::text::ToString(score), color, scale, reference);
}
