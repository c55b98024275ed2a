#pragma once

#include <array>
#include <string>

#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}
namespace Zelvo::Visuals {
class RichTextSprite;
}

// What a font said of each ASCII character, asked once per font: the label's
// text is markup and digits, and each question costs a font lookup.
class FontCharMemo {
 public:
  // The font the next answers are for; a new font forgets the old answers.
  void UseFont(const std::string& font);
  // Whether `c` shows in the font; `ask(c)` answers what is not known yet
  // (every character outside ASCII).
  template <class Ask>
  bool Valid(char32_t c, const Ask& ask) {
    if (c >= known_.size()) return ask(c);
    signed char& k = known_[c];
    if (k == 0) k = ask(c) ? 1 : -1;
    return k > 0;
  }

 private:
  std::string font_;
  bool used_ = false;
  std::array<signed char, 128> known_{};
};

// The play scene's world label: moves left and score of the running level,
// written through its rich-text sprite whenever either changes (each move),
// with the characters its font cannot show adapted to the language. Its
// words are the phrase table's, written again at once when item counters
// are told to refresh (as after a language change).
class SessionLabel : public host::Component {
 public:
  host::Ref<Zelvo::Visuals::RichTextSprite> label;

  // The label's text for these counts, in the phrase table's words.
  static std::string TextFor(int moves, int score);

  void Awake() override;
  void Update() override { Write(false); }

 private:
  // Writes the text when the counts changed since the last write, or always with `again`.
  void Write(bool again);
  int shownMoves_ = -1;
  int shownScore_ = -1;
  FontCharMemo fontChars_;
  host::Connection refreshed_;
};

void RegisterSessionLabelTypes(host::TypeRegistry& registry);
