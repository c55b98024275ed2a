#pragma once

#include <string>
#include <vector>

#include "core/live_content.h"
#include "host/anim/animation_curve.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/core/transform.h"
#include "host/ui/rect_transform.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "match3/field/content_animator.h"
#include "match3/field/i_slot_content.h"
#include "match3/story/action_info.h"
#include "match3/story/character.h"

// A line of dialogue next to its speaker: typed out letter by letter, an
// arrow or connector pointing at the speaker; the first tap hurries the
// typing, the next one closes the bubble.
class SpeechBubble : public Kestav::GameCore::ILiveContent, public IAnimated {
 public:
  host::Ref<ContentAnimator> animator;
  host::Ref<host::ui::RectTransform> arrow;
  host::Ref<host::ui::Text> label;
  // The label the typing runs on.
  host::Ref<host::ui::Text> labelRichText;
  host::Ref<host::ui::Button> clickHandler;
  bool clicked = false;
  bool teletype = true;
  float teletypeWait = 0.5f;
  float teletypeSpeed = 0.05f;
  host::AnimationCurve teletypeLetterScale;
  float teletypeEffectLength = 3.f;
  float teletypeShowTimeMin = 5.f;
  float teletypeShowTimeByChar = 0.2f;
  host::Ref<host::Transform> scaleLayer;
  float scaleNormal = 90.f;
  float scale175 = 70.f;
  host::Ref<host::Transform> arrowConnector;
  float arrowConnnectorScale = 0.f;
  host::Ref<host::Transform> characterBubbleConnector;
  float teletypeIndex = -1.f;
  float teletypeIndexLast = -1.f;
  int teletypeLength = 0;
  // One working vertex array per mesh of the typing label: the grown letters.
  std::vector<std::vector<host::Vector3>> copyOfVertices;
  bool IsTeletypingClicked = false;

  void Initialize() override;
  std::vector<std::string> GetAnimationNames() override { return {"Show", "Hide"}; }
  void Say(const std::string& text, Character* character, bool typeOut);
  void OnClick();
  bool IsTeletyping() const;
  bool IsShown() const { return gameObject().activeSelf(); }
  // Its line is up: shown, waiting for the tap that closes it; with
  // `typed`, only once the line has typed out.
  bool LineIsUp(bool typed) const;
  [[nodiscard]] host::Routine Show();
  [[nodiscard]] host::Routine Hide();
  void StartTeleType();
  void RefreshTeleType();
  [[nodiscard]] host::Routine ShowTeleType();
  void LateUpdate() override;

 private:
  host::ScopedConnection click_;
};

// Says one line in the bubble of its corner and size, and waits for the tap.
class ActionSay : public ActionOf<ActionSay> {
 public:
  static constexpr const char* kClassName = "ActionSay";
  static constexpr const char* localizationKeyPathI2 = "Dialogue.{0}.{1}";

  std::string text;
  bool localized = false;
  std::string key;
  ActionCharacter::Corner corner = ActionCharacter::Corner::Left;
  int size = 0;
  bool teletype = true;

  static inline host::Ref<SpeechBubble> leftBubble, rightBubble, left1Bubble, right1Bubble, left2Bubble, right2Bubble;

  host::Ref<SpeechBubble>& bubble();
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  host::Routine Logic() override;
  void OnDialogueStart() override;
  void OnDialogueComplete() override;
  std::string GetDetails() const override;
  std::vector<std::pair<std::string, std::string>> GetState() const override;

  // Taps the first shown bubble; false when none is shown.
  static bool ClickOnBubble();
  static host::Routine HideAll(Dialogue& dialogue);
  // The bubble template's name: corner, size above 0, "SpeechBubble".
  static std::string TemplateName(ActionCharacter::Corner corner, int size);
  // The text the line shows.
  std::string Line() const;

 private:
  static std::vector<host::Ref<SpeechBubble>*> Slots();
};
