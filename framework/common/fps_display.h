#pragma once

#include <string>

#include "framework/common/gui_pass_hook.h"
#include "host/core/component.h"
#include "host/math/color.h"
#include "host/render/debug_text.h"

namespace Zelvo::Common {

// A tester overlay and meter: keeps a moving average of the frame time, the
// frame rate from it, and their sums and extremes since the last reset; can
// draw the averages in the GUI pass and report the statistics as one line.
// The measurements are class-wide: the last instance to run a frame wins.
class FPSDisplay : public host::Component {
 public:
  // ---- settings (scene data) ----
  host::TextAnchor Align = host::TextAnchor::UpperLeft;
  host::Color Color = host::Color::White();
  host::Color Color2 = host::Color::Black();  // drawn only with an alpha above 0
  float HeightDividend = 20.0f;               // label height = usable screen height / this
  float AveragingRatio = 0.1f;                // weight of the newest frame time

  // ---- class values ----
  static inline bool IsOn = false;  // draw the overlay
  static inline float DeltaTime = 0.0f;  // averaged frame time, seconds
  static inline float DeltaTimeMS = 0.0f;
  static inline float FPS = 0.0f;  // 1 / DeltaTime
  static inline float DeltaTimeMSSum = 0.0f;
  static inline float DeltaTimeMSMin = -1.0f;  // negative: none yet
  static inline float DeltaTimeMSMax = -1.0f;
  static inline float FPSSum = 0.0f;
  static inline float FPSMin = -1.0f;
  static inline float FPSMax = -1.0f;
  static inline float SumCounter = 0.0f;

  // Forgets the extremes and sums.
  static void ResetMinMax();
  // "FPS: [current:F/Mms] " and, with at least two frames summed, the
  // average, minimum and maximum in the same form; then resets.
  static std::string Report();

  void Start() override { ResetMinMax(); }
  void Update() override;
  void OnEnable() override { guiPass.Join([this] { OnGUI(); }); }
  void OnDisable() override { guiPass.Leave(); }
  // One GUI pass: draws the averages while IsOn.
  void OnGUI();

 private:
  GuiPassHook guiPass;
  bool badDividendLogged = false;
};

}  // namespace Zelvo::Common
