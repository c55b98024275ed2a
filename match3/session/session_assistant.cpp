/*
 * Moves the player between the level list, a level and other pages, and keeps the current session
 * in step. Starting a session replaces the global current one and runs its rule; leaving tears
 * down the field and its listeners. Page changes are routines spread over frames: loading panel
 * up, wait for panel animations, switch the page, wait briefly, panel down. Starting, killing and
 * quitting stop running routines first, so an older page change does not carry on into the new
 * state. The rest picks music for pages, reacts to pauses and serves the debug panel.
 */
#include "match3/session/session_assistant.h"

#include "core/content.h"
#include "core/live_content.h"
#include "host/core/log.h"
#include "match3/field/field_assistant.h"
#include "match3/field/i_chip.h"
#include "match3/rules/autoplayer.h"
#include "match3/rules/i_bomb.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"
#include "match3/meta/current_user.h"
#include "match3/meta/horizontal_level_map.h"
#include "match3/meta/quorb_analytics.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"
#include "match3/session/game_camera.h"
#include "match3/story/dialogue.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/debug_panel.h"
#include "title/zqk_service.h"

using Kestav::GameCore::Content;

namespace {
// Wraps the registry's raw template pointers in references, in the registry's order.
template <class T>
std::vector<host::Ref<T>> Templates() {
  std::vector<host::Ref<T>> list;
  for (T* t : Content::GetTemplateList<T>()) list.emplace_back(t);
  return list;
}

void Note(std::string_view note) { Qv::ZQKService::xTestSession(note, false); }

void ResetCamera() {
  if (GameCamera* camera = GameCamera::main()) camera->ResetCamera(false);
}

// The loading panel alone, over whatever shows (a page would wait for
// running panel animations and leave what follows uncovered), frozen while
// shown so that a page shown behind it does not hide it.
void ShowLoading() {
  if (UIAssistant* ui = UIAssistant::main()) {
    ui->SetPanelVisible(SessionAssistant::kLoadingPanel, true, false);
    ui->FreezPanel(SessionAssistant::kLoadingPanel, true);
  }
}

// Lifts the freeze before hiding the panel, the reverse of the order in ShowLoading.
void HideLoading() {
  if (UIAssistant* ui = UIAssistant::main()) {
    ui->FreezPanel(SessionAssistant::kLoadingPanel, false);
    ui->SetPanelVisible(SessionAssistant::kLoadingPanel, false, false);
  }
}
}  // namespace

void SessionAssistant::Awake() {
  Initialize();
  // The handler captures this, so its connection is held in a member and ends with the assistant.
  showPage_ = UIAssistant::onShowPage.Add([this](const UIAssistant::Page& page) { OnShowPage(page); });
}

void SessionAssistant::Start() {
  DebugPanel::AddDelegate("Complete the level", [] { DebugCompleteLevel(); });
  DebugPanel::AddDelegate("Fail the level", [] { DebugFailLevel(); });
  DebugPanel::AddDelegate("Add a bomb", [] { DebugAddBomb(); });
}

void SessionAssistant::Initialize() {
  chipTemplates = Templates<IChip>();
  blockTemplates = Templates<IBlock>();
  modifierTemplates = Templates<ISlotModifier>();
  rules = Templates<LevelRule>();
}

void SessionAssistant::StartSession(const LevelDesign& design) { StartSession(std::make_unique<SessionInfo>(design)); }

void SessionAssistant::StartSession(std::unique_ptr<SessionInfo> s) {
  Note("Start session");
  // Comes before the checks below, so running routines end even when no session can be started.
  StopAllRoutines();
  if (!s) {
    if (LevelDesign::selected == nullptr) {
      host::Log::Error("SessionAssistant: StartSession: no level is selected");
      return;
    }
    s = std::make_unique<SessionInfo>(*LevelDesign::selected);
  }
  SessionInfo* session = SessionInfo::SetCurrent(std::move(s));
  // A session without a rule still becomes the current one, but nothing is run for it.
  if (LevelRule* rule = session->rule.get()) rule->Run();
}

// Unlike QuitTo, this raises no close or end event, takes no life, opens no page and does not
// touch isPlaying itself.
void SessionAssistant::KillSession() {
  Note("Kill session");
  StopAllRoutines();
  FieldAssistant::RemoveCurrentField();
  Project::ClearDelegates();
  SessionInfo::RemoveSavedSession();
}

void SessionAssistant::QuitTo(const std::string& page) {
  Note("Quit BEGIN");
  StopAllRoutines();
  // Read before the field goes: removing it kills the rule. A level whose
  // win is already counted (its bonus may still be playing) costs no life.
  SessionInfo* running = SessionInfo::current();
  const bool won = running != nullptr && running->rule && running->rule->IsLevelWon();
  // Both events go out before ClearDelegates, which would otherwise remove the listeners that wait
  // for them.
  Project::onLevelClose.Raise();
  Project::onLevelEnd.Raise();
  FieldAssistant::RemoveCurrentField();
  Project::ClearDelegates();
  SessionInfo::RemoveSavedSession();
  if (SessionInfo* session = SessionInfo::current()) {
    // Needs isPlaying as it was during the level, which is why the flag is cleared at the end of
    // this block. Quitting a won level, or one no longer in play, takes no life, but the escape is
    // still counted.
    if (session->isPlaying && !won) CurrentUser::BurnLifeOfMain();
    CurrentUser::CountEscapeOfMain(session->level());
    QuorbAnalytics::Event(kSessionEscaped, session->SessionEventKeys());
    // Saved after the life and the escape are booked, so both are in the saved state.
    if (CurrentUser* user = CurrentUser::main()) user->Save();
    session->isPlaying = false;
  }
  // Started after StopAllRoutines above, which would have ended it too.
  StartRoutine(Quiting(page));
}

void SessionAssistant::Continue() {
  Note("Continue");
  UIAssistant::ShowPageOfMain(kFieldPage);
}

void SessionAssistant::PlayNextLevel() {
  // Calls made while a panel is still animating are dropped, not queued, so a double tap during
  // the animation has no effect.
  if (CPanel::uiAnimation > 0 || LevelDesign::selected == nullptr) return;
  const int n = LevelDesign::selected->number + 1;
  Note("Play next:" + std::to_string(n));
  StartRoutine(PlayLevelRoutine(n));
}

void SessionAssistant::RestartLevel() {
  if (CPanel::uiAnimation > 0) return;
  // Takes the number from the session, not from the selected design, which may have changed since
  // the level began.
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr) return;
  const int n = session->level();
  Note("Restart level:" + std::to_string(n));
  StartRoutine(PlayLevelRoutine(n));
}

// Opens the level list behind the loading panel and then selects the level's design over it. When
// no design is found, or it is a map dialog, the routine ends on the list.
host::Routine SessionAssistant::PlayLevelRoutine(int level) {
  Note("Play level routine BEGIN, level:" + std::to_string(level));
  ShowLoading();
  while (CPanel::uiAnimation > 0) co_yield nullptr;
  ResetCamera();
  // Only what the design says is kept over the waits: the level list may
  // replace its entries meanwhile.
  const LevelDesign* design = LevelAssistant::SelectDesignWithLoadOnly(level);
  const bool popup = design != nullptr && !design->isMapDialog;
  if (design != nullptr && design->isMapDialog) {
    if (CurrentUser* user = CurrentUser::main()) user->Save();
    // With the flag cleared, a pause of the application during the map dialog does not bring up
    // the pause page.
    if (SessionInfo* session = SessionInfo::current()) session->isPlaying = false;
  }
  UIAssistant::ShowPageOfMain(LevelAssistant::kLevelList);
  co_await host::WaitSeconds{0.25f};
  HideLoading();
  while (CPanel::uiAnimation > 0) co_yield nullptr;
  // The map's travel and dialogues first: the popup opens on a still map.
  while (HorizontalLevelMapDisplayer::IsPlayingAnimations()) {
    while (HorizontalLevelMapDisplayer::IsPlayingAnimations()) co_yield nullptr;
    // The outer loop checks again after this short gap, so a dialogue that begins just after the
    // map's travel ends is waited for too.
    co_await host::WaitSeconds{0.1f};
  }
  if (popup) LevelAssistant::SelectDesign(level);
  Note("Play level routine END, level:" + std::to_string(level));
}

// Changes the page without ending the level: unlike QuitTo it keeps the field, takes no life and
// leaves running routines alone.
void SessionAssistant::LoadPageByLoading(const std::string& page) {
  if (SessionAssistant* assistant = main())
    assistant->StartRoutine(assistant->Quiting(page));
  else
    UIAssistant::ShowPageOfMain(page);
}

// The page name is taken by value because the routine uses it after waiting, when the caller's
// string may be gone.
host::Routine SessionAssistant::Quiting(std::string page) {
  ShowLoading();
  while (CPanel::uiAnimation > 0) co_yield nullptr;
  ResetCamera();
  UIAssistant::ShowPageOfMain(page.empty() ? LevelAssistant::kLevelList : page);
  co_await host::WaitSeconds{0.25f};
  HideLoading();
  while (CPanel::uiAnimation > 0) co_yield nullptr;
  Note("Quit END");
}

void SessionAssistant::OnShowPage(const UIAssistant::Page& page) {
  Note("Show page: " + page.name);
  if (!page.HasTag(kSoundtrackTag)) return;
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr) return;
  std::string track;
  if (const LevelDesign* design = session->design()) track = design->soundTrack;
  if (track.empty() || track == "None") {
    if (!session->rule) return;
    // The rule's track is passed on as it is, even when it is empty or "None"; the test above
    // applies to the design's track.
    track = session->rule->soundTrack;
  }
  if (AudioAssistant* audio = AudioAssistant::main()) audio->PlayMusic(track);
}

void SessionAssistant::OnApplicationPause(bool paused) {
  (void)paused;
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr || !session->isPlaying) return;
  // A showing dialogue keeps the pause page away.
  if (Dialogue::IsShowing()) return;
  UIAssistant::ShowPageOfMain(kPausePage);
}

void SessionAssistant::Update() {
  // Outside both autoplay modes timeScale is left as it stands, not set back to 1.
  if (!UIAutoplayer::IsAutoplayingForFullGame() && !UIAutoplayer::IsAutoplayingForBenefitMeasuring()) return;
  SessionInfo* session = SessionInfo::current();
  const bool inPlay = session != nullptr && session->isPlaying;
  const bool dialogue = Dialogue::IsShowing();
  timeScale = inPlay && !dialogue ? autoplayerTimeScale : 1.f;
}

namespace {
// The running session's rule while a level is in play and waits for a move.
LevelRule* WaitingRule() {
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr || !session->isPlaying || !session->rule) return nullptr;
  LevelRule* rule = session->rule.get();
  return rule->GetMode() == PlayingMode::Wait ? rule : nullptr;
}
}  // namespace

void SessionAssistant::DebugCompleteLevel() {
  LevelRule* rule = WaitingRule();
  if (rule == nullptr) return;
  // Not null here: WaitingRule returns a rule only when there is a current session.
  SessionInfo* session = SessionInfo::current();
  // The score is raised before Complete, so the level ends with the third star already reached.
  session->ReachTheThiedStar();
  rule->Complete();
}

void SessionAssistant::DebugFailLevel() {
  if (LevelRule* rule = WaitingRule()) rule->Fail();
}

// Asks just for a level in play, so unlike the other two actions it also works while the rule is
// not waiting for a move.
void SessionAssistant::DebugAddBomb() {
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr || !session->isPlaying) return;
  SessionAssistant* assistant = main();
  std::vector<IChip*> bombs;
  if (assistant != nullptr) {
    for (const host::Ref<IChip>& chip : assistant->chipTemplates)
      if (IChip* c = chip.get(); c != nullptr && dynamic_cast<IBomb*>(c) != nullptr) bombs.push_back(c);
  }
  if (bombs.empty()) {
    host::Log::Warning("SessionAssistant: DebugAddBomb: no bomb among the chip templates");
    return;
  }
  // With three bombs the range asked for is 0 to 2, the valid indexes; the empty list has already
  // returned above.
  IChip* bomb = bombs[static_cast<std::size_t>(Qv::ZQKService::RandomRange(0, static_cast<int>(bombs.size()) - 1))];
  FieldAssistant::Add(bomb, nullptr, ItemColor::Unknown);
}

// Live content goes down with the assistant, so none of it should be expected to outlive this
// object.
void SessionAssistant::OnDestroy() { Kestav::GameCore::ILiveContent::KillEverything(); }
