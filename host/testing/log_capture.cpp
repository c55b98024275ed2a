/*
 * Registers a log hook that copies each entry into the list Count searches; the hook holds this,
 * so the destructor must remove it.
 */
#include "host/testing/log_capture.h"

namespace host::testing {

LogCapture::LogCapture()
    : hookId_(Log::AddHook([this](const LogEntry& e) {
        entries_.push_back(e);
        return true;
      })) {}

LogCapture::~LogCapture() { Log::RemoveHook(hookId_); }

int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& e : entries_) {
    if (e.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace host::testing
