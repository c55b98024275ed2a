#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/content.h"
#include "core/core_types.h"
#include "core/live_content.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "match3/content/complete_bonus.h"
#include "match3/field/field_test_kinds.h"
#include "match3/rules/evolve_chip.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/session/level_extension.h"
#include "match3/session/collection_goal.h"
#include "match3/session/gummy_bear_goal.h"
#include "match3/session/level_goal.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"
#include "match3/ui/ui_assistant.h"
#include "framework/common/globals.h"
#include "host/data/device.h"
#include "host/data/paths.h"
#include "host/testing/temp_dir.h"
#include "match3/meta/analytics_recorder.h"
#include "match3/meta/current_user.h"
#include "title/zqk_service.h"
#include "title/zqk_service_platform.h"
#include "match3/session/reaction_provider.h"
#include "host/data/key_value_store.h"
#include "host/testing/process_state.h"
#include "match3/rules/story_rule.h"
#include "match3/story/zqk_dialogue.h"
#include "title/test_resets.h"
#include <memory>

// An empty world (the process state reset) with a template registry holding
// the rules ("SwapRule", "PairRule", "EvolveRule", "HalvesRule"), goals ("ScoreGoal",
// "ColorCollectionGoal", "EvolveChipCollectionGoal", "EvolvedTargetGoal"),
// extensions ("Wall", "AntiGravitation"), bonus ("AutoBonus") and the pieces the designs name
// ("SimpleChip", "SimpleBlock", "O", "Coin", "E"), the story rule ("StoryRule")
// the in-level dialogue ("Dialogue"), the tap and chain rules ("TapRule",
// "ExtendedTapRule", "ChainRule") and the pearl ("Pearl"): a level starts
// only when
// every piece it names can be made.
class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    auto& reg = host::TypeRegistry::Main();
    host::RegisterHostTypes(reg);
    Kestav::GameCore::RegisterCoreTypes(reg);
    RegisterSessionTypes(reg);
    host::GameObject& object = host::GameObject::Create("Content");
    object.SetActive(false);
    auto& registry = object.AddComponent<Kestav::GameCore::Content>();
    registry.cItems.emplace_back(Template<LevelRule>("SwapRule"));
    registry.cItems.emplace_back(Template<ILevelGoal>("ScoreGoal"));
    registry.cItems.emplace_back(Template<ILevelGoal>("ColorCollectionGoal"));
    registry.cItems.emplace_back(Template<ILevelExtension>("Wall"));
    registry.cItems.emplace_back(Template<ILevelExtension>("AntiGravitation"));
    registry.cItems.emplace_back(Template<CompleteBonus>("AutoBonus"));
    registry.cItems.emplace_back(Template<field_test::TestChip>("SimpleChip"));
    registry.cItems.emplace_back(Template<field_test::TestBlock>("SimpleBlock"));
    // What the sample pair-evolve level names.
    registry.cItems.emplace_back(Template<MatchPairEvolveRule>("PairRule"));
    registry.cItems.emplace_back(Template<MatchPairEvolveRule>("EvolveRule"));
    registry.cItems.emplace_back(Template<MatchPairEvolveRule>("HalvesRule"));
    registry.cItems.emplace_back(Template<EvolveChipCollectionGoal>("EvolveChipCollectionGoal"));
    registry.cItems.emplace_back(Template<EvolveChipCollectionGoal>("EvolvedTargetGoal"));
    registry.cItems.emplace_back(Template<EvolveChip>("O"));
    registry.cItems.emplace_back(Template<EvolveChip>("Coin"));
    registry.cItems.emplace_back(Template<EvolveChip>("E"));
    // What the sample tutorial and story levels name.
    registry.cItems.emplace_back(Template<StoryRule>("StoryRule"));
    registry.cItems.emplace_back(Template<OnLevelDialogue>("Dialogue"));
    // What the sample tap and chain levels name.
    registry.cItems.emplace_back(Template<LevelRule>("TapRule"));
    registry.cItems.emplace_back(Template<LevelRule>("ExtendedTapRule"));
    registry.cItems.emplace_back(Template<LevelRule>("ChainRule"));
    registry.cItems.emplace_back(Template<field_test::TestChip>("Pearl"));
    // The goals of the sample levels of blocks and modifiers.
    for (const char* goal : {"GlassCollectionGoal", "SideLockCollectionGoal", "SandwichCollectionGoal",
                             "RibbonSandwichCollectionGoal", "DirtCollectionGoal", "IceCollectionGoal",
                             "LockCollectionGoal"})
      registry.cItems.emplace_back(Template<CollectionGoal>(goal));
    registry.cItems.emplace_back(Template<GummyBearGoal>("GummyBearGoal"));
    object.SetActive(true);
  }
  void TearDown() override {
    Reset();
    EventRecorder::Uninstall();
  }

  // The process state reset, and the saved data in a fresh store in memory.
  static void Reset() {
    host::testing::ResetProcessState(RegisterGameTestResets);
    host::Prefs::Use(std::make_unique<host::KeyValueStore>());
  }

  // A current player with the lives, saved into the store of the test, under
  // a game service whose platform profile counts lives (or not); the
  // analytics events go to `events`.
  CurrentUser& MakePlayer(int lives, bool livesCounted = true) {
    host::Paths::SetDataDir(dataDir_.Path());
    host::GameObject& service = host::GameObject::Create("Service");
    service.SetActive(false);
    service.AddComponent<Qv::ZQKService>();
    Qv::ZQKServicePlatform& profile = service.AddComponent<Qv::ZQKServicePlatform>();
    profile.Platforms = {Zelvo::Common::Globals::Platforms::Desktop};
    profile.IsLife = livesCounted;
    service.SetActive(true);
    EventRecorder::Install(events);
    CurrentUser::SetMain(std::make_unique<CurrentUser>());
    (*CurrentUser::main())[ItemID::life] = lives;
    events.clear();
    return *CurrentUser::main();
  }
  // The names of the recorded events that begin so, in order.
  std::vector<std::string> EventNames(std::string_view prefix) const {
    std::vector<std::string> names;
    for (const RecordedEvent& e : events)
      if (e.name.rfind(prefix, 0) == 0) names.push_back(e.name);
    return names;
  }

  std::vector<RecordedEvent> events;

  // A page manager in the scene with a page of each name and no panels;
  // `shown` records every page it shows.
  UIAssistant& MakePages(const std::vector<std::string>& names) {
    host::GameObject& object = host::GameObject::Create("UI");
    object.SetActive(false);
    UIAssistant& ui = object.AddComponent<UIAssistant>();
    object.SetActive(true);
    return RecordPages(ui, names);
  }
  // The same with a page manager already in the scene.
  UIAssistant& RecordPages(UIAssistant& ui, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      UIAssistant::Page page;
      page.name = name;
      ui.pages.push_back(page);
    }
    showing_ = UIAssistant::onShowPage.Add([this](const UIAssistant::Page& page) { shown.push_back(page.name); });
    return ui;
  }

  std::vector<std::string> shown;

  template <class T>
  static host::GameObject& Template(const std::string& name) {
    host::GameObject& t = host::GameObject::Create(name);
    t.SetActive(false);
    t.AddComponent<T>();
    return t;
  }

 private:
  host::ScopedConnection showing_;
  host::testing::TempDir dataDir_;
};
