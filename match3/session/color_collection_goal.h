#pragma once

#include <vector>

#include "core/ordered_map.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "match3/field/collection_effect.h"
#include "match3/field/item_color.h"
#include "match3/session/level_goal.h"

// Destroy a number of coloured contents of each of several colours. The
// record names the colours by design index; the level's colour mask turns
// them into the colours of this run.
class ColorCollectionGoal : public ILevelGoal {
 public:
  static constexpr const char* targetCount_parameter = "count";
  static constexpr const char* collectionSize_parameter = "count_{0}";
  static constexpr const char* collectionSize_XMLattribute = "count";

  host::Ref<TargetCounterColor> counter;
  host::Ref<CollectionEffect> collectionEffect;
  // Still to collect of each colour, in the order the colours were added.
  Kestav::GameCore::OrderedMap<ItemColor, int> colorTarget;
  Kestav::GameCore::OrderedMap<ItemColor, host::Ref<TargetCounterColor>> colorCounters;

  // The parameter name of the count of design colour i ("count_0", ...).
  static std::string CollectionSizeParameter(int i);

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

  void OnSlotContentPrepareToDestroy(ISlotContent* content);

 private:
  int Remaining(ItemColor color) const;
  TargetCounterColor* CloneCounter(ItemColor color);

  host::ScopedConnection destroyConnection_;
};
