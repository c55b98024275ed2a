/*
 * Runs a level's dialogue script from its record to its end. Setup parses the actions and
 * subscribes to the level's creation, which starts the Showing routine. Showing waits for its
 * turn, calls the hooks of all actions around each step, and finally hides and kills the dialogue.
 * The turn is a static counter shared by all dialogues; raisedCounter_ remembers whether this one
 * holds it, so ReleaseTurn can be called from several exits and gives it back once.
 */
#include "match3/story/dialogue.h"

#include <functional>

#include "host/core/log.h"
#include "match3/meta/current_user.h"
#include "match3/meta/user_utils.h"
#include "match3/session/game_camera.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"
#include "title/zqk_service.h"

namespace {
const LevelParameter* FindActions(const ILevelExtension::LevelExtensionInfo& record) {
  for (const LevelParameter& p : record.levelParameters)
    if (p.name == "actions") return &p;
  return nullptr;
}
}  // namespace

void Dialogue::Setup(const LevelExtensionInfo& record) {
  animator = host::Ref<ContentAnimator>(gameObject().GetComponent<ContentAnimator>());
  actions = GetActionList(record);
  canvas = host::Ref<host::ui::Canvas>(gameObject().GetComponentInChildren<host::ui::Canvas>(true));
  if (host::ui::Canvas* c = canvas.get()) {
    if (host::Camera* board = GameCamera::camera()) c->worldCamera = host::Ref<host::Camera>(board);
    c->gameObject().SetActive(false);
    // A container set beforehand is kept; the canvas rectangle is the fallback.
    if (!containerT) containerT = host::Ref<host::ui::RectTransform>(c->gameObject().GetComponent<host::ui::RectTransform>());
  }
  SetUIBlockers(true);
  ForEachAction([this](ActionInfo& a) { a.dialogue = this; });
  // A second pass, so that the actions all know their dialogue before the first hook runs.
  ForEachAction([](ActionInfo& a) { a.OnDialogueCreated(); });
  levelCreated_ = Project::onLevelCreate.Add(*this, [this] { Show(); });
}

Dialogue::ActionList Dialogue::GetActionList(const LevelExtensionInfo& record) {
  ActionList list;
  const LevelParameter* parameter = FindActions(record);
  if (parameter == nullptr) return list;
  pugi::xml_document doc;
  // Text that does not load as XML gives an empty list, the same as a record without actions.
  if (!doc.load_string(parameter->Text.c_str())) return list;
  pugi::xml_node root = doc.document_element();
  for (pugi::xml_node element : root.children()) {
    // Comments and text between the elements are passed over; elements that Parse rejects are left
    // out, and the remaining actions keep their order.
    if (element.type() != pugi::node_element) continue;
    if (std::unique_ptr<ActionInfo> action = ActionInfo::Parse(element)) list.push_back(std::move(action));
  }
  return list;
}

LevelParameter& Dialogue::GetActionParameter(LevelExtensionInfo& record) {
  for (LevelParameter& p : record.levelParameters)
    if (p.name == "actions") return p;
  // Adding the parameter can move the vector's contents, so references taken earlier into
  // levelParameters are no longer valid.
  record.levelParameters.emplace_back("actions");
  return record.levelParameters.back();
}

void Dialogue::Show() { StartRoutine(Showing()); }

void Dialogue::ForEachAction(const std::function<void(ActionInfo&)>& call) {
  if (!actions) return;
  // The list is tested again before each call, since a callback may end the dialogue, and OnKill
  // resets the list.
  for (std::size_t i = 0; actions && i < actions->size(); ++i) call(*(*actions)[i]);
}

void Dialogue::SetUIBlockers(bool on) {
  for (const auto& blocker : UIBlockers)
    if (host::GameObject* go = blocker.get()) go->SetActive(on);
}

host::Routine Dialogue::Showing() {
  Qv::ZQKService::xTest("Dialogue.Showing BEGIN");
  for (int waits = 0; waits < kTurnWaits; ++waits) {
    if (IsShowable() && dialogShowingCounter <= 0) break;
    co_await host::WaitSeconds{kTurnWait};
  }
  // If another dialogue still holds the turn after the last wait, this one skips its script but
  // goes on through completion, hiding and Kill.
  const bool show = dialogShowingCounter <= 0;
  // However the script ends (a failing action, the object killed), the turn
  // and the save permission go back. The routine's frame can outlive the
  // dialogue (a map routine awaiting it is stopped after the dialogue was
  // destroyed), which then gave its turn back as it went.
  struct TurnGuard {
    host::Ref<Dialogue> d;
    ~TurnGuard() {
      if (Dialogue* alive = d.get()) alive->ReleaseTurn();
    }
  } guard{host::Ref<Dialogue>(this)};
  if (show) {
    ++dialogShowingCounter;
    // Set together with the counter, so that ReleaseTurn takes back exactly what was added here.
    raisedCounter_ = true;
    dialogShowingIsWaitingSomeMoves = 0;
    if (SessionInfo* session = SessionInfo::current()) session->settings.allowsToSave = false;
    // The canvas holds the bubbles and characters: on while the dialogue shows.
    if (host::ui::Canvas* c = canvas.get()) c->gameObject().SetActive(true);
    co_await ContentAnimator::PlayAndWaitOn(gameObject(), "Show");
    ForEachAction([this](ActionInfo& a) { a.dialogue = this; });
    // Characters and other objects are prepared for the whole script before its first step runs.
    ForEachAction([](ActionInfo& a) { a.OnDialogueStart(); });
    for (std::size_t i = 0; actions && i < actions->size(); ++i) {
      ActionInfo& current = *(*actions)[i];
      // All actions hear about each step, not just the one that runs; OnActionComplete follows
      // once its Logic has ended.
      ForEachAction([&current](ActionInfo& a) { a.OnActionStart(current); });
      co_await current.Logic();
      ForEachAction([&current](ActionInfo& a) { a.OnActionComplete(current); });
    }
  }
  ForEachAction([](ActionInfo& a) { a.OnDialogueComplete(); });
  // With the list gone, the OnKill reached through Kill below does not send OnDialogueComplete a
  // second time.
  actions.reset();
  co_await ContentAnimator::PlayAndWaitOn(gameObject(), "Hide");
  if (host::ui::Canvas* c = canvas.get()) c->gameObject().SetActive(false);
  // Gives the turn and the save permission back before the profile is written; the later calls
  // from OnKill, OnDestroy and the guard then do nothing.
  ReleaseTurn();
  if (IsLevelDialogue()) SaveLevelDialoguePlayed();
  Qv::ZQKService::xTest("Dialogue.Showing END");
  Kill();
}

void Dialogue::SaveLevelDialoguePlayed() {
  CurrentUser* user = CurrentUser::main();
  SessionInfo* session = SessionInfo::current();
  // The flag is stored per level in the user's statistics, so both the user and the running
  // session are needed.
  if (user == nullptr || session == nullptr) return;
  user->UpdateLevelStatistic(session->level(), [](User::LevelStatistic& s) { s.levelDialogIsPlayed = true; });
  UserUtils::WriteProfileOnDevice(*user);
}

void Dialogue::OnKill() {
  ILevelExtension::OnKill();
  // The script is stopped before the actions clean up, so no step goes on with objects they have
  // removed.
  StopAllRoutines();
  if (actions) {
    ForEachAction([](ActionInfo& a) { a.OnDialogueComplete(); });
    actions.reset();
  }
  ReleaseTurn();
}

// Covers a dialogue that is destroyed without going through OnKill.
void Dialogue::OnDestroy() { ReleaseTurn(); }

void Dialogue::ReleaseTurn() {
  // A dialogue that did not take a turn must not lower the counter or allow saving while another
  // one is showing.
  if (!raisedCounter_) return;
  raisedCounter_ = false;
  --dialogShowingCounter;
  if (SessionInfo* session = SessionInfo::current()) session->settings.allowsToSave = true;
}

// Puts the statics shared by all dialogues back to their starting values.
void Dialogue::ResetStatics() {
  dialogShowingCounter = 0;
  dialogShowingIsWaitingSomeMoves = 0;
  IsSkipped = false;
}
