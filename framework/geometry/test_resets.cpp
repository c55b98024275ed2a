#include "framework/geometry/test_resets.h"

#include "framework/geometry/helper.h"
#include "host/core/test_reset.h"

namespace Plomark {

void RegisterGeometryTestResets() {
  host::TestReset::Add("framework/geometry: random", [] { Helper::Reset(); });
}

}  // namespace Plomark
