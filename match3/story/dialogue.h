#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/event.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"
#include "match3/field/content_animator.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/level_extension.h"
#include "match3/story/action_info.h"

// A scripted sequence of actions over a level or the map: characters speak,
// a hand points, board input is limited, the script waits for moves. At most
// one dialogue shows at a time; the showing counter tells the board, the
// boosters and the automatic players that one is on screen.
class Dialogue : public ILevelExtension, public IAnimated {
 public:
  using ActionList = std::vector<std::unique_ptr<ActionInfo>>;

  // Turn waits of 0.1 s before a dialogue that cannot show gives up.
  static constexpr int kTurnWaits = 50;
  static constexpr float kTurnWait = 0.1f;

  host::Ref<ContentAnimator> animator;
  // The script; none once it completed.
  std::optional<ActionList> actions;
  host::Ref<host::ui::Canvas> canvas;
  // Parent of the bubbles and characters; the canvas's own when not set.
  host::Ref<host::ui::RectTransform> containerT;
  std::vector<host::Ref<host::GameObject>> UIBlockers;

  static inline int dialogShowingCounter = 0;
  static inline int dialogShowingIsWaitingSomeMoves = 0;
  // A skip asked for by the tester autoplayer, taken by the title's dialogue.
  static inline bool IsSkipped = false;

  static bool IsShowing() { return dialogShowingCounter - dialogShowingIsWaitingSomeMoves > 0; }

  void Setup(const LevelExtensionInfo& record) override;
  static ActionList GetActionList(const LevelExtensionInfo& record);
  // The record's "actions" parameter, added (empty) when it has none.
  static LevelParameter& GetActionParameter(LevelExtensionInfo& record);

  void Show();
  [[nodiscard]] host::Routine Showing();

  virtual bool IsShowable() { return true; }
  virtual bool IsActionSkipped(ActionInfo* action) {
    (void)action;
    return false;
  }
  std::vector<std::string> GetAnimationNames() override { return {"Show", "Hide"}; }
  void OnKill() override;
  // One destroyed without being killed (its scene going) gives its turn back too.
  void OnDestroy() override;

  // The in-level dialogue records that it was played once it ends.
  virtual bool IsLevelDialogue() const { return false; }
  // The map's dialogues never start with the field.
  virtual bool IsMapDialogue() const { return false; }

  // Switches every UI blocker on or off.
  void SetUIBlockers(bool on);

  static void ResetStatics();

 private:
  void ForEachAction(const std::function<void(ActionInfo&)>& call);
  void SaveLevelDialoguePlayed();
  // Gives back the showing turn and the save permission, once.
  void ReleaseTurn();

  bool raisedCounter_ = false;
  host::ScopedConnection levelCreated_;
};
