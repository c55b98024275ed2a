#include "framework/toolkit/item_ref.h"

#include "host/core/stack_trace.h"

namespace Zelvo::Common {

std::string ItemRefBase::CaptureStackTrace() {
  // Without this function and the innermost caller (Set).
  return host::StackTrace::Capture(2);
}

}  // namespace Zelvo::Common
