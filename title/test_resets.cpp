/*
 * Collects the steps that put static game state back between tests. One function adds the title
 * layer's own step under a name, and the other calls the registration functions of the core,
 * framework, match3 and title layers, ending with the title's.
 */
#include "title/test_resets.h"

#include "core/test_resets.h"
#include "framework/common/test_resets.h"
#include "framework/geometry/test_resets.h"
#include "framework/menu/effect_test_resets.h"
#include "framework/toolkit/test_resets.h"
#include "framework/visuals/texture_test_resets.h"
#include "host/core/test_reset.h"
#include "match3/content/test_resets.h"
#include "match3/field/test_resets.h"
#include "match3/meta/test_resets.h"
#include "match3/rules/test_resets.h"
#include "match3/session/test_resets.h"
#include "match3/story/test_resets.h"
#include "match3/ui/test_resets.h"
#include "title/zqk_service.h"

namespace Qv {

void RegisterTitleTestResets() {
  // The text before the colon matters: the test of these lists looks for "title:" at the start of
  // a registered name.
  host::TestReset::Add("title: service", [] {
    ZQKService::ResetForTests();
  });
}

}  // namespace Qv

void RegisterGameTestResets() {
  Kestav::GameCore::RegisterGameCoreTestResets();
  Zelvo::Common::Toolkit::RegisterToolkitTestResets();
  Zelvo::Common::RegisterCommonTestResets();
  Zelvo::Effects::RegisterEffectTestResets();
  Plomark::RegisterGeometryTestResets();
  Zelvo::Visuals::RegisterTextureTestResets();
  RegisterFieldTestResets();
  RegisterSessionTestResets();
  RegisterContentTestResets();
  RegisterRulesTestResets();
  RegisterStoryTestResets();
  RegisterUiTestResets();
  RegisterMetaTestResets();
  Qv::RegisterTitleTestResets();
}
