/*
 * Freezes a folder tree through permission bits, thaws it again, and lets a process give up its
 * power to write there regardless. MakeReadOnly comes first, then LoseWriteAccessTo in the child;
 * MakeWritable prepares the folder for removal. The first and last report no errors.
 */
#include "host/testing/read_only.h"

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <system_error>

namespace host::testing {
namespace fs = std::filesystem;

namespace {

constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms kReadOnlyFile = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kPassable = fs::perms::group_exec | fs::perms::others_exec;

}  // namespace

void MakeReadOnly(const fs::path& folder, const fs::path& root) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Setting permissions follows links, so a link would pass the change on to a target that may
    // lie outside the folder.
    if (it->is_symlink(ec)) continue;
    fs::permissions(it->path(), it->is_directory(ec) ? kReadOnlyFolder : kReadOnlyFile, fs::perm_options::replace, ec);
  }
  fs::permissions(folder, kReadOnlyFolder, fs::perm_options::replace, ec);
  for (fs::path up = folder.parent_path(); !up.empty(); up = up.parent_path()) {
    fs::permissions(up, kPassable, fs::perm_options::add, ec);
    // The root itself is opened before the loop stops. The second test ends the climb at "/",
    // which is its own parent.
    if (up == root || up == up.parent_path()) break;
  }
}

void MakeWritable(const fs::path& folder) {
  std::error_code ec;
  fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ec);
  }
}

bool LoseWriteAccessTo(const fs::path& folder) {
  if (geteuid() != 0) return true;
  const char* dir = folder.c_str();
  // Binding the folder onto itself gives it a mount of its own, which the remount can then turn
  // read-only. MS_PRIVATE comes first so that neither mount spreads to other namespaces.
  if (unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
      mount(dir, dir, nullptr, MS_BIND, nullptr) == 0 &&
      mount(nullptr, dir, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
    return true;
  constexpr uid_t kNobody = 65534;
  // The groups go before the user, because after setuid the process no longer has the right to
  // change them.
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 && geteuid() == kNobody;
}

}  // namespace host::testing
