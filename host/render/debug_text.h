#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/render/text_anchor.h"
#include "host/render/texture.h"

namespace host {

// Immediate-mode debug text: labels asked for during the GUI pass of a
// frame are drawn over that frame with a tiny built-in 5x7 bitmap font
// (printable ASCII; other characters show as '?'). Rectangles are in GUI
// coordinates: pixels from the top left of the screen, y down.
class DebugText {
 public:
  struct Label {
    Rect rect;
    std::string text;
    int fontSize = 0;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
  };

  // Records a label for the current frame.
  static void DrawLabel(const Rect& rect, std::string text, int fontSize, const Color& color,
                        TextAnchor alignment = TextAnchor::UpperLeft);
  // The labels recorded since the last BeginGui, in call order.
  static const std::vector<Label>& Recorded();

  // GUI passes: functions that the frame's GUI pass calls, in the order added.
  static int AddPass(std::function<void()> pass);
  static void RemovePass(int id);
  // Forgets the last frame's labels and runs every pass.
  static void RunGuiPass();

  // Draws the recorded labels over an image of the screen, scaled by
  // `scale` (a screenshot at a multiple of the screen size).
  static void DrawRecorded(Texture2D& image, int scale = 1);
  // One label drawn at once.
  static void Draw(const Label& label, Texture2D& image, int scale = 1);

  static void ResetForTests();
};

}  // namespace host
