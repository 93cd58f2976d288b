// The window when the engine's page process ends under it: the app loaded again, or the window's
// own page once the process keeps ending (PageRecovery), and that page's answers.
#include <memory>
#include <string>

#include "platform/gtk/main_thread.hpp"
#include "platform/gtk/stopped_page_html.hpp"
#include "platform/gtk/window.hpp"
#include "platform/stopped_page.hpp"

namespace quorvel::platform::gtk {

// The engine's page process may end under the window (a crash inside the engine, or the engine
// stopping it for its memory), which leaves the window blank.
void ShellWindow::on_page_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                             gpointer data) {
  static_cast<ShellWindow*>(data)->page_process_ended(reason);
}

void ShellWindow::page_process_ended(WebKitWebProcessTerminationReason reason) {
  // Ended on purpose by this program: nothing to mend.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  const char* why =
      reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "was stopped for its memory" : "crashed";
  if (!page_recovery_.reload_after_end(PageRecovery::Clock::now())) {
    g_warning("The page's process %s again; the window says it stopped working.", why);
    show_stopped_page();
    return;
  }
  g_warning("The page's process %s; the app is loaded again.", why);
  go_home();
}

void ShellWindow::show_stopped_page() {
  std::weak_ptr<ShellWindow> weak = weak_from_this();
  post_to_main_later([weak] {
    auto self = weak.lock();
    if (!self || !self->alive_) return;
    const std::string address = stopped_page_address(self->app_->context().local_origin);
    webkit_web_view_load_alternate_html(self->webview_->view(), kStoppedPageHtml, address.c_str(),
                                        address.c_str());
  });
}

// The buttons count only while recovery has given up: at any other time their addresses are
// refused like any address that is no page.
void ShellWindow::answer_stopped_page(StoppedPageAnswer answer) {
  if (!page_recovery_.gave_up()) return;
  if (answer == StoppedPageAnswer::Quit) {
    app_->exit(0);
    return;
  }
  page_recovery_.start_over();
  go_home();
}

}  // namespace quorvel::platform::gtk
