// The window's own page for when page recovery gives up: it says the window stopped working and
// offers "Try again" and "Quit". It has no script; its two buttons are forms whose addresses the
// window's navigation policy takes as the user's answer instead of loading them.
#pragma once

#include <string>
#include <string_view>

namespace quorvel::platform {

// The address the page is shown at, under the app's local origin ("quorvel://localhost").
std::string stopped_page_address(std::string_view local_origin);

enum class StoppedPageAnswer { None, TryAgain, Quit };

// What a navigation to `address` answers on the stopped page: TryAgain or Quit for its buttons'
// addresses (with or without the empty query a form adds), None for any other address.
StoppedPageAnswer stopped_page_answer(std::string_view local_origin, std::string_view address);

}  // namespace quorvel::platform
