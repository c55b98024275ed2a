#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A text file packed with the game under content/Resources.
struct TextAsset {
  std::string name;                 // file name without extension: "1"
  std::string path;                 // resource path without extension: "Levels/1"
  std::string text;                 // the bytes as UTF-8 text, a leading byte-order mark removed
  std::vector<std::uint8_t> bytes;  // the file exactly as stored
};

// A text resource that exists but cannot be read, and why.
struct UnreadableAsset {
  std::string name;
  std::string path;
  std::string error;
};

// Resources are named by their path below content/Resources without the
// extension, with "/" between folders ("Levels/1", "Languages/English").
//
// A name maps to the first existing file of: name.xml, name.txt, name.json,
// name.bytes. Names are outside input: an absolute name, a ".." part, a
// backslash or a NUL byte is refused, and so is a file that resolves (through
// links) outside the resources root, so no name can reach another file.
class Resources {
 public:
  // The asset, or nullopt with one log line when it is missing or refused.
  static std::optional<TextAsset> LoadText(std::string_view path);

  // Every text asset below the folder, subfolders included, sorted by resource
  // path in natural order: runs of digits compare by value, so "Levels/2"
  // comes before "Levels/10"; everything else compares byte by byte. When the
  // path also names a text asset itself, that asset takes part as well. A
  // folder with nothing in it gives an empty list and one log line.
  // An entry that cannot be read (no permission, a folder or a broken link
  // where a text file should be) is logged; with `unreadable` it is also
  // handed back there, so a caller can keep its place.
  static std::vector<TextAsset> LoadAllText(std::string_view folder, std::vector<UnreadableAsset>* unreadable = nullptr);

  // While one lives, a text file read again is served from the first read
  // instead of from the disk. A program's start opens one around its scene
  // load, where several readers ask for the same file (a language file read
  // by the language list and by the phrase table) and nothing writes content.
  class ReadOnceScope {
   public:
    ReadOnceScope();
    ~ReadOnceScope();
    ReadOnceScope(const ReadOnceScope&) = delete;
    ReadOnceScope& operator=(const ReadOnceScope&) = delete;

   private:
    bool owns_;  // false inside another scope, which keeps the reads
  };

  // Unloading unused resources: nothing is cached here, so this only counts
  // the calls for tests.
  static void UnloadUnusedAssets();
  static int UnloadUnusedAssetsCalls();
  static void ResetForTests();

  // The natural order used by LoadAllText: true when a sorts before b.
  static bool NaturalLess(std::string_view a, std::string_view b);
};

}  // namespace host
