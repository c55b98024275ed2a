#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/live_content.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/core/transform.h"
#include "match3/field/content_animator.h"
#include "match3/field/i_slot_content.h"
#include "match3/story/action_info.h"

class Dialogue;

// A pose of a story character: a child object chosen by its name.
class CharacterPose : public host::Component {
 public:
  // Where the speech bubble's arrow or connector aims.
  host::Ref<host::Transform> bubbleConnector;
};

// A story character standing in a corner of the dialogue.
class Character : public Kestav::GameCore::ILiveContent, public IAnimated {
 public:
  host::Ref<ContentAnimator> animator;
  std::vector<host::Ref<CharacterPose>> poses;
  host::Ref<CharacterPose> currentPose;

  void Initialize() override { FindPoses(); }
  void FindPoses();
  void SetPose(const std::string& pose);
  [[nodiscard]] host::Routine Show();
  [[nodiscard]] host::Routine Hide();
  std::vector<std::string> GetAnimationNames() override { return {"Show", "Hide"}; }
};

// Shows a character in a corner with a pose, or hides the corner's character.
class ActionCharacter : public ActionOf<ActionCharacter> {
 public:
  static constexpr const char* kClassName = "ActionCharacter";
  enum class Corner : int { Left = 0, Right = 1, LeftBehind = 2 };
  enum class ActionType : int { Show = 0, Hide = 1 };

  host::Ref<Character> prefab;
  Corner corner = Corner::Left;
  ActionType type = ActionType::Show;
  std::string pose;

  // The characters prepared for the dialogue, by corner and template name,
  // and the one shown at each corner.
  static inline std::optional<std::map<Corner, std::map<std::string, host::Ref<Character>>>> characters;
  static inline std::optional<std::map<Corner, host::Ref<Character>>> current;

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  host::Routine Logic() override;
  void OnDialogueStart() override;
  void OnDialogueComplete() override;
  std::string GetDetails() const override;

  static host::Routine HideAll(Dialogue& dialogue);
  static host::Vector2 GetAnchoredPosition(Corner c) { return c == Corner::Right ? host::Vector2(1.f, 0.f) : host::Vector2(0.f, 0.f); }
  static const char* CornerName(Corner c);
  // The character shown at the corner, or nullptr.
  static Character* Shown(Corner c);

 private:
  static void Empty(Corner c);
};
