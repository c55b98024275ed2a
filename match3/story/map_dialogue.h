#pragma once

#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "match3/story/action_info.h"
#include "match3/story/zqk_dialogue.h"

class HorizontalLevelMapDisplayer;
class StoryFader;
namespace host::ui {
class Image;
}

// A dialogue played on the level map: it scrolls the map and can start a
// level behind its fader.
class MapDialogue : public ZQKDialogue {
 public:
  host::Ref<HorizontalLevelMapDisplayer> MapDisplayer;
  host::Ref<StoryFader> Fader;

  void Setup(const LevelExtensionInfo& record) override;
  bool IsShowable() override { return true; }
  bool IsMapDialogue() const override { return true; }
  void SetMapDisplayer(HorizontalLevelMapDisplayer* displayer);
};

// An action that works on the map of its map dialogue.
class MapActionInfo : public ActionInfo {
 public:
  using ActionInfo::ActionInfo;
  HorizontalLevelMapDisplayer* MapDisplayer() const;
  MapDialogue* mapDialogue() const;
};

// Scrolls the map to a level's button or to a named reference point.
class ActionMoveToReferer : public MapActionInfo {
 public:
  static constexpr const char* kClassName = "ActionMoveToReferer";
  std::string refererPoint;
  int levelIndex = -1;
  float time = 1.0f;
  bool shader = false;

  ActionMoveToReferer() : MapActionInfo(kClassName) {}
  std::string_view ClassName() const override { return kClassName; }
  static std::unique_ptr<ActionInfo> Create() { return std::make_unique<ActionMoveToReferer>(); }
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  host::Routine Logic() override;

 private:
  host::Routine ShadeLater(float wait);
};

// Starts a level behind the map dialogue's fader.
class ActionLoadLevel : public MapActionInfo {
 public:
  static constexpr const char* kClassName = "ActionLoadLevel";
  int levelIndex = -1;
  float fadeOutTime = 0.0f;

  ActionLoadLevel() : MapActionInfo(kClassName) {}
  std::string_view ClassName() const override { return kClassName; }
  static std::unique_ptr<ActionInfo> Create() { return std::make_unique<ActionLoadLevel>(); }
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  host::Routine Logic() override;
};

// A full-screen fade layer that darkens the screen while a level loads
// behind it and clears once the level plays.
class StoryFader : public host::Component {
 public:
  host::Ref<host::ui::Image> FaderLayer;
  float FaderTransparencyMax = 0.4f;
  float FaderOnTime = 1.0f;
  float FaderOffTime = 0.5f;
  bool IsKilledAfterAutoFadedIN = true;
  bool IsFaderOn = false;
  float FaderTransparency = 0.0f;
  bool IsFaderPaused = false;

  void Start() override { LoadFader(); }
  void Update() override { UpdateFader(); }
  void LoadFader();
  void UpdateFader();
  void SetFader(bool on) { IsFaderOn = on; }
  void StartFaderForSessionLoading(int levelIndex, float waitTimeBeforeFadingOut, float waitTimeForFaded);
  host::Routine FaderForSessionLoading(int levelIndex, float waitTimeBeforeFadingOut, float waitTimeForFaded);
};
