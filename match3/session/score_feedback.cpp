/*
 * Looks up a bonus by name in the running rule and has the popup's routine pay and show it. The
 * payment is made inside that routine, so without a popup instance no score is added either.
 */
#include "match3/session/score_feedback.h"

#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/text/number_format.h"
#include "host/ui/widgets.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"
#include "match3/ui/audio_assistant.h"

void Feedback::Awake() { animation = host::Ref<host::Animation>(GetComponent<host::Animation>()); }

void Feedback::Play(const std::string& name) {
  SessionInfo* session = SessionInfo::current();
  LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
  if (rule == nullptr) return;
  for (const ScoreBonus& bonus : rule->scoreBonus) {
    if (bonus.name != name) continue;
    if (Feedback* popup = main()) popup->StartRoutine(popup->Playing(bonus));
    return;
  }
}

// Takes the bonus by value because the routine can outlive the loop in Play, which holds just a
// reference into the rule's list.
host::Routine Feedback::Playing(ScoreBonus bonus) {
  if (SessionInfo* session = SessionInfo::current()) session->AddScorePoint(bonus.score);
  // The score counts, but a popup already showing is not shown twice.
  if (animation && animation->isPlaying()) co_return;
  if (text) text->text = host::text::FormatComposite(kTextFormat, bonus.text, bonus.score);
  AudioAssistant::Shot(bonus.clip);
  if (!animation) co_return;
  animation->Play();
  while (animation && animation->isPlaying()) co_yield nullptr;
}
