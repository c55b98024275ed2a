/*
 * Turns fed input events into a state that stays fixed for a whole frame. The InputFeed calls
 * append events to a queue, Input::BeginFrame applies them once per frame, and the Input queries
 * read the result, so something fed after BeginFrame shows up in the next frame. Everything lives
 * in the single InputState returned by State(). Touch events may be held back for later frames, so
 * that each phase of a finger can be seen.
 */
#include "host/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <variant>
#include <vector>

#include "host/core/log.h"

namespace host {
namespace {

constexpr int kMouseButtons = 3;
constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

struct TouchEvent {
  int fingerId;
  TouchPhase phase;
  Vector2 position;
};
struct MoveEvent {
  Vector2 position;
};
// MouseDown and MouseUp check the button before queueing, so BeginFrame can use it as an index
// directly.
struct ButtonEvent {
  int button;
  bool down;
};
struct ScrollEvent {
  Vector2 delta;
};
struct KeyEvent {
  KeyCode key;
  bool down;
};
struct TextEvent {
  std::string text;
};
using Event = std::variant<TouchEvent, MoveEvent, ButtonEvent, ScrollEvent, KeyEvent, TextEvent>;

// Held / went down / went up this frame.
struct ButtonState {
  bool held = false;
  bool down = false;
  bool up = false;

  // The edges are kept apart from held, so a press and release within one frame leave down and up
  // both true and held false. A quick click is therefore not lost.
  void Press() {
    if (held) return;  // key repeat
    held = true;
    down = true;
  }
  void Release() {
    if (!held) return;
    held = false;
    up = true;
  }
};

struct TouchRecord {
  Touch touch;
  Vector2 previous;       // position at the end of the previous frame
  double lastChange = 0;  // clock when the touch last changed
  bool changedPhase = false;  // began, ended or was canceled this frame
};

struct InputState {
  std::vector<Event> pending;
  double clock = 0;

  std::array<ButtonState, kKeyCount> keys{};
  // Some key went down or up in the last frame: only then are the keys'
  // edges cleared, the table being long and a frame's keys few.
  bool keyEdges = false;
  std::array<ButtonState, kMouseButtons> mouse{};
  Vector2 mousePosition;
  Vector2 scroll;
  std::string inputString;
  std::vector<TouchRecord> touches;

  bool simulateTouch = false;
  // The mouse as fed so far (ahead of the applied state until the next frame).
  Vector2 fedMousePosition;
  bool fedLeftHeld = false;
  // Places the last tap far in the past. With lastTapCount at 0, the first touch gets tapCount 1
  // in either case.
  double lastTapEnd = -1e9;
  Vector2 lastTapPosition;
  int lastTapCount = 0;
};

// Created on first use and shared without a lock, so the caller must not feed, query and begin
// frames from several threads at once.
InputState& State() {
  static InputState state;
  return state;
}

bool ValidKey(KeyCode key) {
  // A negative code would become a huge unsigned index and fail the range check.
  const auto i = static_cast<std::size_t>(key);
  return key != KeyCode::None && i < kKeyCount;
}

// The pointer leads into the touches vector and becomes invalid once a touch is added or erased.
TouchRecord* FindTouch(int fingerId) {
  for (auto& r : State().touches) {
    if (r.touch.fingerId == fingerId) return &r;
  }
  return nullptr;
}

bool Ending(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

float Distance(const Vector2& a, const Vector2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Applies one touch event; false when it has to wait for the next frame
// (a finger changes phase at most once per frame).
bool ApplyTouch(const TouchEvent& e) {
  InputState& s = State();
  TouchRecord* r = FindTouch(e.fingerId);
  if (e.phase == TouchPhase::Began) {
    if (r != nullptr) {
      // Two Began events in a row for one finger take three frames: the first begins it, the next
      // frame shows it as Canceled, and the third begins it anew after BeginFrame has removed the
      // old record.
      if (r->changedPhase || !Ending(r->touch.phase)) {
        // Still down, or ended this frame: lift it first, begin next frame.
        if (!r->changedPhase) {
          r->touch.phase = TouchPhase::Canceled;
          r->changedPhase = true;
        }
        return false;
      }
    }
    TouchRecord added;
    added.touch.fingerId = e.fingerId;
    added.touch.position = e.position;
    added.touch.phase = TouchPhase::Began;
    // The clock moves once per frame, so the gap between taps is measured in whole frames. A third
    // quick tap near the second gets 2 + 1 = 3.
    const bool series = s.clock - s.lastTapEnd <= Input::kMultiTapSeconds &&
                        Distance(e.position, s.lastTapPosition) <= Input::kMultiTapPixels;
    added.touch.tapCount = series ? s.lastTapCount + 1 : 1;
    added.previous = e.position;
    added.lastChange = s.clock;
    added.changedPhase = true;
    s.touches.push_back(added);
    return true;
  }
  if (r == nullptr) return true;  // nothing down for this finger: dropped
  if (r->changedPhase) return false;
  // Only the position is stored for a move. Several moves in one frame collapse into the last, and
  // BeginFrame then derives Moved or Stationary.
  r->touch.position = e.position;
  if (Ending(e.phase)) {
    r->touch.phase = e.phase;
    r->changedPhase = true;
    // A canceled touch does not count as a tap, so it leaves the multi-tap series as it was.
    if (e.phase == TouchPhase::Ended) {
      s.lastTapEnd = s.clock;
      s.lastTapPosition = e.position;
      s.lastTapCount = r->touch.tapCount;
    }
  }
  return true;
}

void Enqueue(Event e) { State().pending.push_back(std::move(e)); }

}  // namespace

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

// The index is a place in the current list, not a finger id, and it can shift between frames as
// finished touches are removed.
Touch Input::GetTouch(int index) {
  if (index < 0 || index >= TouchCount()) {
    Log::Error("Input: GetTouch: no touch " + std::to_string(index) + " (count " + std::to_string(TouchCount()) + ")");
    return Touch{};
  }
  return State().touches[static_cast<std::size_t>(index)].touch;
}

bool Input::GetMouseButton(int button) { return button >= 0 && button < kMouseButtons && State().mouse[button].held; }
bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button < kMouseButtons && State().mouse[button].down;
}
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < kMouseButtons && State().mouse[button].up; }
Vector3 Input::MousePosition() { return Vector3(State().mousePosition, 0.0f); }
Vector2 Input::MouseScrollDelta() { return State().scroll; }

bool Input::GetKey(KeyCode key) { return ValidKey(key) && State().keys[static_cast<std::size_t>(key)].held; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && State().keys[static_cast<std::size_t>(key)].down; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && State().keys[static_cast<std::size_t>(key)].up; }

bool Input::AnyKey() {
  for (const auto& k : State().keys) {
    if (k.held) return true;
  }
  for (const auto& b : State().mouse) {
    if (b.held) return true;
  }
  return false;
}

bool Input::AnyKeyDown() {
  for (const auto& k : State().keys) {
    if (k.down) return true;
  }
  for (const auto& b : State().mouse) {
    if (b.down) return true;
  }
  return false;
}

const std::string& Input::InputString() { return State().inputString; }

bool Input::SimulateTouchWithMouse() { return State().simulateTouch; }
void Input::SetSimulateTouchWithMouse(bool value) { State().simulateTouch = value; }

void Input::BeginFrame(float unscaledDeltaTime) {
  InputState& s = State();
  // Negative and NaN deltas add nothing, so the clock does not run backwards.
  s.clock += unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0f;

  if (std::exchange(s.keyEdges, false))
    for (auto& k : s.keys) k.down = k.up = false;
  for (auto& b : s.mouse) b.down = b.up = false;
  s.scroll = Vector2();
  s.inputString.clear();

  // Finished touches go only now, so they stayed visible for the frame in which they ended. The
  // previous positions must be saved before new events change them.
  std::erase_if(s.touches, [](const TouchRecord& r) { return Ending(r.touch.phase); });
  for (auto& r : s.touches) {
    r.previous = r.touch.position;
    r.changedPhase = false;
  }

  std::vector<Event> events;
  // Leaves the queue empty while events are applied. Those held back become its new start, ahead
  // of anything fed later.
  events.swap(s.pending);
  std::vector<Event> deferred;
  std::vector<int> blockedFingers;  // keep each finger's events in order
  for (auto& event : events) {
    if (auto* t = std::get_if<TouchEvent>(&event)) {
      // For a Began, Moved and Ended fed together, the first frame applies Began and holds back
      // the rest; the next applies both, so the finger shows Ended.
      bool blocked = std::find(blockedFingers.begin(), blockedFingers.end(), t->fingerId) != blockedFingers.end();
      if (blocked || !ApplyTouch(*t)) {
        if (!blocked) blockedFingers.push_back(t->fingerId);
        deferred.push_back(std::move(event));
      }
    } else if (auto* m = std::get_if<MoveEvent>(&event)) {
      s.mousePosition = m->position;
    } else if (auto* b = std::get_if<ButtonEvent>(&event)) {
      b->down ? s.mouse[b->button].Press() : s.mouse[b->button].Release();
    } else if (auto* sc = std::get_if<ScrollEvent>(&event)) {
      s.scroll = Vector2(s.scroll.x + sc->delta.x, s.scroll.y + sc->delta.y);
    } else if (auto* k = std::get_if<KeyEvent>(&event)) {
      auto& key = s.keys[static_cast<std::size_t>(k->key)];
      k->down ? key.Press() : key.Release();
      s.keyEdges = true;
    } else if (auto* text = std::get_if<TextEvent>(&event)) {
      s.inputString += text->text;
    }
  }
  s.pending = std::move(deferred);

  for (auto& r : s.touches) {
    Touch& t = r.touch;
    // A touch from the previous frame still has the phase Began here. changedPhase tells it from a
    // new one, so the old touch goes on to Moved or Stationary.
    if (t.phase == TouchPhase::Began && r.changedPhase) {
      t.deltaPosition = Vector2();
      t.deltaTime = 0.0f;
      continue;
    }
    t.deltaPosition = Vector2(t.position.x - r.previous.x, t.position.y - r.previous.y);
    const bool moved = t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f;
    if (!r.changedPhase) t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    // Resting frames do not update lastChange. A touch last changed at 1.00 that moves again at
    // 1.06 reports 0.06, however many frames lay between.
    t.deltaTime = static_cast<float>(s.clock - r.lastChange);
    if (moved || r.changedPhase) r.lastChange = s.clock;
  }
}

// Also drops queued events and turns touch simulation off.
void Input::ResetForTests() { State() = InputState{}; }

void InputFeed::Touch(int fingerId, TouchPhase phase, Vector2 position) {
  // Callers need not judge whether a finger moved: with an unchanged position, BeginFrame reports
  // it as Stationary anyway.
  if (phase == TouchPhase::Stationary) phase = TouchPhase::Moved;
  Enqueue(TouchEvent{fingerId, phase, position});
}

void InputFeed::MouseMove(Vector2 position) {
  Enqueue(MoveEvent{position});
  State().fedMousePosition = position;
  // The mouse acts as finger 0, so it shares its record with a real touch fed under that id.
  if (Input::SimulateTouchWithMouse() && State().fedLeftHeld) Touch(0, TouchPhase::Moved, position);
}

void InputFeed::MouseDown(int button) {
  if (button < 0 || button >= kMouseButtons) return;
  Enqueue(ButtonEvent{button, true});
  if (button != 0) return;
  // Tracked even while simulation is off. If it is switched on during a drag, the moves sent for
  // finger 0 are dropped until a Began arrives, unless that finger is already down.
  State().fedLeftHeld = true;
  if (Input::SimulateTouchWithMouse()) Touch(0, TouchPhase::Began, State().fedMousePosition);
}

void InputFeed::MouseUp(int button) {
  if (button < 0 || button >= kMouseButtons) return;
  Enqueue(ButtonEvent{button, false});
  if (button != 0) return;
  State().fedLeftHeld = false;
  if (Input::SimulateTouchWithMouse()) Touch(0, TouchPhase::Ended, State().fedMousePosition);
}

void InputFeed::Scroll(Vector2 delta) { Enqueue(ScrollEvent{delta}); }

void InputFeed::KeyDown(KeyCode key) {
  // Invalid keys are dropped here, because BeginFrame indexes the key table without a check.
  if (ValidKey(key)) Enqueue(KeyEvent{key, true});
}

void InputFeed::KeyUp(KeyCode key) {
  if (ValidKey(key)) Enqueue(KeyEvent{key, false});
}

// Copies the text, since the event waits in the queue after the caller's buffer may be gone.
void InputFeed::Text(std::string_view utf8) { Enqueue(TextEvent{std::string(utf8)}); }

}  // namespace host
