#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "match3/meta/level_button.h"
#include "match3/meta/level_map.h"
#include "match3/rules/autoplayer.h"

class CPanel;
class HorizontalLevelButton;
namespace host::ui {
class Button;
}

// The map the game shows: it scrolls sideways with parallax layers, travels
// to a tapped level before the level can be opened, plays the map dialogues
// of levels not presented yet, and lets the autoplayer press its buttons.
class HorizontalLevelMapDisplayer : public LevelMapDisplayer, public IAutoplayerButton {
 public:
  host::Ref<host::GameObject> StaticLayer;
  float Parallax0 = 0.0f;
  host::Ref<CPanel> UIPanel;
  float LevelDistanceToCentre = 0.5f;
  float LevelMoveToCentreTimePerUnit = 0.5f;
  float LevelMoveToCentreTimeMin = 0.5f;
  host::Ref<host::ui::Button> FinalButton;
  int FinalLevelIndex = -1;
  float SelectLevelTimer = 0.0f;
  static inline int playingSmoothMoving = 0;
  std::map<int, bool> levelHasMapDialogByLevel;
  static inline int playingDialogueCounter = 0;

  static bool IsPlayingAnimations() { return playingDialogueCounter > 0 || playingSmoothMoving > 0; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void UpdateMapParameters() override;
  void Move(const host::Vector2& delta, bool absolute) override;
  int IsVisible(const host::Vector3& point) const override;
  bool IsHorizontal() const override { return true; }

  bool IsInteractiveByAutoplayer() override { return !IsPlayingAnimations(); }
  void ClickByAutoplayer() override;

  float GetParallaxValue() const;
  bool IsMoveTo(const host::Vector3& pos, float range) const;
  bool IsLevelCentre(int level) const;
  bool IsLevelCentre(const HorizontalLevelButton* levelButton) const;
  host::Vector3 GetRefererPos(int level) const;
  host::Vector3 GetRefererPos(const HorizontalLevelButton* levelButton) const;
  host::Vector3 GetRefererPos(const std::string& referer) const;
  bool StartMoveTo(int level);
  void StartMoveTo(const host::Vector3& pos, float timePerUnit, float timeMin);
  host::Routine SmoothMoveTo(host::Vector3 pos, float timeAll);
  HorizontalLevelButton* GetLevelButton(int level) const;
  void SelectLevel(int levelIndex);
  bool IsMapDialogueActionOnLevel(int levelIndex, bool isPresentableAsNewOne);
  static bool IsLevelUnlockedButMapDialogNotPresented(int levelIndex);
  static int GetNextLevelIndexWithUnlockedButMapDialogueNotPresented();
  void ShowDialogueAndThePanel(int levelIndex);
  host::Routine ShopMapDialogOnLevel(int levelIndex);

  // The level the map opened at.
  int openedLevel = 0;

 private:
  // Builds the map around the level to open at and plays its map dialogue.
  void Open();
  host::Routine OpenOnceLoaded();
};

// A location of the horizontal map: parallax layers, named reference points
// and its buttons by level.
class HorizontalMapLocation : public MapLocation {
 public:
  static constexpr const char* RefererPrefix_MapDialogAtLevel = "dialogue-";

  host::Vector2 ButtonOffset;
  host::Ref<host::GameObject> ButtonsJunk;
  host::Ref<host::GameObject> Parallax1;
  host::Ref<host::GameObject> Parallax2;
  host::Ref<host::GameObject> Parallax3;
  host::Ref<host::GameObject> Parallax4;
  float Parallax1Ratio = 0.5f;
  float Parallax2Ratio = 0.5f;
  float Parallax3Ratio = 0.5f;
  float Parallax4Ratio = 0.5f;
  bool ParallaxIsAt0 = true;
  host::Ref<host::GameObject> RefererPoints;
  std::vector<host::Ref<HorizontalLevelButton>> levelButtons;
  std::map<int, host::Ref<HorizontalLevelButton>> levelButtonsByIndex;
  bool isParallaxLoaded = false;
  float Parallax0Origin = 0.0f;
  float Parallax1Origin = 0.0f;
  float Parallax2Origin = 0.0f;
  float Parallax3Origin = 0.0f;
  float Parallax4Origin = 0.0f;
  std::map<std::string, host::Ref<host::GameObject>> refererPointsByName;

  void CreateButtons() override;
  void OnButtonIsCreated(host::GameObject& anchor, host::GameObject& button) override;
  void OnPositionChanged() override;
  host::GameObject* GetLevelButton(int level) const override;

  void LoadIt();
  void RefreshParallax();
  host::GameObject* GetRefererPoint(const std::string& name) const;
  HorizontalLevelButton* GetRealLevelButton(int level) const;
  std::vector<HorizontalLevelButton*> GetRealLevelButtons() const;
  int GetRealLevelButtonCount() const { return static_cast<int>(GetRealLevelButtons().size()); }
  int GetFirstLevel() const;
  int GetLastLevel() const;
  HorizontalLevelButton* GetCurrentLevelButton() const;
};

// Marks the map's content with the map that owns it.
class HorizontalLevelMapContent : public host::Component {
 public:
  host::Ref<HorizontalLevelMapDisplayer> displayer;
  HorizontalLevelMapDisplayer* Displayer() const { return displayer.get(); }
};

// A level button of the horizontal map: the first tap brings the level to
// the centre, a tap on the centred level opens it.
class HorizontalLevelButton : public LevelButton {
 public:
  host::Ref<HorizontalLevelMapContent> content;

  HorizontalLevelMapDisplayer* Displayer();
  void OnClick() override;
};
