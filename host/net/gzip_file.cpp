/*
 * Streams the source through zlib in 64 KiB blocks, so memory use does not grow with the file, and
 * deletes the destination if reading, writing or closing fails.
 */
#include "host/net/gzip_file.h"

#include <zlib.h>

#include <fstream>
#include <vector>

namespace host::net {

bool GzipFile(const std::filesystem::path& source, const std::filesystem::path& destination, std::string& error) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    error = "cannot read " + source.string();
    return false;
  }
  gzFile out = gzopen(destination.c_str(), "wb9");
  if (out == nullptr) {
    error = "cannot write " + destination.string();
    return false;
  }
  std::vector<char> buffer(64 * 1024);
  bool ok = true;
  while (ok && in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const std::streamsize got = in.gcount();
    // The last read usually falls short and sets eof and fail, yet its bytes still count.
    if (got > 0 && gzwrite(out, buffer.data(), static_cast<unsigned>(got)) != static_cast<int>(got)) ok = false;
  }
  if (in.bad()) ok = false;
  // gzclose writes what zlib still holds, so its result matters, and it must run before the
  // removal below.
  if (gzclose(out) != Z_OK) ok = false;
  if (!ok) {
    error = "cannot compress " + source.string() + " into " + destination.string();
    std::error_code ec;
    std::filesystem::remove(destination, ec);
  }
  return ok;
}

}  // namespace host::net
