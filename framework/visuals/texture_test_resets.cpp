/*
 * Adds two named reset actions to the host: one empties both buffer lists and the weight table,
 * which is rebuilt on next use, the other resets the JPEG-plus-alpha manager.
 */
#include "framework/visuals/texture_test_resets.h"

#include "framework/visuals/alpha_jpg_manager.h"
#include "framework/visuals/texture_x.h"
#include "host/core/test_reset.h"

namespace Zelvo::Visuals {

void RegisterTextureTestResets() {
  host::TestReset::Add("framework/visuals: texture pool", [] {
    TextureXPOTPixels::Current().mFreePixelsBySize.clear();
    TextureXPOTPixels::Current().mUsedPixelsBySize.clear();
    TextureX::ScaleInpixelMap.clear();
  });
  host::TestReset::Add("framework/visuals: JPEG-plus-alpha manager", [] { AlphaJPGManager::ResetForTests(); });
}

}  // namespace Zelvo::Visuals
