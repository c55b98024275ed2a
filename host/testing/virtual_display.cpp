#include "host/testing/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace host::testing {
namespace {

constexpr int kStartMillis = 15000;
constexpr int kFirstDisplay = 90;
constexpr int kLastDisplay = 999;

// A display number no X server holds: neither its lock file nor its socket
// exists.
int FreeDisplayNumber() {
  for (int n = kFirstDisplay; n <= kLastDisplay; ++n) {
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    if (access(lock.c_str(), F_OK) != 0 && access(socket.c_str(), F_OK) != 0) return n;
  }
  return -1;
}

// Held while a server starts or stops: one that searches for a free display
// itself briefly takes the sockets of the displays it tries, and one that
// stops holds its sockets for a moment after it gave up its lock file; both
// drop the clients of other servers. So servers start, on a number chosen
// here, and stop one at a time.
class StartLock {
 public:
  StartLock() : fd_(open("/tmp/grelm-xvfb.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (fd_ >= 0)
      while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~StartLock() {
    if (fd_ >= 0) close(fd_);
  }
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;

 private:
  int fd_;
};

}  // namespace

VirtualDisplay::VirtualDisplay() {
  StartLock lock;
  const int number = FreeDisplayNumber();
  if (number < 0) {
    failure_ = "no free X display number";
    return;
  }
  // Xvfb writes the number to this pipe once it accepts connections.
  int ready[2];
  if (pipe(ready) != 0) {
    failure_ = std::string("Xvfb: pipe: ") + std::strerror(errno);
    return;
  }
  fcntl(ready[0], F_SETFD, FD_CLOEXEC);
  std::vector<std::string> args = {"Xvfb",   ":" + std::to_string(number),
                                   "-displayfd", std::to_string(ready[1]),
                                   "-screen", "0",
                                   "1024x1024x24", "-nolisten",
                                   "tcp"};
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

  std::string reported;
  pollfd waitFor{ready[0], POLLIN, 0};
  while (reported.find('\n') == std::string::npos) {
    const int polled = poll(&waitFor, 1, kStartMillis);
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) break;
    char buffer[32];
    const ssize_t n = read(ready[0], buffer, sizeof buffer);
    if (n <= 0) break;  // Xvfb exited without a display
    reported.append(buffer, static_cast<std::size_t>(n));
  }
  close(ready[0]);
  const std::size_t end = reported.find('\n');
  if (end == std::string::npos || end == 0) {
    failure_ = "Xvfb did not start display :" + std::to_string(number) + " within " +
               std::to_string(kStartMillis / 1000) + " s";
    return;
  }
  name_ = ":" + reported.substr(0, end);
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  // A server that is stopping still holds its display's sockets for a
  // moment; none starts until it is gone.
  StartLock lock;
  kill(pid_, SIGTERM);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace host::testing
