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
#include "match3/session/level_extension.h"
#include "match3/session/level_goal.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"
#include "match3/session/session_services.h"
#include "match3/session/reaction_provider.h"
#include "host/data/key_value_store.h"
#include "host/testing/process_state.h"
#include "title/test_resets.h"
#include <memory>

// An empty world (the process state reset) with a template registry holding
// one rule ("SwapRule"), goals ("ScoreGoal", "ColorCollectionGoal"),
// extension ("Wall") and bonus ("AutoBonus").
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
    registry.cItems.emplace_back(Template<CompleteBonus>("AutoBonus"));
    object.SetActive(true);
  }
  void TearDown() override { Reset(); }

  static void Reset() { host::testing::ResetProcessState(RegisterGameTestResets); }

  template <class T>
  static host::GameObject& Template(const std::string& name) {
    host::GameObject& t = host::GameObject::Create(name);
    t.SetActive(false);
    t.AddComponent<T>();
    return t;
  }
};
