/*
 * Turns the player's scores into the state of the map's level buttons and handles taps on them. A
 * level's state is computed from the scores on each call and not stored, so a button shows a new
 * state only when the map builds it again. A tap selects the level's design, and the play button
 * then starts a session with that selected design.
 */
#include "match3/meta/level_button.h"

#include <memory>

#include "host/core/game_object.h"
#include "host/text/number_format.h"
#include "host/render/rich_text_mesh.h"
#include "match3/meta/current_user.h"
#include "match3/meta/leaderboard.h"
#include "match3/rules/autoplayer.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_design.h"
#include "match3/session/score_bar.h"
#include "match3/session/session_assistant.h"
#include "match3/ui/c_panel.h"

namespace {

// Without a current user every score is 0, so level 1 is current and all levels above it are
// locked.
int ScoreOf(int level) {
  const CurrentUser* user = CurrentUser::main();
  return user != nullptr ? user->GetScore(level) : 0;
}

}  // namespace

bool LevelButton::IsLocked(int level) { return level > 1 && ScoreOf(level - 1) == 0; }

bool LevelButton::IsItCurrentLevel(int level) {
  if (ScoreOf(level) > 0) return false;
  return level == 1 || ScoreOf(level - 1) > 0;
}

void LevelButton::OnClick() { LevelAssistant::SelectDesign(level); }

void LevelButton::Initialize() {
  if (ScoreStarFromMemory* shown = stars.get()) {
    shown->level = level;
    shown->Resresh();
    shown->gameObject().SetActive(true);
  }
  if (host::RichTextMesh* label = levelNumber.get()) label->SetText(host::text::ToString(level));
}

void StartLevelButton::OnClick() {
  if (CPanel::uiAnimation > 0) return;
  if (UIAutoplayer::IsAutoplayingOn()) LevelAssistant::RunAI(false);
  SessionAssistant* sessions = SessionAssistant::main();
  if (sessions == nullptr || LevelDesign::selected == nullptr) return;
  sessions->StartSession(*LevelDesign::selected);
}

void LevelMapAvatars::Set(const std::vector<std::string>& ids) {
  for (std::size_t i = 0; i < ids.size() && i < avatars.size(); ++i) {
    host::GameObject* slot = avatars[i].get();
    if (slot == nullptr) continue;
    UserAvatar* avatar = slot->GetComponentInChildren<UserAvatar>(true);
    if (avatar == nullptr) continue;
    // The id is set before the slot is switched on, since UserAvatar refreshes its picture when
    // enabled.
    avatar->facebookUserID = ids[i];
    slot->SetActive(true);
  }
  // With three slots and two ids the third slot is destroyed, so a later call cannot fill it.
  for (std::size_t i = ids.size(); i < avatars.size(); ++i)
    if (host::GameObject* slot = avatars[i].get()) host::Object::Destroy(slot);
}
