#pragma once

#include <string>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "match3/field/grouped_field_area.h"

// The play screen of the grouped layout: switches the bars that belong to
// the kind of level (normal, evolve or story) and rebuilds the layout.
class GroupedFieldRoot : public host::Component {
 public:
  static constexpr const char* BarFilterForEvolve = "EvolveMenu";
  static constexpr const char* BarFilterForStory = "Story";
  static constexpr const char* BottomBarFilterForNoBoosters = "NoBoosters";

  // The layout group that stacks the bars and the area.
  host::Ref<host::Component> Layout;
  host::Ref<host::GameObject> TopBarNormal;
  host::Ref<host::GameObject> TopBarEvolve;
  host::Ref<host::GameObject> TopBarStory;
  host::Ref<GroupedFieldArea> FieldArea;
  host::Ref<host::GameObject> BottomBar;
  host::Ref<host::GameObject> BottomBarEvolve;

  // The enabled root, or nullptr.
  static GroupedFieldRoot* current() { return current_.get(); }

  void OnEnable() override;
  void Update() override { RefreshStory(); }
  void UpdateStory() { RefreshStory(); }

  static void RefreshField(bool isSoftOnField);
  void RefreshFieldInner(bool isSoftOnField);
  // Shows the story bar exactly while a story level is played without a dialogue.
  void RefreshStory();
  // Leaves the level for the named page.
  void ExitFromStory(const std::string& page);

  static void ResetForTests() { current_ = {}; }

 private:
  static inline host::Ref<GroupedFieldRoot> current_;
};
