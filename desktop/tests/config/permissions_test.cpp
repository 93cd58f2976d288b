/*
 * Checks which bridge commands a page may call and which addresses the opener may open. The grant
 * in allowed_commands() is compared with the written list kGranted, and the same names are then
 * put to check_access, so the table and the decisions are tested together. A decision holds a
 * refusal text or, for open_url, a scope number that leads to the allowed address patterns.
 * open_url_scope judges a single address and returns either its canonical form or a refusal
 * message. Granting a new command means changing the table, kGranted and the counts here.
 */
#include "config/permissions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/permission_table.hpp"

namespace quorvel::config {
namespace {

// Apart from letter case, this exact text is the one origin that the origin test accepts.
constexpr std::string_view kOrigin = "quorvel://localhost";

// Builds the name under which a page calls a command: "window" and "title" give
// "plugin:window|title". The parts are joined unchanged, so empty or odd ones can be used to form
// names that must be refused.
std::string bridge_name(std::string_view plugin, std::string_view command) {
  return "plugin:" + std::string(plugin) + "|" + std::string(command);
}

TEST(PermissionTable, HoldsTheGrantPluginByPlugin) {
  std::map<std::string_view, int> per_plugin;
  std::set<std::string> names;
  for (const auto& entry : allowed_commands()) {
    // A plugin seen for the first time starts at zero, so the map also shows plugins that the
    // expected list lacks.
    ++per_plugin[entry.plugin];
    // insert reports false when the name is already present, which is how a command listed twice
    // is noticed.
    EXPECT_TRUE(names.insert(bridge_name(entry.plugin, entry.command)).second) << entry.command;
    EXPECT_EQ(entry.window_pattern, "main");
    EXPECT_EQ(entry.context, ExecutionContext::kLocal);
    // Checks both directions: opener rows must carry a scope, and rows of other plugins must not.
    EXPECT_EQ(entry.scope.has_value(), entry.plugin == "opener") << entry.command;
  }
  // The total equals the sum of the fourteen counts below, and kGranted must have the same size,
  // so a change to the grant touches all three.
  EXPECT_EQ(allowed_commands().size(), 115u);
  const std::map<std::string_view, int> expected{
      {"app", 8},           {"downloads", 1}, {"event", 4},   {"image", 5},   {"menu", 22},
      {"path", 8},          {"resources", 1}, {"tray", 12},   {"webview", 4}, {"window", 28},
      {"notification", 16}, {"opener", 1},    {"process", 1}, {"updater", 4}};
  EXPECT_EQ(per_plugin, expected);
  // No command is both granted and refused.
  for (const auto& refused : refused_commands()) {
    for (const auto& entry : allowed_commands()) {
      if (entry.plugin != refused.plugin) continue;
      // A prefix row refuses any command that begins with its text, a plain row just the one name.
      // The test keeps the two tables disjoint, so the answer cannot depend on which is looked at
      // first.
      const bool hit =
          refused.prefix ? entry.command.starts_with(refused.command) : entry.command == refused.command;
      EXPECT_FALSE(hit) << refused.plugin << "|" << entry.command;
    }
  }
  // 1 is the scope number that check_access returns for opener|open_url; ASSERT guards the
  // dereferences below.
  const auto* scope = find_command_scope(1);
  ASSERT_NE(scope, nullptr);
  // Both sides become vectors so that order and length are compared along with the patterns.
  EXPECT_EQ(std::vector<std::string_view>(scope->allow.begin(), scope->allow.end()),
            (std::vector<std::string_view>{"https://*", "mailto:*", "tel:*"}));
  // With no deny patterns, an address is refused because it fits no allow pattern or fails a
  // further check of open_url_scope.
  EXPECT_TRUE(scope->deny.empty());
}

// The grant, written out command by command: the table must hold exactly these, so a renamed,
// swapped, dropped or added command fails here.
const std::set<std::string> kGranted{
    "app|bundle_type",
    "app|identifier",
    "app|name",
    "app|register_listener",
    "app|remove_listener",
    "app|supports_multiple_windows",
    "app|version",
    "app|platform_version",
    "event|emit",
    "event|emit_to",
    "event|listen",
    "event|unlisten",
    "image|from_bytes",
    "image|from_path",
    "image|new",
    "image|rgba",
    "image|size",
    "menu|append",
    "menu|create_default",
    "menu|get",
    "menu|insert",
    "menu|is_checked",
    "menu|is_enabled",
    "menu|items",
    "menu|new",
    "menu|popup",
    "menu|prepend",
    "menu|remove",
    "menu|remove_at",
    "menu|set_accelerator",
    "menu|set_as_app_menu",
    "menu|set_as_help_menu_for_nsapp",
    "menu|set_as_window_menu",
    "menu|set_as_windows_menu_for_nsapp",
    "menu|set_checked",
    "menu|set_enabled",
    "menu|set_icon",
    "menu|set_text",
    "menu|text",
    "path|basename",
    "path|dirname",
    "path|extname",
    "path|is_absolute",
    "path|join",
    "path|normalize",
    "path|resolve",
    "path|resolve_directory",
    "resources|close",
    "tray|get_by_id",
    "tray|new",
    "tray|remove_by_id",
    "tray|set_icon",
    "tray|set_icon_as_template",
    "tray|set_icon_with_as_template",
    "tray|set_menu",
    "tray|set_show_menu_on_left_click",
    "tray|set_temp_dir_path",
    "tray|set_title",
    "tray|set_tooltip",
    "tray|set_visible",
    "webview|get_all_webviews",
    "webview|internal_toggle_devtools",
    "webview|webview_position",
    "webview|webview_size",
    "window|activity_name",
    "window|available_monitors",
    "window|current_monitor",
    "window|cursor_position",
    "window|get_all_windows",
    "window|inner_position",
    "window|inner_size",
    "window|internal_toggle_maximize",
    "window|is_always_on_top",
    "window|is_closable",
    "window|is_decorated",
    "window|is_enabled",
    "window|is_focused",
    "window|is_fullscreen",
    "window|is_maximizable",
    "window|is_maximized",
    "window|is_minimizable",
    "window|is_minimized",
    "window|is_resizable",
    "window|is_visible",
    "window|monitor_from_point",
    "window|outer_position",
    "window|outer_size",
    "window|primary_monitor",
    "window|scale_factor",
    "window|scene_identifier",
    "window|theme",
    "window|title",
    "notification|batch",
    "notification|cancel",
    "notification|check_permissions",
    "notification|create_channel",
    "notification|delete_channel",
    "notification|get_active",
    "notification|get_pending",
    "notification|is_permission_granted",
    "notification|list_channels",
    "notification|notify",
    "notification|permission_state",
    "notification|register_action_types",
    "notification|register_listener",
    "notification|remove_active",
    "notification|request_permission",
    "notification|show",
    "opener|open_url",
    "process|restart",
    "downloads|save_text",
    "updater|check",
    "updater|download",
    "updater|download_and_install",
    "updater|install",
};

// What the grant leaves out by name; the window plugin's setters are refused as a family (below).
const std::vector<std::string> kNotGranted{
    "app|app_hide",
    "app|app_show",
    "app|default_window_icon",
    "app|fetch_data_store_identifiers",
    "app|remove_data_store",
    "app|set_app_theme",
    "app|set_dock_visibility",
    "webview|clear_all_browsing_data",
    "webview|create_webview",
    "webview|create_webview_window",
    "webview|print",
    "webview|reparent",
    "webview|set_webview_auto_resize",
    "webview|set_webview_background_color",
    "webview|set_webview_focus",
    "webview|set_webview_position",
    "webview|set_webview_size",
    "webview|set_webview_zoom",
    "webview|webview_close",
    "webview|webview_hide",
    "webview|webview_show",
    "window|center",
    "window|close",
    "window|create",
    "window|destroy",
    "window|hide",
    "window|maximize",
    "window|minimize",
    "window|request_user_attention",
    "window|show",
    "window|start_dragging",
    "window|start_resize_dragging",
    "window|toggle_maximize",
    "window|unmaximize",
    "window|unminimize",
    "window|set_title",
    "window|set_size",
    "window|set_position",
    "window|set_fullscreen",
    "window|set_always_on_top",
    "window|set_focus",
    "window|set_icon",
    "window|set_min_size",
    "window|set_decorations",
    "window|set_skip_taskbar",
    "window|set_cursor_icon",
    "window|set_theme",
    "opener|open_path",
    "opener|reveal_item_in_dir",
    "process|exit",
    "window-state|filename",
    "window-state|restore_state",
    "window-state|save_window_state",
};

TEST(PermissionTable, GrantsExactlyTheListedCommands) {
  std::set<std::string> table;
  for (const auto& entry : allowed_commands()) {
    table.insert(std::string(entry.plugin) + "|" + std::string(entry.command));
  }
  // A set drops repeated entries silently, so a line written twice in kGranted in place of another
  // shows up here as a smaller size.
  ASSERT_EQ(kGranted.size(), 115u);
  std::vector<std::string> missing, extra;
  // set_difference needs both ranges in the same sorted order, which the sets provide. A renamed
  // command appears in both results: the old name in missing and the new one in extra.
  std::ranges::set_difference(kGranted, table, std::back_inserter(missing));
  std::ranges::set_difference(table, kGranted, std::back_inserter(extra));
  EXPECT_EQ(missing, std::vector<std::string>{}) << "granted commands missing from the table";
  EXPECT_EQ(extra, std::vector<std::string>{}) << "commands in the table that the grant does not hold";
  // The set has already merged duplicates, so the sizes differ if the table repeats a row.
  EXPECT_EQ(table.size(), allowed_commands().size()) << "a command listed twice";

  // Being in the table is not enough: each name is also sent through check_access in the form a
  // page uses.
  for (const auto& pair : kGranted) {
    const auto decision = check_access("plugin:" + pair, "main", kOrigin);
    EXPECT_TRUE(decision.allowed) << pair;
    // One command carries a scope, and the others must return no value rather than zero.
    EXPECT_EQ(decision.scope, pair == "opener|open_url" ? std::optional<int>(1) : std::nullopt) << pair;
  }
  // These names must be absent from the table and also be refused on request, with a message that
  // repeats the full name.
  for (const auto& pair : kNotGranted) {
    EXPECT_FALSE(table.contains(pair)) << pair;
    const auto decision = check_access("plugin:" + pair, "main", kOrigin);
    EXPECT_FALSE(decision.allowed) << pair;
    EXPECT_EQ(decision.refusal, "plugin:" + pair + " not allowed by ACL");
  }
  // Covers the whole family of window setters, including ones that kNotGranted does not name.
  // Setters of other plugins, such as menu|set_text, are not affected.
  for (const auto& pair : table) {
    EXPECT_FALSE(pair.starts_with("window|set_")) << pair;
  }
}

// Walks the table itself rather than the written list, so a row added later is tried without a
// change here.
TEST(CheckAccess, EveryGrantedCommandIsAllowedFromTheMainWindowAtTheLocalOrigin) {
  for (const auto& entry : allowed_commands()) {
    const auto decision = check_access(bridge_name(entry.plugin, entry.command), "main", kOrigin);
    EXPECT_TRUE(decision.allowed) << entry.plugin << "|" << entry.command;
    // The decision passes on the row's scope unchanged, and an allowed call leaves the refusal
    // text empty.
    EXPECT_EQ(decision.scope, entry.scope);
    EXPECT_TRUE(decision.refusal.empty());
  }
  EXPECT_EQ(check_access("plugin:opener|open_url", "main", kOrigin).scope, 1);
  EXPECT_EQ(check_access("plugin:window|title", "main", kOrigin).scope, std::nullopt);
}

TEST(CheckAccess, RefusedRowsNameTheCommand) {
  std::vector<std::string> names;
  for (const auto& refused : refused_commands()) {
    if (refused.prefix) {
      // A prefix is not a command by itself, so it is completed with several endings: a prefix
      // "set_" would give "set_title", "set_size" and so on.
      for (const auto suffix :
           {"title", "size", "position", "fullscreen", "always_on_top", "focus", "icon"}) {
        names.push_back(bridge_name(refused.plugin, std::string(refused.command) + suffix));
      }
    } else {
      names.push_back(bridge_name(refused.plugin, refused.command));
    }
  }
  // Names that no table knows at all.
  names.insert(names.end(), {"plugin:shell|execute", "plugin:fs|read_file", "plugin:window|", "plugin:|title",
                             "plugin:window", "window|title", "plugin:window|title|x", "plugin:window|Title",
                             "plugin:Window|title", "plugin:window |title", "", "plugin:opener|open_url "});
  for (const auto& name : names) {
    const auto decision = check_access(name, "main", kOrigin);
    EXPECT_FALSE(decision.allowed) << name;
    // The message begins with the name as it was received, so for the empty name it starts with
    // the blank.
    EXPECT_EQ(decision.refusal, name + " not allowed by ACL");
  }
}

TEST(CheckAccess, OnlyTheExactLocalOriginAndTheMainWindow) {
  const struct {
    // The last case gives its length, 20, to keep the NUL that follows the 19 visible characters;
    // without it the text would equal the accepted origin. A port, a path or even a closing slash
    // also makes the text something other than this origin.
    std::string_view origin;
    // Window labels, unlike the origin, are compared with letter case, and "main" does not stand
    // for longer labels such as "main2".
    std::string_view label;
    bool allowed;
  } cases[] = {
      {"quorvel://localhost", "main", true},
      {"QUORVEL://LocalHost", "main", true},  // scheme and host compare without case
      {"quorvel://localhost", "Main", false},
      {"quorvel://localhost", "main2", false},
      {"quorvel://localhost", "", false},
      {"quorvel://localhost", "settings", false},
      {"quorvel://localhost:80", "main", false},
      {"quorvel://localhost:0", "main", false},
      {"quorvel://localhost.evil.example", "main", false},
      {"quorvel://localhostx", "main", false},
      {"quorvel://evil-localhost", "main", false},
      {"quorvel://localhost@evil.example", "main", false},
      {"quorvel://user@localhost", "main", false},
      {"quorvel://localhost/", "main", false},
      {"quorvel://localhost/index.html", "main", false},
      {"quorvel://127.0.0.1", "main", false},
      {"quorvelx://localhost", "main", false},
      {"quorve://localhost", "main", false},
      {"http://localhost", "main", false},
      {"https://localhost", "main", false},
      {"file://localhost", "main", false},
      {"https://api.quorvel.example", "main", false},
      {"null", "main", false},
      {"", "main", false},
      {"quorvel:localhost", "main", false},
      {"quorvel://", "main", false},
      {std::string_view("quorvel://localhost\0", 20), "main", false},
  };
  for (const auto& c : cases) {
    // The command is a granted one, so a refusal can come only from the origin or the label.
    const auto decision = check_access("plugin:updater|check", c.label, c.origin);
    EXPECT_EQ(decision.allowed, c.allowed) << c.origin << " " << c.label;
    if (!c.allowed) {
      EXPECT_EQ(decision.refusal, "plugin:updater|check not allowed by ACL");
    }
  }
}

TEST(OpenUrlScope, OpensHttpsMailtoAndTelInCanonicalFormAndRefusesTheRest) {
  const struct {
    // Mail fields are also read after repeated decoding: "x%2526attach=y" becomes "x%26attach=y"
    // and then "x&attach=y", which shows a field outside the permitted five. "Q%26A" still opens;
    // what follows its ampersand has no equals sign.
    std::string_view address;
    std::string_view opened;  // empty: refused
  } cases[] = {
      {"https://example.com", "https://example.com/"},
      {"https://dispatch.quorvel.example/help?q=a b#top",
       "https://dispatch.quorvel.example/help?q=a%20b#top"},
      {"HTTPS://Example.COM:443/Path", "https://example.com/Path"},
      {"https://example.com:8443/a/./b/../c", "https://example.com:8443/a/c"},
      {"  https://example.com/x\n", "https://example.com/x"},
      {"https://ex\tample.com/", "https://example.com/"},
      {"https:\\\\example.com\\a", "https://example.com/a"},
      {"https:example.com", "https://example.com/"},
      // User information hides the host that opens; a mail that attaches a file is never written.
      {"https://user:pw@example.com/", ""},
      {"https://a@b/", ""},
      {"https://quorvel.example@evil.example/", ""},
      {"https://example.com/@user", "https://example.com/@user"},
      {"mailto:a@b.example?attach=/etc/passwd", ""},
      {"mailto:a@b.example?subject=x&Attach=~/.ssh/id_rsa", ""},
      {"mailto:a@b.example?attachment=file:///home/me/x", ""},
      {"mailto:a@b.example?subject=attach", "mailto:a@b.example?subject=attach"},
      // Only to, cc, bcc, subject and body, read after decoding, at "&", ";" or "?" alike.
      {"mailto:a@b.example?%61ttach=x", ""},
      {"mailto:a@b.example?a%74tach=~/.ssh/id_rsa", ""},
      {"mailto:a@b.example?subject=x%26attach=~/.ssh/id_rsa", ""},
      {"mailto:a@b.example?subject=x;attach=~/.ssh/id_rsa", ""},
      {"mailto:a@b.example?subject=x?attach=y", ""},
      {"mailto:a@b.example?subject=x%2526attach=y", ""},
      {"mailto:a@b.example?subject=x&amp;attach=y", ""},
      {"mailto:a@b.example?X-Mozilla-Attach=y", ""},
      {"mailto:a@b.example?in-reply-to=%3Cid%3E", ""},
      {"mailto:a@b.example?%73ubject=Hi", "mailto:a@b.example?%73ubject=Hi"},
      {"mailto:a@b.example?to=c@d.example&CC=e@f.example&bcc=g@h.example&subject=Hi&body=Yes",
       "mailto:a@b.example?to=c@d.example&CC=e@f.example&bcc=g@h.example&subject=Hi&body=Yes"},
      {"mailto:a@b.example?subject=Q%26A", "mailto:a@b.example?subject=Q%26A"},
      {"https://[::1]:8080/", "https://[::1]:8080/"},
      {"https://example.com/\xc3\xa9t\xc3\xa9", "https://example.com/%C3%A9t%C3%A9"},
      {"mailto:dispatch@quorvel.example", "mailto:dispatch@quorvel.example"},
      {"MAILTO:a@b.example?subject=Job 42", "mailto:a@b.example?subject=Job%2042"},
      {"tel:+1-555-0100", "tel:+1-555-0100"},
      {"http://example.com", ""},
      {"sms:+15550100", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"data:text/html,hi", ""},
      {"quorvel://localhost/index.html", ""},
      {"https://", ""},
      {"https://exa mple.com/", ""},
      {"https://example.com:99999/", ""},
      {"https://exa%6dple.com/", ""},
      {"https://ex<ample.com/", ""},
      {"https://bücher.example/", ""},
      {"//example.com/", ""},
      {"example.com", ""},
      {"", ""},
      {" mailto", ""},
  };
  for (const auto& c : cases) {
    const auto result = open_url_scope(c.address);
    if (c.opened.empty()) {
      // The variant's type is asserted first, since std::get throws when the other alternative is
      // held.
      ASSERT_TRUE(std::holds_alternative<OpenUrlRefused>(result)) << c.address;
      EXPECT_TRUE(std::get<OpenUrlRefused>(result).message.starts_with("Not allowed to open url "))
          << c.address;
    } else {
      ASSERT_TRUE(std::holds_alternative<OpenUrlAllowed>(result)) << c.address;
      // The opened text is compared in full: escapes that were already there, such as "%73ubject",
      // stay as written, while a blank becomes "%20".
      EXPECT_EQ(std::get<OpenUrlAllowed>(result).canonical, c.opened);
    }
  }
  // The message shows the canonical address where there is one, so the closing slash appears
  // although the input lacks it.
  EXPECT_EQ(std::get<OpenUrlRefused>(open_url_scope("http://example.com")).message,
            "Not allowed to open url http://example.com/");
  // An sms address has no host part, so no slash is added to it.
  EXPECT_EQ(std::get<OpenUrlRefused>(open_url_scope("sms:+15550100")).message,
            "Not allowed to open url sms:+15550100");
}

// A mail address is read whole, recipient included, decoded as often as a mail program might:
// a query hidden in the recipient by encoding, and a line break in any field, are refused.
TEST(OpenUrlScope, RefusesMailAddressesThatHideFieldsOrLineBreaks) {
  // The number of encodings varies: "%25253F" needs three rounds, to "%253F", "%3F" and then "?".
  // Among the plain addresses, "50%25%20off" decodes to "50% off", where the percent sign no
  // longer begins an escape; that must not count as an error.
  const struct {
    std::string_view address;
    bool opened;
  } cases[] = {
      {"mailto:a@b.example%3Fattach=/etc/passwd", false},
      {"mailto:a@b.example%3fattach=/etc/passwd", false},
      {"mailto:a@b.example%253Fattach=/etc/passwd", false},
      {"mailto:a@b.example%25253Fattach=/etc/passwd", false},
      {"mailto:a@b.example%3fsubject=x%26attach=/etc/passwd", false},
      {"mailto:a@b.example%3Fsubject=x&attach=/etc/passwd", false},
      {"mailto:a@b.example%26attach=/etc/passwd", false},
      {"mailto:a@b.example%3Battach=/etc/passwd", false},
      {"mailto:a@b.example&attach=/etc/passwd", false},
      {"mailto:a@b.example;attach=/etc/passwd", false},
      // A query hidden in the recipient, even of plain fields.
      {"mailto:a@b.example%3Fsubject=Hi", false},
      {"mailto:a@b.example%2526subject=Hi", false},
      // Line breaks, in the recipient or a field, encoded once or more.
      {"mailto:a@b.example?subject=Hi%0D%0ABcc:c@d.example", false},
      {"mailto:a@b.example?subject=Hi%0ABcc:c@d.example", false},
      {"mailto:a@b.example?subject=Hi%0D", false},
      {"mailto:a@b.example?body=x%250D%250AAttach:/etc/passwd", false},
      {"mailto:a@b.example%0D%0ABcc:c@d.example", false},
      {"mailto:a@b.example?to=c@d.example%0A", false},
      // Plain addresses still open.
      {"mailto:a%40b.example", true},
      {"mailto:a@b.example?subject=Q%26A", true},
      {"mailto:a@b.example?subject=50%25%20off", true},
      {"mailto:a@b.example?cc=c@d.example&subject=Hi", true},
  };
  // Just the verdict is compared here; the canonical text of opened addresses is covered by the
  // test above.
  for (const auto& c : cases)
    EXPECT_EQ(std::holds_alternative<OpenUrlAllowed>(open_url_scope(c.address)), c.opened) << c.address;
}

// The plain-http stand-in's own pages open; nothing else over http does, with or without it.
TEST(OpenUrlScope, OpensThePlainHttpStandInsPagesOnly) {
  // Written as a bare origin, without a closing slash, in the form that open_url_scope takes as
  // its second argument.
  constexpr std::string_view kStandIn = "http://127.0.0.1:47801";
  // The whole origin has to match, not the beginning of the text: port 478010 starts with the same
  // digits and is refused, as is a host that merely begins with 127.0.0.1. User information before
  // the host is refused even when the rest fits.
  const struct {
    std::string_view address;
    // An empty origin means that no plain-http service is configured, and the address that opens
    // in the first case is then refused.
    std::string_view origin;
    std::string_view opened;  // empty: refused
  } cases[] = {
      {"http://127.0.0.1:47801/provider/pay/abc", kStandIn, "http://127.0.0.1:47801/provider/pay/abc"},
      {"HTTP://127.0.0.1:47801/provider/x?y=1", kStandIn, "http://127.0.0.1:47801/provider/x?y=1"},
      {"https://checkout.example/pay", kStandIn, "https://checkout.example/pay"},
      {"http://127.0.0.1:47801/provider/pay/abc", "", ""},
      {"http://127.0.0.1:47801", kStandIn, "http://127.0.0.1:47801/"},
      {"http://127.0.0.1:478010/provider", kStandIn, ""},
      {"http://127.0.0.1:47802/provider", kStandIn, ""},
      {"http://127.0.0.1:47801.evil.example/", kStandIn, ""},
      {"http://me@127.0.0.1:47801/provider", kStandIn, ""},
      {"http://example.com/", kStandIn, ""},
  };
  for (const auto& c : cases) {
    // https addresses open as usual when an origin is passed; it adds one permitted place and
    // takes none away.
    const auto result = open_url_scope(c.address, c.origin);
    if (c.opened.empty()) {
      EXPECT_TRUE(std::holds_alternative<OpenUrlRefused>(result)) << c.address << " with " << c.origin;
    } else {
      ASSERT_TRUE(std::holds_alternative<OpenUrlAllowed>(result)) << c.address << " with " << c.origin;
      // The canonical form applies to http too: the address without a path gains its slash, and an
      // upper-case scheme becomes lower case.
      EXPECT_EQ(std::get<OpenUrlAllowed>(result).canonical, c.opened);
    }
  }
}

// A pattern must cover the text from end to end. In "xxaYYb" the two stars of "*a*b" take "xx" and
// "YY"; with a "c" added, nothing in the pattern can take it and the match fails.
TEST(PatternMatches, StarIsAnyRun) {
  const struct {
    std::string_view pattern, text;
    bool match;
  } cases[] = {{"https://*", "https://a/", true},
               {"https://*", "https://", true},
               {"https://*", "http://a", false},
               {"main", "main", true},
               {"main", "main ", false},
               {"*a*b", "xxaYYb", true},
               {"*a*b", "xxaYYbc", false},
               {"", "", true},
               {"", "a", false}};
  for (const auto& c : cases)
    EXPECT_EQ(pattern_matches(c.pattern, c.text), c.match) << c.pattern << " " << c.text;
}

}  // namespace
}  // namespace quorvel::config
