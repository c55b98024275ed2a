#include "host/core/stack_trace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

namespace host {
namespace {

constexpr int kMaxFrames = 64;

// The functions of the program's own symbol table (.symtab), read from its
// file the first time a trace is described: the program exports nothing to
// the dynamic table, which keeps its start light, and the names are only
// needed when a trace is printed. The file stays mapped; only the pages of
// the tables are ever touched.
class ProgramSymbols {
 public:
  static const ProgramSymbols& Get() {
    static std::once_flag once;
    static ProgramSymbols symbols;
    std::call_once(once, [] { symbols.Load("/proc/self/exe"); });
    return symbols;
  }

  // The name of the function holding the address (as the file lays it out)
  // and the address's offset into it; an empty name when none holds it.
  std::pair<std::string_view, std::uintptr_t> Find(std::uintptr_t address) const {
    auto after = std::upper_bound(functions_.begin(), functions_.end(), address,
                                  [](std::uintptr_t a, const Function& f) { return a < f.start; });
    if (after == functions_.begin()) return {};
    const Function& f = *(after - 1);
    if (address >= f.start + f.size) return {};
    return {std::string_view(names_ + f.name), address - f.start};
  }

 private:
  struct Function {
    std::uintptr_t start;
    std::uintptr_t size;
    std::uint32_t name;
  };

  void Load(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    void* map = fstat(fd, &info) == 0 && info.st_size > 0
                    ? mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                    : MAP_FAILED;
    close(fd);
    if (map == MAP_FAILED) return;
    const auto* bytes = static_cast<const unsigned char*>(map);
    const auto size = static_cast<std::size_t>(info.st_size);
    const auto inFile = [size](std::uint64_t offset, std::uint64_t length) {
      return offset <= size && length <= size - offset;
    };
    ElfW(Ehdr) header;
    if (!inFile(0, sizeof header)) return;
    std::memcpy(&header, bytes, sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_shentsize != sizeof(ElfW(Shdr)) ||
        !inFile(header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(ElfW(Shdr))))
      return;
    const auto* sections = reinterpret_cast<const ElfW(Shdr)*>(bytes + header.e_shoff);
    for (unsigned i = 0; i < header.e_shnum; ++i) {
      const ElfW(Shdr)& table = sections[i];
      if (table.sh_type != SHT_SYMTAB || table.sh_entsize != sizeof(ElfW(Sym)) || table.sh_link >= header.e_shnum)
        continue;
      const ElfW(Shdr)& strings = sections[table.sh_link];
      if (!inFile(table.sh_offset, table.sh_size) || !inFile(strings.sh_offset, strings.sh_size) ||
          strings.sh_size == 0 || bytes[strings.sh_offset + strings.sh_size - 1] != '\0')
        return;
      names_ = reinterpret_cast<const char*>(bytes + strings.sh_offset);
      const auto* symbols = reinterpret_cast<const ElfW(Sym)*>(bytes + table.sh_offset);
      const std::size_t count = table.sh_size / sizeof(ElfW(Sym));
      for (std::size_t s = 0; s < count; ++s) {
        const ElfW(Sym)& sym = symbols[s];
        if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || sym.st_shndx == SHN_UNDEF || sym.st_size == 0 ||
            sym.st_name >= strings.sh_size)
          continue;
        functions_.push_back({static_cast<std::uintptr_t>(sym.st_value), static_cast<std::uintptr_t>(sym.st_size),
                              static_cast<std::uint32_t>(sym.st_name)});
      }
      std::sort(functions_.begin(), functions_.end(),
                [](const Function& a, const Function& b) { return a.start < b.start; });
      return;
    }
  }

  const char* names_ = nullptr;
  std::vector<Function> functions_;
};

// Where the program itself is loaded: the bias of its addresses and the
// range its loaded segments cover.
struct ProgramImage {
  std::uintptr_t bias = 0;
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;

  static const ProgramImage& Get() {
    static const ProgramImage image = [] {
      ProgramImage found;
      // The program is the first object listed.
      dl_iterate_phdr(
          [](dl_phdr_info* info, size_t, void* data) {
            auto* image = static_cast<ProgramImage*>(data);
            image->bias = info->dlpi_addr;
            image->begin = UINTPTR_MAX;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
              const ElfW(Phdr)& segment = info->dlpi_phdr[i];
              if (segment.p_type != PT_LOAD) continue;
              image->begin = std::min<std::uintptr_t>(image->begin, info->dlpi_addr + segment.p_vaddr);
              image->end = std::max<std::uintptr_t>(image->end, info->dlpi_addr + segment.p_vaddr + segment.p_memsz);
            }
            return 1;
          },
          &found);
      return found;
    }();
    return image;
  }
};

std::string Demangled(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string Hex(std::uintptr_t value) {
  char text[2 + 2 * sizeof value + 1];
  std::snprintf(text, sizeof text, "0x%" PRIxPTR, value);
  return text;
}

std::string ProgramName() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "?";
  const std::string_view full(path, static_cast<size_t>(length));
  return std::string(full.substr(full.find_last_of('/') + 1));
}

// One frame as "demangled+0x1c (module)", or "module+0x1c" for a frame
// without a name (the offset into the module).
std::string DescribeFrame(void* frame) {
  const auto address = reinterpret_cast<std::uintptr_t>(frame);
  const ProgramImage& program = ProgramImage::Get();
  if (address >= program.begin && address < program.end) {
    static const std::string name = ProgramName();
    const auto [symbol, offset] = ProgramSymbols::Get().Find(address - program.bias);
    if (symbol.empty()) return name + "+" + Hex(address - program.bias);
    return Demangled(std::string(symbol).c_str()) + "+" + Hex(offset) + " (" + name + ")";
  }
  Dl_info info{};
  if (dladdr(frame, &info) == 0 || info.dli_fname == nullptr) return Hex(address);
  const std::string_view path(info.dli_fname);
  const std::string module(path.substr(path.find_last_of('/') == std::string_view::npos ? 0
                                                                                          : path.find_last_of('/') + 1));
  if (info.dli_sname == nullptr)
    return module + "+" + Hex(address - reinterpret_cast<std::uintptr_t>(info.dli_fbase));
  return Demangled(info.dli_sname) + "+" + Hex(address - reinterpret_cast<std::uintptr_t>(info.dli_saddr)) + " (" +
         module + ")";
}

}  // namespace

[[gnu::noinline]] std::vector<std::string> StackTrace::Frames(int skip) {
  void* addresses[kMaxFrames];
  const int count = backtrace(addresses, kMaxFrames);
  std::vector<std::string> frames;
  // The caller's frame is the one this function returns to. Before it come
  // this function and, in a sanitizer build, the sanitizer's own backtrace.
  int first = 1;
  for (int i = 0; i < count; ++i) {
    if (addresses[i] == __builtin_return_address(0)) {
      first = i;
      break;
    }
  }
  for (int i = first + (skip > 0 ? skip : 0); i < count; ++i) frames.push_back(DescribeFrame(addresses[i]));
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
