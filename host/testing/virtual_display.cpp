#include "host/testing/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace host::testing {
namespace {

constexpr int kStartMillis = 15000;

}  // namespace

VirtualDisplay::VirtualDisplay() {
  // Xvfb picks a free display itself and writes its number to this pipe once
  // it accepts connections, so parallel tests never race for one.
  int ready[2];
  if (pipe(ready) != 0) {
    failure_ = std::string("Xvfb: pipe: ") + std::strerror(errno);
    return;
  }
  fcntl(ready[0], F_SETFD, FD_CLOEXEC);
  const std::string fd = std::to_string(ready[1]);
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1024x1024x24", "-nolisten", "tcp"};
  std::vector<char*> argp;
  for (std::string& a : args) argp.push_back(a.data());
  argp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argp.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ready[1]);
  if (spawned != 0) {
    failure_ = std::string("Xvfb cannot be started: ") + std::strerror(spawned);
    close(ready[0]);
    return;
  }
  pid_ = pid;

  std::string number;
  pollfd waitFor{ready[0], POLLIN, 0};
  while (number.find('\n') == std::string::npos) {
    const int polled = poll(&waitFor, 1, kStartMillis);
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) break;
    char buffer[32];
    const ssize_t n = read(ready[0], buffer, sizeof buffer);
    if (n <= 0) break;  // Xvfb exited without a display
    number.append(buffer, static_cast<std::size_t>(n));
  }
  close(ready[0]);
  const std::size_t end = number.find('\n');
  if (end == std::string::npos || end == 0) {
    failure_ = "Xvfb did not start a display within " + std::to_string(kStartMillis / 1000) + " s";
    return;
  }
  name_ = ":" + number.substr(0, end);
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace host::testing
