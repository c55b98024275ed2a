#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/core/log.h"

namespace host::testing {

// Captures every log line while alive and keeps them off stderr.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  // Lines whose text contains the fragment.
  int Count(std::string_view fragment) const;
  bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
  void Clear() { entries_.clear(); }

 private:
  int hookId_;
  std::vector<LogEntry> entries_;
};

}  // namespace host::testing
