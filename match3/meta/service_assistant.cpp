/*
 * Asks the player for a rating after certain pages are shown. Awake subscribes to page changes,
 * and each page shown starts its own routine, which waits for animations and then checks the page,
 * the earlier answers, the stored delay, the level and the running time before the prompt opens.
 * The answer is kept in prefs, either as rated or as the earliest moment to ask again, and sent as
 * an analytics event.
 */
#include "match3/meta/service_assistant.h"

#include <chrono>
#include <optional>

#include "host/core/date_time.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/data/application.h"
#include "host/data/key_value_store.h"
#include "host/text/number_format.h"
#include "match3/meta/current_user.h"
#include "match3/meta/quorb_analytics.h"
#include "match3/session/project.h"
#include "match3/story/question_by_exit.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/localization_assistant.h"
#include "title/zqk_service.h"

namespace {

using Prefs = host::Prefs;

// Writing and checking the delay both use this clock, so the stored ticks compare directly with
// it.
host::DateTime LocalNow() { return host::ToDateTime(host::Time::GetClock().Now()); }

void StoreNextShow(std::chrono::hours later) {
  Prefs::SetString(ServiceAssistant::kRateItNextShowKey, host::text::ToString(host::ToTicks(LocalNow() + later)));
  Prefs::Save();
}

// The stored earliest moment of the next prompt; a text that is no tick
// count is logged and counts as none.
std::optional<host::DateTime> NextShow() {
  // No key means no delay, and the caller goes on to its next check.
  if (!Prefs::HasKey(ServiceAssistant::kRateItNextShowKey)) return std::nullopt;
  const std::string text = Prefs::GetString(ServiceAssistant::kRateItNextShowKey);
  std::optional<host::DateTime> moment = host::ParseTicks(text);
  if (!moment)
    host::Log::Warning(std::string("ServiceAssistant: LevelMapPopupRoutine: \"") + ServiceAssistant::kRateItNextShowKey +
                       "\" is not a tick count, read as absent: " + text);
  return moment;
}

}  // namespace

void ServiceAssistant::Awake() {
  rate_it_showen = Prefs::GetInt(kRatedKey) == 1;
  showPage_ = UIAssistant::onShowPage.Add([this](const UIAssistant::Page& page) { LevelMapPopup(page); });
}

void ServiceAssistant::LevelMapPopup(const UIAssistant::Page& page) { StartRoutine(LevelMapPopupRoutine(page)); }

// Takes the page by value because the routine goes on over later frames, when the caller's
// reference may no longer be valid.
host::Routine ServiceAssistant::LevelMapPopupRoutine(UIAssistant::Page page) {
  if (!page.HasTag(kPopupTag)) co_return;
  co_yield nullptr;
  while (CPanel::uiAnimation > 0) co_yield nullptr;
  UIAssistant* ui = UIAssistant::main();
  const UIAssistant::Page* shown = ui != nullptr ? ui->GetCurrentPage() : nullptr;
  // The player may have moved on during the animations; the prompt is dropped unless the page that
  // started it is still shown.
  if (shown == nullptr || shown->name != page.name) co_return;
  co_yield nullptr;
  if (rate_it_showen || Prefs::GetInt(kRateItRatedKey) == 1) co_return;
  // A moment equal to now already allows the prompt.
  if (std::optional<host::DateTime> next = NextShow(); next && *next > LocalNow()) co_return;
  const CurrentUser* user = CurrentUser::main();
  if (user == nullptr || user->level() < kFirstLevel) co_return;
  if (host::Time::UnscaledTime() < kRunningSeconds) co_return;
  // A prompt under way counts as shown: a second popup page passing the
  // checks meanwhile must not stack another prompt on it.
  rate_it_showen = true;
  co_await RateItRoutine();
}

host::Routine ServiceAssistant::RateItRoutine() {
  if (Qv::ZQKService::Instance().GetPlatformFilter(Qv::ZQKService::PlatformFilters::IsRating) == 0) co_return;
  // Held across frames as a handle: a popup destroyed while it waits ends
  // the prompt unanswered.
  host::Ref<QuestionByExit> popup(QuestionByExit::mainByExit());
  if (!popup) co_return;
  auto phrase = [](std::string_view key) { return LocalizationAssistant::Phrase(key); };
  // The order of the answers fixes the results below: yes is 0, no is 1.
  popup->Ask(phrase("rateit/title"), phrase("rateit/description"), 2, {phrase("rateit/yes"), phrase("rateit/no")});
  while (popup && popup->Wait()) co_yield nullptr;
  // Ending here stores no delay and sends no event.
  if (!popup) co_return;
  std::string word;
  switch (popup->GetResult()) {
    case 0:
      OpenAppStore();
      Prefs::SetInt(kRateItRatedKey, 1);
      word = "Yes";
      break;
    case 1:
      // No puts the next prompt off by 72 hours, result 2 by 24.
      StoreNextShow(std::chrono::hours(24 * 3));
      word = "No";
      break;
    case 2:
      StoreNextShow(std::chrono::hours(24));
      word = "Later";
      break;
    default: break;
  }
  QuorbAnalytics::Event(kRateItEvent, std::vector<std::string>{"Result:" + word});
}

void ServiceAssistant::OpenAppStore() {
  const Project* project = Project::main();
  if (project == nullptr) return;
  const std::string link = project->internalAppLink();
  if (!link.empty()) host::Application::OpenURL(link);
}

void ServiceAssistant::Quit() { host::Application::Quit(); }

// Includes the four phrases RateItRoutine looks up; their keys must stay the same in both places.
std::vector<std::string> ServiceAssistant::RequriedLocalizationKeys() const {
  return {"rateit/title", "rateit/description", "rateit/yes", "rateit/no", "rateit/later"};
}
