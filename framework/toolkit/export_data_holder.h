#pragma once

#include "framework/common/loadable_component.h"

namespace Zelvo::Common {

// Marks an object that holds exported layer data; scene data places it.
class ExportDataHolder : public LoadableComponent {};

}  // namespace Zelvo::Common
