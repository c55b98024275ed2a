#pragma once

#include <vector>

#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/math/rect.h"
#include "host/math/vector3.h"
#include "match3/field/field_area.h"

class LevelDesign;
class LevelRule;

// The field area of the grouped play screen. Besides the layout values it
// loads a background picture chosen by the level's rule, keeps it in front
// of the board camera scaled to the camera's height, and keeps the variation
// of the picture that fits the screen's width.
class GroupedFieldArea : public FieldArea {
 public:
  host::Rect ScreenRect;
  host::Ref<host::GameObject> FieldBGContainer;
  float FieldBGHeight = 1200.0f;
  host::Vector3 FieldBGOffset{0.0f, 0.0f, 50.0f};
  float FieldBGBorder = 0.0f;
  std::vector<host::Ref<host::GameObject>> NormalBGs;
  host::Ref<host::GameObject> MatchPairBG;
  host::Ref<host::GameObject> EvolveBG;
  host::Ref<host::GameObject> StoryBG;

  float lastCameraOrtoSize = -1.0f;
  host::Vector3 lastCameraPos;
  host::Ref<host::GameObject> loadedBGObject;
  bool isRefreshingContent = false;

  void OnLoading() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void SetDirty() { lastCameraOrtoSize = -1.0f; }
  void UpdateParameters() override;
  void UpdateFieldByCamera();
  void SetFieldBG(bool isOn);
  void RefreshContent(bool isSoftOnField);

  // The background template for the level in view, or nullptr.
  host::GameObject* ChooseBackground(LevelDesign* design, LevelRule* rule) const;
  // Keeps the variation of the new background that fits the screen width
  // and destroys the others.
  void PickVariation(host::GameObject& background) const;
};
