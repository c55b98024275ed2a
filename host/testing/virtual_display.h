#pragma once

#include <string>

namespace host::testing {

// An X display in memory (Xvfb) for the tests that open a real window:
// started on a free display number while the object lives, stopped when it
// dies. Where Xvfb is missing or cannot start, started() is false and
// failure() says why, so the test can skip with that message.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool started() const { return pid_ > 0 && !name_.empty(); }
  // The value for DISPLAY (":12").
  const std::string& name() const { return name_; }
  const std::string& failure() const { return failure_; }

 private:
  int pid_ = -1;
  std::string name_;
  std::string failure_;
};

}  // namespace host::testing
