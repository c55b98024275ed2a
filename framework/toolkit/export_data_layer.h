#pragma once

#include "framework/common/loadable_component.h"

namespace Zelvo::Common {

// Marks an object made from one exported layer; scene data places it.
class ExportDataLayer : public LoadableComponent {};

}  // namespace Zelvo::Common
