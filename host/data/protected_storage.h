#pragma once

#include <filesystem>
#include <string>

namespace host {

// The platform's storage for credentials: texts by key, kept apart from
// the plain key-value store in the file "credentials" of the data
// directory. The file is made readable and writable by its owner alone
// (0600), in a directory only the owner may enter (0700), and is always
// written whole: a new copy beside it, then renamed over it, so a crash
// leaves the old or the new file and never half of one. A file that others
// may read or write, that another user owns or that is no plain file is
// not read: one log line, and every key reads as empty.
class ProtectedStorage {
 public:
  static constexpr const char* FileName = "credentials";

  // Empty when the key is not stored or the file cannot be trusted.
  static std::string Get(const std::string& key);
  // Stores the text (an empty one removes the key); false, with one log
  // line, when the file cannot be written or an existing one cannot be
  // trusted (it is then left as it is).
  static bool Set(const std::string& key, const std::string& value);

  static std::filesystem::path FilePath();
};

}  // namespace host
