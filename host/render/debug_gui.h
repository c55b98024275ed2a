#pragma once

#include <string>

#include "host/math/rect.h"

namespace host {

// Immediate-mode layout for the debug GUI pass: nested horizontal and
// vertical groups that place their controls one after another, fixed
// spacing, labels and toggles. Controls draw through DebugText; a toggle
// flips when the left mouse button goes down inside it in this frame.
// Outside a group the controls stack downwards from the top left corner.
class DebugGui {
 public:
  static constexpr float kLineHeight = 12.0f;
  static constexpr float kCharWidth = 6.0f;
  static constexpr int kFontSize = 8;

  // Starts the layout of one pass; RunGuiPass calls it before the passes.
  static void BeginLayout(const Rect& area);
  static void BeginHorizontal();
  static void EndHorizontal();
  static void BeginVertical();
  static void EndVertical();
  // Empty room along the current group's direction.
  static void Space(float pixels);
  static Rect Label(const std::string& text);
  // Draws "[x] text" or "[ ] text" and returns the value after this frame's
  // click.
  static bool Toggle(bool value, const std::string& text);
  // Where the next control of the current group would go.
  static Rect NextRect(float width, float height);
  // Groups left open by a pass are closed here, with one log line.
  static void EndLayout();

  static void ResetForTests();
};

}  // namespace host
