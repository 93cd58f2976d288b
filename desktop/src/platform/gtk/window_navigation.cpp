// What the window loads: the navigations it lets through, the top frame's answers it accepts, the
// password requests it answers, and the way back to the app's start page.
#include <string>
#include <utility>

#include "config/navigation.hpp"
#include "config/url.hpp"
#include "platform/gtk/main_thread.hpp"
#include "platform/gtk/window.hpp"
#include "platform/stopped_page.hpp"

namespace quorvel::platform::gtk {

// The window stays on the app's own pages, and nothing is asked of an origin the app does not
// know. Every navigation, of the top frame or any frame in it (the engine does not say which),
// is decided before its request leaves: only the app's own origin and the origins the page
// policy frames are loaded; a refused https address that the user clicked goes to the system
// browser through the opener instead. A redirect is a navigation of its own and is decided the
// same way. A request for a new window opens nothing: this program has one window.
gboolean ShellWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                       WebKitPolicyDecisionType type, gpointer data) {
  auto* self = static_cast<ShellWindow*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return self->decide_response(decision);
  auto* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string address = uri ? uri : "";
  const bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
  const auto answer = stopped_page_answer(self->app_->context().local_origin, address);
  if (answer != StoppedPageAnswer::None) {
    webkit_policy_decision_ignore(decision);
    if (!new_window) self->answer_stopped_page(answer);
    return TRUE;
  }
  if (!new_window && config::may_load_document(self->app_->context().navigation, address)) {
    self->last_navigation_ = address;
    return FALSE;
  }
  webkit_policy_decision_ignore(decision);
  if (webkit_navigation_action_is_user_gesture(action) && address.starts_with("https://") &&
      self->host_.on_navigation_away)
    self->host_.on_navigation_away(*self, address);
  return TRUE;
}

// A top-frame load that fails, or that was refused, may leave the window blank or on the
// engine's error page: the app's start page is loaded again instead. Only a load that a newer
// one replaced leaves the app as it is.
gboolean ShellWindow::on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* failing_uri, GError* error,
                                     gpointer data) {
  auto* self = static_cast<ShellWindow*>(data);
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) return TRUE;
  // The start page itself cannot be shown: loading it again would only fail again.
  if (failing_uri && self->start_url_ == failing_uri) return FALSE;
  self->go_home();
  return TRUE;
}

// No site may ask the user for a password, the service included: the app signs its requests
// with its own token and never uses the engine's HTTP authentication. Every challenge is
// answered without credentials before a dialog shows, so no page can put its own realm text
// over the app, and the request ends with the site's own answer, the 401 (cancelling instead
// would turn that answer into a failed load, and the page would never see the 401).
gboolean ShellWindow::on_authenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer) {
  webkit_authentication_request_authenticate(request, nullptr);
  return TRUE;
}

// The top frame's document must be the app's: an answer of any other origin (a page the policy
// frames, which may be asked but never shown in the top frame) or an error page of the app's own
// origin is refused, and the app's start page loaded again.
gboolean ShellWindow::decide_response(WebKitPolicyDecision* decision) {
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
  const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
  const std::string address = uri ? uri : "";
  const guint status =
      webkit_uri_response_get_status_code(webkit_response_policy_decision_get_response(response));
  const bool app_document = config::origin_of(address) == config::origin_of(app_->context().local_origin);
  if (app_document && (status < 400 || address == start_url_)) return FALSE;
  webkit_policy_decision_ignore(decision);
  go_home();
  return TRUE;
}

// The engine does not say which frame a navigation is for, but only the top frame's loads start a
// page load: one that starts right after a navigation to another origin than the app's (a page
// of the service, which the top frame never shows) would leave the app's document, and would hold
// the app's own requests for as long as that site holds its answer. The app is loaded again.
void ShellWindow::top_frame_load_started() {
  const std::string address = std::exchange(last_navigation_, std::string());
  if (!address.empty() && config::origin_of(address) != config::origin_of(app_->context().local_origin))
    go_home();
}

void ShellWindow::go_home() {
  // Not from inside the engine's own signal: on the next turn of the loop, once for the refusal
  // and the failed load it brings.
  if (going_home_) return;
  going_home_ = true;
  std::weak_ptr<ShellWindow> weak = weak_from_this();
  post_to_main_later([weak] {
    auto self = weak.lock();
    if (!self) return;
    self->going_home_ = false;
    if (!self->alive_) return;
    // The load in flight (one a site may hold) goes first, then the app comes back.
    webkit_web_view_stop_loading(self->webview_->view());
    webkit_web_view_load_uri(self->webview_->view(), self->start_url_.c_str());
  });
}

}  // namespace quorvel::platform::gtk
