/*
 * Evaluates scripts in the webview, one as a page-load hook and one from an endless loop that
 * looks the window up afresh each cycle.
 */
#include "shell/page.hpp"

#include <string>

namespace quorvel::shell {

void inject_page_script(platform::Webview& webview, const platform::PageLoadPayload& /*payload*/) {
  (void)webview.eval(std::string(page_script()));
}

void page_poll_loop(std::shared_ptr<platform::App> app, std::shared_ptr<Clock> clock) {
  for (;;) {
    // Sleeping first makes the `continue` paths below wait a full period instead of spinning.
    clock->sleep_for(kPollPeriod);
    auto window = app->get_window(kMainWindow);
    if (!window) continue;
    auto webview = window->webview();
    if (!webview) continue;
    (void)webview->eval(std::string(kPollScript));
  }
}

}  // namespace quorvel::shell
