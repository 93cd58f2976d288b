// Small result types for platform requests: every request can fail with a message.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace quorvel::platform {

// Failure is kept in its own flag, so failure("") still counts as failed. Because the class is
// nodiscard, callers that drop an outcome on purpose have to cast it to void.
class [[nodiscard]] Status {
 public:
  static Status success() { return Status(); }
  static Status failure(std::string message) { return Status(std::move(message)); }
  bool ok() const { return !failed_; }
  const std::string& error() const { return message_; }

 private:
  Status() = default;
  explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}
  bool failed_ = false;
  std::string message_;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}  // NOLINT(google-explicit-constructor)
  static Result failure(std::string message) { return Result(std::in_place_index<1>, std::move(message)); }
  bool ok() const { return v_.index() == 0; }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  // Call this only after ok() returned false: std::get throws std::bad_variant_access for the
  // alternative not held, and value() does the same on a failure.
  const std::string& error() const { return std::get<1>(v_); }

 private:
  template <std::size_t I, class U>
  Result(std::in_place_index_t<I> tag, U&& u) : v_(tag, std::forward<U>(u)) {}
  // The index, not the type, tells the alternatives apart, so Result<std::string> can still
  // separate a value from an error.
  std::variant<T, std::string> v_;
};

}  // namespace quorvel::platform
