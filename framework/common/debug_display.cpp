/*
 * Draws the class-wide text in a full-width band at the top; the band height, rounded down to
 * whole units, is also the font size.
 */
#include "framework/common/debug_display.h"

#include "framework/common/globals.h"
#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/render/debug_text.h"

namespace Zelvo::Common {

void DebugDisplay::OnGUI() {
  const int h = Globals::ScreenHeight() / 20;
  const host::Rect rect(0.0f, 0.0f, static_cast<float>(Globals::ScreenWidth()), static_cast<float>(h));
  host::DebugText::DrawLabel(rect, Text, h, host::Color(0.85f, 0.0f, 0.3f, 1.0f), host::TextAnchor::UpperRight);
}

}  // namespace Zelvo::Common
