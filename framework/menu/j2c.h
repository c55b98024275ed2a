#pragma once

#include "framework/common/loadable_component.h"

namespace Zelvo::Retro {

// A loadable component with no behaviour of its own.
class J2C : public Common::LoadableComponent {};

}  // namespace Zelvo::Retro
