#include "framework/session/scatter/sc_scatter.h"

#include "framework/session/scatter/sc_map.h"

namespace Zelvo::Scatter {

ScScatter::ScScatter() = default;
ScScatter::~ScScatter() = default;

}  // namespace Zelvo::Scatter
