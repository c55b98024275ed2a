#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace Kestav::GameCore {

// Development timing logger: checkpoints while alive, one log line when it ends.
class ExecutionTimer {
 public:
  struct Checkpoint {
    double time = 0.0;  // milliseconds since start
    std::string name;
  };

  explicit ExecutionTimer(std::string title);
  ~ExecutionTimer();  // writes the message (the disposal)
  ExecutionTimer(const ExecutionTimer&) = delete;
  ExecutionTimer& operator=(const ExecutionTimer&) = delete;

  void Flash(std::string name = {});

  // The message the timer writes when it ends, for a total in milliseconds.
  std::string Message(double totalMilliseconds) const;

  const std::string& title() const { return title_; }
  const std::vector<Checkpoint>& checkpoints() const { return checkpoints_; }

 private:
  double Elapsed() const;

  std::chrono::steady_clock::time_point start_;
  std::string title_;
  std::vector<Checkpoint> checkpoints_;
};

}  // namespace Kestav::GameCore
