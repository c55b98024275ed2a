/*
 * Gives TestReset a named callback for each piece of render state that outlives a single test. The
 * lambdas capture nothing and reach their state through static calls, so no object has to be kept
 * alive for them.
 */
#include "host/render/test_resets.h"

#include "host/core/test_reset.h"
#include "host/render/debug_gui.h"
#include "host/render/debug_text.h"
#include "host/render/display.h"
#include "host/render/font.h"
#include "host/render/rasterizer.h"
#include "host/render/render_texture.h"
#include "host/render/rich_text_sprites.h"

namespace host {

void RegisterRenderTestResets() {
  TestReset::Add("host/render: display", [] { Display::Close(); });
  TestReset::Add("host/render: debug text", [] { DebugText::ResetForTests(); });
  TestReset::Add("host/render: debug GUI layout", [] { DebugGui::ResetForTests(); });
  TestReset::Add("host/render: fonts", [] { Font::ResetForTests(); });
  TestReset::Add("host/render: active render target", [] { RenderTexture::SetActive(nullptr); });
  TestReset::Add("host/render: rich-text sprite sheet", [] { RichTextSprites::ResetForTests(); });
  TestReset::Add("host/render: kept camera frames", [] {
    // Emptying the cache is not enough: a test may have switched it off, which would carry over
    // into later tests.
    Rasterizer::SetFrameCache(true);
    Rasterizer::ForgetKeptFrames();
  });
}

}  // namespace host
