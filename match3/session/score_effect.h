#pragma once

#include <string>

#include "host/core/ref.h"
#include "host/math/vector3.h"
#include "match3/field/animation_effect.h"
#include "match3/field/item_color.h"

namespace host {
class TextMesh;
namespace ui {
class Text;
}
}  // namespace host

// A floating score number where points are won.
class ScoreEffect : public AnimationEffect {
 public:
  host::Ref<host::ui::Text> label;
  // The world label; either label may be missing.
  host::Ref<host::TextMesh> labelRichText;
  // The template used when none is given: the first registered one.
  static inline host::Ref<ScoreEffect> mainReference;

  ScoreEffect() { killAfterLifetime = true; }

  void SetScore(const std::string& text);

  // A copy of the reference (else of mainReference) at the position under
  // the field's folder, scaled, tinted when the colour is a real one,
  // showing the text, playing. Nothing without a template.
  static void Emit(const host::Vector3& position, const std::string& text, ItemColor color, float scale,
                   ScoreEffect* reference = nullptr);
  // The score in decimal; nothing for a score below 1.
  static void ShowScore(const host::Vector3& position, int score, ItemColor color, float scale,
                        ScoreEffect* reference = nullptr);
};
