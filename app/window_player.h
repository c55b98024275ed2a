#pragma once

// The player at a real window, for the tests that run the game on a virtual
// X display: clicks one thing after another with the mouse, through the
// window's own event queue, each once it is on the screen (a button also
// once it is on top where its centre is). Gives up (closes the window) after
// a bound of frames, so a step that never comes fails its test instead of
// hanging it.

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/component.h"
#include "host/core/object.h"
#include "host/data/key_value_store.h"
#include "host/math/vector2.h"
#include "host/render/camera.h"
#include "host/testing/temp_dir.h"
#include "host/testing/virtual_display.h"
#include "host/data/device.h"
#include "host/ui/canvas.h"
#include "host/ui/controls.h"
#include "host/ui/event_system.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "match3/meta/current_user.h"
#include "match3/meta/horizontal_level_map.h"
#include "match3/meta/user.h"
#include "match3/meta/user_utils.h"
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
    // Or, instead of a click, a drag on the slider from one fraction of its
    // width to another, along its middle; none while it is not there yet.
    std::function<host::ui::Slider*()> slider{};
    float dragFrom = 0.0f;
    float dragTo = 0.0f;
    // Or a drag through points of the screen: pressed at the first, moved
    // on through the others, released at the last; none while not there yet.
    std::function<std::optional<std::vector<host::Vector2>>()> path{};
    // Or a drag from one point of the screen to another (a path of two);
    // none while there is nothing to drag yet.
    std::function<std::optional<std::pair<host::Vector2, host::Vector2>>()> drag{};
    // What the step reads off the screen as its click goes in (kept in
    // `looks`), when set.
    std::function<std::string()> look{};
    // Or, instead of a click, a key pressed and released (Escape is the
    // desktop's back key); none while it is not time to press it yet.
    std::function<std::optional<SDL_Keycode>()> key{};
  };
  std::vector<Step> steps;
  std::size_t done = 0;
  // What was on screen as each click went in.
  std::vector<std::string> pages;
  // What the steps that look saw, in order.
  std::vector<std::string> looks;
  int frame = 0;
  int frameBound = 6000;
  // Closes the window once the last step is done.
  bool quitWhenDone = false;

  void Update() override {
    if (++frame > frameBound) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      return;
    }
    if (pressedAt_ >= 0 && key_) {
      if (frame - pressedAt_ >= 2) {
        PushKey(SDL_KEYUP);
        key_.reset();
        pressedAt_ = -1;
        ++done;
      }
      return;
    }
    if (pressedAt_ >= 0) {
      // Released two frames after the press, over the same point; a drag
      // first moves on in a few steps, one a frame.
      const int held = frame - pressedAt_;
      const int legs = static_cast<int>(drag_.size()) - 1;
      if (legs > 0 && held <= kDragSteps * legs) {
        const int leg = std::min((held - 1) / kDragSteps, legs - 1);
        const float t = static_cast<float>(held - leg * kDragSteps) / kDragSteps;
        at_ = drag_[leg] + (drag_[leg + 1] - drag_[leg]) * t;
        Push(SDL_MOUSEMOTION);
        return;
      }
      if (held >= (legs > 0 ? kDragSteps * legs + 2 : 2)) {
        Push(SDL_MOUSEBUTTONUP);
        pressedAt_ = -1;
        drag_.clear();
        ++done;
      }
      return;
    }
    if (done >= steps.size()) {
      if (quitWhenDone) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        quitWhenDone = false;
      }
      return;
    }
    if (steps[done].key) {
      key_ = steps[done].key();
      if (!key_) return;
      Note(steps[done]);
      PushKey(SDL_KEYDOWN);
      pressedAt_ = frame;
      return;
    }
    std::optional<host::Vector2> at;
    if (steps[done].path || steps[done].drag) {
      std::optional<std::vector<host::Vector2>> path;
      if (steps[done].path) {
        path = steps[done].path();
      } else if (const auto ends = steps[done].drag()) {
        path = std::vector<host::Vector2>{ends->first, ends->second};
      }
      if (!path || path->empty()) return;
      drag_ = std::move(*path);
      at = drag_.front();
    } else {
      at = Target(steps[done]);
      if (!at) return;
      if (steps[done].slider) {
        const std::optional<host::Vector2> end = ScreenPoint(*steps[done].slider(), steps[done].dragTo);
        if (end) drag_ = {*at, *end};
      }
    }
    at_ = *at;
    Note(steps[done]);
    Push(SDL_MOUSEMOTION);
    Push(SDL_MOUSEBUTTONDOWN);
    pressedAt_ = frame;
  }

 private:
  static constexpr int kDragSteps = 4;

  static std::optional<host::Vector2> Target(const Step& step) {
    if (step.point) return step.point();
    if (step.slider) {
      host::ui::Slider* slider = step.slider();
      if (slider == nullptr || !slider->gameObject().activeInHierarchy()) return std::nullopt;
      const std::optional<host::Vector2> at = ScreenPoint(*slider, step.dragFrom);
      if (!at || !Reaches(*at, *slider)) return std::nullopt;
      return at;
    }
    host::ui::Button* button = step.button ? step.button() : nullptr;
    if (button == nullptr || !button->gameObject().activeInHierarchy()) return std::nullopt;
    const std::optional<host::Vector2> at = ScreenPoint(*button, 0.5f);
    if (!at || host::ui::EventSystem::ButtonAt(*at) != button) return std::nullopt;
    return at;
  }

  // The point at that fraction of the control's width, halfway up.
  static std::optional<host::Vector2> ScreenPoint(host::Component& control, float across) {
    auto* rect = control.GetComponent<host::ui::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    const host::Vector3 low = corners[0];
    const host::Vector3 high = corners[2];
    const host::Vector3 point{low.x + (high.x - low.x) * across, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f};
    // An overlay canvas's world space is the screen's pixels; a camera's
    // canvas is seen through its camera.
    host::ui::Canvas* canvas = control.GetComponentInParent<host::ui::Canvas>();
    if (canvas != nullptr) canvas = canvas->rootCanvas();
    host::Camera* camera = canvas != nullptr ? canvas->renderCamera() : host::Camera::main();
    if (camera == nullptr) return host::Vector2{point.x, point.y};
    const host::Vector3 screen = camera->WorldToScreenPoint(point);
    return host::Vector2{screen.x, screen.y};
  }

  // Whether a press at the point reaches the control: its object, or one of
  // its children, is the topmost graphic there.
  static bool Reaches(const host::Vector2& at, const host::Component& control) {
    const std::vector<host::ui::RaycastResult> hits = host::ui::EventSystem::RaycastAll(at);
    if (hits.empty()) return false;
    for (const host::Transform* t = &hits.front().gameObject().transform(); t; t = t->parent())
      if (&t->gameObject() == &control.gameObject()) return true;
    return false;
  }

  // What the step looks at, and the page it goes in on.
  void Note(const Step& step) {
    if (step.look) looks.push_back(step.look());
    const UIAssistant::Page* page = UIAssistant::main() ? UIAssistant::main()->GetCurrentPage() : nullptr;
    pages.push_back(step.what + " on " + (page ? page->name : std::string("-")));
  }

  void PushKey(Uint32 type) const {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = *key_;
    SDL_PushEvent(&e);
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
  // The points of the drag under way, pressed at the first.
  std::vector<host::Vector2> drag_;
  int pressedAt_ = -1;
  // The key of the press under way.
  std::optional<SDL_Keycode> key_;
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

// The texts shown (not see-through) on the page manager's panel of that
// name, in order, one per line.
inline std::string PanelTexts(const std::string& panel) {
  std::string texts;
  const UIAssistant* ui = UIAssistant::main();
  if (ui == nullptr) return texts;
  for (const auto& ref : ui->panels) {
    const CPanel* p = ref.get();
    if (p == nullptr || p->gameObject().name() != panel) continue;
    for (const host::ui::Text* text : p->GetComponentsInChildren<host::ui::Text>(false))
      if (!text->text.empty() && text->color.a > 0.0f) texts += text->text + "\n";
  }
  return texts;
}

// The button of that panel, once its page is the one shown and still.
inline WindowPlayer::Step OnPage(const std::string& what, const std::string& page, const std::string& panel,
                                 const std::string& button) {
  return {what, [page, panel, button]() -> host::ui::Button* {
            const UIAssistant* ui = UIAssistant::main();
            const UIAssistant::Page* now = ui != nullptr ? ui->GetCurrentPage() : nullptr;
            if (now == nullptr || now->name != page || CPanel::uiAnimation > 0) return nullptr;
            return PanelButton(panel, button);
          }};
}

// Where the map's current level shows on the screen, once the map is up.
inline std::optional<host::Vector2> CurrentLevelOnTheMap() {
  const UIAssistant* ui = UIAssistant::main();
  const UIAssistant::Page* page = ui != nullptr ? ui->GetCurrentPage() : nullptr;
  if (page == nullptr || page->name != "LevelList" || CPanel::uiAnimation > 0) return std::nullopt;
  auto* map = host::Object::FindObjectOfType<HorizontalLevelMapDisplayer>();
  if (map == nullptr || !map->isActiveAndEnabled()) return std::nullopt;
  for (MapLocation* location : map->LoadedLocations()) {
    auto* horizontal = dynamic_cast<HorizontalMapLocation*>(location);
    HorizontalLevelButton* button = horizontal != nullptr ? horizontal->GetCurrentLevelButton() : nullptr;
    if (button == nullptr) continue;
    host::Camera* camera = map->mapCamera ? map->mapCamera.get() : host::Camera::main();
    if (camera == nullptr) return std::nullopt;
    const host::Vector3 screen = camera->WorldToScreenPoint(button->transform().position());
    return host::Vector2{screen.x, screen.y};
  }
  return std::nullopt;
}

// Saves the profile of a player who has completed these levels, as the
// next run reads it.
inline void SaveCompleted(const std::vector<int>& levels) {
  CurrentUser user;
  for (const int level : levels) user.UpdateLevelStatistic(level, [](User::LevelStatistic& s) { s.bestScore = 100; });
  UserUtils::WriteProfileOnDevice(user);
  host::Prefs::Close();
}

}  // namespace grelm::testing
