#pragma once

// The player at a real window, for the tests that run the game on a virtual
// X display: clicks one thing after another with the mouse, through the
// window's own event queue, each once it is on the screen (a button also
// once it is on top where its centre is). Gives up (closes the window) after
// a bound of frames, so a step that never comes fails its test instead of
// hanging it.

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/component.h"
#include "host/math/vector2.h"
#include "host/render/camera.h"
#include "host/testing/temp_dir.h"
#include "host/testing/virtual_display.h"
#include "host/data/device.h"
#include "host/ui/canvas.h"
#include "host/ui/event_system.h"
#include "host/ui/widgets.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace grelm::testing {

// A virtual X display with SDL pointed at it (and its sound at nothing)
// while the object lives. Where it cannot start, started() is false and
// failure() says why, for the test to skip with.
class WindowDisplay {
 public:
  WindowDisplay() {
    if (!x_.started()) return;
    for (const auto& [name, value] : std::vector<std::pair<const char*, std::optional<std::string>>>{
             {"DISPLAY", x_.name()}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "x11"},
             {"SDL_AUDIODRIVER", "dummy"}})
      env_.push_back(std::make_unique<host::testing::ScopedEnv>(name, value));
  }
  bool started() const { return x_.started(); }
  const std::string& failure() const { return x_.failure(); }

 private:
#if defined(__SANITIZE_ADDRESS__)
  // SDL unloads the X libraries it loaded with some of their allocations
  // still held; those are theirs, not ours.
  __lsan::ScopedDisabler systemLibraries_;
#endif
  host::testing::VirtualDisplay x_;
  std::vector<std::unique_ptr<host::testing::ScopedEnv>> env_;
};

class WindowPlayer : public host::Component {
 public:
  struct Step {
    std::string what;
    // The button to click; none while it is not there yet.
    std::function<host::ui::Button*()> button{};
    // Or, for a thing in the world, the point of the screen to click
    // (x right, y up); none while it is not there yet.
    std::function<std::optional<host::Vector2>()> point{};
  };
  std::vector<Step> steps;
  std::size_t done = 0;
  // What was on screen as each click went in.
  std::vector<std::string> pages;
  int frame = 0;
  int frameBound = 6000;

  void Update() override {
    if (++frame > frameBound) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      return;
    }
    if (pressedAt_ >= 0) {
      // Released two frames after the press, over the same point.
      if (frame - pressedAt_ >= 2) {
        Push(SDL_MOUSEBUTTONUP);
        pressedAt_ = -1;
        ++done;
      }
      return;
    }
    if (done >= steps.size()) return;
    const std::optional<host::Vector2> at = Target(steps[done]);
    if (!at) return;
    at_ = *at;
    const UIAssistant::Page* page = UIAssistant::main() ? UIAssistant::main()->GetCurrentPage() : nullptr;
    pages.push_back(steps[done].what + " on " + (page ? page->name : std::string("-")));
    Push(SDL_MOUSEMOTION);
    Push(SDL_MOUSEBUTTONDOWN);
    pressedAt_ = frame;
  }

 private:
  static std::optional<host::Vector2> Target(const Step& step) {
    if (step.point) return step.point();
    host::ui::Button* button = step.button ? step.button() : nullptr;
    if (button == nullptr || !button->gameObject().activeInHierarchy()) return std::nullopt;
    const std::optional<host::Vector2> at = ScreenCentre(*button);
    if (!at || host::ui::EventSystem::ButtonAt(*at) != button) return std::nullopt;
    return at;
  }

  static std::optional<host::Vector2> ScreenCentre(host::ui::Button& button) {
    auto* rect = button.GetComponent<host::ui::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    const host::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    // An overlay canvas's world space is the screen's pixels; a camera's
    // canvas is seen through its camera.
    host::ui::Canvas* canvas = button.GetComponentInParent<host::ui::Canvas>();
    if (canvas != nullptr) canvas = canvas->rootCanvas();
    host::Camera* camera = canvas != nullptr ? canvas->renderCamera() : host::Camera::main();
    if (camera == nullptr) return host::Vector2{centre.x, centre.y};
    const host::Vector3 screen = camera->WorldToScreenPoint(centre);
    return host::Vector2{screen.x, screen.y};
  }

  // A mouse event at the point, in the window's coordinates (y down).
  void Push(Uint32 type) const {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(at_.x);
    const int y = host::Screen::Height() - 1 - static_cast<int>(at_.y);
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }

  host::Vector2 at_;
  int pressedAt_ = -1;
};

// The button of that name on the page manager's panel of that name.
inline host::ui::Button* PanelButton(const std::string& panel, const std::string& name) {
  const UIAssistant* ui = UIAssistant::main();
  if (ui == nullptr) return nullptr;
  for (const auto& ref : ui->panels) {
    const CPanel* p = ref.get();
    if (p == nullptr || p->gameObject().name() != panel) continue;
    for (host::ui::Button* b : p->GetComponentsInChildren<host::ui::Button>(true))
      if (b->gameObject().name() == name) return b;
  }
  return nullptr;
}

}  // namespace grelm::testing
