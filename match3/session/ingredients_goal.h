#pragma once

#include <vector>

#include "host/core/event.h"
#include "host/core/ref.h"
#include "match3/field/collection_effect.h"
#include "match3/session/level_goal.h"

// Bring a number of ingredient chips down to their holders, with a limit on
// how many ingredients stand on the board at once. The ingredient kinds read
// the limit and the completion from the level's goal. The counts belong to
// each goal (two ingredients goals must not share them).
class IngredientsGoal : public ILevelGoal {
 public:
  static constexpr const char* targetCount_parameter = "target";
  static constexpr const char* activeCount_parameter = "active";

  host::Ref<TargetCounter> counter;
  host::Ref<CollectionEffect> collectionEffect;
  host::Ref<TargetCounter> _counter;
  // Ingredients still to bring down.
  int targetCount = 0;
  // The most ingredient chips allowed on the board at once.
  int activeCount = 0;

  void SetInfo(LevelGoalInfo& info, SessionInfo* session) override;
  bool IsComplete() override { return targetCount < 1; }
  bool IsFailed() override { return false; }
  std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session) override;
  std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                 const LevelGoalInfo* info, PreviewType type) override;
  void ShowValue(TargetCounter* counter) override;
  int GetAssess(Slot* slot, Slot* movingTo) override;
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, LevelGoalInfo& info) override;

  void OnContentDestroyed(ISlotContent* content);

 private:
  host::ScopedConnection destroyConnection_;
};

// An ingredients goal whose counter shows one icon of a set, and whose
// assessment follows the ingredient paths.
class MultiIconIngredientsGoal : public IngredientsGoal {
 public:
  static constexpr const char* iconIndex_parameter = "icon";

  int iconIndex() const { return iconIndex_; }
  void SetIconIndex(int value) { iconIndex_ = value; }

  void SetInfo(LevelGoalInfo& info, SessionInfo* session) override;
  std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                 const LevelGoalInfo* info, PreviewType type) override;
  int GetAssess(Slot* slot, Slot* movingTo) override;
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, LevelGoalInfo& info) override;

 private:
  int iconIndex_ = 0;
};
