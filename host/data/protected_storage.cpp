/*
 * Keeps pairs of key and text in one small XML file, with no copy in memory between calls. Get
 * reads and checks the whole file and looks up one key; Set reads it the same way, changes one
 * entry and writes the whole set back. Read tells a file that does not exist yet (an empty set)
 * from one it refuses (nullopt), and Set depends on that difference to leave a refused file alone.
 * Write readies the directory before it creates the new copy in it.
 */
#include "host/data/protected_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "host/core/log.h"
#include "host/data/paths.h"

namespace host {

namespace fs = std::filesystem;

namespace {

using Entries = std::map<std::string, std::string>;

constexpr mode_t kFileMode = 0600;
constexpr mode_t kDirectoryMode = 0700;

std::string Reason() { return std::strerror(errno); }

// Closes the descriptor when it goes.
class Descriptor {
 public:
  // Takes ownership of the descriptor; a negative value from a failed open is allowed and is not
  // closed.
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The stored entries; an empty set when there is no file yet, nullopt (with
// one log line) when the file is there but not to be trusted or read.
std::optional<Entries> Read(const char* method) {
  const fs::path file = ProtectedStorage::FilePath();
  const std::string where = std::string("ProtectedStorage: ") + method + ": ";
  // No links: the file itself is checked, not what a link points at.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) {
    // No file yet is the normal first state, so it gives an empty set without a log line.
    if (errno == ENOENT) return Entries{};
    Log::Warning(where + "cannot open " + file.string() + ": " + Reason());
    return std::nullopt;
  }
  struct stat info {};
  // The checks ask the open descriptor and not the path, so they describe the very file that is
  // read below, even if the name is given to another file meanwhile.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    Log::Warning(where + file.string() + " is no plain file; it is not read");
    return std::nullopt;
  }
  if (info.st_uid != ::geteuid()) {
    Log::Warning(where + file.string() + " belongs to another user; it is not read");
    return std::nullopt;
  }
  // One bit for the group or others is enough to refuse: 0644 & 077 leaves 044, while 0600 & 077
  // leaves 0.
  if ((info.st_mode & 077) != 0) {
    Log::Warning(where + file.string() + " may be read or written by others; it is not read");
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Log::Warning(where + "cannot read " + file.string() + ": " + Reason());
      return std::nullopt;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) {
    Log::Warning(where + file.string() + " is damaged; it is not read");
    return std::nullopt;
  }
  Entries entries;
  // A document without the root element yields no items, and of two items with the same key the
  // later one wins.
  for (const pugi::xml_node item : document.child("credentials").children("item"))
    entries[item.attribute("key").value()] = item.text().get();
  return entries;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the text, so the next round goes on from done: of 10 bytes with
    // 4 taken, 6 are left.
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// The data directory, entered by its owner alone.
bool PrepareDirectory(const fs::path& directory, const std::string& where) {
  std::error_code ec;
  fs::create_directories(directory, ec);
  struct stat info {};
  // The result of create_directories is not looked at, since this check decides. lstat does not
  // follow a link, so a link in the directory's place is refused.
  if (::lstat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
    Log::Warning(where + directory.string() + " is not a directory of this user; nothing is stored");
    return false;
  }
  if ((info.st_mode & 0777) != kDirectoryMode && ::chmod(directory.c_str(), kDirectoryMode) != 0) {
    Log::Warning(where + "cannot close " + directory.string() + " to others: " + Reason());
    return false;
  }
  return true;
}

bool Write(const Entries& entries, const std::string& where) {
  const fs::path file = ProtectedStorage::FilePath();
  if (!PrepareDirectory(file.parent_path(), where)) return false;
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("credentials");
  for (const auto& [key, value] : entries) {
    pugi::xml_node item = root.append_child("item");
    item.append_attribute("key") = key.c_str();
    item.text() = value.c_str();
  }
  std::ostringstream out;
  document.save(out, "  ");
  fs::path temp = file;
  temp += ".new";
  std::error_code ec;
  // O_EXCL below fails when the name exists, so a copy left by an interrupted write is removed
  // first.
  fs::remove(temp, ec);
  bool written = false;
  {
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode));
    // The mode asked for at creation is narrowed by the umask only; set it
    // exactly all the same.
    written = fd.get() >= 0 && ::fchmod(fd.get(), kFileMode) == 0 && WriteAll(fd.get(), out.str()) &&
              ::fsync(fd.get()) == 0;
  }
  if (!written) {
    Log::Warning(where + "cannot write " + temp.string() + ": " + Reason());
    fs::remove(temp, ec);
    return false;
  }
  // The text is flushed and the descriptor closed before the rename, so the final name does not
  // come to stand for data still unwritten.
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    Log::Warning(where + "cannot replace " + file.string() + ": " + Reason());
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

fs::path ProtectedStorage::FilePath() { return Paths::DataDir() / FileName; }

std::string ProtectedStorage::Get(const std::string& key) {
  const std::optional<Entries> entries = Read("Get");
  if (!entries) return {};
  const auto found = entries->find(key);
  return found != entries->end() ? found->second : std::string();
}

bool ProtectedStorage::Set(const std::string& key, const std::string& value) {
  std::optional<Entries> entries = Read("Set");
  // An existing file that cannot be trusted is not replaced: it may hold
  // what someone wants kept, and whoever put it there is to see it.
  if (!entries) return false;
  const auto found = entries->find(key);
  if (value.empty()) {
    // Removing a key that is not stored succeeds without a write, so it does not create the file
    // either.
    if (found == entries->end()) return true;
    entries->erase(found);
  } else {
    if (found != entries->end() && found->second == value) return true;
    (*entries)[key] = value;
  }
  return Write(*entries, "ProtectedStorage: Set: ");
}

}  // namespace host
