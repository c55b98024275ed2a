#pragma once

#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}
namespace Zelvo::Visuals {
class RichTextSprite;
}

// The play scene's world label: moves left and score of the running level,
// written through its rich-text sprite whenever either changes (each move),
// with the characters its font cannot show adapted to the language.
class SessionLabel : public host::Component {
 public:
  host::Ref<Zelvo::Visuals::RichTextSprite> label;

  // The label's text for these counts.
  static std::string TextFor(int moves, int score);

  void Awake() override;
  void Update() override;

 private:
  int shownMoves_ = -1;
  int shownScore_ = -1;
};

void RegisterSessionLabelTypes(host::TypeRegistry& registry);
