// The close of a level: the extra-moves offer when the moves run out, the
// level-complete bonus, and the two results with their statistics, events,
// life and result pages. All of it runs inside the rule's mode stages.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/content.h"
#include "host/core/log.h"
#include "host/data/key_value_store.h"
#include "host/text/number_format.h"
#include "match3/content/complete_bonus.h"
#include "match3/meta/current_user.h"
#include "match3/meta/item_id.h"
#include "match3/meta/user_utils.h"
#include "match3/session/game_camera.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"
#include "match3/meta/quorb_analytics.h"
#include "match3/ui/c_panel.h"
#include "match3/story/question.h"
#include "match3/story/question_by_exit.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/ui_assistant.h"
#include "title/zqk_service.h"

using Qv::ZQKService;

namespace {

constexpr const char* kGemSprite = "<sprite name=\"IL_Gem\">";
constexpr int kExitResult = 1;

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
  if (what.empty()) return text;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

int Coins() {
  CurrentUser* user = CurrentUser::main();
  return user != nullptr ? user->GetItemCount(ItemID::coin) : 0;
}

// The page shown last; "Field" without a page manager, so nothing waits for
// a page that cannot change.
std::string CurrentPage() {
  UIAssistant* ui = UIAssistant::main();
  if (ui == nullptr) return "Field";
  const UIAssistant::Page* page = ui->GetCurrentPage();
  return page != nullptr ? page->name : std::string();
}

// At the level's end: the profile now holds every coin of the level, so the
// saved level goes in the same store save; a kill in between would resume it
// and pay its coins again.
void WriteProfileAtEnd() {
  SessionInfo::ForgetSavedSession();
  if (CurrentUser* user = CurrentUser::main()) UserUtils::StoreProfile(*user);
  host::Prefs::Save();
}

// Counts one finished session of the level in the current profile.
void CountSession(int level, int score, bool won) {
  CurrentUser* user = CurrentUser::main();
  if (user == nullptr) return;
  SaturatingIncrement(user->sessionCount);
  user->UpdateLevelStatistic(level, [&](User::LevelStatistic& s) {
    SaturatingIncrement(s.totalCount);
    if (won) {
      s.bestScore = std::max(s.bestScore, score);
      SaturatingIncrement(s.successedCount);
    } else {
      SaturatingIncrement(s.failedCount);
    }
  });
}

}  // namespace

host::Routine LevelRule::NoMoreMoves() {
  using host::text::ToString;
  ZQKService::xTestRule("No more moves, coins: " + ToString(Coins()) + ", price:" + ToString(movesOfferPrice));
  // Without a store to buy coins in, a player who cannot pay is not asked.
  if (!ZQKService::IsCoinStore() && Coins() < movesOfferPrice) co_return;

  const std::string price = ToString(movesOfferPrice) + " " + kGemSprite;
  const std::string count = ToString(movesOfferCount);
  auto fill = [&](std::string text) {
    return ReplaceAll(ReplaceAll(std::move(text), "{price}", price), "{count}", count);
  };
  for (;;) {
    const std::string title = ZQKService::GetFormatedLanguage(kOfferTitle);
    const std::string description = fill(ZQKService::GetFormatedLanguage(kOfferDescription));
    const std::vector<std::string> answers = {fill(ZQKService::GetFormatedLanguage(kOfferContinue)),
                                              ZQKService::GetFormatedLanguage(kOfferBreak)};
    AudioAssistant::Shot("NoMoreMoves");
    QuestionByExit* popup = QuestionByExit::mainByExit();
    if (popup == nullptr) {
      host::Log::Warning("LevelRule: NoMoreMoves: no question popup; the offer is declined");
      co_return;
    }
    popup->Ask(title, description, kExitResult, answers);
    co_await Question::WaitForAnswer();
    // A popup destroyed meanwhile was closed without buying.
    Question* answered = Question::main();
    const int result = answered != nullptr ? answered->GetResult() : kExitResult;
    if (result != 0) co_return;

    CurrentUser* user = CurrentUser::main();
    if (user != nullptr && Coins() >= movesOfferPrice) {
      (*user)[ItemID::coin] -= movesOfferPrice;
      SessionInfo* session = SessionInfo::current();
      if (session == nullptr) co_return;
      for (int i = 0; i < movesOfferCount; ++i) session->AddMove();
      ZQKService::xTestRule("Moves added: " + count);
      // The bought moves are no spent moves: they queue no per-move reactions.
      eachMoveReaction = session->GetMovesCount();
      co_return;
    }

    // Too few coins: the store, then the question again once the player is back.
    while (CPanel::uiAnimation > 0) co_yield nullptr;
    UIAssistant::ShowPageOfMain("Store");
    while (CPanel::uiAnimation > 0) co_yield nullptr;
    while (CurrentPage() != "Field") co_yield nullptr;
  }
}

host::Routine LevelRule::BonusEntry() {
  ZQKService::xTestRule("Bonus");
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr) co_return;
  session->Save(false);
  // The win counts once, on the first entry, however many turns the bonus takes.
  if (!levelWon_) {
    levelWon_ = true;
    CountSession(session->level(), session->GetScore(), true);
    LevelDesign* design = session->design();
    bonus = host::Ref<CompleteBonus>(Kestav::GameCore::Content::Emit<CompleteBonus>(
        design != nullptr ? design->bonus.get() : nullptr));
  }
  CompleteBonus* current = bonus.get();
  if (current == nullptr || current->IsComplete()) {
    co_yield PlayingMode::YouWin;
    co_return;
  }
  // One bonus turn; then the field settles and the goals bring the machine back here.
  host::RoutineHandle turn = StartRoutine(current->Logic());
  co_yield turn;
  co_yield PlayingMode::Gravity;
}

host::Routine LevelRule::YouWinEntry() {
  ZQKService::xTestRule("YouWin");
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr) co_return;
  if (CurrentUser* user = CurrentUser::main()) {
    const int score = session->GetScore();
    user->UpdateLevelStatistic(session->level(),
                               [score](User::LevelStatistic& s) { s.bestScore = std::max(s.bestScore, score); });
  }
  ZQKService::Instance().OnBenefitNoteAboutAtYouWin(*session);
  WriteProfileAtEnd();
  QuorbAnalytics::Event(kLevelComplete, session->SessionEventKeys());
  Project::onLevelComplete.Raise();
  Project::onLevelEnd.Raise();
  co_await ShowResult("YouWin", false);
}

host::Routine LevelRule::YouLoseEntry() {
  ZQKService::xTestRule("YouLose");
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr) co_return;
  CountSession(session->level(), session->GetScore(), false);
  ZQKService::Instance().OnBenefitNoteAboutAtYouLose(*session);
  WriteProfileAtEnd();
  QuorbAnalytics::Event(kLevelFailed, session->SessionEventKeys());
  Project::onLevelFailed.Raise();
  Project::onLevelEnd.Raise();
  co_await ShowResult("YouLose", true);
}

host::Routine LevelRule::ShowResult(const char* page, bool lost) {
  if (!IsPairEvolveRule()) {
    if (GameCamera* camera = GameCamera::main()) co_await camera->HideFieldRoutine();
  }
  Project::ClearDelegates();
  SessionInfo::RemoveSavedSession();
  if (lost) {
    CurrentUser::BurnLifeOfMain();
  } else {
    host::Prefs::SetInt(kFirstPassKey, 1);
  }
  AudioAssistant::Shot(page);
  do {
    co_yield nullptr;
  } while (CPanel::uiAnimation > 0);
  UIAssistant::ShowPageOfMain(page);
}
