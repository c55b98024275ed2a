#pragma once

#include <vector>

#include "host/core/ref.h"
#include "match3/field/collection_effect.h"
#include "match3/session/level_goal.h"

class ISlotContent;

// Destroy a number of contents of one kind, or all of them (collect-all
// mode, when the record's "count" is below 1). It also steers a deep level
// downwards, towards the targets.
class CollectionGoal : public ILevelGoal, public IDeepLevelGoal {
 public:
  static constexpr const char* targetCount_parameter = "count";
  // Set on a restored record whose saved count had reached 0 or below.
  static constexpr const char* collected_parameter = "collected";

  host::Ref<TargetCounter> counter;
  host::Ref<CollectionEffect> collectionEffect;
  // The content template whose copies are counted.
  host::Ref<ISlotContent> target;
  bool toDestroyAllTargets = false;
  // Still to collect (count mode); keeps falling below 0 unused in collect-all mode.
  int count = 0;
  host::Ref<TargetCounter> _counter;

  void SetInfo(LevelGoalInfo& info, SessionInfo* session) override;
  bool IsComplete() override;
  bool IsFailed() override { return false; }
  std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session) override;
  std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                 const LevelGoalInfo* info, PreviewType type) override;
  void ShowValue(TargetCounter* counter) override;
  int GetAssess(Slot* slot, Slot* movingTo) override;
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, LevelGoalInfo& info) override;
  bool AcceptsContent(const ISlotContent& content) const override;

  DeepLevelDirection GetDirection() override { return DeepLevelDirection::Down; }
  int ChangeDeepIndex() override;
  // Whether a live copy of the target still counts as one to collect.
  virtual bool CheckTargets(ISlotContent* content);

  void OnSlotContentPrepareToDestroy(ISlotContent* content);

 protected:
  // The live copies of the target for which CheckTargets holds.
  int CountTargetsLeft();
  bool IsTarget(const ISlotContent* content) const;

 private:
  host::ScopedConnection destroyConnection_;
};
