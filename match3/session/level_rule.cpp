/*
 * Runs one level from its opening to its clean-up as a machine of playing modes built from
 * coroutines. Run starts _Session, which prepares the board and then steps one pipeline per mode:
 * an entry stage, the concrete rule's own stage and an exit stage. A stage picks what comes next
 * by yielding a PlayingMode; _Session catches it, drops the rest of the pipeline and starts the
 * new one. The stages share the matchDate counter with its two remembered copies, which tell
 * whether anything matched since, and the reactors queue, filled on entering Wait and worked off
 * one per Reaction visit.
 */
#include "match3/session/level_rule.h"

#include <string>

#include "core/utils.h"
#include "core/wait_with_delay.h"
#include "match3/content/booster_assistant.h"
#include "match3/content/i_booster.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "match3/field/chip_physic.h"
#include "match3/meta/title_page.h"
#include "match3/field/content_sound.h"
#include "match3/field/field_assistant.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot.h"
#include "match3/field/slot_generator.h"
#include "match3/session/control_assistant.h"
#include "host/render/camera.h"
#include "host/ui/canvas.h"
#include "match3/session/game_camera.h"
#include "match3/session/i_shuffled.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"
#include "match3/meta/quorb_analytics.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"
#include "match3/ui/debug_panel.h"
#include "title/zqk_service.h"

using Kestav::GameCore::ILiveContent;
using Qv::ZQKService;

namespace {

// Seconds the board or the panels must stay quiet before a stage moves on.
constexpr float kQuietTime = 0.1f;


bool PanelAnimates() { return CPanel::uiAnimation > 0; }

// Does nothing without a UI assistant. The freeze state is set after showing but before hiding:
// the opening shows "Loading" frozen, so it has to be unfrozen before it is told to hide.
void SetPanel(const char* name, bool visible, bool freeze) {
  UIAssistant* ui = UIAssistant::main();
  if (ui == nullptr) return;
  if (visible) {
    ui->SetPanelVisible(name, true, false);
    ui->FreezPanel(name, freeze);
  } else {
    ui->FreezPanel(name, freeze);
    ui->SetPanelVisible(name, false, false);
  }
}

}  // namespace

// ---- Reactor -----------------------------------------------------------------

LevelRule::Reactor::Reactor(std::function<host::Routine()> provider, std::shared_ptr<Reaction> reaction)
    : reaction(std::move(reaction)), provider(std::move(provider)) {
  Reset();
}

// An empty provider leaves an empty routine, so ReactionEntry tests the routine before stepping
// it.
void LevelRule::Reactor::Reset() { _logic = provider ? provider() : host::Routine(); }

std::vector<std::shared_ptr<LevelRule::Reactor>> LevelRule::Reactor::GenerateRectionList(LevelRule& rules,
                                                                                         ReactionType type) {
  std::vector<std::shared_ptr<Reactor>> list;
  for (const std::shared_ptr<Reaction>& reaction : rules.reactions) {
    if (!reaction || !HasFlag(reaction->GetReactionType(), type)) continue;
    // The raw pointer stays valid because the reactor holding this lambda also holds the shared
    // pointer to the reaction.
    Reaction* raw = reaction.get();
    list.push_back(std::make_shared<Reactor>([raw] { return raw->React(); }, reaction));
  }
  // The type is a set of flags, so a combined type that includes Move also brings in the session's
  // providers, queued behind the rule's own reactions.
  if (HasFlag(type, ReactionType::Move)) {
    if (SessionInfo* session = SessionInfo::current()) {
      for (const auto& provider : session->GetReactions())
        if (provider) list.push_back(std::make_shared<Reactor>(provider->GetReactorLogic(), nullptr));
    }
  }
  return list;
}

// ---- Mode --------------------------------------------------------------------

void LevelRule::ModeField::Changed() { IChip::WakeAllFromRest(); }

// GetMode asks this only while the field holds Booster. A booster can thus make GetMode report,
// for example, Wait although the machine itself is still in its Booster pipeline.
PlayingMode LevelRule::BoosterMode() const {
  if (const BoosterAssistant* boosters = BoosterAssistant::main(); boosters != nullptr && boosters->boosterMode)
    return *boosters->boosterMode;
  return PlayingMode::Booster;
}

void LevelRule::SetMode(PlayingMode newMode) {
  // This tests GetMode, so a booster's own Wait also passes, while Complete and Fail test the
  // field itself and do nothing during a booster.
  if (GetMode() != PlayingMode::Wait) {
    host::Log::Error(std::string("LevelRule: SetMode: ") + kSetModeError);
    return;
  }
  mode = newMode;
  Project::onPlayingModeChanged.Raise(newMode);
}

void LevelRule::Complete() {
  // Setting the field is enough: WaitExit sees on its next pass that the mode is no longer Wait
  // and yields it, and _Session then switches the pipeline and raises the mode event.
  if (mode != PlayingMode::Wait) return;
  ZQKService::xTestRule("Complete");
  mode = PlayingMode::YouWin;
}

void LevelRule::Fail() {
  if (mode != PlayingMode::Wait) return;
  mode = PlayingMode::YouLose;
}

std::optional<std::vector<ItemColor>> LevelRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                                                 const Nears& nears, GenerationType type) {
  (void)nears;
  (void)type;
  // An empty input gives an empty list, not none. For EvenSlots and OddSlots, where the first
  // element is the choice, this means the first allowed colour.
  return colors;
}

void LevelRule::Initialize() {
  ILiveContent::Initialize();
  sound = host::Ref<ContentSound>(GetComponent<ContentSound>());
  // A canvas the rule brings draws over the board: the board camera takes
  // its world camera.
  if (const host::ui::Canvas* canvas = GetComponentInChildren<host::ui::Canvas>()) {
    if (host::Camera* world = canvas->worldCamera.get()) GameCamera::SetCamera(world);
  }
}

void LevelRule::Update() {
  DebugPanel::Log("Session", "Mode", ModeName(GetMode()));
  TitlePage::UpdateCheatLevel();
}

std::vector<std::string> LevelRule::RequriedLocalizationKeys() const {
  return {"no-more-moves/title", "no-more-moves/description", "no-more-moves/continue", "no-more-moves/break"};
}

// Ends without yielding, so the pipeline goes straight from the entry stage to the exit stage.
host::Routine LevelRule::SessionModes(PlayingMode) { co_return; }

void LevelRule::Control(bool isBegan, bool isPress, bool IsOverUI, host::Vector2 point) {
  (void)isBegan;
  (void)isPress;
  (void)IsOverUI;
  (void)point;
}

// ---- Shuffle -----------------------------------------------------------------

bool LevelRule::Shuffle(bool immediate) {
  ZQKService::xTestRule(std::string("Shuffle: ") + (immediate ? "True" : "False"));
  // The two lists run in parallel: chips[i] starts in slots[i]. The slots keep their order and
  // only the chips are permuted, so both stay the same length through all tries.
  std::vector<Slot*> slots;
  std::vector<IChip*> chips;
  for (const auto& entry : Slot::allActive) {
    Slot* slot = entry.second.get();
    if (slot == nullptr) continue;
    auto* chip = dynamic_cast<IChip*>(slot->GetCurrentContent());
    // Slots without a chip or without a physical colour keep their content, and so do chips that
    // are not IShuffled.
    if (chip == nullptr || !ItemColorUtils::IsPhysicalColor(slot->color())) continue;
    if (dynamic_cast<IShuffled*>(chip) == nullptr) continue;
    slots.push_back(slot);
    chips.push_back(chip);
  }
  for (int attempt = 0; attempt < kShuffleTries; ++attempt) {
    // All chips leave their slots before any is placed, so no chip is put into a slot that another
    // still holds.
    for (IChip* chip : chips) chip->ParentRemove();
    chips = Kestav::GameCore::Utils::Unsort(chips);
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i]->SetChip(chips[i]);
    // A try is kept only when no match stands ready and a move exists. The base rule answers "no
    // match" and "a move exists", so there the first try is kept.
    if (IsThereAnySolutions() || !IsThereAnyMoves()) continue;
    // Zeroing the local position removes any offset a chip still has from its new parent. The
    // opening asks for this before it shows the field page; the shuffle during play does not.
    if (immediate)
      for (IChip* chip : chips) chip->transform().SetLocalPosition(host::Vector3::Zero());
    OnFieldIsShuffled();
    return true;
  }
  // The caller decides what failure means: ShuffleEntry turns it into a loss, while _Session
  // ignores it and opens the level anyway.
  return false;
}

// ---- The opening and the machine -----------------------------------------------

void LevelRule::Run() {
  ZQKService::xTestRule("Run");
  StartRoutine(_Session());
  if (ControlAssistant* control = ControlAssistant::main()) StartRoutine(control->ControlRoutine(*this));
}

host::Routine LevelRule::_Session() {
  SessionInfo* session = SessionInfo::current();
  // The routine works only for the rule the current session holds. For any other it ends here,
  // before a mode is set or the start of the level is reported.
  if (session == nullptr || session->rule.get() != this) {
    host::Log::Error("LevelRule: _Session: the rule does not belong to the running level");
    co_return;
  }
  // 1, 2.
  const int movesLeft = session->GetMovesCount();
  // The moves are read before this call because it may change them. A level saved with 7 moves
  // left gets the 7 back below, whatever the benefit set.
  ZQKService::Instance().OnBenefitNoteAboutLevelStarted(*session);
  // The difficulty benefit sets a new level's start moves; a resumed level
  // keeps the moves it had left when it was saved.
  if (session->restored && session->design() != nullptr) session->design()->movesCount = movesLeft;
  reactions = Reaction::GetReactions();
  // Must follow the correction of the moves above: ReactionEntry queues one batch of Move
  // reactions for each move the count has dropped below this value.
  eachMoveReaction = session->GetMovesCount();

  // 3, 4.
  SetPanel("Loading", true, true);
  while (PanelAnimates()) co_yield nullptr;

  // 5.
  if (GameCamera* camera = GameCamera::main()) camera->ResetCamera(false);
  if (FieldAssistant* field = FieldAssistant::main()) {
    co_await field->CreateField();
  } else {
    host::Log::Warning("LevelRule: _Session: there is no field assistant; the level has no field");
  }

  // 6.
  OnFieldIsCreated();
  // Asked after OnFieldIsCreated, so the rule has had its chance to prepare the field. If the
  // shuffle fails, ShuffleEntry tries again once the first reactions are done.
  if (!IsThereAnyMoves()) {
    host::Log::Info(std::string("LevelRule: _Session: ") + kNoMovesMessage);
    Shuffle(true);
  }

  // 7.
  UIAssistant::ShowPageOfMain("Field");
  if (GameCamera* camera = GameCamera::main()) {
    // A story level's board does not slide in, but it is framed all the
    // same: the camera's scene place frames no board.
    if (IsStoryRule() || IsPairEvolveRule()) camera->SetPositionToTarget();
    else camera->SetPositionToRight();
  }

  // 8.
  SetPanel("Loading", false, false);
  while (PanelAnimates()) co_yield nullptr;

  // 9.
  Project::onLevelCreate.Raise();
  // The first pipeline will be Gravity. Setting it before the booster menu also means that the
  // field is not Wait while the menu is up, so Complete and Fail have no effect yet.
  mode = PlayingMode::Gravity;

  // 10.
  if (!session->boosterSelected) {
    if (session->settings.sBoostersEnable) {
      UIAssistant::ShowPageOfMain("BoostersMenu");
      while (!session->boosterSelected) co_yield nullptr;
      co_await host::WaitSeconds{0.2f};
    } else {
      // Marks the choice as made although no menu was shown, so the flag reads the same on both
      // paths from here on.
      session->boosterSelected = true;
    }
  }

  // 11.
  UIAssistant::ShowPageOfMain("Field");
  co_yield nullptr;
  session->DeepIndexUpdate(true);
  Project::onLevelStart.Raise();
  co_yield nullptr;

  // 12.
  if (!IsPairEvolveRule() && !IsStoryRule()) {
    if (GameCamera* camera = GameCamera::main()) {
      // The wait below asks for the camera again on each frame, so it also ends if the camera goes
      // away during the move.
      camera->ShowField(30.0f);
      while (GameCamera::main() != nullptr && GameCamera::main()->animate) co_yield nullptr;
    }
  }

  // 13.
  session->isPlaying = true;
  session->Save(true);
  ZQKService::xTestRule("Playing");

  // 14. Every item of the pipeline goes on to the host; a yielded mode
  // switches the machine, and the new pipeline starts on the next frame.
  host::Routine pipeline = SessionPipeline(mode);
  // The loop ends when a pipeline runs out without having yielded a mode. NA does not count as a
  // switch and is just passed on.
  while (pipeline.MoveNext()) {
    // The item is held by value because the switch below replaces the pipeline it came from, and
    // it must still be yielded afterwards. Passing it on is also what puts the frame between two
    // modes.
    host::Instruction item = pipeline.Current();
    if (const PlayingMode* next = item.As<PlayingMode>(); next != nullptr && *next != PlayingMode::NA) {
      mode = *next;
      Project::onPlayingModeChanged.Raise(mode);
      pipeline = SessionPipeline(mode);
    }
    co_yield item;
  }

  // 15.
  ZQKService::xTestRule("Finish playing");
  if (GameCamera* camera = GameCamera::main()) camera->ResetCamera(true);
  session->isPlaying = false;
  FieldAssistant::RemoveCurrentField();
  // With the field at NA, a late Complete or Fail does nothing and SetMode only logs its error.
  mode = PlayingMode::NA;
  ZQKService::Instance().OnBenefitNoteAboutLevelFinished(*session);
}

// A yield in any stage surfaces in _Session's loop, and code after a yielded mode is not resumed.
// An uneventful turn goes Wait, Gravity, Matching, Reaction, Shuffle, TargetChecking,
// ResourceChecking and back to Wait.
host::Routine LevelRule::SessionPipeline(PlayingMode m) {
  co_await PreSessionModes(m);
  co_await SessionModes(m);
  co_await PostSessionModes(m);
}

host::Routine LevelRule::PreSessionModes(PlayingMode m) {
  switch (m) {
    case PlayingMode::Wait: co_await WaitEntry(); break;
    // Remembers the count before the rule's matching stage. If it is 12 here and the stage raises
    // it to 13, MatchingExit sees the difference and sends the board to Gravity.
    case PlayingMode::Matching: startMatchingDate = matchDate; break;
    case PlayingMode::Reaction: co_await ReactionEntry(); break;
    case PlayingMode::TargetChecking: co_await TargetCheckingEntry(); break;
    case PlayingMode::Shuffle: co_await ShuffleEntry(); break;
    case PlayingMode::ResourceChecking: co_await ResourceCheckingEntry(); break;
    case PlayingMode::Bonus: co_await BonusEntry(); break;
    case PlayingMode::Booster: co_await BoosterEntry(); break;
    case PlayingMode::YouWin: co_await YouWinEntry(); break;
    case PlayingMode::YouLose: co_await YouLoseEntry(); break;
    default: break;  // Gravity: nothing
  }
}

host::Routine LevelRule::PostSessionModes(PlayingMode m) {
  // Reaction, Shuffle, ResourceChecking and Booster need no exit stage, since their entries
  // already yield the next mode when there is a session.
  switch (m) {
    case PlayingMode::Wait: co_await WaitExit(); break;
    case PlayingMode::Matching: co_await MatchingExit(); break;
    case PlayingMode::Gravity: co_await GravityExit(); break;
    case PlayingMode::TargetChecking: co_await TargetCheckingExit(); break;
    default: break;
  }
}

// ---- Mode stages -----------------------------------------------------------------

host::Routine LevelRule::WaitEntry() {
  SessionInfo* session = SessionInfo::current();
  if (session != nullptr && session->chipPhysic) {
    for (IChip* chip : ILiveContent::GetAll<IChip>()) {
      Slot* slot = chip->slot();
      // Considers only chips that their slot also names as its own, in slots without a block.
      if (slot == nullptr || slot->chip() != chip || slot->block() != nullptr) continue;
      Slot* target = session->chipPhysic->GetFallingSlot(slot);
      // No target, or the chip's own slot, means the chip rests. One chip that can still fall
      // sends the board back to Gravity before the reactions are queued or the player's turn is
      // announced.
      if (target != nullptr && target != slot) {
        co_yield PlayingMode::Gravity;
        co_return;
      }
    }
  }
  // Replaces the queue rather than adding to it, so each turn starts with just the rule's Match
  // reactions.
  reactors = Reactor::GenerateRectionList(*this, ReactionType::Match);
  Project::onStartWaitingNextMove.Raise();
}

host::Routine LevelRule::WaitExit() {
  for (;;) {
    SessionInfo* session = SessionInfo::current();
    const bool booster = session != nullptr && session->mBooster;
    if (GetMode() != PlayingMode::Wait || booster) {
      // A chosen booster goes before a mode set from outside. Otherwise the yielded mode is the
      // one that SetMode, Complete or Fail has put in place.
      co_yield booster ? PlayingMode::Booster : GetMode();
      co_return;
    }
    // GravityExit stored the count when the board last came to rest. If it stored 12 and a move
    // raises matchDate to 13, the board has changed and must settle again.
    if (matchDateMemory != matchDate) {
      co_yield PlayingMode::Gravity;
      co_return;
    }
    co_yield nullptr;
  }
}

host::Routine LevelRule::MatchingExit() {
  float delay = 0.0f;
  bool blocked = false;
  do {
    // Any locker restarts the quiet time. With frames of 0.04 s, the stage needs three frames in a
    // row without lockers: 0.04, 0.08, then 0.12, which exceeds 0.1.
    auto& lockers = ISlotContent::gravityLockers;
    if (!lockers.empty()) {
      delay = 0.0f;
      blocked = true;
      // Drops references to content that no longer exists; they would otherwise keep the list
      // filled and the stage waiting forever.
      std::erase_if(lockers, [](const host::Ref<ILiveContent>& locker) { return !locker; });
    } else {
      delay += host::Time::DeltaTime();
    }
    co_yield nullptr;
  } while (delay <= kQuietTime);
  // A locker seen at any time during the wait leads to Gravity even without a new match, since the
  // board may have changed while it was held.
  co_yield (blocked || matchDate != startMatchingDate) ? PlayingMode::Gravity : PlayingMode::Reaction;
}

host::Routine LevelRule::GravityExit() {
  // Gives the chips one frame to begin falling before the first test for rest.
  co_yield nullptr;
  auto atRest = [] { return !SlotGenerator::AnyEmpty() && !IChip::AnyFalling(); };
  Kestav::GameCore::WaitWithDelay rest(atRest, kQuietTime);
  co_await rest;
  // From here WaitExit treats only a later rise of matchDate as a change of the board.
  matchDateMemory = matchDate;
  co_yield PlayingMode::Matching;
}

host::Routine LevelRule::ReactionEntry() {
  if (SessionInfo* session = SessionInfo::current()) {
    // Catches up on every move spent since the last visit. With eachMoveReaction at 20 and 18
    // moves left, two batches of Move reactions join the queue and the value ends at 18.
    while (session->GetMovesCount() < eachMoveReaction) {
      --eachMoveReaction;
      for (auto& reactor : Reactor::GenerateRectionList(*this, ReactionType::Move)) reactors.push_back(reactor);
    }
  }
  if (reactors.empty()) {
    co_yield PlayingMode::Shuffle;
    co_return;
  }
  // One reactor runs per visit. This copy of the pointer keeps it, and the logic referenced below,
  // alive even if the queue changes while the reaction is suspended.
  std::shared_ptr<Reactor> reactor = reactors.front();
  ReactionResult result = ReactionResult::Complete;
  host::Routine& logic = reactor->logic();
  while (logic && logic.MoveNext()) {
    host::Instruction item = logic.Current();
    // The last result the reaction yields counts; one that yields none is taken as Complete.
    if (const ReactionResult* said = item.As<ReactionResult>()) result = *said;
    co_yield item;
  }
  // A repeating reactor stays in the queue with a fresh run, so it plays again when the board
  // comes back to Reaction after Gravity and Matching.
  if (result == ReactionResult::GravityAndRepeate) {
    reactor->Reset();
  } else {
    std::erase(reactors, reactor);
  }
  // Complete goes directly to the next reactor; any other result lets the board fall and match
  // first.
  co_yield result == ReactionResult::Complete ? PlayingMode::Reaction : PlayingMode::Gravity;
}

host::Routine LevelRule::TargetCheckingEntry() {
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr) co_return;
  // Failure is tested before success, so a session that reports both is lost.
  if (session->IsFaildedTarget()) {
    co_yield PlayingMode::YouLose;
  } else if (session->IsCompleteTarget()) {
    // This branch yields no mode on purpose: the pipeline runs on to TargetCheckingExit, which
    // leads to Bonus. The other branches switch modes and so never get there.
    Project::onAllTargetsIsReached.Raise();
    session->Save(true);
  } else if (session->DeepIndexUpdate(false)) {
    co_yield PlayingMode::Matching;
  } else {
    co_yield PlayingMode::ResourceChecking;
  }
}

host::Routine LevelRule::TargetCheckingExit() {
  if (!targetIsReached) co_await TargetReachedAnnouncement();
  co_yield PlayingMode::Bonus;
}

host::Routine LevelRule::TargetReachedAnnouncement() {
  // Set before the first wait; TargetCheckingExit reads it to make the announcement only once per
  // level.
  targetIsReached = true;
  ZQKService::xTestRule(std::string(ModeName(mode)) + ": target reached");
  if (AudioAssistant* audio = AudioAssistant::main()) audio->PlayMusic("None");
  AudioAssistant::Shot("TargetReached");
  co_await host::WaitSeconds{0.1f};
  UIAssistant::ShowPageOfMain("TargetIsReached");
  AudioAssistant::Shot("TargetIsReached");
  auto quiet = [] { return CPanel::uiAnimation <= 0; };
  Kestav::GameCore::WaitWithDelay panelsQuiet(quiet, kQuietTime);
  co_await panelsQuiet;
  UIAssistant::ShowPageOfMain("Field");
  if (SessionInfo* session = SessionInfo::current()) ZQKService::Instance().OnBenefitNoteAboutAtTargetReached(*session);
}

host::Routine LevelRule::ShuffleEntry() {
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr) co_return;
  // A level whose target is complete needs no further move, so it skips the shuffle even on a
  // stuck board.
  if (IsThereAnyMoves() || session->IsCompleteTarget()) {
    session->Save(false);
    co_yield PlayingMode::TargetChecking;
    co_return;
  }
  ZQKService::xTestRule("Shuffle");
  if (!Shuffle(false)) {
    co_yield PlayingMode::YouLose;
    co_return;
  }
  co_await host::WaitSeconds{0.1f};
  // The session is fetched again because it may have changed during the wait.
  if (SessionInfo* again = SessionInfo::current()) again->Save(false);
  co_yield PlayingMode::TargetChecking;
}

host::Routine LevelRule::ResourceCheckingEntry() {
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr) co_return;
  if (session->GetMovesCount() >= 1) {
    co_yield PlayingMode::Wait;
    co_return;
  }
  // An offer count of zero or less turns the offer off, and running out of moves loses at once.
  if (movesOfferCount <= 0) {
    co_yield PlayingMode::YouLose;
    co_return;
  }
  // The offer returns no answer. Whether the player took it is read from the move count once its
  // routine has ended.
  host::RoutineHandle offer = StartRoutine(NoMoreMoves());
  co_yield offer;
  SessionInfo* after = SessionInfo::current();
  co_yield (after != nullptr && after->GetMovesCount() >= 1) ? PlayingMode::Wait : PlayingMode::YouLose;
}

host::Routine LevelRule::BoosterEntry() {
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr) co_return;
  IBooster* booster = session->mBooster.get();
  ZQKService::xTestRule(std::string(ModeName(PlayingMode::Booster)) + ": " +
                        (booster != nullptr ? booster->ToString() : std::string()));
  BoosterAssistant* boosters = BoosterAssistant::main();
  if (booster != nullptr && boosters != nullptr) {
    host::RoutineHandle run = StartRoutine(boosters->Run(*booster));
    co_yield run;
  }
  // Must be cleared even when no booster could run, or WaitExit would enter Booster again at the
  // next Wait.
  if (SessionInfo* after = SessionInfo::current()) after->mBooster = {};
  co_yield PlayingMode::Matching;
}
