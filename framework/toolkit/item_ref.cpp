#include "framework/toolkit/item_ref.h"

#include <execinfo.h>

#include <cstdlib>

namespace Zelvo::Common {

std::string ItemRefBase::CaptureStackTrace() {
  void* frames[32];
  const int count = backtrace(frames, 32);
  char** symbols = backtrace_symbols(frames, count);
  std::string trace;
  if (!symbols) return trace;
  // Frame 0 is this function, frame 1 the innermost caller (Set).
  for (int i = 2; i < count; ++i) {
    trace += symbols[i];
    trace += '\n';
  }
  std::free(symbols);
  return trace;
}

}  // namespace Zelvo::Common
