#include "host/core/shared_library.h"

#include <dlfcn.h>

namespace host {

SharedLibrary::SharedLibrary(const char* soname) {
  // Never closed: what it hands out may be in use until the program ends.
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* why = dlerror();
    error_ = std::string(soname) + " could not be loaded" + (why != nullptr ? std::string(": ") + why : "");
  }
}

void* SharedLibrary::Find(const char* name) {
  if (handle_ == nullptr) return nullptr;
  void* found = dlsym(handle_, name);
  if (found == nullptr && error_.empty()) error_ = std::string("the library has no function ") + name;
  return found;
}

}  // namespace host
