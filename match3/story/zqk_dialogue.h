#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/core/event.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/ui/image.h"
#include "match3/story/dialogue.h"

// The game's dialogue: a skip button that jumps the script to a labelled
// point, and a shade layer that darkens the screen behind the dialogue.
class ZQKDialogue : public Dialogue {
 public:
  host::Ref<host::GameObject> SkipButton;
  host::Ref<host::ui::Image> ShaderLayer;
  float ShaderTransparencyMax = 0.4f;
  float ShaderOnTime = 1.f;
  float ShaderOffTime = 0.5f;
  bool IsShaderOn = false;
  float shaderTransparency = 0.f;
  bool IsShaderPaused = false;
  // A shade shows: the automatic players hold back while a dialogue shows.
  static inline bool IsShadedForAutoplayer = false;
  bool IsSkipping = false;
  std::optional<std::string> SkipLabel;
  bool IsSkipAnimation = false;
  bool IsSkipButtonOn = false;

  void Setup(const LevelExtensionInfo& record) override;
  std::vector<std::string> GetAnimationNames() override;
  bool IsActionSkipped(ActionInfo* action) override;
  void Update() override;

  void LoadSkip();
  void LoadShader();
  void SetShader(bool on) { IsShaderOn = on; }
  void SetSkipOn(const std::optional<std::string>& label);
  void ClearSkip();
  void SetSkipButton(bool on);
  void Skip() { SkipTo(std::nullopt); }
  void SkipTo(const std::optional<std::string>& label);
  [[nodiscard]] host::Routine ProcessSkipButton();

 private:
  host::ScopedConnection skipClick_;
};

// The dialogue played once per profile on a level.
class OnLevelDialogue : public ZQKDialogue {
 public:
  bool IsShowable() override;
  bool IsLevelDialogue() const override { return true; }
};

// Arms, disarms or marks the target of the skip button.
class ActionSkipButton : public ActionOf<ActionSkipButton> {
 public:
  static constexpr const char* kClassName = "ActionSkipButton";
  enum class Types : int { Label = 0, SkipOn = 1, SkipOff = 2, SkipIfNoLimitedInteraction = 3 };
  Types type = Types::Label;
  std::optional<std::string> labelID;

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  host::Routine Logic() override;
  void OnDialogueComplete() override;
};

// Wants the shade on or off.
class ActionShader : public ActionOf<ActionShader> {
 public:
  static constexpr const char* kClassName = "ActionShader";
  bool isOn = false;

  void Serialize(pugi::xml_node element) const override { script::WriteBool(element, "on", isOn); }
  void Deserialize(const pugi::xml_node& element) override { isOn = script::BoolNonZero(element, "on", isOn); }
  host::Routine Logic() override;
  void OnDialogueComplete() override;
};

// The running dialogue as the game's dialogue, or nullptr.
ZQKDialogue* AsZQK(Dialogue* dialogue);
