#include "app/session_label.h"

#include <algorithm>
#include <array>

#include "framework/common/persistence_globals.h"
#include "framework/visuals/rich_text_sprite.h"
#include "host/core/game_object.h"
#include "host/data/type_registry.h"
#include "host/text/number_format.h"
#include "match3/session/session_info.h"

std::string SessionLabel::TextFor(int moves, int score) {
  return "<color=#FFD75A>Moves</color> " + host::text::ToString(std::max(0, moves)) +
         " <sprite name=\"star\"> <size=80%><color=#9FD8FF>Score</color></size> " + host::text::ToString(score);
}

void SessionLabel::Awake() {
  if (!label) label = host::Ref<Zelvo::Visuals::RichTextSprite>(GetComponent<Zelvo::Visuals::RichTextSprite>());
}

void SessionLabel::Update() {
  const SessionInfo* session = SessionInfo::current();
  Zelvo::Visuals::RichTextSprite* sprite = label.get();
  if (session == nullptr || sprite == nullptr) return;
  const int moves = session->GetMovesCount(), score = session->GetScore();
  if (moves == shownMoves_ && score == shownScore_) return;
  shownMoves_ = moves;
  shownScore_ = score;
  std::string text = TextFor(moves, score);
  if (const Zelvo::Common::PersistenceGlobals* globals = Zelvo::Common::PersistenceGlobals::Instance()) {
    // The text is mostly markup repeating a few ASCII characters, and asking
    // the sprite's font costs a font lookup: ask once per character.
    std::array<signed char, 128> known{};
    const Zelvo::Common::PersistenceGlobals::CharValidator valid = [sprite, &known](char32_t c) {
      if (c >= known.size()) return sprite->IsValidChar(c);
      signed char& k = known[c];
      if (k == 0) k = sprite->IsValidChar(c) ? 1 : -1;
      return k > 0;
    };
    text = globals->ConvertLanguageChars(std::move(text), &valid);
  }
  sprite->SetText(text);
}

void RegisterSessionLabelTypes(host::TypeRegistry& registry) {
  host::Reflect<SessionLabel>(registry, "SessionLabel", "Component").Field("label", &SessionLabel::label);
}
