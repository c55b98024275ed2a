#pragma once

#include <filesystem>

namespace host {

// Keeps a folder to one process at a time: an advisory lock (flock) on a
// lock file in it, held while the object lives and let go by the system when
// the process ends however it ends, so a killed game never leaves its folder
// locked. Two games on one data folder would each write their own values over
// the other's; the second is refused instead.
class FolderLock {
 public:
  enum class State {
    Held,
    // Another process holds the folder.
    InUse,
    // No lock file can be made or opened (a folder that cannot be written
    // and holds none yet): nothing can be written there by anyone either.
    Unavailable
  };

  // Creates the folder when missing, then tries the lock without waiting.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  const std::filesystem::path& file() const { return file_; }

  static constexpr const char* kFileName = "grelm.lock";

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  State state_ = State::Unavailable;
};

}  // namespace host
