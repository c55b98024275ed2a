#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/filter_by_level_rule.h"
#include "match3/session/level_rule.h"

// The rule of story levels: a dialogue plays over a field the player does
// not play on. No input, no shuffle, no matches, no booster menu.
class StoryRule : public LevelRule, public ILevelRuleFiltering, public ISounded {
 public:
  // The background behind a story level's field.
  host::Ref<host::GameObject> ContentBG;

  host::Routine SessionModes(PlayingMode mode) override;
  void Control(bool isBegan, bool isPress, bool IsOverUI, host::Vector2 point) override;
  bool IsThereAnyMoves() override { return true; }
  bool IsThereAnySolutions() override { return false; }
  void OnFieldIsCreated() override;
  std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors, const Nears& nears,
                                                        GenerationType type) override;
  bool ChecFilter(const std::string& filter) override { return filter == "Story"; }
  std::vector<std::string> GetSoundNames() override { return {"Select"}; }
  bool IsStoryRule() const override { return true; }
  // Nothing each frame: no mode line on the debug panel, no tester shortcut.
  void Update() override {}
};
