#pragma once

#include <filesystem>
#include <string>

namespace host::net {

// Writes `source` gzip-compressed to `destination`, replacing it. False with
// the reason in `error` when either file fails; a half-written destination
// is removed.
bool GzipFile(const std::filesystem::path& source, const std::filesystem::path& destination, std::string& error);

}  // namespace host::net
