#pragma once

#include <string>
#include <vector>

#include "core/singleton_assistant.h"
#include "host/core/event.h"
#include "host/core/routine.h"
#include "match3/ui/i_localized.h"
#include "match3/ui/ui_assistant.h"

// Small application services: the prompt asking the player to rate the game
// (offered on popup pages, once a run), the game's store page and quitting.
class ServiceAssistant : public Kestav::GameCore::SingletonAssistant<ServiceAssistant>, public ILocalized {
 public:
  static constexpr const char* kRatedKey = "Rated";
  static constexpr const char* kRateItRatedKey = "rateit.rated";
  static constexpr const char* kRateItNextShowKey = "rateit.next_show";
  static constexpr const char* kPopupTag = "POPUP";
  static constexpr const char* kRateItEvent = "Rate It";
  static constexpr int kFirstLevel = 10;
  static constexpr float kRunningSeconds = 15.0f;

  bool rate_it_showen = false;

  void LevelMapPopup(const UIAssistant::Page& page);
  host::Routine LevelMapPopupRoutine(UIAssistant::Page page);
  host::Routine RateItRoutine();
  void OpenAppStore();
  void Quit();
  std::vector<std::string> RequriedLocalizationKeys() const override;

  void Awake() override;

 private:
  host::ScopedConnection showPage_;
};
