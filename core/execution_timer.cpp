/*
 * Measures time on the steady clock from construction and logs a report from the destructor. Flash
 * stores the time elapsed since the start, and Message turns these absolute times into the length
 * of each step.
 */
#include "core/execution_timer.h"

#include "host/core/log.h"
#include "host/text/number_format.h"

namespace Kestav::GameCore {

ExecutionTimer::ExecutionTimer(std::string title)
    : start_(std::chrono::steady_clock::now()), title_(std::move(title)) {}

ExecutionTimer::~ExecutionTimer() { host::Log::Info(Message(Elapsed())); }

double ExecutionTimer::Elapsed() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

void ExecutionTimer::Flash(std::string name) { checkpoints_.push_back({Elapsed(), std::move(name)}); }

std::string ExecutionTimer::Message(double total) const {
  if (checkpoints_.empty()) return title_ + ": " + host::text::ToString(total) + " ms.";
  std::string message = title_ + ":\nTotal: " + host::text::ToString(total) + " ms.";
  // Checkpoints at 5 and 12 ms print as 5 and 7 ms; time after the last one shows up just in the
  // total.
  double previous = 0.0;
  for (size_t i = 0; i < checkpoints_.size(); ++i) {
    const Checkpoint& point = checkpoints_[i];
    message += '\n';
    // Named checkpoints count too, so an unnamed one in second place is Checkpoint1.
    message += point.name.empty() ? "Checkpoint" + host::text::ToString(i) : point.name;
    message += ": " + host::text::ToString(point.time - previous) + " ms.";
    previous = point.time;
  }
  return message;
}

}  // namespace Kestav::GameCore
