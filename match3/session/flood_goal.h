#pragma once

#include <string>
#include <vector>

#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/core/transform.h"
#include "match3/field/collection_effect.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/level_goal.h"
#include "match3/session/reaction.h"

// Flood the board: the water rises one row for every soda chip collected,
// and the goal is complete once it reaches the top of the field. Under the
// water line chips float up, above it they fall. It steers a deep level
// upwards, keeping the window round the water line.
class FloodGoal : public ILevelGoal, public IDeepLevelGoal, public ISounded {
 public:
  static constexpr const char* targetCount_parameter = "count";

  host::Ref<TargetCounter> counter;
  // The soda-chip template whose copies raise the water.
  host::Ref<ISlotContent> sodaChip;
  host::Ref<CollectionEffect> collectionEffect;
  // The water-surface object.
  host::Ref<host::Transform> sodaLevel;
  // Rows 0 .. count - 1 are under water.
  int count = 0;
  host::Ref<TargetCounter> _counter;

  void SetInfo(LevelGoalInfo& info, SessionInfo* session) override;
  void OnSlotContentPrepareToDestroy(ISlotContent* content);
  // The rows to flood: the whole depth of a deep level, else the field height.
  int GetTargetCount() const;
  bool IsComplete() override { return count >= GetTargetCount(); }
  bool IsFailed() override { return false; }
  std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session) override;
  std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                 const LevelGoalInfo* info, PreviewType type) override;
  void ShowValue(TargetCounter* counter) override;
  int GetAssess(Slot* slot, Slot* movingTo) override;
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, LevelGoalInfo& info) override;

  DeepLevelDirection GetDirection() override { return DeepLevelDirection::Up; }
  int ChangeDeepIndex() override;
  std::vector<std::string> GetSoundNames() override { return {"FloodLevel"}; }

  // Rows c - 1 and c hold their chips, those below rise, those above fall.
  void UpdateSodaLevel();
  // Moves the water surface one frame's step towards the row; whether it is there.
  bool MoveWater(float target);
  [[nodiscard]] host::Routine Logic();

 private:
  static int RowsOf(const LevelDesign* design);
  host::ScopedConnection destroyConnection_;
  host::ScopedConnection levelStart_;
};

// Keeps soda chips coming on a flood level: after a move with none on the
// active area, two are added.
class SodaGoalReaction : public Reaction {
 public:
  int GetPriority() override { return 0; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  bool IsSuitable() override;
  host::Routine React() override;
};
