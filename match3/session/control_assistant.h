#pragma once

#include <functional>

#include "core/singleton_assistant.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/math/vector2.h"

class LevelRule;
class Slot;
namespace host {
class Camera;
}

// Turns the player's touches (phones, tablets) or mouse (elsewhere) into
// board input. While a level is in play it hands the running rule one
// Control call per frame (Regular); boosters that need a slot picked switch
// it to Click; the autoplayers drive the board themselves (Autopilot).
class ControlAssistant : public Kestav::GameCore::SingletonAssistant<ControlAssistant> {
 public:
  enum class ControlMode : int { Regular = 0, Click = 1, Autopilot = 2 };

  // Input waits this long (game time) after it becomes possible again, so a
  // tap that closed a page does not reach the board.
  static constexpr float kControlDelay = 0.2f;

  // The slot found by the last probe (none when the point hit no slot).
  host::Ref<Slot> hit;
  // The camera through which screen points become world points; the main
  // camera when unset.
  host::Ref<host::Camera> controlCamera;
  bool isMobilePlatform = false;
  // Pointer providers, chosen for the platform at creation.
  std::function<bool()> isBegan;
  std::function<bool()> isPress;
  std::function<host::Vector2()> getPoint;
  ControlMode currentMode = ControlMode::Regular;
  // The slot picked in Click mode (null when the probe hit an object that is
  // no slot).
  host::Event<Slot*> onClick;

  void Awake() override;

  // Board input for the rule's level; started on the rule object, so it
  // stops with the rule. Ends at once when no session exists.
  [[nodiscard]] host::Routine ControlRoutine(LevelRule& rule);

  void ChangeMode(ControlMode mode) { currentMode = mode; }
  ControlMode GetMode() const { return currentMode; }

  // The time scale is not 0 and a session's level is in play.
  static bool IsControl();
  // An event system exists and the pointer is over a reachable control.
  static bool IsOverUI();
  // One frame of Click mode.
  void ClickControl();
  // On desktops, or on touch devices while a finger is down: the slot under
  // the pointer; else null.
  Slot* GetSlotFromTouch();

  // Slot touch targets live on a layer of their own, so other point
  // queries of the board (the evolve chips') never meet them.
  static constexpr int kTouchLayer = 2;
  // The slot whose touch target (the box collider on a child of the slot,
  // on kTouchLayer) holds the world point; null when none does.
  static Slot* SlotAt(host::Vector2 point);
  // Sizes the slot's touch boxes to one slot_offset square round its centre.
  static void FitTouchTarget(Slot& slot);

 private:
  host::Vector2 ScreenToWorld(host::Vector2 screen) const;
};
