#include "match3/session/control_assistant.h"

#include <cmath>

#include "core/wait_with_delay.h"
#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/device.h"
#include "host/input/input.h"
#include "host/physics2d/collider2d.h"
#include "host/render/camera.h"
#include "host/ui/event_system.h"
#include "host/ui/widgets.h"
#include "match3/field/slot.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"

void ControlAssistant::Awake() {
  isMobilePlatform = host::Device::IsMobilePlatform();
  if (isMobilePlatform) {
    isBegan = [] { return host::Input::TouchCount() > 0 && host::Input::GetTouch(0).phase == host::TouchPhase::Began; };
    isPress = [] { return host::Input::TouchCount() > 0; };
    getPoint = [this] {
      if (host::Input::TouchCount() == 0) return host::Vector2::Zero();
      return ScreenToWorld(host::Input::GetTouch(0).position);
    };
  } else {
    isBegan = [] { return host::Input::GetMouseButtonDown(0); };
    isPress = [] { return host::Input::GetMouseButton(0); };
    getPoint = [this] {
      const host::Vector3 mouse = host::Input::MousePosition();
      return ScreenToWorld(host::Vector2(mouse.x, mouse.y));
    };
  }
  // A board waiting for the player's next move must not let the device dim.
  host::Screen::SetSleepTimeout(host::Screen::kNeverSleep);
}

host::Vector2 ControlAssistant::ScreenToWorld(host::Vector2 screen) const {
  host::Camera* camera = controlCamera.get();
  if (camera == nullptr) camera = host::Camera::main();
  if (camera == nullptr) return host::Vector2::Zero();
  // An orthographic ray starts on the near plane right under the screen
  // point; its origin is the board point.
  const host::Vector3 world = camera->ScreenToWorldPoint(host::Vector3(screen.x, screen.y, camera->nearClipPlane()));
  return host::Vector2(world.x, world.y);
}

bool ControlAssistant::IsControl() {
  if (host::Time::TimeScale() == 0.0f) return false;
  const SessionInfo* session = SessionInfo::current();
  return session != nullptr && session->isPlaying;
}

bool ControlAssistant::IsOverUI() { return host::ui::EventSystem::IsPointerOverUI(); }

Slot* ControlAssistant::SlotAt(host::Vector2 point) {
  // Neighbouring boxes share their edges; a point on one goes to the box
  // nearest the camera, on a tie to the slot made first.
  host::Collider2D* hit = host::Physics2D::OverlapPoint(point, 1 << kTouchLayer);
  return hit != nullptr ? hit->gameObject().GetComponentInParent<Slot>() : nullptr;
}

void ControlAssistant::FitTouchTarget(Slot& slot) {
  const float offset = Project::SlotOffset();
  for (host::BoxCollider2D* box : slot.gameObject().GetComponentsInChildren<host::BoxCollider2D>(true))
    box->size = host::Vector2(offset, offset);
}

void ControlAssistant::ClickControl() {
  if (!isBegan || !getPoint || !isBegan() || IsOverUI()) return;
  hit = host::Ref<Slot>(SlotAt(getPoint()));
  if (Slot* slot = hit.get()) onClick.Raise(slot);
}

Slot* ControlAssistant::GetSlotFromTouch() {
  if (isMobilePlatform && !(isPress && isPress())) return nullptr;
  if (!getPoint) return nullptr;
  hit = host::Ref<Slot>(SlotAt(getPoint()));
  return hit.get();
}

host::Routine ControlAssistant::ControlRoutine(LevelRule& rule) {
  // The routine runs on the rule's object; either side may be destroyed
  // while it waits.
  const host::Ref<ControlAssistant> self(this);
  const host::Ref<LevelRule> ruleRef(&rule);
  for (;;) {
    if (SessionInfo::current() == nullptr) co_return;
    Kestav::GameCore::WaitWithDelay grace(&ControlAssistant::IsControl, kControlDelay);
    co_await grace;
    while (IsControl()) {
      if (!self || !ruleRef) co_return;
      switch (currentMode) {
        case ControlMode::Regular: {
          const bool began = isBegan && isBegan();
          const bool pressed = isPress && isPress();
          // The rules read it only while the pointer is down; the raycast
          // over every canvas costs more than the rest of an idle frame.
          const bool overUI = (began || pressed) && IsOverUI();
          const host::Vector2 point = pressed && getPoint ? getPoint() : host::Vector2::Zero();
          ruleRef->Control(began, pressed, overUI, point);
          break;
        }
        case ControlMode::Click:
          ClickControl();
          break;
        case ControlMode::Autopilot:
          break;
      }
      co_yield nullptr;
    }
  }
}
