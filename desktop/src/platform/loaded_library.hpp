// Shared libraries opened when first needed rather than with the program, for those a start does
// not need before its page is up. A library's functions are listed once, by their declarations in
// the library's header:
//
//   using Curl = LibraryFunctions<&curl_easy_init, &curl_easy_cleanup>;
//   SharedLibrary<Curl> curl("libcurl.so.4");   // a static: the process's one copy
//   ...
//   auto loaded = curl.get();                    // loads on the first call
//   CURL* handle = loaded.value()->get<&curl_easy_init>()();
//
// Each function is looked up by the name it is declared with and typed as declared, both taken
// from the one declaration, so the name and the type cannot disagree. Taking the function's
// address in a template argument does not link the library: the program refers to none of its
// symbols. A library is never unloaded, even once its handle is closed (libraries such as TLS
// stacks leave exit handlers behind), so the functions found stay valid for the rest of the process.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/status.hpp"

namespace quorvel::platform {

// An open library: fails with the file's name and the loader's reason.
class LoadedLibrary {
 public:
  static Result<LoadedLibrary> open(const std::string& file);

  // The library's function `name`, null when it has none.
  void* symbol(const char* name) const;

  const std::string& file() const { return file_; }

 private:
  struct Closer {
    void operator()(void* handle) const;
  };

  std::unique_ptr<void, Closer> handle_;
  std::string file_;
};

namespace loaded_library_detail {

constexpr bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The name of the function `Function` points at, read from the compiler's own spelling of this
// template's instance: "... [with auto Function = curl_easy_init; ...]" (GCC) or
// "... [Function = &curl_easy_init]" (Clang); a C function declared in a namespace is looked up
// by its own name, without the namespace.
template <auto Function>
constexpr std::string_view spelled_name() {
  const std::string_view text = __PRETTY_FUNCTION__;
  constexpr std::string_view kKey = "Function = ";
  std::size_t at = text.find(kKey) + kKey.size();
  if (text[at] == '&') ++at;
  std::size_t end = at;
  while (end < text.size() && (is_name_character(text[end]) || text[end] == ':')) ++end;
  const std::string_view qualified = text.substr(at, end - at);
  const std::size_t last = qualified.rfind("::");
  return last == std::string_view::npos ? qualified : qualified.substr(last + 2);
}

// The same name as a C string, for the loader.
template <auto Function>
constexpr auto declared_name() {
  constexpr std::size_t kSize = spelled_name<Function>().size();
  static_assert(kSize > 0, "a library's function is named by its declaration, as &function");
  std::array<char, kSize + 1> name{};
  for (std::size_t i = 0; i < kSize; ++i) name[i] = spelled_name<Function>()[i];
  return name;
}

template <auto Function>
struct Constant {};

}  // namespace loaded_library_detail

// The name `Function` is declared with (a function of a C library, passed as &function).
template <auto Function>
inline constexpr auto kDeclaredName = loaded_library_detail::declared_name<Function>();

// A library's functions, each found by the name it is declared with and typed as declared.
template <auto... Declared>
class LibraryFunctions {
 public:
  // Opens `file` and finds every function; fails naming the file and the loader's reason, or the
  // first function the library lacks.
  static Result<LibraryFunctions> load(const std::string& file) {
    auto opened = LoadedLibrary::open(file);
    if (!opened.ok()) return Result<LibraryFunctions>::failure(opened.error());
    const LoadedLibrary& library = opened.value();
    LibraryFunctions functions;
    const std::array<const char*, sizeof...(Declared)> names = {kDeclaredName<Declared>.data()...};
    for (std::size_t i = 0; i < names.size(); ++i) {
      functions.found_[i] = library.symbol(names[i]);
      if (functions.found_[i] == nullptr)
        return Result<LibraryFunctions>::failure(file + " lacks the function " + names[i]);
    }
    return functions;
  }

  // The library's `Function`, typed as its header declares it.
  template <auto Function>
  decltype(Function) get() const {
    static_assert(index_of<Function>() < sizeof...(Declared), "the function is not in the library's list");
    return reinterpret_cast<decltype(Function)>(found_[index_of<Function>()]);
  }

 private:
  template <auto Function>
  static constexpr std::size_t index_of() {
    using loaded_library_detail::Constant;
    constexpr std::array<bool, sizeof...(Declared)> same = {
        std::is_same_v<Constant<Function>, Constant<Declared>>...};
    std::size_t i = 0;
    while (i < same.size() && !same[i]) ++i;
    return i;
  }

  std::array<void*, sizeof...(Declared)> found_{};
};

// The process's one copy of a library's functions, kept in a static: loaded on the first get()
// (from any thread) and kept for the rest of the process; a failure is that call's answer, and the
// next call tries again. `start`, when given, runs once on the loaded functions before they are
// kept (a library that must be initialised), and its failure is a failure to load. Nothing to
// destroy, so that a thread still calling the functions while the program exits keeps them.
template <class Functions>
class SharedLibrary {
 public:
  using Start = Status (*)(const Functions&);

  constexpr explicit SharedLibrary(const char* file, Start start = nullptr) : file_(file), start_(start) {}

  const char* file() const { return file_; }

  Result<const Functions*> get() {
    using Answer = Result<const Functions*>;
    std::lock_guard guard(lock_);
    if (loaded_) return &functions_;
    auto loaded = Functions::load(file_);
    if (!loaded.ok()) return Answer::failure(loaded.error());
    if (start_ != nullptr) {
      auto started = start_(loaded.value());
      if (!started.ok()) return Answer::failure(started.error());
    }
    functions_ = loaded.value();
    loaded_ = true;
    return &functions_;
  }

 private:
  const char* file_;
  Start start_;
  std::mutex lock_;
  Functions functions_;
  bool loaded_ = false;
};

}  // namespace quorvel::platform
