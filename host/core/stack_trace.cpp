#include "host/core/stack_trace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace host {
namespace {

constexpr int kMaxFrames = 64;

// One line of backtrace_symbols ("path/module(mangled+0x1c) [0x...]") as
// "demangled+0x1c (module)", or "module+0x1c" for a frame without a name.
std::string DescribeFrame(std::string_view raw) {
  const std::size_t open = raw.find('(');
  const std::size_t close = raw.find(')', open == std::string_view::npos ? 0 : open);
  if (open == std::string_view::npos || close == std::string_view::npos) return std::string(raw);
  const std::string_view path = raw.substr(0, open);
  const std::string_view module = path.substr(path.find_last_of('/') == std::string_view::npos
                                                  ? 0
                                                  : path.find_last_of('/') + 1);
  const std::string_view inside = raw.substr(open + 1, close - open - 1);
  const std::size_t plus = inside.find('+');
  const std::string mangled(inside.substr(0, plus));
  const std::string_view offset = plus == std::string_view::npos ? std::string_view() : inside.substr(plus);
  if (mangled.empty()) return std::string(module) + std::string(offset);
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                   std::free);
  const std::string name = status == 0 && demangled ? demangled.get() : mangled;
  return name + std::string(offset) + " (" + std::string(module) + ")";
}

}  // namespace

[[gnu::noinline]] std::vector<std::string> StackTrace::Frames(int skip) {
  void* addresses[kMaxFrames];
  const int count = backtrace(addresses, kMaxFrames);
  std::vector<std::string> frames;
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(addresses, count), std::free);
  if (!symbols) return frames;
  // The caller's frame is the one this function returns to. Before it come
  // this function and, in a sanitizer build, the sanitizer's own backtrace.
  int first = 1;
  for (int i = 0; i < count; ++i) {
    if (addresses[i] == __builtin_return_address(0)) {
      first = i;
      break;
    }
  }
  for (int i = first + (skip > 0 ? skip : 0); i < count; ++i) frames.push_back(DescribeFrame(symbols.get()[i]));
  return frames;
}

[[gnu::noinline]] std::string StackTrace::Capture(int skip) {
  std::string text;
  // One more: this function.
  for (const std::string& frame : Frames(skip + 1)) {
    text += frame;
    text += '\n';
  }
  return text;
}

}  // namespace host
