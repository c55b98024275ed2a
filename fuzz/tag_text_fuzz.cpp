// The tag language. The first line is the source text; every later line
// "key=value" is both a language text (so language tags, plural forms and
// texts that refer to each other are reached) and a text by tag.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "framework/toolkit/toolkit_tags.h"
#include "fuzz/fuzz_support.h"

namespace tk = Zelvo::Common::Toolkit;

namespace {

// The language of the current input.
tk::TextsByTag texts;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::SilenceLog();
  tk::SetLanguageLookup([](std::string_view key, bool) -> std::optional<std::string> {
    auto it = texts.find(key);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = grelm::fuzz::AsText(data, size);
  std::size_t end = input.find('\n');
  const std::string_view source = input.substr(0, end);
  texts.clear();
  while (end != std::string_view::npos) {
    const std::size_t start = end + 1;
    end = input.find('\n', start);
    const std::string_view line = input.substr(start, end == std::string_view::npos ? end : end - start);
    const std::size_t equal = line.find('=');
    if (equal == std::string_view::npos) continue;
    texts.insert_or_assign(std::string(line.substr(0, equal)), std::string(line.substr(equal + 1)));
  }

  tk::NumbersById numbers{{"<default>", 3.0f}, {"score", 1250.5f}};
  (void)tk::FormatWithTags(source, &texts, &numbers, "Menu.");
  (void)tk::FormatWithTags(source);
  (void)tk::IsFormattingWithTags(source);
  return 0;
}
