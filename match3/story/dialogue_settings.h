#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/int2.h"
#include "framework/visuals/fsm_sprite_infos_enum.h"
#include "host/core/component.h"
#include "host/core/ref.h"
#include "match3/field/content_animator.h"
#include "match3/field/i_slot_content.h"
#include "match3/story/action_info.h"

// What the player may use during a dialogue, and the middle part of its
// language keys.
class ActionSettings : public ActionOf<ActionSettings> {
 public:
  static constexpr const char* kClassName = "ActionSettings";
  bool mBooster = false;
  bool sBooster = false;
  bool rollback = false;
  bool hints = true;
  std::string keyPath = "untitled";
  // The key path in force for the spoken lines.
  static inline std::optional<std::string> KeyPath;
  bool limitInteraction = true;
  bool shaderIsOn = false;

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  host::Routine Logic() override;
  void OnDialogueCreated() override;
  void OnDialogueStart() override;
  void OnDialogueComplete() override;
  std::vector<std::pair<std::string, std::string>> GetState() const override {
    return {{"Localization Key Format", keyPath}};
  }
  void Apply();
};

// Pauses the script; a skip cuts it short within a quarter second.
class ActionDelay : public ActionOf<ActionDelay> {
 public:
  static constexpr const char* kClassName = "ActionDelay";
  static constexpr float kStep = 0.25f;
  float duration = 1.f;

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  host::Routine Logic() override;
  std::string GetDetails() const override;
};

// Marks the field-background object whose clips the story plays.
class StoryAnimator : public host::Component, public IAnimated {
 public:
  std::vector<std::string> Clips;
  ContentAnimator* Animator() const { return gameObject().GetComponent<ContentAnimator>(); }
  std::vector<std::string> GetAnimationNames() override;
};

// Plays a story clip on the field background.
class ActionAnimation : public ActionOf<ActionAnimation> {
 public:
  static constexpr const char* kClassName = "ActionAnimation";
  enum class Targets : int { FieldBG = 0 };
  Targets target = Targets::FieldBG;
  std::optional<std::string> clipName;
  bool wait = true;

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  host::Routine Logic() override;
  void OnDialogueComplete() override;
};

// Places pieces on the board for a tutorial.
class ActionAddBomb : public ActionOf<ActionAddBomb> {
 public:
  static constexpr const char* kClassName = "ActionAddBomb";
  host::Ref<ISlotContent> prefab;
  std::vector<Kestav::GameCore::int2> slots;

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  host::Routine Logic() override;
  std::string GetDetails() const override;
};
