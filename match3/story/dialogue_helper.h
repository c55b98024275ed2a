#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/int2.h"
#include "core/live_content.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/math/vector3.h"
#include "host/render/particles.h"
#include "host/render/renderer.h"
#include "match3/story/action_info.h"

class Slot;
class SlotHighlight;

// The tutorial hand: glides over a sequence of slots or flashes over one
// slot after another, optionally with a particle circle. Only one hand is
// active at a time; a new one makes the old one hide.
class DialogueHelper : public Kestav::GameCore::ILiveContent {
 public:
  enum class LoopingMode : int { Loop = 0, PingPong = 1, Circle = 2, Flash = 3, NoHand = 4 };
  static constexpr float kFlashTime = 3.f;

  // The slots visited; a hand shown on the input limit works on the live
  // interactive list instead (onLimits).
  std::optional<std::vector<Kestav::GameCore::int2>> slots;
  bool onLimits = false;
  bool autohide = true;
  float loopTime = 0.f;
  LoopingMode loopingMode = LoopingMode::Loop;
  float circleRadius = 0.f;
  host::Ref<host::ParticleSystem> HighlightCirclePx;
  // The circle's radius, thickness and rate on the template, read at first use.
  float highlightCircleOriginalRadius = -1.f;
  float highlightCircleOriginalRate = -1.f;
  host::Vector3 circlePos{};
  host::Ref<host::SpriteRenderer> renderer;

  static inline host::Ref<DialogueHelper> activeHelper;

  void Initialize() override;
  void Show(std::optional<std::vector<Kestav::GameCore::int2>> list, bool fromLimits = false);
  [[nodiscard]] host::Routine Hide();
  static void StopActive() { activeHelper = host::Ref<DialogueHelper>(); }
  bool IsActive() const { return activeHelper.get() == this; }

  static host::Vector3 GetSlotPos(Slot* slot);
  static float GetSlotSize(Slot* slot);
  void PlayCircleEffect(Slot* slot) { PlayCircleEffect(GetSlotSize(slot)); }
  void PlayCircleEffect(float size);
  void StopCircleEffect();


 private:
  std::vector<Kestav::GameCore::int2>* List();
  host::Routine Animation();
  host::Routine Autohide();
  host::Routine Flash();
  host::Routine Glide();
  host::Routine MoveTo(Slot* slot);
  void SetAlpha(float alpha);
  bool hiding_ = false;
};

// The settings a hand action hands to the hand it shows.
template <class Derived>
class HandActionOf : public ActionOf<Derived> {
 public:
  DialogueHelper::LoopingMode looping = DialogueHelper::LoopingMode::Loop;
  bool autohide = true;
  float loopTime = 0.f;
  float circleRadius = 0.f;

 protected:
  void ReadHand(const pugi::xml_node& element) {
    looping = static_cast<DialogueHelper::LoopingMode>(script::Int(element, "looping", static_cast<int>(looping)));
    loopTime = script::Float(element, "looptime", loopTime);
    circleRadius = script::Float(element, "circle", circleRadius);
    autohide = script::BoolEquals1(element, "autohide", autohide);
  }
  // A new hand with the action's settings, or nullptr without a template.
  DialogueHelper* Hand() const;
};

// A hand over the listed slots.
class ActionHelper : public HandActionOf<ActionHelper> {
 public:
  static constexpr const char* kClassName = "ActionHelper";
  std::vector<Kestav::GameCore::int2> slots;

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  host::Routine Logic() override;
};

// A hand over whatever the current input limit allows.
class ActionHelperOnLimits : public HandActionOf<ActionHelperOnLimits> {
 public:
  static constexpr const char* kClassName = "ActionHelperOnLimits";

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override { ReadHand(element); }
  host::Routine Logic() override;
};

// An outline over listed slots, or over the current input limit.
class ActionHighlightSlots : public ActionOf<ActionHighlightSlots> {
 public:
  static constexpr const char* kClassName = "ActionHighlightSlots";
  bool autohide = true;
  std::vector<Kestav::GameCore::int2> slots;
  static inline host::Ref<SlotHighlight> highlight;

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  host::Routine Logic() override;
  void OnDialogueStart() override;
  void OnDialogueComplete() override { Hide(); }
  static void Hide();
};

// A new hand from the registry's hand template, under the field's folder.
DialogueHelper* EmitHand();

template <class Derived>
DialogueHelper* HandActionOf<Derived>::Hand() const {
  DialogueHelper* hand = EmitHand();
  if (hand == nullptr) return nullptr;
  hand->loopingMode = looping;
  hand->autohide = autohide;
  hand->loopTime = loopTime;
  hand->circleRadius = circleRadius;
  return hand;
}
