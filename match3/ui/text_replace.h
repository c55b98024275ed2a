#pragma once

#include <string>
#include <string_view>

// Replaces every occurrence of `from` in `text`, left to right; the inserted
// text is not searched again.
inline void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}
