#pragma once

namespace Plomark {

void RegisterGeometryTestResets();

}  // namespace Plomark
