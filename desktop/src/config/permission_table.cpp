/*
 * Holds the command grant as compile-time arrays and hands them out as spans, with a small glob
 * matcher for the patterns in them. The platform's rows and the client's rows are joined into one
 * array during compilation, and check_access walks it on each call, so a command without a row
 * there is refused. A row may carry a scope key, which find_command_scope turns into the address
 * patterns that open_url_scope applies. The refused rows take no part in that decision.
 */
#include "config/permission_table.hpp"

#include <algorithm>
#include <array>

#include "client_commands.hpp"

namespace quorvel::config {
namespace {

// Ties the opener's open_url row to its entry in kScopes; both must use the same key, or the
// lookup yields nullptr and open_url_scope finds no patterns to allow an address by.
constexpr int kOpenUrlScope = 1;

// Builds the usual row: local pages only, no scope, and the window label "main" exactly, since the
// pattern has no "*". A command that needs a scope has to be written out as a PermissionEntry
// instead.
constexpr PermissionEntry allow(std::string_view plugin, std::string_view command) {
  return {plugin, command, ExecutionContext::kLocal, "main", std::nullopt};
}

// Names one exact command; a row that covers a whole family of names is written out with the
// prefix flag set.
constexpr RefusedEntry refuse(std::string_view plugin, std::string_view command) {
  return {plugin, command, false};
}

// The platform's own commands, which its page scripts and the page's built-ins call; the commands
// the client's own page modules send are added from the client's list of them (kClientCommands).
constexpr std::array kPlatformCommands{
    // app (8)
    allow("app", "bundle_type"),
    allow("app", "identifier"),
    allow("app", "name"),
    allow("app", "register_listener"),
    allow("app", "remove_listener"),
    allow("app", "supports_multiple_windows"),
    allow("app", "version"),
    allow("app", "platform_version"),
    // event (4)
    allow("event", "emit"),
    allow("event", "emit_to"),
    allow("event", "listen"),
    allow("event", "unlisten"),
    // image (5)
    allow("image", "from_bytes"),
    allow("image", "from_path"),
    allow("image", "new"),
    allow("image", "rgba"),
    allow("image", "size"),
    // menu (22)
    allow("menu", "append"),
    allow("menu", "create_default"),
    allow("menu", "get"),
    allow("menu", "insert"),
    allow("menu", "is_checked"),
    allow("menu", "is_enabled"),
    allow("menu", "items"),
    allow("menu", "new"),
    allow("menu", "popup"),
    allow("menu", "prepend"),
    allow("menu", "remove"),
    allow("menu", "remove_at"),
    allow("menu", "set_accelerator"),
    allow("menu", "set_as_app_menu"),
    allow("menu", "set_as_help_menu_for_nsapp"),
    allow("menu", "set_as_window_menu"),
    allow("menu", "set_as_windows_menu_for_nsapp"),
    allow("menu", "set_checked"),
    allow("menu", "set_enabled"),
    allow("menu", "set_icon"),
    allow("menu", "set_text"),
    allow("menu", "text"),
    // path (8)
    allow("path", "basename"),
    allow("path", "dirname"),
    allow("path", "extname"),
    allow("path", "is_absolute"),
    allow("path", "join"),
    allow("path", "normalize"),
    allow("path", "resolve"),
    allow("path", "resolve_directory"),
    // resources (1)
    allow("resources", "close"),
    // tray (12)
    allow("tray", "get_by_id"),
    allow("tray", "new"),
    allow("tray", "remove_by_id"),
    allow("tray", "set_icon"),
    allow("tray", "set_icon_as_template"),
    allow("tray", "set_icon_with_as_template"),
    allow("tray", "set_menu"),
    allow("tray", "set_show_menu_on_left_click"),
    allow("tray", "set_temp_dir_path"),
    allow("tray", "set_title"),
    allow("tray", "set_tooltip"),
    allow("tray", "set_visible"),
    // webview (4)
    allow("webview", "get_all_webviews"),
    allow("webview", "internal_toggle_devtools"),
    allow("webview", "webview_position"),
    allow("webview", "webview_size"),
    // window (28): the getters and the maximize toggle of drag regions
    allow("window", "activity_name"),
    allow("window", "available_monitors"),
    allow("window", "current_monitor"),
    allow("window", "cursor_position"),
    allow("window", "get_all_windows"),
    allow("window", "inner_position"),
    allow("window", "inner_size"),
    allow("window", "internal_toggle_maximize"),
    allow("window", "is_always_on_top"),
    allow("window", "is_closable"),
    allow("window", "is_decorated"),
    allow("window", "is_enabled"),
    allow("window", "is_focused"),
    allow("window", "is_fullscreen"),
    allow("window", "is_maximizable"),
    allow("window", "is_maximized"),
    allow("window", "is_minimizable"),
    allow("window", "is_minimized"),
    allow("window", "is_resizable"),
    allow("window", "is_visible"),
    allow("window", "monitor_from_point"),
    allow("window", "outer_position"),
    allow("window", "outer_size"),
    allow("window", "primary_monitor"),
    allow("window", "scale_factor"),
    allow("window", "scene_identifier"),
    allow("window", "theme"),
    allow("window", "title"),
    // notification (13, and the client's 3)
    allow("notification", "batch"),
    allow("notification", "cancel"),
    allow("notification", "check_permissions"),
    allow("notification", "create_channel"),
    allow("notification", "delete_channel"),
    allow("notification", "get_active"),
    allow("notification", "get_pending"),
    allow("notification", "list_channels"),
    allow("notification", "permission_state"),
    allow("notification", "register_action_types"),
    allow("notification", "register_listener"),
    allow("notification", "remove_active"),
    allow("notification", "show"),
    // opener (1), limited to https, mailto and tel addresses
    PermissionEntry{"opener", "open_url", ExecutionContext::kLocal, "main", kOpenUrlScope},
    // updater (1, and the client's 3)
    allow("updater", "download_and_install"),
};

// The whole grant: the platform's commands, then the client's (downloads' save_text, process'
// restart, three of notification's and three of the updater's).
template <std::size_t N, std::size_t M>
constexpr std::array<PermissionEntry, N + M> with_client_commands(
    const std::array<PermissionEntry, N>& own, const std::array<ClientCommand, M>& client) {
  // Both lengths are template parameters, so the joined size is known to the compiler and the
  // static_assert on the total can check it.
  std::array<PermissionEntry, N + M> all{};
  std::ranges::copy(own, all.begin());
  // Client rows start at index N, right behind the platform's, and pass through allow, so they get
  // the same window and context limits and can't bring a scope of their own.
  std::ranges::transform(client, all.begin() + N,
                         [](const ClientCommand& row) { return allow(row.plugin, row.command); });
  return all;
}

constexpr auto kAllowed = with_client_commands(kPlatformCommands, kClientCommands);

// Guards against a grant that grows or shrinks unnoticed: 107 platform rows and 8 client rows make
// 115. Adding or removing a command in either list stops the build until this number is changed as
// well, and the counts in the section comments should follow.
static_assert(kAllowed.size() == 115);

// Adding a row here blocks nothing, and removing one grants nothing; only kAllowed decides. The
// "set_" row with the prefix flag stands for all the window setters, so they are not listed
// singly.
constexpr std::array kRefused{
    refuse("app", "app_hide"),
    refuse("app", "app_show"),
    refuse("app", "default_window_icon"),
    refuse("app", "fetch_data_store_identifiers"),
    refuse("app", "remove_data_store"),
    refuse("app", "set_app_theme"),
    refuse("app", "set_dock_visibility"),
    refuse("webview", "clear_all_browsing_data"),
    refuse("webview", "create_webview"),
    refuse("webview", "create_webview_window"),
    refuse("webview", "print"),
    refuse("webview", "reparent"),
    refuse("webview", "set_webview_auto_resize"),
    refuse("webview", "set_webview_background_color"),
    refuse("webview", "set_webview_focus"),
    refuse("webview", "set_webview_position"),
    refuse("webview", "set_webview_size"),
    refuse("webview", "set_webview_zoom"),
    refuse("webview", "webview_close"),
    refuse("webview", "webview_hide"),
    refuse("webview", "webview_show"),
    refuse("window", "center"),
    refuse("window", "close"),
    refuse("window", "create"),
    refuse("window", "destroy"),
    refuse("window", "hide"),
    refuse("window", "maximize"),
    refuse("window", "minimize"),
    refuse("window", "request_user_attention"),
    refuse("window", "show"),
    refuse("window", "start_dragging"),
    refuse("window", "start_resize_dragging"),
    refuse("window", "toggle_maximize"),
    refuse("window", "unmaximize"),
    refuse("window", "unminimize"),
    RefusedEntry{"window", "set_", true},
    refuse("opener", "open_path"),
    refuse("opener", "reveal_item_in_dir"),
    refuse("process", "exit"),
    refuse("window-state", "filename"),
    refuse("window-state", "restore_state"),
    refuse("window-state", "save_window_state"),
};

// Plain http is absent on purpose of the rule: open_url_scope lets such an address through only
// when it lies on the origin its caller passes in. These are matched against the canonical
// address, so they are written in lower case with the scheme spelled out.
constexpr std::array<std::string_view, 3> kOpenUrlAllow{"https://*", "mailto:*", "tel:*"};
// The entry holds a span over kOpenUrlAllow, which therefore has to be an object of static
// lifetime and not a temporary. The empty deny list excludes nothing.
constexpr std::array kScopes{CommandScope{kOpenUrlScope, kOpenUrlAllow, {}}};

}  // namespace

// The spans view arrays that live as long as the program, so callers may keep them.
std::span<const PermissionEntry> allowed_commands() { return kAllowed; }
std::span<const RefusedEntry> refused_commands() { return kRefused; }
std::span<const CommandScope> command_scopes() { return kScopes; }

const CommandScope* find_command_scope(int key) {
  // Iterating by reference matters, because the address of the element is returned; a copy would
  // leave the caller with a dangling pointer. open_url_scope keeps the result in a static
  // variable.
  for (const auto& scope : kScopes) {
    if (scope.key == key) return &scope;
  }
  return nullptr;
}

// The whole text has to match, not just a part: "tel:*" accepts "tel:" and "tel:123" but not
// "xtel:1". An empty text matches only an empty pattern or one made of "*" alone.
bool pattern_matches(std::string_view pattern, std::string_view text) {
  // Iterative glob with backtracking to the last "*".
  std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    // Tested before the literal comparison, so a "*" in the pattern is a wildcard even where the
    // text holds a "*" too. It first stands for nothing, and mark remembers where its run begins.
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last "*" swallows one more character and matching resumes behind it.
      // With "*ab" on "aab", the second "a" fails against "b", so mark moves to 1 and "ab" then
      // matches. Going back to an earlier "*" is never needed, since the last one can absorb
      // whatever that one would have.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Text is used up here, so leftover pattern characters other than "*" mean no match.
  return p == pattern.size();
}

}  // namespace quorvel::config
