// Reaching into the page: the page script on every page load, and the poll hook every 30 seconds.
#pragma once

#include <chrono>
#include <memory>

#include "platform/platform.hpp"
#include "shell/clock.hpp"
#include "shell/page_contract.hpp"

namespace quorvel::shell {

inline constexpr std::chrono::seconds kPollPeriod{30};

// The page-load hook: evaluates the page script in the webview, at the start and at the end of
// every load (the script installs itself once per document). A failed evaluation is dropped.
void inject_page_script(platform::Webview& webview, const platform::PageLoadPayload& payload);

// The page poll thread's body: every 30 seconds, counted from the end of the previous cycle,
// evaluates the poll script in the window "main", shown or hidden. Never returns.
[[noreturn]] void page_poll_loop(std::shared_ptr<platform::App> app, std::shared_ptr<Clock> clock);

}  // namespace quorvel::shell
