#pragma once

#include <cstdint>
#include <string>

namespace Zelvo::Common {

// One quality tier a platform offers, set in scene data. The globals pick
// the fitting tier with the highest order once per run.
struct PlatformGlobalsQuality {
  enum class QualityOnTextures : std::int32_t { Full = 0, Half = 1, Quarter = 2 };

  int Order = 1;  // higher wins
  // One of the host's quality level names (exact, else ignoring case).
  std::string QualityName;
  QualityOnTextures QualityOnTexture = QualityOnTextures::Full;
  bool IsLow = false;
  // Megabytes and pixels the device must have at least; negative: no limit.
  int SystemMemoryMinimum = -1;
  int VideoMemoryMinimum = -1;
  int ScreenWidth = -1;
  int ScreenHeight = -1;  // of the usable height
};

}  // namespace Zelvo::Common
