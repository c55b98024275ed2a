/*
 * Keeps the moves and score line current by polling the session every frame and rewriting only
 * when a count differs from the last one written. A refresh of the item counters forces a rewrite.
 * Write points the character memo at the sprite's current font before the text is adapted to the
 * language.
 */
#include "app/session_label.h"

#include <algorithm>

#include "framework/common/persistence_globals.h"
#include "framework/visuals/rich_text_sprite.h"
#include "host/core/game_object.h"
#include "host/data/type_registry.h"
#include "host/text/number_format.h"
#include "match3/session/item_counter.h"
#include "match3/session/session_info.h"
#include "match3/ui/localization_assistant.h"

void FontCharMemo::UseFont(const std::string& font) {
  if (used_ && font == font_) return;
  used_ = true;
  font_ = font;
  // Zero means not asked yet, so Valid puts each character to the new font again.
  known_.fill(0);
}

std::string SessionLabel::TextFor(int moves, int score) {
  // Moves below zero show as 0, while the score is written as it is.
  return "<color=#FFD75A>" + LocalizationAssistant::Phrase("ui/moves") + "</color> " +
         host::text::ToString(std::max(0, moves)) + " <sprite name=\"star\"> <size=80%><color=#9FD8FF>" +
         LocalizationAssistant::Phrase("ui/score") + "</color></size> " + host::text::ToString(score);
}

void SessionLabel::Awake() {
  if (!label) label = host::Ref<Zelvo::Visuals::RichTextSprite>(GetComponent<Zelvo::Visuals::RichTextSprite>());
  // Forced, because a language change alters the words while both counts stay the same.
  refreshed_ = ItemCounter::refresh.Add(*this, [this] { Write(true); });
}

void SessionLabel::Write(bool again) {
  const SessionInfo* session = SessionInfo::current();
  Zelvo::Visuals::RichTextSprite* sprite = label.get();
  // Returning before the counts are stored leaves the write due once a session and sprite exist.
  if (session == nullptr || sprite == nullptr) return;
  const int moves = session->GetMovesCount(), score = session->GetScore();
  if (!again && moves == shownMoves_ && score == shownScore_) return;
  shownMoves_ = moves;
  shownScore_ = score;
  std::string text = TextFor(moves, score);
  if (const Zelvo::Common::PersistenceGlobals* globals = Zelvo::Common::PersistenceGlobals::Instance()) {
    fontChars_.UseFont(sprite->TextComponent().FontName());
    const Zelvo::Common::PersistenceGlobals::CharValidator valid = [this, sprite](char32_t c) {
      return fontChars_.Valid(c, [sprite](char32_t unknown) { return sprite->IsValidChar(unknown); });
    };
    text = globals->ConvertLanguageChars(std::move(text), &valid);
  }
  sprite->SetText(text);
}

void RegisterSessionLabelTypes(host::TypeRegistry& registry) {
  host::Reflect<SessionLabel>(registry, "SessionLabel", "Component").Field("label", &SessionLabel::label);
}
