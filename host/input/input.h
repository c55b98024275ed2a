#pragma once

#include <string>
#include <string_view>

#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace host {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in this frame. Positions are pixels from the
// bottom left corner of the screen, y up.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame; zero when it began
  float deltaTime = 0.0f;  // seconds since this touch last changed
  int tapCount = 1;        // 2 for the second quick tap at about the same place, ...
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Escape, Return, Space, Backspace, Tab, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Count,
};

// What the player does this frame. Input::BeginFrame, called by the frame loop
// once per frame, turns the events fed since the last frame into this frame's
// state: "down" and "up" hold for exactly that one frame, and a press and a
// release fed within one frame give both a down and an up in it. A touch
// that begins and ends within one frame is Began in this frame and Ended in
// the next, so no phase is lost.
class Input {
 public:
  static int TouchCount();
  // Touches in the order their fingers came down. An index outside
  // 0..TouchCount()-1 is logged and gives a default touch.
  static Touch GetTouch(int index);

  // Buttons 0 (left), 1 (right), 2 (middle); any other number reads false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 MousePosition();    // pixels, bottom left origin, z = 0
  static Vector2 MouseScrollDelta();  // this frame's sum

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Any key or mouse button held / gone down in this frame.
  static bool AnyKey();
  static bool AnyKeyDown();
  // The text typed in this frame (UTF-8).
  static const std::string& InputString();

  // While on, the left mouse button also acts as finger 0, for playing
  // touch-only code with a mouse.
  static bool SimulateTouchWithMouse();
  static void SetSimulateTouchWithMouse(bool value);

  // unscaledDeltaTime: real seconds since the previous frame (touch times, taps).
  static void BeginFrame(float unscaledDeltaTime = 0.0f);
  // Forgets all state and fed events.
  static void ResetForTests();

  // Two taps count as one series when the second begins within this time
  // after the first ended and this many pixels of it.
  static constexpr float kMultiTapSeconds = 0.5f;
  static constexpr float kMultiTapPixels = 50.0f;
};

// Where events come from: the window backend, tests and scripts.
class InputFeed {
 public:
  // Began, Moved, Ended or Canceled (Stationary is taken as a move to the
  // same place). Events for a finger that is not down, other than Began, are ignored.
  static void Touch(int fingerId, TouchPhase phase, Vector2 position);
  static void MouseMove(Vector2 position);
  static void MouseDown(int button);
  static void MouseUp(int button);
  static void Scroll(Vector2 delta);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  static void Text(std::string_view utf8);
};

}  // namespace host
