/*
 * Turns each real frame into a weighted average time, derives milliseconds and rate from it, and
 * feeds these to the sums and extremes. Report formats what has gathered since the last reset and
 * then clears it, so successive reports cover separate stretches of frames. The average itself
 * runs on through a reset. OnGUI reads the latest values without changing them, so extra GUI
 * passes do not disturb the measurement.
 */
#include "framework/common/fps_display.h"

#include <cmath>

#include "framework/common/globals.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/math/mathf.h"
#include "host/math/rect.h"
#include "host/text/number_format.h"

namespace Zelvo::Common {
namespace {

constexpr float kDefaultHeightDividend = 20.0f;

// A negative extreme means none yet, so the first value is taken as it is. This works because
// frame times and rates are not negative.
void TakeMin(float& extreme, float value) {
  if (extreme < 0.0f || value < extreme) extreme = value;
}
void TakeMax(float& extreme, float value) {
  if (extreme < 0.0f || value > extreme) extreme = value;
}

// " [label:F/Mms] ", integers truncated toward zero.
std::string Group(const char* label, float fps, float ms) {
  return host::text::FormatComposite(" [{0}:{1}/{2}ms] ", label, host::Mathf::TruncateToInt(fps),
                                     host::Mathf::TruncateToInt(ms));
}

}  // namespace

// DeltaTime and FPS are left alone, so the first report after a reset still has a current value.
void FPSDisplay::ResetMinMax() {
  DeltaTimeMSMin = DeltaTimeMSMax = -1.0f;
  FPSMin = FPSMax = -1.0f;
  DeltaTimeMSSum = FPSSum = 0.0f;
  SumCounter = 0.0f;
}

void FPSDisplay::Update() {
  // A frame-rate meter measures real frames: the unscaled step, so that a
  // pause (time scale 0) or a slowed game does not show a made-up rate.
  const float frameTime = host::Time::UnscaledDeltaTime();
  DeltaTime += (frameTime - DeltaTime) * AveragingRatio;
  DeltaTimeMS = DeltaTime * 1000.0f;
  // A zero average gives infinity in floating point, which then stays in FPSSum until the next
  // reset.
  FPS = 1.0f / DeltaTime;
  DeltaTimeMSSum += DeltaTimeMS;
  FPSSum += FPS;
  TakeMin(DeltaTimeMSMin, DeltaTimeMS);
  TakeMax(DeltaTimeMSMax, DeltaTimeMS);
  TakeMin(FPSMin, FPS);
  TakeMax(FPSMax, FPS);
  SumCounter += 1.0f;
}

std::string FPSDisplay::Report() {
  std::string text = "FPS:" + Group("current", FPS, DeltaTimeMS);
  // Also keeps the divisions below from running with a zero counter, as right after a reset.
  if (SumCounter >= 2.0f) {
    text += Group("avg", FPSSum / SumCounter, DeltaTimeMSSum / SumCounter);
    text += Group("min", FPSMin, DeltaTimeMSMin);
    text += Group("max", FPSMax, DeltaTimeMSMax);
  }
  ResetMinMax();
  return text;
}

void FPSDisplay::OnGUI() {
  if (!IsOn) return;
  float dividend = HeightDividend;
  // Written as a negated comparison so that NaN fails it too; infinity passes it and needs the
  // second test, or the label height would be 0.
  if (!(dividend > 0.0f) || !std::isfinite(dividend)) {
    if (!badDividendLogged) {
      host::Log::Warning("FPSDisplay: OnGUI: HeightDividend must be above 0, " +
                         host::text::ToString(HeightDividend) + " taken as 20");
      badDividendLogged = true;
    }
    dividend = kDefaultHeightDividend;
  }
  const int w = Globals::ScreenWidth();
  const int h = Globals::ScreenHeight();
  const float width = static_cast<float>(w / 2);
  const float height = static_cast<float>(h) / dividend;
  const int anchor = static_cast<int>(Align);
  // Relies on the anchors being numbered row by row from the upper left: 8 gives column 2 and row
  // 2, the lower right.
  const int column = anchor % 3, row = anchor / 3;
  float x = 0.0f, y = 0.0f;
  if (column == 1) x = (static_cast<float>(w) - width) * 0.5f;
  if (column == 2) x = static_cast<float>(w) - width;
  if (row == 1) y = (static_cast<float>(h) - height) * 0.5f;
  if (row == 2) y = static_cast<float>(h) - height;
  const int fontSize = host::Mathf::FloorToInt(height);
  const std::string text = host::text::FormatComposite("{0:0.0} ms ({1:0.} fps)", DeltaTimeMS, FPS);
  const host::Rect rect(x, y, width, height);
  host::DebugText::DrawLabel(rect, text, fontSize, Color, Align);
  // The order matters where labels overlap: Color2 goes last, between the two Color labels, at an
  // offset of 2 against 0 and 4.
  if (Color2.a > 0.0f) {
    host::DebugText::DrawLabel(host::Rect(x - 4.0f, y - 4.0f, width, height), text, fontSize, Color, Align);
    host::DebugText::DrawLabel(host::Rect(x - 2.0f, y - 2.0f, width, height), text, fontSize, Color2, Align);
  }
}

}  // namespace Zelvo::Common
