/*
 * Keeps a level running without play: input is dropped, and the mode routine holds back the result
 * while a dialogue shows. Creating the field already records the level's statistics and saves the
 * profile, so this does not depend on how the level ends.
 */
#include "match3/rules/story_rule.h"

#include "core/utils.h"
#include "match3/meta/current_user.h"
#include "match3/meta/user_utils.h"
#include "match3/session/session_info.h"
#include "match3/story/dialogue.h"

// Wait lasts one frame. Modes other than Wait and TargetChecking end without waiting.
host::Routine StoryRule::SessionModes(PlayingMode mode) {
  if (mode == PlayingMode::Wait) {
    co_yield nullptr;
    co_return;
  }
  // The story is all there is to a story level: its result waits until the
  // dialogue over the field has been told, else the win page would cover it.
  if (mode == PlayingMode::TargetChecking) {
    while (Dialogue::IsShowing()) co_yield nullptr;
  }
}

void StoryRule::Control(bool isBegan, bool isPress, bool IsOverUI, host::Vector2 point) {
  (void)isBegan;
  (void)isPress;
  (void)IsOverUI;
  (void)point;
}

void StoryRule::OnFieldIsCreated() {
  LevelRule::OnFieldIsCreated();
  SessionInfo* session = SessionInfo::current();
  // The statistics need both a user and a session, while the booster setting below needs just the
  // session.
  if (CurrentUser* user = CurrentUser::main(); user != nullptr && session != nullptr) {
    user->UpdateLevelStatistic(session->level(), [](User::LevelStatistic& s) {
      s.mapDialogIsPlayed = true;
      s.bestScore = 1;
    });
    UserUtils::WriteProfileOnDevice(*user);
  }
  if (session != nullptr) session->settings.sBoostersEnable = false;
}

std::optional<std::vector<ItemColor>> StoryRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                                                 const Nears& nears, GenerationType type) {
  (void)nears;
  // Values outside 0 to 3 give nullopt, which differs from the empty list returned when there are
  // no colours.
  const int t = static_cast<int>(type);
  if (t < 0 || t > 3) return std::nullopt;
  if (colors.empty()) return std::vector<ItemColor>{};
  return std::vector<ItemColor>{Kestav::GameCore::Utils::GetRandom(colors)};
}
