/*
 * Answers page calls addressed to the platform's own groups: invoke_builtin picks a handler by
 * group name, and the handler compares command names until one matches. Handlers borrow the reply
 * and answer it before they return, so nothing here is deferred to another thread. Each path must
 * answer once and then leave, which is why the calls to resolve and reject are themselves
 * returned. The listener counter is the one piece of state kept from call to call.
 */
#include "platform/builtin_commands.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>

#include "platform/downloads.hpp"

namespace quorvel::platform {

namespace {

using nlohmann::json;

// Names without a branch in invoke_builtin, such as "menu" or "tray", still count as built in and
// get its closing rejection. The size must match the list: a spare element would be an empty name,
// and an empty plugin name would then match.
constexpr std::array<std::string_view, 10> kGroups = {"app",  "downloads", "event", "image",   "menu",
                                                      "path", "resources", "tray",  "webview", "window"};

// A braced list of pairs that each start with a string becomes a JSON object, not an array.
json size_json(int width, int height) { return {{"width", width}, {"height", height}}; }
json position_json(int x, int y) { return {{"x", x}, {"y", y}}; }

// The window a call addresses: the "label" argument when given (the page module passes its own
// window's label), else the calling window.
std::shared_ptr<Window> target_window(App& app, const Invocation& call) {
  // A label that is not a string is ignored in favour of the calling window. A string that names
  // no window is not replaced, so callers must check the result for null.
  std::string label = call.window_label;
  if (auto it = call.args.find("label"); it != call.args.end() && it->is_string())
    label = it->get<std::string>();
  return app.get_window(label);
}

std::string full_name(const Invocation& call) { return "plugin:" + call.plugin + "|" + call.command; }

void not_implemented(const Invocation& call, const Reply& reply) {
  reply.reject(full_name(call) + " is not implemented by this program");
}

void app_command(App& app, const Invocation& call, const Reply& reply) {
  const auto& context = app.context();
  if (call.command == "name") return reply.resolve(context.product_name);
  if (call.command == "version") return reply.resolve(context.version);
  if (call.command == "identifier") return reply.resolve(context.identifier);
  if (call.command == "supports_multiple_windows") return reply.resolve(false);
  not_implemented(call, reply);
}

// The converter runs only on success and before this returns, so the lambdas passed in may capture
// the command name by reference.
template <class T, class F>
void answer_with(const Result<T>& result, const Reply& reply, F&& to_json) {
  if (!result.ok()) return reply.reject(result.error());
  reply.resolve(to_json(result.value()));
}

void window_command(App& app, const Invocation& call, const Reply& reply) {
  const auto& c = call.command;
  // Handled ahead of the window lookup, so a missing window gives an empty list here and not a
  // rejection.
  if (c == "get_all_windows") {
    // This platform keeps the one window of the configuration.
    json labels = json::array();
    if (app.get_window(app.context().window.label)) labels.push_back(app.context().window.label);
    return reply.resolve(labels);
  }
  auto window = target_window(app, call);
  if (!window) return reply.reject(full_name(call) + ": no window with that label");
  if (c == "title") return answer_with(window->title(), reply, [](const std::string& t) { return json(t); });
  if (c == "is_fullscreen")
    return answer_with(window->is_fullscreen(), reply, [](bool v) { return json(v); });
  if (c == "is_visible" || c == "is_maximized" || c == "is_minimized" || c == "is_decorated") {
    // The last return stands for "is_decorated": a name added to the condition above needs its own
    // test in here, or it would answer with that flag.
    return answer_with(window->geometry(), reply, [&](const WindowGeometry& g) {
      if (c == "is_visible") return json(g.visible);
      if (c == "is_maximized") return json(g.maximized);
      if (c == "is_minimized") return json(g.minimized);
      return json(g.decorated);
    });
  }
  if (c == "inner_size" || c == "outer_size" || c == "inner_position" || c == "outer_position" ||
      c == "scale_factor") {
    return answer_with(window->metrics(), reply, [&](const WindowMetrics& m) {
      if (c == "inner_size") return size_json(m.inner_width, m.inner_height);
      if (c == "outer_size") return size_json(m.outer_width, m.outer_height);
      if (c == "inner_position") return position_json(m.inner_x, m.inner_y);
      if (c == "outer_position") return position_json(m.outer_x, m.outer_y);
      return json(m.scale_factor);
    });
  }
  not_implemented(call, reply);
}

// Events: the page keeps its listeners; native code hands out listener ids and delivers emitted
// events back into the page through the internal dispatch function.
void event_command(App& app, const Invocation& call, const Reply& reply) {
  // Shared by all windows and atomic, so concurrent calls get different ids: the first listen
  // answers 1, the next 2. The id is not stored, which leaves unlisten nothing to remove.
  static std::atomic<long long> next_listener{1};
  const auto& c = call.command;
  if (c == "listen") {
    // The contains test must come first, because indexing a const JSON object with an absent key
    // is undefined. It is also false when the arguments are not an object.
    if (!call.args.contains("event") || !call.args["event"].is_string())
      return reply.reject("listen needs an event name");
    return reply.resolve(next_listener++);
  }
  if (c == "unlisten") return reply.resolve(nullptr);
  if (c == "emit" || c == "emit_to") {
    if (!call.args.contains("event") || !call.args["event"].is_string())
      return reply.reject(c + " needs an event name");
    std::string label = call.window_label;
    // The target may be "main" or {"label": "main"}; with any other shape, or none, the event goes
    // to the calling window.
    if (c == "emit_to") {
      auto target = call.args.find("target");
      if (target != call.args.end() && target->is_string())
        label = target->get<std::string>();
      else if (target != call.args.end() && target->is_object() && target->contains("label") &&
               (*target)["label"].is_string())
        label = (*target)["label"].get<std::string>();
    }
    // An absent payload is sent as null, so the page finds both keys in each event.
    json event = {{"event", call.args["event"]}, {"payload", call.args.value("payload", json(nullptr))}};
    // An event for a label with no window, or a window with no web view, is dropped and the call
    // still resolves.
    if (auto window = app.get_window(label); window) {
      if (auto webview = window->webview(); webview) {
        // The dumped JSON is itself a script expression, so it needs no further quoting. The &&
        // makes the script do nothing in a page that has not defined the dispatch object.
        auto status =
            webview->eval("window.__shellBridgeInternals && window.__shellBridgeInternals.dispatchEvent(" +
                          event.dump() + ")");
        if (!status.ok()) return reply.reject(status.error());
      }
    }
    return reply.resolve(nullptr);
  }
  not_implemented(call, reply);
}

void webview_command(App& app, const Invocation& call, const Reply& reply) {
  if (call.command == "get_all_webviews") {
    json all = json::array();
    if (auto window = app.get_window(app.context().window.label); window && window->webview())
      all.push_back({{"label", window->webview()->label()}, {"windowLabel", window->label()}});
    return reply.resolve(all);
  }
  not_implemented(call, reply);
}

// Files the page hands the user, saved into the Downloads folder (see downloads.hpp). The page
// hands over CSV text only (its ledger exports), so the name always ends in ".csv": a name cannot
// make the text an executable or a launcher.
void downloads_command(const Invocation& call, const Reply& reply) {
  if (call.command != "save_text") return not_implemented(call, reply);
  const auto name = call.args.find("fileName");
  const auto text = call.args.find("text");
  // The end checks must precede the type checks, since an end iterator cannot be dereferenced.
  if (name == call.args.end() || !name->is_string() || text == call.args.end() || !text->is_string())
    return reply.reject("save_text needs a fileName and a text");
  // The file is written and flushed within this call. "ledger" is saved as "ledger.csv", or as
  // "ledger (1).csv" when that name is taken.
  auto saved =
      save_new_file(downloads_folder(), csv_file_name(name->get<std::string>()), text->get<std::string>());
  if (!saved.ok()) return reply.reject(saved.error());
  // The page learns the final name from here, as it can differ from the one it asked for.
  reply.resolve(json{{"fileName", saved.value()}});
}

}  // namespace

// The match is exact and case-sensitive: "App" is not a built-in group.
bool is_builtin_group(std::string_view plugin) {
  return std::find(kGroups.begin(), kGroups.end(), plugin) != kGroups.end();
}

// Permission is not tested here, so the caller must have allowed the command already. The by-value
// reply outlives the handler that borrows it.
void invoke_builtin(App& app, const Invocation& call, Reply reply) {
  if (call.plugin == "app") return app_command(app, call, reply);
  if (call.plugin == "window") return window_command(app, call, reply);
  if (call.plugin == "event") return event_command(app, call, reply);
  if (call.plugin == "webview") return webview_command(app, call, reply);
  if (call.plugin == "downloads") return downloads_command(call, reply);
  not_implemented(call, reply);
}

}  // namespace quorvel::platform
