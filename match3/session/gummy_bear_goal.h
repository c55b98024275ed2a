#pragma once

#include <vector>

#include "host/core/ref.h"
#include "host/render/renderer.h"
#include "match3/field/collection_effect.h"
#include "match3/session/level_goal.h"

// Free every gummy bear hidden under dirt. It listens to nothing: the goal
// looks at the bears left on the board, and each bear sends its icon to the
// counter when it is freed.
class GummyBearGoal : public ILevelGoal {
 public:
  host::Ref<TargetCounter> counter;
  host::Ref<::CollectionEffect> collectionEffect;
  host::Ref<TargetCounter> _counter;

  bool IsComplete() override;
  bool IsFailed() override { return false; }
  std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session) override;
  std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                 const LevelGoalInfo* info, PreviewType type) override;
  void ShowValue(TargetCounter* counter) override;
  int GetAssess(Slot* slot, Slot* movingTo) override;
  void Serialize(pugi::xml_node xml) override { (void)xml; }
  void Deserialize(pugi::xml_node xml, LevelGoalInfo& info) override {
    (void)xml;
    (void)info;
  }

  // Called by a bear at the end of its destruction with its icon's
  // renderer: flies a copy of the icon to the counter, which then shows the
  // bears left.
  void CollectionEffect(ISlotContent* bear, host::SpriteRenderer* icon);

 private:
  int BearsLeft() const;
};
