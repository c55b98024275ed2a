#pragma once

#include "host/core/component.h"
#include "host/core/ref.h"

// The page of boosters offered before a level. The level's opening shows it
// and waits until the level's booster choice is made; the menu's start
// button makes it without a booster.
class BoosterMenu : public host::Component {
 public:
  // The menu created last, or nullptr.
  static BoosterMenu* main() { return main_.get(); }

  void Awake() override;
  void OnDestroy() override;

  // Marks the running level's booster choice as made, with no booster.
  void StartLevel();

 private:
  static inline host::Ref<BoosterMenu> main_;
};
