#include "platform/stopped_page.hpp"

namespace quorvel::platform {

namespace {

// The page and its buttons sit under one path of the local origin that the app's own files
// never use (their names never start with a dot).
constexpr std::string_view kPage = "/.stopped/";
constexpr std::string_view kTryAgain = "/.stopped/try-again";
constexpr std::string_view kQuit = "/.stopped/quit";

std::string under(std::string_view local_origin, std::string_view path) {
  std::string address(local_origin);
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address + std::string(path);
}

}  // namespace

std::string stopped_page_address(std::string_view local_origin) { return under(local_origin, kPage); }

StoppedPageAnswer stopped_page_answer(std::string_view local_origin, std::string_view address) {
  if (address.ends_with('?')) address.remove_suffix(1);
  if (address == under(local_origin, kTryAgain)) return StoppedPageAnswer::TryAgain;
  if (address == under(local_origin, kQuit)) return StoppedPageAnswer::Quit;
  return StoppedPageAnswer::None;
}

}  // namespace quorvel::platform
