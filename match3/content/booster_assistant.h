#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/singleton_assistant.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "match3/session/playing_mode.h"
#include "match3/ui/i_localized.h"

class IBooster;

// Runs one booster at a time in the level's Booster mode: a copy of the
// booster's template shows its message, plays its effect and, unless the
// player canceled it, costs one item of the inventory.
class BoosterAssistant : public Kestav::GameCore::SingletonAssistant<BoosterAssistant>, public ILocalized {
 public:
  static constexpr const char* kStartedEvent = "Booster Started";
  static constexpr const char* kUsedEvent = "Booster Used";
  static constexpr const char* kItemKey = "ItemID:";

  // While set during a run the level reports this as its mode, so field
  // machinery that waits for a mode (falling) runs under a booster.
  std::optional<PlayingMode> boosterMode;
  // The running booster copy; empty between runs.
  host::Ref<IBooster> currentLogic;

  // The run of a booster template (a routine of the level's rule).
  [[nodiscard]] host::Routine Run(IBooster& boosterTemplate);
  // Cancels the running booster when it is one the player may cancel.
  void Cancel();
  std::vector<std::string> RequriedLocalizationKeys() const override;

  // The analytics key of an item: "ItemID:glove".
  static std::string ItemKey(const IBooster& booster);
};
