#pragma once

#include <string>

namespace host {

// A Debian library the program opens the first time it needs it, not at
// start: a run that never plays sound or sends mail then loads neither
// library nor the dozens each brings along, which would cost every start
// their linking and their memory.
class SharedLibrary {
 public:
  // Opens the library by its soname ("libcurl.so.4").
  explicit SharedLibrary(const char* soname);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Points `function` at the library's function of that name; false (and
  // error() says why) when the library or the function is missing.
  template <class Function>
  bool Bind(Function*& function, const char* name) {
    function = reinterpret_cast<Function*>(Find(name));
    return function != nullptr;
  }

  // Every Bind so far succeeded.
  bool ok() const { return error_.empty(); }
  // What failed first; empty when nothing did.
  const std::string& error() const { return error_; }

 private:
  void* Find(const char* name);

  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace host
