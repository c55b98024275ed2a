#pragma once

#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/render/rich_text_mesh.h"

class ScoreStarFromMemory;

// Anything the level map can tap: the map calls OnClick when a tap lands on
// the object.
class IMapButton : public host::Component {
 public:
  virtual void OnClick() = 0;
};

// A level's button on the map: its number, its stars, and whether the
// player's scores leave it locked or make it the current level. A level is
// open as soon as the level before it has a score; there is no other lock.
class LevelButton : public IMapButton {
 public:
  int level = 0;
  host::Ref<ScoreStarFromMemory> stars;
  // A rich-text label drawn on the map itself.
  host::Ref<host::RichTextMesh> levelNumber;

  // Above level 1 with no score on the level before.
  static bool IsLocked(int level);
  // No score on the level itself, and level 1 or a score on the one before.
  static bool IsItCurrentLevel(int level);

  // Selects the level: its popup, the no-lives page or the more-levels page.
  void OnClick() override;
  // The stars and the number of `level`; the map sets `level` first.
  virtual void Initialize();
};

// The level popup's play button.
class StartLevelButton : public host::Component {
 public:
  // Ignored while a panel moves; under the autoplayer the AI plays the whole
  // game from here on.
  void OnClick();
};

// The friends' avatars a level button carries: one slot per friend standing
// at that level.
class LevelMapAvatars : public host::Component {
 public:
  std::vector<host::Ref<host::GameObject>> avatars;

  // Slot i shows friend i (its UserAvatar, inactive ones included, takes
  // the id and the slot is switched on); slots past the ids go.
  void Set(const std::vector<std::string>& ids);
};
