#include "match3/session/session_assistant.h"

#include "core/content.h"
#include "core/live_content.h"
#include "host/core/log.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"
#include "match3/session/session_services.h"

using Kestav::GameCore::Content;

namespace {
template <class T>
std::vector<host::Ref<T>> Templates() {
  std::vector<host::Ref<T>> list;
  for (T* t : Content::GetTemplateList<T>()) list.emplace_back(t);
  return list;
}
}  // namespace

void SessionAssistant::Initialize() {
  chipTemplates = Templates<IChip>();
  blockTemplates = Templates<IBlock>();
  modifierTemplates = Templates<ISlotModifier>();
  rules = Templates<LevelRule>();
}

void SessionAssistant::StartSession(const LevelDesign& design) { StartSession(std::make_unique<SessionInfo>(design)); }

void SessionAssistant::StartSession(std::unique_ptr<SessionInfo> s) {
  StopAllRoutines();
  if (!s) {
    if (LevelDesign::selected == nullptr) {
      host::Log::Error("SessionAssistant: StartSession: no level is selected");
      return;
    }
    s = std::make_unique<SessionInfo>(*LevelDesign::selected);
  }
  SessionInfo* session = SessionInfo::SetCurrent(std::move(s));
  if (LevelRule* rule = session->rule.get()) rule->Run();
}

void SessionAssistant::KillSession() {
  StopAllRoutines();
  SessionServices::RemoveField();
  Project::ClearDelegates();
  SessionInfo::RemoveSavedSession();
}

void SessionAssistant::QuitTo(const std::string& page) {
  StopAllRoutines();
  // Read before the field goes: removing it kills the rule. A level whose
  // win is already counted (its bonus may still be playing) costs no life.
  SessionInfo* running = SessionInfo::current();
  const bool won = running != nullptr && running->rule && running->rule->IsLevelWon();
  Project::onLevelClose.Raise();
  Project::onLevelEnd.Raise();
  SessionServices::RemoveField();
  Project::ClearDelegates();
  SessionInfo::RemoveSavedSession();
  if (SessionInfo* session = SessionInfo::current()) {
    if (session->isPlaying && !won && SessionServices::burnLife) SessionServices::burnLife();
    if (SessionServices::countEscape) SessionServices::countEscape(session->level());
    SessionServices::AnalyticsEvent(kSessionEscaped, session->SessionEventKeys());
    session->isPlaying = false;
  }
  StartRoutine(Quiting(page));
}

void SessionAssistant::Continue() { SessionServices::ShowPage("Field"); }

void SessionAssistant::PlayNextLevel() {
  if (SessionServices::PanelAnimates() || LevelDesign::selected == nullptr) return;
  StartRoutine(PlayLevelRoutine(LevelDesign::selected->number + 1));
}

void SessionAssistant::RestartLevel() {
  if (SessionServices::PanelAnimates()) return;
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr) return;
  StartRoutine(PlayLevelRoutine(session->level()));
}

host::Routine SessionAssistant::PlayLevelRoutine(int level) {
  SessionServices::ShowPage("Loading");
  while (SessionServices::PanelAnimates()) co_yield nullptr;
  LevelDesign* design = LevelAssistant::SelectDesignWithLoadOnly(level);
  if (design != nullptr && design->isMapDialog) {
    if (SessionInfo* session = SessionInfo::current()) session->isPlaying = false;
  }
  SessionServices::ShowPage(LevelAssistant::kLevelList);
  co_await host::WaitSeconds{0.25f};
  while (SessionServices::PanelAnimates()) co_yield nullptr;
  if (design != nullptr && !design->isMapDialog) LevelAssistant::SelectDesign(level);
}

host::Routine SessionAssistant::Quiting(std::string page) {
  SessionServices::ShowPage("Loading");
  while (SessionServices::PanelAnimates()) co_yield nullptr;
  SessionServices::ShowPage(page.empty() ? LevelAssistant::kLevelList : page);
  co_await host::WaitSeconds{0.25f};
  while (SessionServices::PanelAnimates()) co_yield nullptr;
}

void SessionAssistant::OnDestroy() { Kestav::GameCore::ILiveContent::KillEverything(); }
