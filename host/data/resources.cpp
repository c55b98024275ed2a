/*
 * Finds text files below the resources folder by names without extension and reads them into
 * memory. Both loaders split the name into parts, map it to files on disk and pass each file
 * through ReadAsset, which holds the checks and the reading in one place. LoadAllText first
 * gathers one file per resource path, then sorts, then reads, so an unreadable file can be
 * reported without ending the list. The map behind gReadOnce exists while a ReadOnceScope lives
 * and lets later loads skip the disk read.
 */
#include "host/data/resources.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "host/core/log.h"
#include "host/data/paths.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// The position in this list is the priority: .xml at 0 wins over .txt at 1. ExtensionRank compares
// exactly, so .XML ranks -1.
constexpr std::array<std::string_view, 4> kExtensions = {".xml", ".txt", ".json", ".bytes"};
// Far above any level or language file; stops a stray huge file from eating memory.
constexpr std::uintmax_t kMaxAssetBytes = 64u * 1024u * 1024u;

int gUnloadCalls = 0;

// The files read while a ReadOnceScope lives, by their path on disk.
std::map<std::filesystem::path, TextAsset>* gReadOnce = nullptr;

int ExtensionRank(const fs::path& file) {
  const std::string ext = file.extension().string();
  for (std::size_t i = 0; i < kExtensions.size(); ++i) {
    if (ext == kExtensions[i]) return static_cast<int>(i);
  }
  return -1;
}

std::string JoinParts(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) {
    if (!out.empty()) out += '/';
    out += p;
  }
  return out;
}

struct Root {
  fs::path dir;
  fs::path canonical;  // empty when the root does not exist
};

Root ResourcesRoot() {
  Root root{Paths::ResourcesDir(), {}};
  std::error_code ec;
  // canonical fails for a missing folder; the empty path then makes ReadAsset refuse the file.
  root.canonical = fs::canonical(root.dir, ec);
  if (ec) root.canonical.clear();
  return root;
}

std::string NameOf(const std::string& resourcePath) {
  const auto slash = resourcePath.rfind('/');
  return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

UnreadableAsset Unreadable(const std::string& resourcePath, std::string error) {
  return UnreadableAsset{NameOf(resourcePath), resourcePath, std::move(error)};
}

bool ReadAsset(const Root& root, const fs::path& file, const std::string& resourcePath,
               TextAsset& out, std::string& error) {
  std::error_code ec;
  // This comes before the lookup in the read-once map, so text already held is still refused if
  // its file now resolves outside the root.
  if (root.canonical.empty() || !Paths::IsInsideRoot(root.canonical, file)) {
    error = "resource lies outside the resources folder";
    return false;
  }
  if (!fs::is_regular_file(file, ec)) {
    error = "resource is not a file";
    return false;
  }
  if (gReadOnce != nullptr) {
    if (auto it = gReadOnce->find(file); it != gReadOnce->end()) {
      out = it->second;
      out.path = resourcePath;
      out.name = NameOf(resourcePath);
      return true;
    }
  }
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size > kMaxAssetBytes) {
    error = "resource is unreadable or too large";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // An empty file skips the read and stays valid; a failed open or a short read leaves the stream
  // in a failed state, which is caught below.
  if (size > 0) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (!in) {
    error = "resource cannot be read";
    return false;
  }
  out.path = resourcePath;
  out.name = NameOf(resourcePath);
  std::size_t skip = 0;
  // Only the text loses the mark: a file of 11 bytes that starts with it gives 8 bytes of text and
  // keeps 11 in bytes.
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) skip = 3;
  out.text.assign(reinterpret_cast<const char*>(bytes.data()) + skip, bytes.size() - skip);
  out.bytes = std::move(bytes);
  // Only a complete read is kept; a file that failed is tried again at the next call.
  if (gReadOnce != nullptr) gReadOnce->emplace(file, out);
  return true;
}

// The file a resource path maps to, by the extension order; empty when none exists.
fs::path FindAssetFile(const Root& root, const std::vector<std::string>& parts) {
  if (parts.empty()) return {};
  fs::path base = root.dir;
  for (const auto& p : parts) base /= p;
  for (std::string_view ext : kExtensions) {
    fs::path candidate = base;
    // The extension is appended, not exchanged, so the name a.b looks for a.b.xml; LoadAllText
    // strips only the last extension and arrives at the same name.
    candidate += ext;
    std::error_code ec;
    if (fs::exists(candidate, ec)) return candidate;
  }
  return {};
}

}  // namespace

std::optional<TextAsset> Resources::LoadText(std::string_view path) {
  auto parts = Paths::SplitContentPath(path);
  if (!parts || parts->empty()) {
    Log::Error("Resources: LoadText: refused resource path: \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  const Root root = ResourcesRoot();
  const fs::path file = FindAssetFile(root, *parts);
  if (file.empty()) {
    Log::Error("Resources: LoadText: missing resource: \"" + std::string(path) + "\" (looked in " +
               root.dir.string() + ")");
    return std::nullopt;
  }
  TextAsset asset;
  std::string error;
  // The asset's path is rebuilt from the parts, so Levels//sub/./3 is reported as Levels/sub/3.
  if (!ReadAsset(root, file, JoinParts(*parts), asset, error)) {
    Log::Error("Resources: LoadText: " + error + ": \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  return asset;
}

std::vector<TextAsset> Resources::LoadAllText(std::string_view folder, std::vector<UnreadableAsset>* unreadable) {
  auto parts = Paths::SplitContentPath(folder);
  if (!parts) {
    Log::Error("Resources: LoadAllText: refused resource path: \"" + std::string(folder) + "\"");
    return {};
  }
  const Root root = ResourcesRoot();
  const std::string prefix = JoinParts(*parts);

  // Resource path -> best file for it (the extension order decides between
  // files that differ only in extension).
  std::map<std::string, fs::path> found;
  auto consider = [&found](const std::string& resourcePath, const fs::path& file) {
    const int rank = ExtensionRank(file);
    if (rank < 0) return;
    auto it = found.find(resourcePath);
    // Dup.txt (rank 1) met first gives way to Dup.xml (rank 0); in the other order Dup.txt changes
    // nothing. The order in which the walk meets the files therefore does not matter.
    if (it == found.end() || rank < ExtensionRank(it->second)) found[resourcePath] = file;
  };

  // The path may name a file as well as a folder: Languages/English adds English.xml here, and the
  // walk below may then have no folder to enter.
  if (fs::path own = FindAssetFile(root, *parts); !own.empty()) consider(prefix, own);

  fs::path dir = root.dir;
  for (const auto& p : *parts) dir /= p;
  std::error_code ec;
  if (fs::is_directory(dir, ec)) {
    // The calls in the body also write to ec, but increment sets it anew before the condition is
    // tested again.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      const fs::path& file = it->path();
      if (file.filename().string().starts_with('.')) {
        if (it->is_directory(ec)) it.disable_recursion_pending();
        continue;
      }
      // Taken from the root and not from the folder asked for, so the key is the full resource
      // path, such as Levels/sub/3.
      fs::path relative = file.lexically_relative(root.dir);
      relative.replace_extension();
      if (!it->is_regular_file(ec)) {
        // A link to nothing (or a device, or a folder named like a text
        // file) where a text file should be is a resource that went
        // missing, not a folder to walk.
        if (ExtensionRank(file) >= 0) {
          if (it->is_directory(ec)) it.disable_recursion_pending();
          Log::Error("Resources: LoadAllText: resource is not a file: \"" + relative.generic_string() + "\"");
          if (unreadable != nullptr) unreadable->push_back(Unreadable(relative.generic_string(), "it is not a file"));
        }
        continue;
      }
      consider(relative.generic_string(), file);
    }
  }

  std::vector<std::pair<std::string, fs::path>> ordered(found.begin(), found.end());
  std::sort(ordered.begin(), ordered.end(),
            [](const auto& a, const auto& b) { return NaturalLess(a.first, b.first); });

  std::vector<TextAsset> assets;
  for (const auto& [resourcePath, file] : ordered) {
    TextAsset asset;
    std::string error;
    if (ReadAsset(root, file, resourcePath, asset, error)) {
      assets.push_back(std::move(asset));
    } else {
      Log::Error("Resources: LoadAllText: " + error + ": \"" + resourcePath + "\"");
      if (unreadable != nullptr) unreadable->push_back(Unreadable(resourcePath, error));
    }
  }
  // A file that failed in ReadAsset is still in found and has its own log line, so this warning is
  // not added to it.
  if (found.empty()) {
    Log::Warning("Resources: LoadAllText: no text resources under: \"" + std::string(folder) + "\"");
  }
  return assets;
}

// Walks both texts in step, taking a digit run on each side as one number and other characters as
// unsigned bytes. For a2b and a10a the first letters match, then 2 and 10 have 1 and 2 digits, so
// a2b comes first.
bool Resources::NaturalLess(std::string_view a, std::string_view b) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      std::size_t ei = i;
      std::size_t ej = j;
      while (ei < a.size() && isDigit(a[ei])) ++ei;
      while (ej < b.size() && isDigit(b[ej])) ++ej;
      // Compare values without converting: skip leading zeros, then the longer run is larger.
      std::size_t si = i;
      // The skipping of zeros stops at the last digit, so 00 becomes 0 and not an empty run.
      std::size_t sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      const std::string_view da = a.substr(si, ei - si);
      const std::string_view db = b.substr(sj, ej - sj);
      if (da.size() != db.size()) return da.size() < db.size();
      if (da != db) return da < db;
      // Same value: fewer leading zeros first, so the order stays total.
      if (ei - i != ej - j) return ei - i < ej - j;
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
    ++i;
    ++j;
  }
  // At least one side has run out here, so the one with less left comes first: a before a1. Equal
  // texts give 0 < 0, which is false.
  return a.size() - i < b.size() - j;
}

// owns_ is set before the map is made, so only the outermost scope finds the pointer null and
// later frees the map.
Resources::ReadOnceScope::ReadOnceScope() : owns_(gReadOnce == nullptr) {
  if (owns_) gReadOnce = new std::map<fs::path, TextAsset>();
}

Resources::ReadOnceScope::~ReadOnceScope() {
  if (owns_) {
    delete gReadOnce;
    gReadOnce = nullptr;
  }
}

void Resources::UnloadUnusedAssets() { ++gUnloadCalls; }
int Resources::UnloadUnusedAssetsCalls() { return gUnloadCalls; }
void Resources::ResetForTests() { gUnloadCalls = 0; }

}  // namespace host
