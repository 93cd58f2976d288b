// A shared library opened when it is first needed rather than with the program, for one that a
// start does not need before its page is up: opened by the name the dynamic loader looks up, its
// functions found by name and typed as the library's header declares them. Never unloaded, even
// once closed (libraries such as TLS stacks leave exit handlers behind).
#pragma once

#include <memory>
#include <string>

#include "platform/status.hpp"

namespace quorvel::platform {

class LoadedLibrary {
 public:
  // Fails with the file's name and the loader's reason.
  static Result<LoadedLibrary> open(const std::string& file);

  // Points `function` at the library's function `name`, null when it has none.
  template <class F>
  void find(const char* name, F*& function) {
    function = reinterpret_cast<F*>(symbol(name));
    if (function == nullptr && missing_.empty()) missing_ = name;
  }

  // Fails naming the first function that find() did not find.
  Status complete() const;

 private:
  struct Closer {
    void operator()(void* handle) const;
  };
  void* symbol(const char* name) const;

  std::unique_ptr<void, Closer> handle_;
  std::string file_;
  std::string missing_;
};

}  // namespace quorvel::platform
