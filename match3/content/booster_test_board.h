#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/core/event.h"
#include "host/data/key_value_store.h"
#include "match3/content/bomb_test_board.h"
#include "match3/content/booster_assistant.h"
#include "match3/content/i_booster.h"
#include "match3/meta/analytics_recorder.h"
#include "match3/meta/current_user.h"
#include "match3/meta/profile_assistant.h"
#include "match3/session/control_assistant.h"
#include "match3/session/level_design.h"
#include "match3/ui/ui_assistant.h"
#include "match3/ui/ui_types.h"

namespace booster_test {

// The bomb board with what a booster run meets in a level: a profile and
// its services, the booster assistant, board input, the pages boosters open
// (recorded as they are shown) and an analytics hub that records.
class BoosterBoard : public bomb_test::BombBoard {
 protected:
  void SetUp() override {
    BombBoard::SetUp();
    RegisterUiTypes(host::TypeRegistry::Main());
    SessionInfo::current()->SetDesign(std::make_unique<LevelDesign>());
    host::Prefs::Use(std::make_unique<host::KeyValueStore>());
    EventRecorder::Install(events);
    host::GameObject& profile = host::GameObject::Create("Profile");
    profile.SetActive(false);
    profile.AddComponent<ProfileAssistant>();
    CurrentUser::SetMain(std::make_unique<CurrentUser>());
    assistant = &host::GameObject::Create("Boosters").AddComponent<BoosterAssistant>();
    control = &host::GameObject::Create("Control").AddComponent<ControlAssistant>();
    host::GameObject& root = host::GameObject::Create("UI");
    root.SetActive(false);
    UIAssistant& ui = root.AddComponent<UIAssistant>();
    for (const char* name : {"Field", "Store", "BoosterStore", "BoosterMenuStore"}) {
      UIAssistant::Page page;
      page.name = name;
      ui.pages.push_back(page);
    }
    ui.pages[0].default_page = true;
    root.SetActive(true);
    host::Host::Step(kFrame);
    pages.Disconnect();
    pages = UIAssistant::onShowPage.Add([this](const UIAssistant::Page& p) { shown.push_back(p.name); });
  }
  void TearDown() override {
    pages.Disconnect();
    EventRecorder::Uninstall();
    BombBoard::TearDown();
  }

  static void Own(ItemID item, int count) { CurrentUser::main()->SetItemCount(item, count); }
  static int Owned(ItemID item) { return CurrentUser::main()->GetItemCount(item); }

  // A booster template of the kind for the item, listed in a fresh registry
  // with the other templates.
  template <class T>
  static T& Booster(const std::string& name, ItemID item) {
    T& booster = Template<T>(name);
    booster.itemID = item;
    return booster;
  }

  // Runs the booster as the Booster mode does, for `seconds` of frames.
  host::RoutineHandle RunBooster(IBooster& booster) { return assistant->StartRoutine(assistant->Run(booster)); }

  // The recorded events as "name|key|key".
  std::vector<std::string> Analytics() const {
    std::vector<std::string> lines;
    for (const RecordedEvent& e : events) lines.push_back(e.Line());
    return lines;
  }
  bool Sent(const std::string& line) const {
    const std::vector<std::string> lines = Analytics();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  BoosterAssistant* assistant = nullptr;
  ControlAssistant* control = nullptr;
  std::vector<RecordedEvent> events;
  std::vector<std::string> shown;
  host::Connection pages;
};

}  // namespace booster_test
