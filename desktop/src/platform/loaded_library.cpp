/*
 * Opens a library through the system's dynamic loader and looks up its symbols by name; the owning
 * handle closes it.
 */
#include "platform/loaded_library.hpp"

#include <dlfcn.h>

namespace quorvel::platform {

void LoadedLibrary::Closer::operator()(void* handle) const { ::dlclose(handle); }

Result<LoadedLibrary> LoadedLibrary::open(const std::string& file) {
  LoadedLibrary library;
  library.file_ = file;
  // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the open
  // instead of a later call.
  library.handle_.reset(::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
  if (!library.handle_) {
    const char* reason = ::dlerror();
    return Result<LoadedLibrary>::failure("cannot load " + file + ": " +
                                          (reason ? reason : "no reason given"));
  }
  return library;
}

void* LoadedLibrary::symbol(const char* name) const { return ::dlsym(handle_.get(), name); }

}  // namespace quorvel::platform
